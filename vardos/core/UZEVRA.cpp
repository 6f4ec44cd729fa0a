/*
 * Converts between what users type, what statements need and what prints show: amounts, dates,
 * number words, next keys and rounded values. Typed numbers pass through TUTHES() into
 * readDecimalComma(), which throws on a rest that is no number. Both short date entries meet in
 * completeDate(), where GUN_SINIRLA() lowers the day and realDate() turns an impossible date into
 * an empty text. The functions keep no state between calls.
 */
#include "vardos/core/UZEVRA.h"

#include "platform/db/Query.h"
#include "platform/format/ConversionError.h"
#include "platform/format/DateText.h"
#include "platform/format/NumberFormat.h"
#include "platform/format/NumberWords.h"
#include "vardos/core/MonthTables.h"

#include <cmath>

namespace vardos {

namespace {

// Accepts ASCII digits only; QChar::isDigit() would also let digits of other scripts through.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

// Amounts into statements ---------------------------------------------------

namespace {

// Replacing the first comma is enough: the patterns used here ask for no grouping, so the decimal
// mark is the one comma to expect.
QString pointDecimal(QString text)
{
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        text[comma] = QLatin1Char('.');
    return text;
}

} // namespace

QString SAYI_NOKTALI(double value) { return NCEV(value); }
QString SAYI_NOKTALI(const fmt::Money& value) { return NCEV(value); }

QString NCEV(double value, ZeroText zero)
{
    // Only an exact zero becomes "0"; 0.001 still goes through the pattern.
    if (value == 0.0 && zero == ZeroText::Zero)
        return QStringLiteral("0");
    return pointDecimal(fmt::formatFloat(QStringLiteral("##.#0"), value));
}

QString NCEV(const fmt::Money& value, ZeroText zero)
{
    if (value.isZero() && zero == ZeroText::Zero)
        return QStringLiteral("0");
    return pointDecimal(fmt::formatMoney(QStringLiteral("##.#0"), value));
}

// Number texts typed by the user ---------------------------------------------

namespace {

// Digits with at most one "," as decimal mark, and at least one digit.
double readDecimalComma(const QString& kept)
{
    int commas = 0;
    int digits = 0;
    // A point that TUTHES() did not drop as the thousands mark is refused here: "1.5" with an
    // empty mark throws instead of being read as 1.5 or 15.
    for (QChar c : kept) {
        if (c == QLatin1Char(','))
            ++commas;
        else if (isDigit(c))
            ++digits;
        else
            throw fmt::ConversionError(kept);
    }
    if (commas > 1 || digits == 0)
        throw fmt::ConversionError(kept);
    QString text = kept;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    // An open end is filled or cut before the conversion: ",5" becomes "0.5" and "5," becomes "5".
    if (text.startsWith(QLatin1Char('.')))
        text.prepend(QLatin1Char('0'));
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        throw fmt::ConversionError(kept);
    // No typed number is larger than an amount: beyond, it would reach the
    // books as another number.
    if (!fmt::Money::fromNumber(value))
        throw fmt::ConversionError::outOfRange(kept, {}, fmt::Money::lowestText(), fmt::Money::highestText());
    return value;
}

} // namespace

double METIN_SAYI(const QString& text, const QString& thousandsMark) { return TUTHES(text, thousandsMark).value; }

KeptNumber TUTHES(const QString& text, const QString& thousandsMark)
{
    QString kept;
    // Dropped characters leave no gap, so the digits around them join: "12a3" is kept as "123".
    for (QChar c : text.trimmed()) {
        const bool numeric = isDigit(c) || c == QLatin1Char('.') || c == QLatin1Char(',');
        // Only the first character of the mark counts, and an empty mark drops nothing.
        if (numeric && !(thousandsMark.size() > 0 && c == thousandsMark.at(0)))
            kept += c;
    }
    KeptNumber result;
    // A text without any digit, point or comma is no error: it gives the defaults, value 0 and
    // text "0".
    if (kept.isEmpty())
        return result;
    result.value = readDecimalComma(kept);
    result.text = kept;
    return result;
}

// Dates -----------------------------------------------------------------------

namespace {

// The digit check comes first because toInt() alone would also take a sign or surrounding blanks.
// The target is written only when the result is true.
bool readNumber(const QString& text, int* value)
{
    if (!fmt::allDigits(text))
        return false;
    *value = text.toInt();
    return true;
}

bool isSeparator(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('.'); }

int separatorFrom(const QString& text, int from)
{
    for (int i = from; i < text.size(); ++i)
        if (isSeparator(text.at(i)))
            return i;
    return -1;
}

// GUN_SINIRLA() reads day and month at fixed positions, so "5" has to become "05" before a date is
// joined.
QString twoCharacters(const QString& part) { return part.size() == 1 ? QLatin1Char('0') + part : part; }

// "8" is 2008, "08" 2008, "008" 2008; longer years stay as typed.
QString fullYear(const QString& year)
{
    switch (year.size()) {
    case 1: return QStringLiteral("200") + year;
    case 2: return QStringLiteral("20") + year;
    case 3: return QStringLiteral("2") + year;
    default: return year;
    }
}

// A composed text that is no real date is not passed on: the caller's date
// field then reads as not filled in, as for text that has no number at all.
QString realDate(const QString& date) { return fmt::parseDateText(date).isValid() ? date : QString(); }

// How a day typed without a separator is taken: TARIH_DUZENLE() goes by the number, NTARCEV() by
// the characters kept. For "5," the number gives "05", while the kept text still has its comma.
enum class DayRule { ByValue, ByKeptText };

// The day typed without a separator: its first two characters. A day has no
// thousands mark, so a comma in it is read as the decimal comma.
QString dayWithoutSeparator(const QString& text, DayRule rule)
{
    KeptNumber day;
    try {
        // What follows the second character is ignored: "3112" gives day 31 of the month passed
        // in, not 31 December.
        day = TUTHES(text.left(2), QString());
    } catch (const fmt::ConversionError&) {
        return {};
    }
    // Zero covers both a typed 0 and a text with no digits, since TUTHES() gives 0 for either.
    if (day.value == 0.0)
        return {};
    if (rule == DayRule::ByKeptText)
        return twoCharacters(day.text);
    // A fraction is no day: ",5" reads as 0.5 and is turned down.
    if (day.value != std::floor(day.value))
        return {};
    return twoCharacters(QString::number(qint64(day.value)));
}

QString completeDate(const QString& text, const QString& month, const QString& year, DayRule rule)
{
    // With a separator, the typed parts win over the defaults. In "1/2/8" the separators are at 1
    // and 3, which gives 01.02.2008. In "31.4" there is no second one, so the rest is the month,
    // the year comes from the caller, and the day is lowered to 30.
    const int first = separatorFrom(text, 0);
    if (first < 0) {
        const QString day = dayWithoutSeparator(text, rule);
        if (day.isEmpty())
            return {};
        return realDate(GUN_SINIRLA(day + QLatin1Char('.') + month + QLatin1Char('.') + year));
    }
    const int second = separatorFrom(text, first + 1);
    const QString day = twoCharacters(text.left(first));
    const QString typedMonth = twoCharacters(text.mid(first + 1, second < 0 ? -1 : second - first - 1));
    const QString typedYear = second < 0 ? year : fullYear(text.mid(second + 1));
    return realDate(GUN_SINIRLA(day + QLatin1Char('.') + typedMonth + QLatin1Char('.') + typedYear));
}

} // namespace

// Takes the parts at positions 0, 3 and 6 without looking at the characters between them, so
// "31/02/2008" comes back as "29.02.2008", with points.
QString GUN_SINIRLA(const QString& date)
{
    const QString dayText = date.mid(0, 2);
    const QString monthText = date.mid(3, 2);
    const QString yearText = date.mid(6, 4);
    int day = 0, month = 0, year = 0;
    // The month is checked before its length is looked up, so monthDaysText() is asked only for
    // months 1 to 12.
    if (!readNumber(dayText, &day) || !readNumber(monthText, &month) || !readNumber(yearText, &year)
        || month < 1 || month > 12)
        return date;
    const QString length = monthDaysText(month, year);
    // Only a day that is too high is changed; "00" stays as it is.
    return (day > length.toInt() ? length : dayText) + QLatin1Char('.') + monthText + QLatin1Char('.') + yearText;
}

QString NTARCEKIM(const QString& date) { return GUN_SINIRLA(date); }

QString TARIH_DUZENLE(const QString& text, const QDate& today)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // The day is not lowered on this path: the eight digits have to form a real date as typed, or
    // the result is empty.
    if (t.size() == 8 && fmt::allDigits(t))
        return realDate(t.left(2) + QLatin1Char('.') + t.mid(2, 2) + QLatin1Char('.') + t.mid(4, 4));
    return completeDate(t, twoCharacters(QString::number(today.month())), QString::number(today.year()),
                        DayRule::ByValue);
}

QString NTARCEV(const QString& text, const QString& month, const QString& year)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    return completeDate(t, month, year, DayRule::ByKeptText);
}

