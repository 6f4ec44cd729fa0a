#pragma once

#include <QDate>
#include <QString>

namespace fmt {

// Dates on screen and in texts: dd.mm.yyyy.
QString dateText(const QDate& date);
// Reads dd.mm.yyyy; an invalid QDate for anything else.
QDate parseDateText(const QString& text);
// Reads a typed date, day, month and four-digit year separated by dots
// ("02.01.2009", "2.1.2009"); anything else throws ConversionError, which
// the handler boundary shows.
QDate requireDateText(const QString& text);
// "31.12.1899" and "30.12.1899" (and nothing) stand for "no date".
bool isNoDateText(const QString& text);

} // namespace fmt
