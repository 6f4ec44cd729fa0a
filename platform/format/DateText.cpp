#include "platform/format/DateText.h"

#include "platform/format/ConversionError.h"

namespace fmt {

QString dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QDate parseDateText(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

QDate requireDateText(const QString& text)
{
    QString t = text;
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
