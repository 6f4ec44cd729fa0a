#include "ortavi/core/StartConfig.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ConfigCase {
    const char* dbgrup; // nullptr: no file
    const char* path;   // nullptr: no file
    const char* database;
    const char* host;   // "" : not given
    const char* user;
};

void PrintTo(const ConfigCase& c, std::ostream* os)
{
    *os << '"' << c.database << "\" on \"" << c.host << "\" as " << c.user;
}

class OrtaviStartConfig : public ::testing::TestWithParam<ConfigCase> {};

// The prefix names the three databases; each line of the path file counts
// only when it is not blank, and is then taken with its blanks.
TEST_P(OrtaviStartConfig, NamesDatabasesAndServer)
{
    const ConfigCase c = GetParam();
    QTemporaryDir dir;
    const auto write = [&dir](const char* name, const char* text) {
        if (!text)
            return;
        QFile f(dir.path() + '/' + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("DBGRUP.TXT", c.dbgrup);
    write("PATH.TXT", c.path);
    const ortavi::StartConfig config = ortavi::StartConfig::read(dir.path());
    EXPECT_EQ(config.mainDatabase(), QString::fromUtf8(c.database));
    EXPECT_EQ(config.host.value_or(QString()), QString::fromUtf8(c.host));
    EXPECT_EQ(config.user.value_or(QStringLiteral("root")), QString::fromUtf8(c.user));
    EXPECT_FALSE(config.password.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Files, OrtaviStartConfig,
    ::testing::Values(ConfigCase{nullptr, nullptr, "MISAFIR", "", "root"},
                      ConfigCase{"X\r\n", nullptr, "XMISAFIR", "", "root"},
                      ConfigCase{"   \r\nY\r\n", nullptr, "MISAFIR", "", "root"},
                      ConfigCase{" X \r\n", nullptr, " X MISAFIR", "", "root"},
                      // One line only: that host, user root, no password.
                      ConfigCase{nullptr, "10.0.0.2\r\n", "MISAFIR", "10.0.0.2", "root"},
                      ConfigCase{nullptr, "\r\nresepsiyon\r\n\r\n", "MISAFIR", "", "resepsiyon"}));

} // namespace
