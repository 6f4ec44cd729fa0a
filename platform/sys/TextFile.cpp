/*
 * Reads text files into lines and writes files by way of QSaveFile, which keeps the new bytes
 * under a temporary name until commit(). writeFileAtomically is the one-file case of
 * writeFilesTogether and turns its empty failure text into true.
 */
#include "platform/sys/TextFile.h"

#include <QFile>
#include <QSaveFile>
#include <memory>
#include <vector>

namespace sys {

std::optional<QStringList> readLines(const QString& path, CodePage page)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A file saved "UTF-8 with BOM" says what it is; the mark is no text.
    static const QByteArray byteOrderMark("\xEF\xBB\xBF");
    QByteArray bytes = file.readAll();
    if (bytes.startsWith(byteOrderMark)) {
        bytes.remove(0, byteOrderMark.size());
        // The mark overrides the code page the caller asked for.
        page = CodePage::Utf8;
    }
    QString text = decode(bytes, page);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split('\n');
    // "a\nb\n" splits into "a", "b" and "", and the last is no line of its own. An empty file thus
    // gives an empty list, which differs from the nullopt of one that cannot be opened.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    return writeFilesTogether({{path, bytes}}).isEmpty();
}

QString writeFilesTogether(const QList<FileBytes>& files, bool ownerOnly)
{
    std::vector<std::unique_ptr<QSaveFile>> open;
    for (const FileBytes& f : files) {
        auto file = std::make_unique<QSaveFile>(f.path);
        // Returning here destroys the QSaveFiles without a commit, which drops their temporary
        // files and leaves the real ones as they were.
        if (!file->open(QIODevice::WriteOnly) || file->write(f.bytes) != f.bytes.size())
            return f.path + QStringLiteral(": ") + file->errorString();
        open.push_back(std::move(file));
    }
    for (auto& file : open)
        if (!file->commit())
            return file->fileName() + QStringLiteral(": ") + file->errorString();
    // Set on the real names, hence after the renames; a failure here is reported although the new
    // contents are already in place.
    if (ownerOnly)
        for (const FileBytes& f : files)
            if (!QFile::setPermissions(f.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                return f.path + QStringLiteral(": izinleri ayarlanamadı");
    return {};
}

} // namespace sys
