/*
 * Turns dates into dd.MM.yyyy text and back, with one reader that answers an invalid QDate for bad
 * text and a looser one that throws.
 */
#include "platform/format/DateText.h"

#include "platform/format/ConversionError.h"

namespace fmt {

QString dateText(const QDate& date)
{
    if (!date.isValid())
        return {};
    // Written by hand for four-digit years: lists write thousands of dates.
    if (date.year() < 1000 || date.year() > 9999)
        return date.toString(QStringLiteral("dd.MM.yyyy"));
    QChar text[10];
    const auto two = [&text](int at, int n) {
        text[at] = QChar(u'0' + n / 10);
        text[at + 1] = QChar(u'0' + n % 10);
    };
    two(0, date.day());
    text[2] = text[5] = QLatin1Char('.');
    two(3, date.month());
    // The year goes in as two pairs, 2009 as 20 and 09, so only four-digit years may get here.
    two(6, date.year() / 100);
    two(8, date.year() % 100);
    return QString(text, 10);
}

QDate parseDateText(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

QDate requireDateText(const QString& text)
{
    QString t = text;
    // Blanks inside the text go too, so "2. 1. 2009" is read; the refusal below still quotes them.
    t.remove(' ');
    const QDate date = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    if (!date.isValid())
        throw ConversionError::notADate(text.trimmed());
    return date;
}

bool isNoDateText(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == QLatin1String("31.12.1899") || t == QLatin1String("30.12.1899");
}

} // namespace fmt
