#include "platform/sys/ConfigFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ConfigCase {
    const char* name;
    const char* dbgrup; // nullptr: no file
    const char* path;   // nullptr: no file
    const char* prefix;
    const char* host;     // nullptr: not given
    const char* user;     // nullptr: not given
    const char* password; // nullptr: not given
};

void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

const ConfigCase configCases[] = {
    {"NoFiles", nullptr, nullptr, "", nullptr, nullptr, nullptr},
    {"Prefix", "ABC\r\n", nullptr, "ABC", nullptr, nullptr, nullptr},
    {"BlankPrefixLine", "   \r\nXYZ\r\n", nullptr, "", nullptr, nullptr, nullptr},
    // A blank first line does not stop lines 2 and 3 from being read.
    {"BlankHostWithUser", nullptr, "\r\nmuhasebe\r\n", "", nullptr, "muhasebe", nullptr},
    {"AllThree", nullptr, "SERVER1\r\nkul\r\ngizli\r\n", "", "SERVER1", "kul", "gizli"},
    {"FewerLines", nullptr, "192.168.1.5", "", "192.168.1.5", nullptr, nullptr},
    // Blanks around a value are no part of it: a host written " 127.0.0.1 "
    // is this computer, not another one.
    {"BlanksAroundValues", " AB\t\n", " 127.0.0.1 \r\n kul\r\ngizli \r\n", "AB", "127.0.0.1", "kul", "gizli"},
    // A file saved "UTF-8 with BOM": the mark is no part of the prefix (it
    // made new, empty books under another name) nor of the host.
    {"ByteOrderMark", "\xEF\xBB\xBF" "abc\r\n", "\xEF\xBB\xBF" "SERVER1\r\n", "abc", "SERVER1", nullptr, nullptr},
    {"ByteOrderMarkOnly", "\xEF\xBB\xBF\r\n", nullptr, "", nullptr, nullptr, nullptr},
};

class ConfigFileLines : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigFileLines, ReadsEachLineOnItsOwn)
{
    const ConfigCase& c = GetParam();
    QTemporaryDir dir;
    const auto write = [&](const char* name, const char* content) {
        if (!content)
            return;
        QFile f(dir.path() + '/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    };
    write("DBGRUP.TXT", c.dbgrup);
    write("path.txt", c.path); // found without regard to case
    const auto given = [](const char* v) { return v ? std::optional<QString>(QString::fromUtf8(v)) : std::nullopt; };
    const sys::ConfigFiles config = sys::ConfigFiles::read(dir.path());
    EXPECT_EQ(config.prefix, QString::fromUtf8(c.prefix));
    EXPECT_EQ(config.host, given(c.host));
    EXPECT_EQ(config.user, given(c.user));
    EXPECT_EQ(config.password, given(c.password));
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfigFileLines, ::testing::ValuesIn(configCases),
                         [](const auto& info) { return std::string(info.param.name); });

// TLS.TXT line 1 is the server certificate's fingerprint, the blanks a
// copy and paste leaves around it and a byte order mark dropped; without
// the file there is none.
TEST(ConfigFiles, FingerprintIsTheFirstLineOfTheTlsFile)
{
    QTemporaryDir dir;
    EXPECT_EQ(sys::ConfigFiles::read(dir.path()).fingerprint, std::nullopt);
    QFile f(dir.path() + QStringLiteral("/tls.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF 0E:55:4A:E8:F5:03:D7:0A:C0:1E:C6:E2:92:C0:DE:B0:ED:C3:61:EE \r\nnot read\r\n");
    f.close();
    EXPECT_EQ(sys::ConfigFiles::read(dir.path()).fingerprint,
              QStringLiteral("0E:55:4A:E8:F5:03:D7:0A:C0:1E:C6:E2:92:C0:DE:B0:ED:C3:61:EE"));
}

TEST(TerminalDecision, ServerPathNamingAnotherComputerMeansTerminal)
{
    const struct { const char* path; bool terminal; } cases[] = {
        {"\\\\SERVER\\ZEVRA", true}, {"192.168.1.5", true}, {"127.0.0.1", true}, {"A1SERVER", true},
        {"/home/user/vardos", false}, {"C:\\ZEVRA", false}, {"SERVER", false}, {"localhost", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sys::isTerminalPath(QString::fromUtf8(c.path)), c.terminal) << c.path;
}

} // namespace
