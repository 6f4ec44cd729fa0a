#pragma once

#include <QList>
#include <QString>
#include <array>

namespace db { class Connection; }

namespace ortavi {

// One row of the users table as the users form edits it.
struct UserRow {
    int KULNO = 0;
    QString KULAD;
    int KULBIL = 0;
    int KULF1 = 0;
    int KULF2 = 0;
    int KULF3 = 0;
    std::array<QString, 4> KULAC;
};

// Reading and storing the rows of the users table. Each store goes to the
// server at once, as the form's grid expects.
class UserTable {
public:
    explicit UserTable(db::Connection& connection) : m_connection(connection) {}

    QList<UserRow> load();
    // A new row; its KULBIL becomes its KULNO.
    void insert(UserRow& row);
    // The stored row numbered storedNo takes the values of row.
    void update(int storedNo, const UserRow& row);
    void remove(int storedNo);

private:
    db::Connection& m_connection;
};

} // namespace ortavi
