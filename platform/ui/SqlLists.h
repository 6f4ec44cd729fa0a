#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QListWidget;
class QListWidgetItem;
class QWidget;
namespace db { class Connection; }

namespace ui {

// The helps of the SQL forms: the table list `LBT` of a database and the
// column list `LBF` of the table clicked in it.
class SqlLists : public QObject {
    Q_OBJECT
public:
    explicit SqlLists(QWidget* parent);

    QListWidget* LBT;
    QListWidget* LBF;

    // Lists the tables of the database; the column list is emptied.
    void fill(db::Connection& connection);
    void clear();
    // A double click on a table, after the column list was emptied.
    std::function<void(const QString& table)> onDoubleClick;

    void LBTClick(QListWidgetItem* item);
    void LBTDblClick(QListWidgetItem* item);

private:
    db::Connection* m_connection = nullptr;
};

// Runs a typed statement as it stands (no rows are read) and says
// "İŞLEM  UYGULANDI ...."; blank text does nothing. A refusal throws the
// server's message to the handler boundary, so no success is told.
// True when the statement ran.
bool runSqlCommand(db::Connection& connection, const QString& text);

} // namespace ui
