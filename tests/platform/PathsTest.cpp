/*
 * Checks how Windows-style paths and report titles become usable file names, and how text files
 * are written and read back. The drive folders come from environment variables, which belong to
 * the whole process, so the mapping test sets them and unsets them again itself. The other tests
 * work on real files in temporary folders, which are deleted when each test ends.
 */
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Paths, MapsDrivesToFolders)
{
    qputenv("ZEVRA_DRIVE_C", "/data/c");
    qputenv("ZEVRA_DRIVE_D", "/data/d");
    EXPECT_EQ(sys::mapWindowsPath(QStringLiteral("C:\\ZEVRA\\MUHXLS")), QStringLiteral("/data/c/ZEVRA/MUHXLS"));
    EXPECT_EQ(sys::mapWindowsPath(QStringLiteral("d:\\BS001.XML")), QStringLiteral("/data/d/BS001.XML"));
    EXPECT_EQ(sys::mapWindowsPath(QStringLiteral("C:")), QStringLiteral("/data/c"));
    qunsetenv("ZEVRA_DRIVE_C");
    qunsetenv("ZEVRA_DRIVE_D");
    // With its variable unset, C: maps to the home folder itself, while E: below gets a subfolder
    // named after its letter, so the same path on both drives stays apart.
    EXPECT_EQ(sys::mapWindowsPath(QStringLiteral("C:\\ZEVRA")), QDir::homePath() + QStringLiteral("/ZEVRA"));
    EXPECT_EQ(sys::mapWindowsPath(QStringLiteral("E:\\YEDEK")), QDir::homePath() + QStringLiteral("/E/YEDEK"));
    EXPECT_EQ(sys::mapWindowsPath(QStringLiteral("rel\\x.txt")), QStringLiteral("rel/x.txt"));
}

// The programs' platform ignored letter case in file names.
TEST(Paths, FindsExistingFileWithoutRegardToCase)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Zevra/MuhOut"));
    QFile f(dir.path() + QStringLiteral("/Zevra/MuhOut/Hpl.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(sys::findNoCase(dir.path() + QStringLiteral("/ZEVRA/MUHOUT/HPL.TXT")), f.fileName());
    EXPECT_TRUE(sys::existsNoCase(dir.path() + QStringLiteral("/zevra/muhout/hpl.TXT")));
    // The folder exists as "Zevra", yet with no such file in it the path comes back exactly as
    // given, not half corrected.
    const QString missing = dir.path() + QStringLiteral("/ZEVRA/NEW.TXT");
    EXPECT_EQ(sys::findNoCase(missing), missing);
}

// Reports offer their title as a file name: what a name cannot hold on
// the systems the files travel to becomes "-", and the name is written.
TEST(Paths, FileNameFromATitleCanBeWritten)
{
    // Besides the replaced characters, runs of spaces shrink to one, leading dots go ("../gizli"
    // gives "-gizli") and a blank title falls back to "rapor".
    const struct {
        const char* title;
        const char* name;
    } cases[] = {
        {"Frm : [ FEVMAK ]   ZEVRA KONAKLAMA  / MAKBUZ KESİM İŞLEMİ",
         "Frm - [ FEVMAK ] ZEVRA KONAKLAMA - MAKBUZ KESİM İŞLEMİ"},
        {"[ Kasa Defteri ]", "[ Kasa Defteri ]"},
        {"a\\b*c?d\"e<f>g|h\ti", "a-b-c-d-e-f-g-h-i"},
        {"../gizli", "-gizli"},
        {"  ", "rapor"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString name = sys::fileNameFrom(QString::fromUtf8(c.title));
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.title;
        EXPECT_TRUE(sys::writeFileAtomically(dir.filePath(name + QStringLiteral(".pdf")), "%PDF")) << c.title;
    }
    // Each Ş takes two bytes in UTF-8, so 300 of them make 600, while common file systems allow
    // 255 bytes a name; the shortened name must also leave room for ".pdf".
    const QString longName = sys::fileNameFrom(QString(300, QChar(u'Ş')));
    EXPECT_TRUE(sys::writeFileAtomically(dir.filePath(longName + QStringLiteral(".pdf")), "%PDF"));
}

TEST(TextFile, AtomicWriteReplacesWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/ODA.XML");
    ASSERT_TRUE(sys::writeFileAtomically(path, "first"));
    ASSERT_TRUE(sys::writeFileAtomically(path, "second\r\nline"));
    const auto lines = sys::readLines(path, sys::CodePage::Utf8);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (QStringList{"second", "line"}));
    // A missing folder is not created: the write reports failure.
    EXPECT_FALSE(sys::writeFileAtomically(dir.path() + QStringLiteral("/no/such/dir/x"), "x"));
    EXPECT_FALSE(sys::readLines(dir.path() + QStringLiteral("/none.txt")));
}

} // namespace
