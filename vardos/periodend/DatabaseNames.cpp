/*
 * Turns typed text into a company's database name (folderStem, then stemDatabase) and tests names,
 * in form by themselves or for existence on the server.
 */
#include "vardos/periodend/DatabaseNames.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "vardos/core/ProgramState.h"

namespace vardos {

bool isPlainDatabaseName(const QString& name)
{
    if (name.isEmpty())
        return false;
    // The limit of 128 is needed because isLetter and isDigit also accept characters outside
    // ASCII, such as ş.
    for (const QChar c : name)
        if (!(c.isDigit() && c.unicode() < 128) && !(c.isLetter() && c.unicode() < 128) && c != QLatin1Char('_'))
            return false;
    return true;
}

QString folderStem(const QString& folderText)
{
    QString text = folderText.trimmed();
    text.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Without a backslash lastIndexOf gives -1, so mid(0) keeps the whole text; a text ending in
    // one gives an empty stem.
    return text.mid(text.lastIndexOf(QLatin1Char('\\')) + 1);
}

QString stemDatabase(const QString& stem, int number) { return stem + threeDigits(number); }

bool databaseExists(db::Connection& server, const QString& name)
{
    return server
               .select(QStringLiteral("Select count(*) from information_schema.SCHEMATA where lower(SCHEMA_NAME)=lower(")
                       + db::sqlText(name) + QLatin1Char(')'))
               .integer(0, 0)
        > 0;
}

bool sameDatabase(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace vardos
