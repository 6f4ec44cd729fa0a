#pragma once

#include <QString>
#include <QStringList>

namespace ortavi {

class TDM;

// One table of the program: its columns in order, its key and its index.
struct TableDef {
    QString name;
    QStringList columns;
    QString key;
    QString index; // empty when the table has none

    QString createStatement() const;
};

// A column that a guest card, a stay and a bed row share, under each
// table's own name (bed empty where the bed rows lack it).
struct GuestColumnName {
    enum class Kind { Integer, Amount, Text, Date };
    QString card;
    QString stay;
    QString bed;
    Kind kind;
};

// The whole schema of the program and the operations that bring a server
// up to it. Each operation changes only what is missing, so it is safe at
// every login.
class Schema {
public:
    explicit Schema(TDM& module) : m_dm(module) {}

    // The tables, in the order they are created.
    static TableDef usersTable();
    static QList<TableDef> businessTables();
    static QList<TableDef> workTables();
    static QString usersTableStatement() { return usersTable().createStatement(); }
    // The shared guest columns in table order, numbered runs one by one.
    static QList<GuestColumnName> guestColumns();

    // Business tables of the main database that are missing.
    void ANATablo_Kontrol();
    // Work tables of the list database, bare and with the user's suffix.
    void GECTablo_Kontrol(const QString& userSuffix);
    // Default rows of the tables that are empty.
    void FIRMAKONTROL();
    // Of those, the workplace rows: FIRMA and FIRMA_FAT row 1.
    void seedWorkplace();
    // Columns added to older guest-card and stay tables.
    void ALTER_KONTROL();
    // The twenty default users, when there is no user 1.
    void KULKONTROL();

    // All four steps a login runs, in their order.
    void afterLogin(const QString& userSuffix);

    // The default users ("ZEVRA1" ... "ZEVRA20") and their login key pair.
    static constexpr int DefaultUserCount = 20;
    static constexpr int DefaultLoginKey = 119;

private:
    void seed(const QString& table, const QStringList& statements);

    TDM& m_dm;
};

} // namespace ortavi