// Number words ----------------------------------------------------------------

namespace {

// The words of an amount given as "1234,50" (lira digits, comma, kuruş digits).
QString amountWords(bool negative, const QString& figures)
{
    // "1234,50" splits into "1234" and "50". Figures with no lira digits, such as ",50", leave the
    // lira words empty, whereas kuruş without words are written as "sıfır".
    const int comma = figures.indexOf(QLatin1Char(','));
    const QString lira = (comma < 0 ? figures : figures.left(comma)).trimmed();
    const QString kurus = comma < 0 ? QString() : figures.mid(comma + 1, 2);
    QString liraWords = lira.isEmpty() ? QString() : RAKAM_YAZI(lira);
    // Added even when the lira words are empty, so an amount of minus 50 kuruş still shows its
    // sign.
    if (negative)
        liraWords.prepend(QStringLiteral("Eksi"));
    QString kurusWords = RAKAM_YAZI(kurus);
    if (kurusWords.isEmpty())
        kurusWords = QStringLiteral("sıfır");
    return QStringLiteral("Yalnız= ") + liraWords + QStringLiteral(" TL= ") + kurusWords + QStringLiteral(" kuruş");
}

} // namespace

QString RAKAM_YAZI(const QString& digits)
{
    if (digits.isEmpty())
        return {};
    // Checked before the conversion, so numberWords() receives only digits, and no more than it
    // has words for.
    if (!fmt::allDigits(digits) || digits.size() > fmt::numberWordsDigits)
        return digits;
    return fmt::numberWords(digits);
}

