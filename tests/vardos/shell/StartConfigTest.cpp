/*
 * Checks how start-up settings are read from two text files in a folder, and which server paths
 * count as a terminal's. Each row of a table holds the contents of both files and the settings
 * expected back. The test writes them into a fresh temporary folder, reads that folder once and
 * compares field by field, so rows share no state.
 */
#include "vardos/shell/StartConfig.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ConfigCase {
    const char* name;
    const char* dbgrup; // nullptr: no file
    const char* path;   // nullptr: no file
    // From here on, the values expected back.
    const char* prefix;
    const char* host;
    bool hostGiven;
    const char* user;
    const char* password;
};

// A line of blanks counts as empty: "   \r\nXYZ\r\n" gives no prefix, and XYZ does not take its
// place.
const ConfigCase configCases[] = {
    {"NoFiles", nullptr, nullptr, "", "127.0.0.1", false, "root", ""},
    {"Prefix", "ABC\r\n", nullptr, "ABC", "127.0.0.1", false, "root", ""},
    {"BlankPrefixLine", "   \r\nXYZ\r\n", nullptr, "", "127.0.0.1", false, "root", ""},
    // A blank first line does not stop lines 2 and 3 from being read.
    {"BlankHostWithUser", nullptr, "\r\nmuhasebe\r\n", "", "127.0.0.1", false, "muhasebe", ""},
    {"AllThree", nullptr, "SERVER1\r\nkul\r\ngizli\r\n", "", "SERVER1", true, "kul", "gizli"},
    {"FewerLines", nullptr, "192.168.1.5", "", "192.168.1.5", true, "root", ""},
    // Lines are taken as read, not trimmed.
    {"UntrimmedPrefix", " AB\n", nullptr, " AB", "127.0.0.1", false, "root", ""},
};

// Without this, GoogleTest would print a failing case as raw bytes.
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

class StartConfigFiles : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(StartConfigFiles, ReadsEachLineOnItsOwn)
{
    const ConfigCase& c = GetParam();
    QTemporaryDir dir;
    const auto write = [&](const char* name, const char* content) {
        if (!content)
            return;
        QFile f(dir.path() + '/' + name);
        // Opened without the Text flag, so "\r\n" reaches the disk unchanged on every platform.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    };
    write("DBGRUP.TXT", c.dbgrup);
    write("path.txt", c.path); // found without regard to case
    const vardos::StartConfig config = vardos::StartConfig::read(dir.path());
    EXPECT_EQ(config.prefix, QString::fromUtf8(c.prefix));
    EXPECT_EQ(config.host, QString::fromUtf8(c.host));
    EXPECT_EQ(config.hostGiven, c.hostGiven);
    EXPECT_EQ(config.user, QString::fromUtf8(c.user));
    EXPECT_EQ(config.password, QString::fromUtf8(c.password));
}

// GoogleTest needs these names unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, StartConfigFiles, ::testing::ValuesIn(configCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalDecision, ServerPathNamingAnotherComputerMeansTerminal)
{
    // The loopback address counts as a terminal path too, while the bare name SERVER does not.
    const struct { const char* path; bool terminal; } cases[] = {
        {"\\\\SERVER\\ZEVRA", true}, {"192.168.1.5", true}, {"127.0.0.1", true}, {"A1SERVER", true},
        {"/home/user/vardos", false}, {"C:\\ZEVRA", false}, {"SERVER", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vardos::isTerminalPath(QString::fromUtf8(c.path)), c.terminal) << c.path;
}

} // namespace
