#pragma once

#include "platform/ui/FormBase.h"

#include <QList>
#include <memory>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace db {
class Connection;
class Query;
} // namespace db

namespace ui {

class ResultGrid;
class SqlLists;

// The SQL query console: a typed statement runs on the chosen database and
// its rows show in that database's grid, with the lists of tables and
// columns to help typing. A program's console names its databases.
class SqlConsole : public FormBase {
    Q_OBJECT
public:
    // A database to choose: its radio button and its result grid.
    struct Source {
        const char* radioName;
        QString caption;
        db::Connection* connection;
        const char* gridName;
    };

    SqlConsole(QWidget* parent, const QString& objectName, const QList<Source>& sources);
    ~SqlConsole() override;

    QPlainTextEdit* Memo1;
    QPushButton* UYGULA1;
    QPushButton* MEMOSIL;
    QPushButton* CIKIS;
    QListWidget* LBT;
    QListWidget* LBF;
    QList<QRadioButton*> radios;
    QList<ResultGrid*> grids;

    // Handlers.
    void choose(int source);
    void LBTClick(QListWidgetItem* item);
    void LBTDblClick(QListWidgetItem* item);
    void UYGULA1Click();
    void MEMOSILClick();

    // The chosen database, counted from 1.
    int database() const { return m_source + 1; }

protected:
    // The first database is chosen, its tables listed, the memo emptied.
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<Source> m_sources;
    std::vector<std::unique_ptr<db::Query>> m_queries;
    SqlLists* m_lists;
    int m_source = 0;
};

} // namespace ui
