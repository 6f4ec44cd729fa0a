#include "platform/format/TurkishText.h"

namespace fmt {

QString turkishUpper(const QString& text)
{
    QString t = text;
    t.replace(QChar(u'i'), QChar(u'İ'));
    t.replace(QChar(u'ı'), QChar(u'I'));
    return t.toUpper();
}

QString turkishLower(const QString& text)
{
    QString t = text;
    t.replace(QChar(u'I'), QChar(u'ı'));
    t.replace(QChar(u'İ'), QChar(u'i'));
    return t.toLower();
}

bool sameNoCase(const QString& a, const QString& b) { return turkishUpper(a) == turkishUpper(b); }

QString asciiUpper(const QString& text)
{
    QString t = text;
    for (QChar& c : t)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = c.toUpper();
    return t;
}

} // namespace fmt
