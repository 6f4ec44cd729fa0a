#include "ortavi/core/DefaultUser.h"
#include "ortavi/core/PoliceFile.h"
#include "ortavi/core/PreviousDayCopy.h"
#include "tests/ortavi/OrtaviData.h"
#include "tests/ortavi/StayRows.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ortavi::PoliceFile;

const QDate Night(2009, 1, 2);

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray golden(const char* name) { return readAll(QStringLiteral(ZEVRA_TEST_DIR "/PoliceFile/") + QLatin1String(name)); }

// Takes the right to write into a folder away from this process, also
// when the tests run as root (who would write anyway): the folder loses its
// write bits and the process acts as "nobody" until the guard ends.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : m_path(path.toLocal8Bit())
    {
        ::chmod(m_path.constData(), 0555);
        if (::geteuid() == 0) {
            // Nobody must still reach the folder; the folders above keep
            // their other bits (/tmp stays writable for everyone).
            for (QDir d(path); !d.isRoot() && d.cdUp();) {
                const QByteArray above = QFile::encodeName(d.path());
                struct stat st;
                if (::stat(above.constData(), &st) == 0)
                    ::chmod(above.constData(), (st.st_mode & 07777) | S_IROTH | S_IXOTH);
            }
            m_wasRoot = ::seteuid(65534) == 0;
        }
    }
    ~ReadOnlyFolder()
    {
        if (m_wasRoot)
            (void)::seteuid(0);
        ::chmod(m_path.constData(), 0755);
    }

private:
    QByteArray m_path;
    bool m_wasRoot = false;
};

class OrtaviPoliceFile : public OrtaviData {
protected:
    void SetUp() override
    {
        OrtaviData::SetUp();
        prepareSchema();
        rows::setWorkplace(module.MCN1, QStringLiteral("Otel"), {}, QStringLiteral("4711"));
        folder = ortavi::DefaultUser::workFolder();
        QDir().mkpath(folder);
    }
    QString path(const QString& name) const { return QDir(folder).filePath(name); }

    // The two files agree: ODA.XML from line 3 is HASNO.TXT byte for byte,
    // its hash line is the MD5 of HASNO.TXT, and an XML reader takes it.
    void expectConsistentPair()
    {
        const QByteArray body = readAll(path(PoliceFile::bodyFileName()));
        const QByteArray xml = readAll(path(PoliceFile::xmlFileName()));
        const int line3 = xml.indexOf("\r\n", xml.indexOf("\r\n") + 2) + 2;
        EXPECT_EQ(xml.mid(line3), body);
        const QByteArray md5 = QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex().toUpper();
        EXPECT_EQ(xml.mid(xml.indexOf("\r\n") + 2, line3 - xml.indexOf("\r\n") - 4), "<?hash " + md5 + "?>");
        QXmlStreamReader reader(xml);
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    }

    QString folder;
};

// A night without stays: only the header lines and the closing tag.
TEST_F(OrtaviPoliceFile, NightWithoutStaysWritesHeaderOnly)
{
    const PoliceFile file(module.MCN1, Night, QStringLiteral(" 09:05 "));
    EXPECT_EQ(file.write(folder), QString());
    EXPECT_EQ(readAll(path(QStringLiteral("HASNO.TXT"))), golden("Empty.HASNO.TXT"));
    EXPECT_EQ(readAll(path(QStringLiteral("ODA.XML"))), golden("Empty.ODA.XML"));
    EXPECT_EQ(file.hash(), QStringLiteral("E351429FF1FF1682B39A21DFF84581CC"));
    EXPECT_TRUE(file.leftOut().isEmpty());
    expectConsistentPair();
}

