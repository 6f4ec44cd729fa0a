/*
 * Checks come first and only read, so a refusal there leaves the server unchanged; then the new
 * database is created, the tables move and the old one is dropped. Each of these later steps
 * handles its own failure, and once the tables have moved the outcome is Renamed even if the last
 * drop fails.
 */
#include "vardos/periodend/DatabaseRename.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "vardos/periodend/DatabaseNames.h"

#include <QStringList>

namespace vardos {

DatabaseRename::DatabaseRename(db::Connection& server, QString current) : m_server(server), m_current(std::move(current))
{
}

RenameOutcome DatabaseRename::rename(const QString& from, const QString& to)
{
    const auto refused = [&](const QString& why) {
        return RenameOutcome{RenameOutcome::Refused, from + QStringLiteral("  >>  ") + to + QStringLiteral(" :  ") + why};
    };
    // The old database's row says both whether it exists and how it is stored.
    const db::ResultSet schema = m_server.select(
        QStringLiteral("Select SCHEMA_NAME, DEFAULT_CHARACTER_SET_NAME, DEFAULT_COLLATION_NAME from information_schema.SCHEMATA "
                       "where lower(SCHEMA_NAME)=lower(%1)")
            .arg(db::sqlText(from)));
    // The default outcome is Missing with an empty message, which keeps an absent database apart
    // from a refused one.
    if (schema.rowCount() == 0)
        return {};
    if (sameDatabase(from, m_current))
        return refused(QStringLiteral("aktif firmanın DBase i, adı değiştirilmedi"));
    // Letter case is ignored, so a new name differing from the old one only in case is refused
    // here too.
    if (databaseExists(m_server, to))
        return refused(QStringLiteral("yeni ad kullanılıyor, adı değiştirilmedi"));

    // The server's own spelling, which may differ in case from `from`, is used in the statements
    // below.
    const QString stored = schema.text(0, 0);
    const db::ResultSet tables = m_server.select(
        QStringLiteral("Select TABLE_NAME, TABLE_TYPE from information_schema.TABLES where TABLE_SCHEMA=%1 order by TABLE_NAME")
            .arg(db::sqlText(stored)));
    QStringList moves;
    for (int r = 0; r < tables.rowCount(); ++r) {
        // A view cannot move to another database; dropping it with the old
        // database would lose it.
        if (tables.text(r, 1) != QLatin1String("BASE TABLE"))
            return refused(QStringLiteral("tablo olmayan nesne var : ") + tables.text(r, 0));
        const QString table = db::sqlName(tables.text(r, 0));
        // With stored muh001 and new name yeni001, table T gives the pair muh001.T TO yeni001.T.
        moves << db::sqlName(stored) + QLatin1Char('.') + table + QStringLiteral(" TO ") + db::sqlName(to) + QLatin1Char('.') + table;
    }

    try {
        m_server.exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET %2 COLLATE %3")
                          .arg(db::sqlName(to), schema.text(0, 1), schema.text(0, 2)));
    } catch (const db::DbError& e) {
        return refused(e.message());
    }
    // RENAME TABLE needs at least one pair, so a database without tables skips it.
    if (!moves.isEmpty()) {
        try {
            m_server.exec(QStringLiteral("RENAME TABLE ") + moves.join(QStringLiteral(", ")));
        } catch (const db::DbError& e) {
            // The failed statement moved no table, so the new database is still empty and dropping
            // it frees the name.
            m_server.exec(QStringLiteral("DROP DATABASE ") + db::sqlName(to));
            return refused(e.message());
        }
    }
    try {
        // This must follow the move, since DROP DATABASE deletes the tables still inside.
        m_server.exec(QStringLiteral("DROP DATABASE ") + db::sqlName(stored));
    } catch (const db::DbError& e) {
        // The tables are in the new database; only the empty old one stays.
        return {RenameOutcome::Renamed, from + QStringLiteral(" :  boş eski DBase silinemedi :  ") + e.message()};
    }
    return {RenameOutcome::Renamed, {}};
}

} // namespace vardos
