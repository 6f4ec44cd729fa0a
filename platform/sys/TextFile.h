#pragma once

#include "platform/sys/TextCodec.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace sys {

// The lines of a text file (CR LF or LF), decoded from its code page, or
// from UTF-8 when the file begins with a byte order mark (the mark itself
// is dropped); nothing when the file is missing or unreadable.
std::optional<QStringList> readLines(const QString& path, CodePage page = CodePage::Windows1254);

// Writes to a temporary name and renames when complete, so a failure never
// leaves half a file under the real name.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);

// Files that belong together: each is written under a temporary name, and
// only when all are complete are they renamed, so a folder that cannot be
// written leaves the earlier files whole. Files of the books are made
// readable by the program's user only (`ownerOnly`). Returns the reason of
// the first failure, empty on success.
struct FileBytes {
    QString path;
    QByteArray bytes;
};
QString writeFilesTogether(const QList<FileBytes>& files, bool ownerOnly = false);

} // namespace sys