// Each guest staying on the night is written once, with numbers without a
// gap; a short identity number and a second bed of the same guest are
// reported once each and left out; a customer card, a "*" guest, a stay
// without a card and room 400 are left out silently. Values are trimmed,
// escaped and written in ISO-8859-9.
TEST_F(OrtaviPoliceFile, GuestsAreWrittenOnceWithTheirValueForms)
{
    db::Connection& c = module.MCN1;
    rows::insert(c, rows::Card{.no = 1, .name = " Şükrü", .surname = "Çağlar", .identity = " 123456789012",
                               .father = "Ömer", .mother = "Gül", .birthPlace = "İzmir", .birth = QDate(1975, 3, 7),
                               .serial = "A12 345678", .province = "Konya", .district = "Meram", .quarter = "Hacı Şaban",
                               .volume = "12", .family = "34", .sequence = "56", .sex = 2, .marital = 2,
                               .job = "Öğretmen", .address1 = "Gazi Cad. 5, Kat 2", .homeDistrict = "Merkez",
                               .homeProvince = "Konya", .plate = "42 ABC 42"});
    rows::insert(c, rows::Card{.no = 2, .name = "Veli", .surname = "Kısa", .identity = "1234567890"});
    rows::insert(c, rows::Card{.no = 3, .kind = 2, .name = "Müşteri", .identity = "11111111111"});
    rows::insert(c, rows::Card{.no = 4, .name = "Yıldız", .identity = "*"});
    rows::insert(c, rows::Card{.no = 5, .name = "Ali", .surname = "O'Neil", .identity = "98765432109",
                               .mother = "Zehra", .marital = 3, .job = "Mühendis & \"Şef\" <A>",
                               .address1 = "Kızılay Mah.", .address2 = "Atatürk Blv. 10", .homeProvince = "Ankara",
                               .plate = "06,AB,12"});
    rows::insert(c, rows::Card{.no = 6, .name = "Personel", .identity = "22222222222"});
    const struct {
        int room, bed, guest;
    } stays[] = {{101, 1, 1}, {101, 2, 2}, {102, 1, 3}, {102, 2, 4}, {103, 1, 1}, {104, 1, 5}, {105, 1, 0}, {400, 1, 6}};
    for (const auto& s : stays)
        rows::insert(c, rows::Stay{.night = Night, .room = s.room, .bed = s.bed, .guest = s.guest});
    rows::insert(c, rows::Stay{.night = Night.addDays(1), .room = 101, .guest = 6});

    const PoliceFile file(c, Night, QStringLiteral("09:05"));
    EXPECT_EQ(file.leftOut(),
              (QStringList{QStringLiteral(" Oda No : 101  Ad Soyad : Veli Kısa\n\nTC.Kimlik : 1234567890\n"
                                          "TC Kimlik No Yok Veya Eksik ...."),
                           QStringLiteral(" Oda No : 103  Ad Soyad : Şükrü Çağlar\n\nİsimli Kişinin   101  nolu Odada "
                                          "Mükkerrer Yatışı var ...")}));
    EXPECT_EQ(file.persons(), 2);
    EXPECT_EQ(file.write(folder), QString());
    EXPECT_EQ(readAll(path(QStringLiteral("HASNO.TXT"))), golden("Persons.HASNO.TXT"));
    EXPECT_EQ(readAll(path(QStringLiteral("ODA.XML"))), golden("Persons.ODA.XML"));
    expectConsistentPair();

    // The reader gets the escaped value back as stored.
    QXmlStreamReader reader(readAll(path(QStringLiteral("ODA.XML"))));
    QStringList jobs;
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("Kisi")) {
            jobs << reader.attributes().value(QLatin1String("Isi")).toString();
            reader.skipCurrentElement();
        }
    }
    EXPECT_EQ(jobs, (QStringList{QStringLiteral("Öğretmen"), QStringLiteral("Mühendis & \"Şef\" <A>")}));
}

