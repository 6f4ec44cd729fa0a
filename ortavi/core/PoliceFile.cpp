/*
 * Builds the notification for one night in the constructor and writes it out on request. Guest
 * cards are indexed by guest number, the stays of the night are matched to them in bed order, and
 * a matched stay either becomes one Kisi element or is left out, in some cases with a message. The
 * joined lines are encoded once into m_body, and hash(), xml() and write() all work from those
 * bytes, so the digest in one file fits the other. A value the encoding cannot hold does not stop
 * the build: the first is remembered, and write() returns it in place of writing.
 */
#include "ortavi/core/PoliceFile.h"

#include "ortavi/core/Firma.h"
#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/XmlText.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextCodec.h"
#include "platform/sys/TextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <QSet>

namespace ortavi {

namespace {

const QString Crlf = QStringLiteral("\r\n");

// The values of the file, each between double quotes as XML text, so the
// file always parses. The first value ISO-8859-9 cannot hold is kept: the
// file is refused rather than sent with a "?" in a letter's place.
class Values {
public:
    QString quoted(const QString& value)
    {
        // The check runs on the escaped text, the form that gets encoded, but the raw value is
        // kept so that the message shows it as stored.
        const QString text = fmt::xmlText(value);
        if (m_unwritable.isNull() && !sys::canEncode(text, sys::CodePage::Iso8859_9))
            m_unwritable = value;
        return '"' + text + '"';
    }
    QString attribute(const QString& name, const QString& value)
    {
        return QStringLiteral("     ") + name + '=' + quoted(value);
    }
    const QString& unwritable() const { return m_unwritable; }

private:
    // Null until a value fails the check; later failures do not replace the first.
    QString m_unwritable;
};

QString unwritableText(const QString& value) { return QStringLiteral("Bu metin ISO-8859-9 ile yazılamaz : ") + value; }

// The first 15 commas become points.
QString commasToPoints(QString text)
{
    // The search resumes at the character just replaced, which is now a point and so is passed
    // over. A 16th comma would stay.
    for (int n = 0, at = 0; n < 15 && (at = text.indexOf(',', at)) >= 0; ++n)
        text[at] = '.';
    return text;
}

// One result row read by column name.
class Row {
public:
    // Keeps a reference to the result set, so the set must outlive the row.
    Row(const db::ResultSet& rows, int row) : m_rows(rows), m_row(row) {}
    QString text(const char* column) const { return m_rows.text(m_row, col(column)).trimmed(); }
    qint64 integer(const char* column) const { return m_rows.integer(m_row, col(column)); }
    QDate date(const char* column) const { return m_rows.date(m_row, col(column)); }

private:
    int col(const char* column) const { return m_rows.requireColumn(QLatin1String(column)); }
    const db::ResultSet& m_rows;
    int m_row;
};

// The first night of each guest's stay that runs without a break up to the
// night, in any room the file counts. The stays' own arrival dates cannot
// tell it: the previous-day copy writes each night it copies as its arrival.
QHash<qint64, QDate> firstNights(db::Connection& connection, const QDate& night, const QSet<qint64>& guests)
{
    QHash<qint64, QDate> first;
    // An empty list would give "In ()", which MySQL rejects.
    if (guests.isEmpty())
        return first;
    QStringList numbers;
    for (const qint64 guest : guests)
        numbers << QString::number(guest);
    // The bound is the day after the night, exclusive, so the night itself is included. Distinct
    // on the bare date gives a guest with two beds one row per night, and the descending order is
    // what the walk below depends on.
    const db::ResultSet nights = connection.select(
        QStringLiteral("Select Distinct KMISNO, Date(KTAR) as GECE from KALAN where KMISNO In (") + numbers.join(',')
        + QStringLiteral(") and KTAR<") + db::sqlDate(night.addDays(1))
        + QStringLiteral(" and KODA Not In (400) order by KMISNO, GECE desc"));
    // Newest first per guest: each night that follows on from the one
    // after it moves the arrival back; the first gap ends the guest's walk.
    QHash<qint64, QDate> expected;
    for (int row = 0; row < nights.rowCount(); ++row) {
        const qint64 guest = nights.integer(row, 0);
        const QDate date = nights.date(row, 1);
        // A guest's walk starts at the night itself. For night 10 with stays on 10, 9, 8 and 6,
        // the first three match and leave 7 expected; 6 differs, and as 7 stays expected nothing
        // older can match, so the arrival is 8.
        const QDate next = expected.value(guest, night);
        if (date != next)
            continue;
        first.insert(guest, date);
        expected.insert(guest, date.addDays(-1));
    }
    return first;
}

// Gives the lines of one element, one attribute to a line, with the closing "/>" on the last. The
// card supplies the personal data and the stay only the room number. Cinsiyet is K only for a
// stored 2 and MedeniHali is E only for a stored 2; any other number, 0 included, gives E and B.
QStringList personBlock(Values& v, int number, const QString& identity, const Row& card, const Row& stay,
                        const QDate& arrival)
{
    const auto attribute = [&v](const QString& name, const QString& value) { return v.attribute(name, value); };
    return {QStringLiteral("    <Kisi "),
            attribute(QStringLiteral("SiraNo"), QString::number(number)),
            attribute(QStringLiteral("TCKimlikNo"), identity),
            attribute(QStringLiteral("Adi"), card.text("MISAD")),
            attribute(QStringLiteral("Soyadi"), card.text("MISOYAD")),
            attribute(QStringLiteral("BabaAdi"), card.text("MNBABA")),
            attribute(QStringLiteral("AnaAdi"), card.text("MNANA")),
            attribute(QStringLiteral("DogumYeri"), card.text("MNDOGYER")),
            attribute(QStringLiteral("DogumTarihi"), PoliceFile::dateText(card.date("MNDOGTAR"))),
            attribute(QStringLiteral("Uyrugu"), QStringLiteral("TC")),
            attribute(QStringLiteral("KimlikBelgesiTuru"), QStringLiteral("N")),
            attribute(QStringLiteral("KimlikSeriNo"), card.text("MNSERI")),
            attribute(QStringLiteral("NufusaKayitliOlduguIl"), card.text("MNIL")),
            attribute(QStringLiteral("NufusaKayitliOlduguIlce"), card.text("MNILCE")),
            attribute(QStringLiteral("NufusaKayitliOlduguMahalle"), card.text("MNMAHKOY")),
            attribute(QStringLiteral("NufusCilt"), card.text("MNCILT")),
            attribute(QStringLiteral("NufusAileSira"), card.text("MNAILE")),
            attribute(QStringLiteral("NufusSiraNo"), card.text("MNSIRANO")),
            attribute(QStringLiteral("Cinsiyet"), card.integer("MISCINS") == 2 ? QStringLiteral("K") : QStringLiteral("E")),
            attribute(QStringLiteral("MedeniHali"), card.integer("MNMEDENI") == 2 ? QStringLiteral("E") : QStringLiteral("B")),
            attribute(QStringLiteral("Isi"), card.text("MGOREV")),
            attribute(QStringLiteral("IkametAdresi"),
                      PoliceFile::homeAddress(card.text("MADRES1"), card.text("MADRES2"), card.text("MADRES3"),
                                              card.text("MILCE"), card.text("MIL"))),
            attribute(QStringLiteral("GelisTarihi"), PoliceFile::dateText(arrival) + QStringLiteral(" 00:00:00")),
            attribute(QStringLiteral("VerilenOdaNo"), QString::number(stay.integer("KODA"))),
            attribute(QStringLiteral("AyrilisTarihi"), QString()),
            attribute(QStringLiteral("AracPlakaNo"), PoliceFile::plate(card.text("MPLAKA"))) + QStringLiteral("/>")};
}

} // namespace

// Value forms.

QString PoliceFile::dateText(const QDate& date)
{
    // Month and day are padded to two digits: 5 March 2024 gives 2024-03-05.
    const QDate d = date.isValid() ? date : QDate(1899, 12, 30);
    return QString::number(d.year()) + '-' + QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0')) + '-'
           + QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
}

QString PoliceFile::homeAddress(const QString& line1, const QString& line2, const QString& line3,
                                const QString& district, const QString& province)
{
    // Blank parts add no space, and the province follows a slash: "Ata Sok. 5, Kat 2", district
    // "Merkez" and province "Bolu" give "Ata Sok. 5. Kat 2 Merkez/Bolu".
    QString address = line1.trimmed();
    for (const QString& part : {line2, line3, district})
        if (!part.trimmed().isEmpty())
            address += ' ' + part.trimmed();
    if (!province.trimmed().isEmpty())
        address += '/' + province.trimmed();
    // Commas are replaced after joining, so the limit of 15 counts over the whole address. The
    // last trim drops the leading space left when the first line is blank.
    return commasToPoints(address).trimmed();
}

QString PoliceFile::plate(const QString& stored) { return commasToPoints(stored.trimmed()); }

// The body.

PoliceFile::PoliceFile(db::Connection& connection, const QDate& night, const QString& timeText)
{
    const db::ResultSet cards =
        connection.select(QStringLiteral("Select * from MISKAY where MISTIP9=1 order By MISNO"));
    // Maps a guest number to its row in cards; when a number occurs twice the first row is kept.
    QHash<qint64, int> cardOf;
    const int cardNo = cards.requireColumn(QStringLiteral("MISNO"));
    for (int row = 0; row < cards.rowCount(); ++row)
        if (!cardOf.contains(cards.integer(row, cardNo)))
            cardOf.insert(cards.integer(row, cardNo), row);
    const QString facility = Firma::read(connection).FIRTESNO;

    Values head;
    QStringList lines{QStringLiteral("<Konaklama "),
                      QStringLiteral(" TesisKodu=") + head.quoted(facility),
                      QStringLiteral(" Tarih=") + head.quoted(dateText(night) + ' ' + timeText.trimmed()),
                      QStringLiteral(" GonderenProgram=") + head.quoted(QStringLiteral("ZEVRA NUPA")),
                      QStringLiteral(" GonderenProgramVersiyon=") + head.quoted(QStringLiteral("2.0.1")) + '>'};
    // Set before any guest is handled, so a failure in the opening element takes precedence over
    // one in a guest's data.
    if (!head.unwritable().isNull())
        m_unwritable = unwritableText(head.unwritable());

    // The order decides both the SiraNo sequence and which bed of a guest is written, since the
    // first one met wins.
    const db::ResultSet stays = connection.select(QStringLiteral("Select * from KALAN where KTAR=") + db::sqlDate(night)
                                                  + QStringLiteral(" and KODA Not In (400)  order by KTAR,KBINA,KODA,KSIRA"));
    // Only guests with a card can be written, so only their nights are looked up.
    QSet<qint64> carded;
    for (int s = 0; s < stays.rowCount(); ++s)
        if (const qint64 guest = Row(stays, s).integer("KMISNO"); cardOf.contains(guest))
            carded.insert(guest);
    const QHash<qint64, QDate> arrivals = firstNights(connection, night, carded);
    // The room each guest was written under, to name it when the guest
    // turns up in a second bed.
    QHash<qint64, qint64> roomOf;
    for (int s = 0; s < stays.rowCount(); ++s) {
        const Row stay(stays, s);
        const qint64 guest = stay.integer("KMISNO");
        const auto found = cardOf.constFind(guest);
        // A stay whose guest has no card of this kind is passed over without a message.
        if (found == cardOf.constEnd())
            continue;
        const Row card(cards, *found);
        // Only the first 11 characters count. A lone "*" leaves the stay out silently, so it is
        // tested before the length check, which would report it.
        const QString identity = card.text("MNTCKM").left(11);
        if (identity == QLatin1String("*"))
            continue;
        const qint64 room = stay.integer("KODA");
        const QString who = QStringLiteral(" Oda No : ") + QString::number(room) + QStringLiteral("  Ad Soyad : ")
                            + card.text("MISAD") + ' ' + card.text("MISOYAD") + QStringLiteral("\n\n");
        // Comes before the second-bed test, so a guest with a short number is reported for each
        // bed and never enters roomOf.
        if (identity.size() != 11) {
            m_leftOut << who + QStringLiteral("TC.Kimlik : ") + identity + QStringLiteral("\nTC Kimlik No Yok Veya Eksik ....");
            continue;
        }
        // With beds in rooms 101 and 102, the guest is written under 101, and the message for 102
        // names 101 as the earlier room.
        if (const auto earlier = roomOf.constFind(guest); earlier != roomOf.constEnd()) {
            m_leftOut << who + QStringLiteral("İsimli Kişinin   ") + QString::number(*earlier)
                             + QStringLiteral("  nolu Odada Mükkerrer Yatışı var ...");
            continue;
        }
        roomOf.insert(guest, room);
        // A fresh collector for each guest ties a failed value to that guest's name and room. The
        // count rises only here, so SiraNo runs from 1 without gaps for stays left out.
        Values person;
        lines << personBlock(person, ++m_persons, identity, card, stay, arrivals.value(guest, night));
        if (m_unwritable.isEmpty() && !person.unwritable().isNull())
            m_unwritable = who + unwritableText(person.unwritable());
    }
    lines << QStringLiteral("</Konaklama>");
    // The final CR LF belongs to the body and is therefore hashed too.
    m_body = sys::encode(lines.join(Crlf) + Crlf, sys::CodePage::Iso8859_9);
}

// The files.

QString PoliceFile::hash() const
{
    return QString::fromLatin1(QCryptographicHash::hash(m_body, QCryptographicHash::Md5).toHex().toUpper());
}

QByteArray PoliceFile::xml() const
{
    // The digest cannot cover the line that carries it, so both head lines stay outside m_body.
    const QString head = QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-9\" ?>") + Crlf
                         + QStringLiteral("<?hash ") + hash() + QStringLiteral("?>") + Crlf;
    return head.toLatin1() + m_body;
}

QString PoliceFile::bodyPath(const QString& folder) { return sys::findNoCase(QDir(folder).filePath(bodyFileName())); }

QString PoliceFile::xmlPath(const QString& folder) { return sys::findNoCase(QDir(folder).filePath(xmlFileName())); }

QString PoliceFile::write(const QString& folder) const
{
    // Returning before any file is opened leaves earlier files in the folder as they were.
    if (!m_unwritable.isEmpty())
        return m_unwritable;
    // Both files go in one call because the hash in the second must match the first.
    return sys::writeFilesTogether({{bodyPath(folder), m_body}, {xmlPath(folder), xml()}});
}

} // namespace ortavi
