#pragma once

#include <QByteArray>
#include <QString>

namespace sys {

// Code pages of the files the programs read and write; inside, all is UTF-8.
enum class CodePage { Windows1254, Iso8859_9, Dos857, Utf8 };

QString decode(const QByteArray& bytes, CodePage page);
// Characters the code page lacks become "?".
QByteArray encode(const QString& text, CodePage page);
// Whether the code page holds every character of the text: a file written
// for others checks each value with it rather than send a "?" in its place.
bool canEncode(const QString& text, CodePage page);

} // namespace sys