// Control characters in a guest's card never reach the files: those XML
// 1.0 does not allow are left out of the values (tab, line feed and
// carriage return stay), so ODA.XML parses and its hash is still that of
// HASNO.TXT. The name and surname share the characters 0x01-0x1F between
// them (their columns are short), the job takes them all.
TEST_F(OrtaviPoliceFile, ControlCharactersNeverReachTheFiles)
{
    const auto controls = [](char16_t from, char16_t to) {
        QString text;
        for (char16_t c = from; c <= to; ++c)
            text += QChar(c);
        return text;
    };
    rows::insert(module.MCN1, rows::Card{.no = 1, .name = "Ali" + controls(0x01, 0x10) + "Veli",
                                         .surname = "Kara" + controls(0x11, 0x1F) + "ca", .identity = "12345678901",
                                         .job = "Usta" + controls(0x01, 0x1F) + "başı"});
    rows::insert(module.MCN1, rows::Stay{.night = Night, .room = 5, .guest = 1});
    const PoliceFile file(module.MCN1, Night, QStringLiteral("09:05"));
    ASSERT_EQ(file.persons(), 1);
    ASSERT_EQ(file.write(folder), QString());
    expectConsistentPair();
    const QByteArray body = readAll(path(PoliceFile::bodyFileName()));
    EXPECT_TRUE(body.contains("Adi=\"Ali\t\n\rVeli\"")) << body.toStdString();
    EXPECT_TRUE(body.contains("Soyadi=\"Karaca\"")) << body.toStdString();
    EXPECT_TRUE(body.contains("Isi=\"Usta\t\n\rba\xfe\xfd\"")) << body.toStdString();
}

// A letter ISO-8859-9 lacks would reach the police as "?" in a file that
// parses and whose hash matches: the file is refused instead, naming the
// guest and the value, and the earlier pair stays as it was.
TEST_F(OrtaviPoliceFile, LetterTheCodePageLacksRefusesTheFileNamingTheGuest)
{
    ASSERT_EQ(PoliceFile(module.MCN1, Night, QStringLiteral("09:05")).write(folder), QString());
    const QByteArray body = readAll(path(QStringLiteral("HASNO.TXT")));
    const QByteArray xml = readAll(path(QStringLiteral("ODA.XML")));
    const struct {
        const char *facility, *name, *surname, *mother, *message;
    } cases[] = {
        {"4711", "Əli", "Məmmədov", "", " Oda No : 5  Ad Soyad : Əli Məmmədov\n\nBu metin ISO-8859-9 ile yazılamaz : Əli"},
        {"4711", "Иван", "Петров", "", " Oda No : 5  Ad Soyad : Иван Петров\n\nBu metin ISO-8859-9 ile yazılamaz : Иван"},
        {"4711", "Ali", "Kaya", "Zehra€", " Oda No : 5  Ad Soyad : Ali Kaya\n\nBu metin ISO-8859-9 ile yazılamaz : Zehra€"},
        // The facility's own code belongs to no guest.
        {"47Ə1", "Ali", "Kaya", "", "Bu metin ISO-8859-9 ile yazılamaz : 47Ə1"},
    };
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        rows::setWorkplace(module.MCN1, QStringLiteral("Otel"), {}, QString::fromUtf8(c.facility));
        rows::insert(module.MCN1, rows::Card{.no = n, .name = QString::fromUtf8(c.name), .surname = QString::fromUtf8(c.surname),
                                             .identity = QString::number(12345678900LL + n), .mother = QString::fromUtf8(c.mother)});
        rows::insert(module.MCN1, rows::Stay{.night = Night.addDays(n), .room = 5, .guest = n});
        const PoliceFile file(module.MCN1, Night.addDays(n), QStringLiteral("09:05"));
        EXPECT_EQ(file.write(folder), QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(readAll(path(QStringLiteral("HASNO.TXT"))), body) << c.name;
        EXPECT_EQ(readAll(path(QStringLiteral("ODA.XML"))), xml) << c.name;
    }
}

