/*
 * Fills a table list from a connection and a column list from the table clicked, and runs typed
 * statements. The connection passed to fill is kept as a pointer for later clicks, so it must
 * outlive them.
 */
#include "platform/ui/SqlLists.h"

#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QListWidget>

namespace ui {

SqlLists::SqlLists(QWidget* parent) : QObject(parent)
{
    LBT = new QListWidget(parent);
    LBT->setObjectName(QStringLiteral("LBT"));
    LBF = new QListWidget(parent);
    LBF->setObjectName(QStringLiteral("LBF"));
    connect(LBT, &QListWidget::itemClicked, this, guard(this, &SqlLists::LBTClick));
    connect(LBT, &QListWidget::itemDoubleClicked, this, guard(this, &SqlLists::LBTDblClick));
}

void SqlLists::fill(db::Connection& connection)
{
    m_connection = &connection;
    clear();
    LBT->addItems(connection.tables());
}

void SqlLists::clear()
{
    LBT->clear();
    LBF->clear();
}

void SqlLists::LBTClick(QListWidgetItem* item)
{
    // Emptied first, so another table's columns do not remain if reading the new ones fails.
    LBF->clear();
    if (item && m_connection)
        LBF->addItems(m_connection->columns(item->text()));
}

void SqlLists::LBTDblClick(QListWidgetItem* item)
{
    // The first click of the pair has already listed the columns through LBTClick.
    LBF->clear();
    if (item && onDoubleClick)
        onDoubleClick(item->text());
}

bool runSqlCommand(db::Connection& connection, const QString& text)
{
    if (text.trimmed().isEmpty())
        return false;
    connection.exec(text);
    Dialogs::message(QStringLiteral("İŞLEM  UYGULANDI ...."));
    return true;
}

} // namespace ui
