#include "platform/sys/TextCodec.h"
#include "platform/sys/TextFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString turkish = QStringLiteral("ÇĞİÖŞÜçğıöşü");

TEST(TextCodec, TurkishLettersInEachCodePage)
{
    EXPECT_EQ(sys::encode(turkish, sys::CodePage::Windows1254),
              QByteArray("\xC7\xD0\xDD\xD6\xDE\xDC\xE7\xF0\xFD\xF6\xFE\xFC"));
    EXPECT_EQ(sys::encode(turkish, sys::CodePage::Iso8859_9),
              QByteArray("\xC7\xD0\xDD\xD6\xDE\xDC\xE7\xF0\xFD\xF6\xFE\xFC"));
    EXPECT_EQ(sys::encode(turkish, sys::CodePage::Dos857),
              QByteArray("\x80\xA6\x98\x99\x9E\x9A\x87\xA7\x8D\x94\x9F\x81"));
    for (auto page : {sys::CodePage::Windows1254, sys::CodePage::Iso8859_9, sys::CodePage::Dos857})
        EXPECT_EQ(sys::decode(sys::encode(turkish, page), page), turkish);
}

TEST(TextCodec, MissingCharacterBecomesQuestionMark)
{
    EXPECT_EQ(sys::encode(QStringLiteral("a€b✓c"), sys::CodePage::Iso8859_9), QByteArray("a?b?c"));
}

// A text file saved "UTF-8 with BOM" (a seed file, WEB.TXT): the mark is
// no part of the first line, and the file is read as the UTF-8 it says it
// is; a file without the mark is read in its code page.
TEST(TextFile, ByteOrderMarkIsNoPartOfTheFirstLine)
{
    QTemporaryDir dir;
    const auto lines = [&](const QByteArray& bytes) {
        QFile f(dir.filePath("SATIR.TXT"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        return sys::readLines(f.fileName()).value_or(QStringList{"unreadable"});
    };
    EXPECT_EQ(lines("\xEF\xBB\xBF" + turkish.toUtf8() + "\r\nikinci\r\n"), (QStringList{turkish, "ikinci"}));
    EXPECT_EQ(lines("\xEF\xBB\xBF"), QStringList{});
    EXPECT_EQ(lines("\xC7\xD0\xDD\n"), QStringList{QStringLiteral("ÇĞİ")});
}

// A file for others asks first whether a value fits its code page, rather
// than send a "?" in a letter's place; a "?" typed is no missing letter.
TEST(TextCodec, CanEncodeTellsWhetherEveryCharacterFits)
{
    const struct {
        const char* text;
        bool iso8859_9;
    } cases[] = {
        {"ÇĞİÖŞÜçğıöşü âî", true}, {"Ne?", true}, {"", true}, {"Əli", false}, {"Иван", false}, {"Zehra€", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sys::canEncode(QString::fromUtf8(c.text), sys::CodePage::Iso8859_9), c.iso8859_9) << c.text;
    EXPECT_TRUE(sys::canEncode(QStringLiteral("Zehra€"), sys::CodePage::Windows1254));
}

} // namespace
