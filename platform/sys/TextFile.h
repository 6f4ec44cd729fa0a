#pragma once

#include "platform/sys/TextCodec.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace sys {

// The lines of a text file (CR LF or LF), decoded from its code page;
// nothing when the file is missing or unreadable.
std::optional<QStringList> readLines(const QString& path, CodePage page = CodePage::Windows1254);

// Writes to a temporary name and renames when complete, so a failure never
// leaves half a file under the real name.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace sys