// The arrival is the first night of the stay that runs without a break up
// to the night, whatever arrival date the stays carry: the previous-day
// copy writes the copied night as each copy's arrival.
TEST_F(OrtaviPoliceFile, ArrivalIsTheFirstNightOfTheUnbrokenStay)
{
    db::Connection& c = module.MCN1;
    const QDate night(2026, 12, 13);
    const struct Case {
        const char* why;
        QList<std::pair<int, int>> stays; // days of December 2026 and rooms, before the copy
        int arrival;                      // day of December 2026
    } cases[] = {
        {"checked in the night before, carried by the copy", {{12, 101}}, 12},
        {"three nights before, in two rooms", {{10, 102}, {11, 102}, {12, 103}}, 10},
        {"a night missing breaks the stay", {{9, 104}, {12, 104}}, 12},
        {"checked in on the night", {{13, 105}}, 13},
        {"room 400 is no stay of the file", {{11, 400}, {12, 106}}, 12},
        {"a later night does not count", {{13, 107}, {14, 107}}, 13},
    };
    int guest = 0;
    for (const Case& k : cases) {
        ++guest;
        rows::insert(c, rows::Card{.no = guest, .name = "Misafir", .identity = QString::number(10000000000LL + guest)});
        for (const auto& [day, room] : k.stays)
            rows::insert(c, rows::Stay{.night = QDate(2026, 12, day), .room = room, .guest = guest});
    }
    ASSERT_EQ(ortavi::PreviousDayCopy(c).ONCEKIGUN_KOPYA(night), 4);

    const PoliceFile file(c, night, QStringLiteral("09:05"));
    ASSERT_EQ(file.persons(), int(std::size(cases)));
    QHash<QString, QString> arrivals;
    QXmlStreamReader reader(file.xml());
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("Kisi")) {
            arrivals.insert(reader.attributes().value(QLatin1String("TCKimlikNo")).toString(),
                            reader.attributes().value(QLatin1String("GelisTarihi")).toString());
            reader.skipCurrentElement();
        }
    }
    guest = 0;
    for (const Case& k : cases)
        EXPECT_EQ(arrivals.value(QString::number(10000000000LL + ++guest)),
                  QStringLiteral("2026-12-%1 00:00:00").arg(k.arrival, 2, 10, QLatin1Char('0')))
            << k.why;
}

TEST(PoliceFileValues, DatesAddressesAndPlates)
{
    EXPECT_EQ(PoliceFile::dateText(QDate(2008, 3, 7)), QStringLiteral("2008-03-07"));
    EXPECT_EQ(PoliceFile::dateText(QDate()), QStringLiteral("1899-12-30"));
    struct {
        const char *line1, *line2, *line3, *district, *province, *address;
    } addresses[] = {
        {"Gazi Cad. 5, Kat 2", "", "", "Merkez", "Konya", "Gazi Cad. 5. Kat 2 Merkez/Konya"},
        {"  ", " ", "", "", "", ""},
        {"", "", "", "", "Konya", "/Konya"},
        {"A", " B ", " C", "D ", "", "A B C D"},
        {",,,,,,,,,,,,,,,,", "", "", "", "", "...............,"}, // the 16th comma stays
    };
    for (const auto& a : addresses)
        EXPECT_EQ(PoliceFile::homeAddress(QString::fromUtf8(a.line1), QString::fromUtf8(a.line2),
                                          QString::fromUtf8(a.line3), QString::fromUtf8(a.district),
                                          QString::fromUtf8(a.province)),
                  QString::fromUtf8(a.address))
            << a.line1;
    EXPECT_EQ(PoliceFile::plate(QStringLiteral(" 06,AB,12 ")), QStringLiteral("06.AB.12"));
}

// A folder that cannot be written leaves the earlier pair whole, both
// files; a missing folder gets nothing.
TEST_F(OrtaviPoliceFile, UnwritableFolderKeepsTheEarlierPair)
{
    ASSERT_EQ(PoliceFile(module.MCN1, Night, QStringLiteral("09:05")).write(folder), QString());
    const QByteArray body = readAll(path(QStringLiteral("HASNO.TXT")));
    const QByteArray xml = readAll(path(QStringLiteral("ODA.XML")));

    rows::insert(module.MCN1, rows::Card{.no = 1, .name = "Ali", .identity = "12345678901"});
    rows::insert(module.MCN1, rows::Stay{.night = Night, .room = 5, .guest = 1});
    const PoliceFile changed(module.MCN1, Night, QStringLiteral("09:05"));
    ASSERT_EQ(changed.persons(), 1);
    QString error;
    {
        ReadOnlyFolder guard(folder);
        error = changed.write(folder);
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path(QStringLiteral("HASNO.TXT"))), body);
    EXPECT_EQ(readAll(path(QStringLiteral("ODA.XML"))), xml);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);

    const QString missing = folder + QStringLiteral("/YOK");
    EXPECT_FALSE(changed.write(missing).isEmpty());
    EXPECT_FALSE(QDir(missing).exists());
}

} // namespace
