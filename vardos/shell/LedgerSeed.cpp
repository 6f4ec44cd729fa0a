/*
 * Reads ledger accounts from a fixed-column text file and inserts those the chart lacks into
 * MASTER1. loadLedgerAccounts() passes each line to parseLedgerLine(), and LedgerLoad collects
 * what messages() later turns into user text.
 */
#include "vardos/shell/LedgerSeed.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"
#include "vardos/shell/AccountRows.h"

#include <QFileInfo>

namespace vardos {

std::optional<LedgerLine> parseLedgerLine(const QString& line)
{
    // A leading blank is allowed in the number; anything else must be digits.
    const QString number = line.left(3);
    const QString digits = number.trimmed();
    // The digits must reach column 3: " 12" passes (1 + 2 = 3), "12 " does not (0 + 2 = 2). "1 2"
    // gets through here but fails the digit loop.
    if (number.size() < 3 || digits.isEmpty() || number.indexOf(digits) + digits.size() != 3)
        return std::nullopt;
    for (QChar c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    LedgerLine parsed;
    parsed.main = digits.toInt();
    parsed.sign = line.mid(3, 1) == QLatin1String("-") ? 2 : 1;
    // A line ending early still parses, with a shortened or empty name.
    parsed.name = line.mid(4, 50);
    return parsed;
}

QStringList LedgerLoad::messages() const
{
    if (missing)
        return {path + QStringLiteral(" Dosyası Bulunumadı")};
    if (badLines.isEmpty())
        return {};
    return {path + QStringLiteral(" dosyasında okunamayan satırlar atlandı, satır no : ") + badLines.join(QStringLiteral(", "))};
}

LedgerLoad loadLedgerAccounts(db::Connection& connection, const QString& path)
{
    LedgerLoad load;
    load.path = path;
    // A file that exists but cannot be read is reported as missing too.
    const std::optional<QStringList> lines =
        QFileInfo(path).isFile() ? sys::readLines(path, sys::CodePage::Windows1254) : std::nullopt;
    if (!lines) {
        load.missing = true;
        return load;
    }
    for (int i = 0; i < lines->size(); ++i) {
        const QString& line = lines->at(i);
        if (line.trimmed().isEmpty())
            continue;
        const std::optional<LedgerLine> parsed = parseLedgerLine(line);
        if (!parsed) {
            // Blank lines are counted as well, so the number matches what an editor shows.
            load.badLines << QString::number(i + 1);
            continue;
        }
        const QString key = accountKey(QStringLiteral("TL"), parsed->main, 0, 0);
        if (accountKeyExists(connection, key))
            continue;
        // Each arg() fills the lowest placeholder left: reference %1, account %2, sign %3; key and
        // name then enter together as %4 and %5.
        connection.exec(QStringLiteral("Insert Into MASTER1 (MREF,MTL,M11,M12,M13,MTIP,MTIPX,MZIN,MTIP9,M1KEY,MAD,MAE,"
                                       "MALB,MALA,DEVB,DEVA,DEVKAPB,DEVKAPA,MD01,MD02,MD03,MD04,MD05,MNO1,MNO2,MNO3) "
                                       "values (%1,'TL',%2,0,0,'K','K',0,1,%4,%5,%3,0,0,0,0,0,0,0,0,0,0,0,0,0,0)")
                            .arg(nextAccountRef(connection))
                            .arg(parsed->main)
                            .arg(parsed->sign)
                            // texts last, so a "%" in a name is never taken for a placeholder
                            .arg(db::sqlText(key), db::sqlText(parsed->name)));
        ++load.added;
    }
    return load;
}

QString ledgerFilePath() { return sys::currentDirFile(QStringLiteral("HPL.TXT")); }

} // namespace vardos
