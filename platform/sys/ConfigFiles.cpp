/*
 * Reads a program folder's settings from small text files, one value to a line, and tells from a
 * server path whether this computer is a terminal. An unreadable file counts as one without lines,
 * so reading does not fail: its settings stay unset and the prefix empty.
 */
#include "platform/sys/ConfigFiles.h"

#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"

namespace sys {

ConfigFiles ConfigFiles::read(const QString& folder)
{
    const auto lines = [&folder](const char* name) {
        return readLines(findNoCase(folder + '/' + QLatin1String(name))).value_or(QStringList());
    };
    const auto given = [](const QStringList& l, int n) -> std::optional<QString> {
        // A line past the end reads as empty, so short files need no check.
        const QString value = l.value(n).trimmed();
        if (value.isEmpty())
            return std::nullopt;
        return value;
    };
    ConfigFiles c;
    c.prefix = given(lines("DBGRUP.TXT"), 0).value_or(QString());
    const QStringList path = lines("PATH.TXT");
    c.host = given(path, 0);
    c.user = given(path, 1);
    c.password = given(path, 2);
    c.fingerprint = given(lines("TLS.TXT"), 0);
    return c;
}

bool isTerminalPath(const QString& p)
{
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (p.isEmpty())
        return false;
    // "\\SRV\VERI" and "D1" make a terminal, "C:\VERI" does not.
    return p.startsWith(QLatin1String("\\\\")) || digit(p.at(0)) || (p.size() > 1 && digit(p.at(1)));
}

} // namespace sys
