/*
 * Reads the start settings from two text files in the program folder, keeping the struct's default
 * wherever a line is absent or blank.
 */
#include "vardos/shell/StartConfig.h"

#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"

namespace vardos {

namespace {

// Line n (0-based) when present and not blank.
std::optional<QString> givenLine(const std::optional<QStringList>& lines, int n)
{
    if (!lines || n >= lines->size() || lines->at(n).trimmed().isEmpty())
        return std::nullopt;
    return lines->at(n);
}

} // namespace

QString StartConfig::readPrefix(const QString& folder)
{
    // A missing file or blank first line gives an empty prefix, not an error.
    return givenLine(sys::readLines(sys::findNoCase(folder + QStringLiteral("/DBGRUP.TXT"))), 0).value_or(QString());
}

StartConfig StartConfig::read(const QString& folder)
{
    StartConfig c;
    c.prefix = readPrefix(folder);
    const auto lines = sys::readLines(sys::findNoCase(folder + QStringLiteral("/PATH.TXT")));
    if (auto host = givenLine(lines, 0)) {
        c.host = *host;
        // Lets callers tell a host written in the file from the default, even when both are the
        // same text.
        c.hostGiven = true;
    }
    if (auto user = givenLine(lines, 1))
        c.user = *user;
    if (auto password = givenLine(lines, 2))
        c.password = *password;
    return c;
}

bool isTerminalPath(const QString& p)
{
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (p.isEmpty())
        return false;
    // "\\srv" and "1srv" count as terminal paths, "C:\data" does not. The length check guards the
    // second character of a one-character path.
    return p.startsWith(QLatin1String("\\\\")) || digit(p.at(0)) || (p.size() > 1 && digit(p.at(1)));
}

} // namespace vardos