QString TUTAR_YAZIYLA(double amount)
{
    // An amount that rounds to zero, such as -0.004, is written without "Eksi".
    const bool negative = amount < 0 && fmt::roundDecimal(amount, 2) != 0.0;
    return amountWords(negative, fmt::formatFloat(QStringLiteral("############.00"), std::fabs(amount)));
}

QString TUTAR_YAZIYLA(const fmt::Money& amount)
{
    // The sign is taken off before formatting because RAKAM_YAZI() finds no words for a text with
    // a minus in it. Whole cents need no rounding test as the double version does.
    const fmt::Money size = amount.cents() < 0 ? -amount : amount;
    return amountWords(amount.cents() < 0, fmt::formatMoney(QStringLiteral("############.00"), size));
}

// Next keys ---------------------------------------------------------------------

QString keyStatement(KeyKind kind)
{
    switch (kind) {
    case KeyKind::MASTER1: return QStringLiteral("Select MAX(MREF)  as SONREF from MASTER1");
    case KeyKind::MASTER2: return QStringLiteral("Select MAX(M2INC) as SONREF from MASTER2");
    case KeyKind::MASHAR: return QStringLiteral("Select MAX(HINC)  as SONREF from MASHAR");
    }
    return {};
}

// Replaces the statement of the query passed in and leaves it open on the result. The number is
// only read, not reserved: it stays free until the caller stores a row with it.
qint64 SONINC(db::Query& Qsonno, const QString& statement)
{
    Qsonno.close();
    Qsonno.setSql(statement);
    Qsonno.open();
    Qsonno.first();
    // MAX over an empty table still returns one row, holding NULL; that counts as 0, so the first
    // key is 1.
    return Qsonno.integer(QStringLiteral("SONREF")) + 1;
}

qint64 SONINC(db::Query& Qsonno, KeyKind kind) { return SONINC(Qsonno, keyStatement(kind)); }

// Rounding ----------------------------------------------------------------------

double YUV2(double value)
{
    // Zero, infinities and NaN come back unchanged and never reach the rounding.
    if (value == 0.0 || !std::isfinite(value))
        return value;
    // The first rounding decides the halves: 0.124995 becomes 0.12500 and then 0.13, while a
    // single rounding to two decimals would give 0.12.
    return fmt::roundDecimal(fmt::roundDecimal(value, 5), 2);
}

} // namespace vardos
