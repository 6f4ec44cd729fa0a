/*
 * Turns the rows of the declaration list into an XML file for one month. The parameters come from
 * BEYPARAM and the items from the list's rows; declarationDoubts() compares the parameters with
 * the list's dates and returns messages, without stopping anything itself. declarationFile() then
 * writes the elements through Lines, which escapes the values and remembers the first one the code
 * page cannot hold. The result carries either the encoded bytes or that value, not both.
 */
#include "vardos/lists/BaBsDeclaration.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/format/DateText.h"
#include "platform/format/NumberFormat.h"
#include "platform/format/TurkishText.h"
#include "platform/format/XmlText.h"
#include "platform/sys/TextCodec.h"
#include "vardos/lists/BaBsList.h"

#include <QStringList>

namespace vardos {

namespace {

const QString Crlf = QStringLiteral("\r\n");

// The lines of the file; every value is checked against the code page and
// escaped as it is written.
class Lines {
public:
    // Fixed texts go through here unescaped and unchecked, so a value from the data has to use
    // element() instead.
    void line(int indent, const QString& text) { m_text += QString(indent, u' ') + text + Crlf; }
    void element(int indent, const QString& tag, const QString& value)
    {
        const QString text = fmt::xmlText(value);
        // Only the first unwritable value is kept, in its unescaped form, so that a message can
        // show it as the user knows it. Writing goes on, and file() decides at the end.
        if (m_unwritable.isNull() && !sys::canEncode(text, sys::CodePage::Iso8859_9))
            m_unwritable = value;
        line(indent, QLatin1Char('<') + tag + QLatin1Char('>') + text + QStringLiteral("</") + tag + QLatin1Char('>'));
    }
    void party(const DeclarationParty& p)
    {
        element(18, QStringLiteral("vergiNo"), p.taxNumber);
        element(18, QStringLiteral("soyadi"), p.surname);
        element(18, QStringLiteral("adi"), p.name);
        element(18, QStringLiteral("ticSicilNo"), p.registryNumber);
        element(18, QStringLiteral("alanKodu"), p.areaCode);
        element(18, QStringLiteral("telNo"), p.phone);
    }
    DeclarationFile file() const
    {
        // One unwritable value is enough to give no content at all, rather than a file with a
        // replaced character.
        if (!m_unwritable.isNull())
            return {{}, m_unwritable};
        // The code page must be the one named in the XML declaration that declarationFile() writes
        // as the first line.
        return {sys::encode(m_text, sys::CodePage::Iso8859_9), {}};
    }

private:
    QString m_text;
    QString m_unwritable;
};

DeclarationParty partyOf(const db::ResultSet& rows, const QString& stem)
{
    // The column name is the stem plus the field, as in MUK_ and VERNO for MUK_VERNO. Without a
    // parameter row each field stays empty and no column is looked up.
    const auto text = [&](const char* field) {
        return rows.rowCount() == 0 ? QString() : rows.text(0, rows.requireColumn(stem + QString::fromLatin1(field)));
    };
    // The values are placed by position and must follow the order of the fields in
    // DeclarationParty.
    return {text("VERNO"), text("SOYAD"), text("AD"), text("TICSNO"), text("ALAN"), text("TELNO")};
}

} // namespace

// Reading

DeclarationParameters readDeclarationParameters(db::Connection& company)
{
    // Only the first row by BEYKEY is used. With an empty table the parameters keep their default
    // values, and the missing tax number then shows up among the doubts.
    const db::ResultSet rows = company.select(QStringLiteral("Select * from BEYPARAM order by BEYKEY"));
    DeclarationParameters p;
    if (rows.rowCount() > 0) {
        p.taxOffice = rows.text(0, rows.requireColumn(QStringLiteral("BEY_VDAKOD")));
        p.type = rows.text(0, rows.requireColumn(QStringLiteral("BEY_TIP")));
        p.year = rows.integer(0, rows.requireColumn(QStringLiteral("BEY_YIL")));
        p.country = rows.text(0, rows.requireColumn(QStringLiteral("BEY_ULKE")));
    }
    p.taxpayer = partyOf(rows, QStringLiteral("MUK_"));
    p.capacity = partyOf(rows, QStringLiteral("HSV_"));
    p.preparer = partyOf(rows, QStringLiteral("DUZ_"));
    return p;
}

QList<DeclarationItem> declarationItems(const db::ResultSet& listRows)
{
    const auto col = [&listRows](const char* name) { return listRows.requireColumn(QString::fromLatin1(name)); };
    // The columns are looked up by name once, before the loop, so their position in the list query
    // does not matter.
    const int kind = col("KIN5"), title = col("KHESAD"), tax = col("KACX4"), count = col("KIN1"), amount = col("KDB1");
    QList<DeclarationItem> items;
    // Only rows of kind 0 become items; rows of other kinds are left out of the file and of its
    // total.
    for (int r = 0; r < listRows.rowCount(); ++r)
        if (listRows.integer(r, kind) == 0)
            items << DeclarationItem{listRows.text(r, title), listRows.text(r, tax), listRows.integer(r, count),
                                     listRows.money(r, amount)};
    return items;
}

// Amounts and names

QString declarationFileName(int side, int companyNo)
{
    // The company number is padded to three digits, so company 7 gives a name ending in 007.XML.
    return QStringLiteral("C:\\") + baBsFormName(side) + fmt::zeroPadded(companyNo, 3) + QStringLiteral(".XML");
}

qint64 wholeAmount(const fmt::Money& amount)
{
    const qint64 cents = amount.cents();
    // Rounds halves away from zero: 1249 cents give 12 and 1250 give 13. The sign is taken off
    // first because integer division cuts towards zero; -1250 + 50 divided by 100 would give -12,
    // while this way it gives -13.
    const qint64 whole = ((cents < 0 ? -cents : cents) + 50) / 100;
    return cents < 0 ? -whole : whole;
}

QString declarationAmount(qint64 whole)
{
    // The sign stays outside the padding: 7 becomes 007 and -7 becomes -007.
    return whole < 0 ? QStringLiteral("-") + fmt::zeroPadded(-whole, 3) : fmt::zeroPadded(whole, 3);
}

// Fifteen digits fit well inside a qint64, so declarationFile() can convert an accepted text and
// add it to the total.
bool isOtherTotal(const QString& text) { return fmt::allDigits(text) && text.size() <= 15; }

// Checks

QStringList declarationDoubts(const DeclarationParameters& parameters, const QDate& from, const QDate& to)
{
    // The checks do not stop at the first hit; all the messages are collected, and an empty list
    // means there is nothing to ask about.
    QStringList doubts;
    if (parameters.taxpayer.taxNumber.trimmed().isEmpty())
        doubts << QStringLiteral("MÜKELLEF VERGİ NUMARASI BOŞ .....");
    // The file carries the year of the parameters, not that of the list, so a difference would
    // declare the amounts under another year.
    if (parameters.year != from.year())
        doubts << QStringLiteral("BİLDİRİM YILI  ") + QString::number(parameters.year) + QStringLiteral(" ,  LİSTENİN YILI  ")
                      + QString::number(from.year()) + QStringLiteral(" .....");
    // The year is compared too, or March of one year to March of the next would pass as one month.
    const bool oneMonth = from.year() == to.year() && from.month() == to.month();
    if (!oneMonth)
        doubts << QStringLiteral("LİSTE BİR AYDAN UZUN :  ") + fmt::dateText(from) + QStringLiteral(" - ") + fmt::dateText(to)
                      + QStringLiteral(" ,  DOSYAYA YALNIZ  ") + QString::number(from.month())
                      + QStringLiteral(". AY  YAZILIR .....");
    // "aylik" as the electronic forms spell it is "aylık" too.
    const QString type = fmt::turkishUpper(parameters.type.trimmed()).replace(QChar(0x130), QLatin1Char('I'));
    // The yearly type needs the exact first and last day of the year, while the monthly one
    // accepts any range within one month, such as 5 to 10 March.
    const bool wholeYear = from == QDate(from.year(), 1, 1) && to == QDate(from.year(), 12, 31);
    // The type has to fit the range: AYLIK with one month or YILLIK with a whole year. Any other
    // type, an empty one included, gives the message whatever the dates are.
    if (!(type == QLatin1String("AYLIK") && oneMonth) && !(type == QLatin1String("YILLIK") && wholeYear))
        doubts << QStringLiteral("BEYANNAME TİPİ  ") + parameters.type.trimmed()
                      + QStringLiteral(" ,  LİSTENİN TARİH ARALIĞINA UYMUYOR .....");
    return doubts;
}

// Writing

DeclarationFile declarationFile(const DeclarationParameters& parameters, int side, int month,
                                const QList<DeclarationItem>& items, const QString& otherTotal)
{
    // The same name goes into the kodVer attribute and the schema file name; a single arg() fills
    // both %1 places.
    const QString form = QStringLiteral("FORM") + baBsFormName(side) + QStringLiteral("_2");
    // The lower-case form name is the tag around each item, so the two sides differ in this tag as
    // well as in the form name.
    const QString item = baBsFormName(side).toLower();
    Lines out;
    out.line(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>"));
    out.line(0, QStringLiteral("<beyanname kodVer=\"%1\" paraBirimi=\"YTL\" "
                               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                               "xsi:noNamespaceSchemaLocation=\"%1.xsd\" >")
                    .arg(form));
    out.line(6, QStringLiteral("<genel>"));
    out.line(12, QStringLiteral("<idari>"));
    out.element(18, QStringLiteral("vdKodu"), parameters.taxOffice);
    out.line(18, QStringLiteral("<donem>"));
    out.element(24, QStringLiteral("tip"), parameters.type);
    out.element(24, QStringLiteral("yil"), QString::number(parameters.year));
    // The month comes from the caller while the type and the year come from the parameters;
    // nothing here compares them.
    out.element(24, QStringLiteral("ay"), QString::number(month));
    out.line(18, QStringLiteral("</donem>"));
    out.line(12, QStringLiteral("</idari>"));
    out.line(12, QStringLiteral("<mukellef>"));
    out.party(parameters.taxpayer);
    out.line(12, QStringLiteral("</mukellef>"));
    out.line(12, QStringLiteral("<hsv sifat=\"Kendisi\">"));
    out.party(parameters.capacity);
    out.line(12, QStringLiteral("</hsv>"));
    out.line(12, QStringLiteral("<duzenleyen>"));
    out.party(parameters.preparer);
    out.line(12, QStringLiteral("</duzenleyen>"));
    out.line(6, QStringLiteral("</genel>"));
    out.line(6, QStringLiteral("<ozel>"));
    out.line(12, QStringLiteral("<satisBildirimi>"));
    // The total is the sum of the whole numbers as written.
    qint64 total = 0;
    // Counts the items from 1 in the order of the list.
    int number = 0;
    for (const DeclarationItem& i : items) {
        // Rounded before it is added: 100.50 and 200.50 are written as 101 and 201 and give 302,
        // where rounding their sum would give 301 and not match the lines.
        const qint64 amount = wholeAmount(i.amount);
        total += amount;
        out.line(18, QLatin1Char('<') + item + QLatin1Char('>'));
        out.element(24, QStringLiteral("siraNo"), QString::number(++number));
        out.element(24, QStringLiteral("unvan"), i.title);
        out.element(24, QStringLiteral("ulke"), parameters.country);
        out.element(24, QStringLiteral("vkno"), i.taxNumber);
        out.element(24, QStringLiteral("belgeSayisi"), QString::number(i.documents));
        out.element(24, QStringLiteral("malHizmetBedeli"), declarationAmount(amount));
        out.line(18, QStringLiteral("</") + item + QLatin1Char('>'));
    }
    out.line(12, QStringLiteral("</satisBildirimi>"));
    out.element(12, QStringLiteral("toplamSatisBedeli"), declarationAmount(total));
    // Written as the caller gave it, without the padding of the other amounts.
    out.element(12, QStringLiteral("digerMalHizBedelTop"), otherTotal);
    // The conversion gives 0 for a text that is not a number, so the caller should have checked it
    // with isOtherTotal(). A total of 302 and a text of 50 give 352.
    out.element(12, QStringLiteral("genelToplam"), declarationAmount(total + otherTotal.toLongLong()));
    out.line(6, QStringLiteral("</ozel>"));
    out.line(0, QStringLiteral("</beyanname>"));
    // Only here does it show whether all the values could be written; the caller has to look at
    // the result before saving it.
    return out.file();
}

} // namespace vardos
