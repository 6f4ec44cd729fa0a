#include "platform/ui/SqlConsole.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/ResultGrid.h"
#include "platform/ui/SqlLists.h"
#include "platform/ui/Widgets.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ui {

SqlConsole::SqlConsole(QWidget* parent, const QString& objectName, const QList<Source>& sources)
    : FormBase(parent), m_sources(sources)
{
    setObjectName(objectName);
    resize(1000, 700);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 8, 560, 180);
    Memo1->installEventFilter(this);
    UYGULA1 = button(this, "UYGULA1", QStringLiteral("Uygula "), QRect(8, 196, 100, 28));
    MEMOSIL = button(this, "MEMOSIL", QStringLiteral("Memo Sil"), QRect(116, 196, 100, 28));
    CIKIS = button(this, "CIKIS", QStringLiteral("GERİ"), QRect(468, 196, 100, 28));
    m_lists = new SqlLists(this);
    LBT = m_lists->LBT;
    LBF = m_lists->LBF;
    LBT->setGeometry(580, 8, 200, 216);
    LBF->setGeometry(790, 8, 200, 216);
    m_lists->onDoubleClick = [this](const QString& table) { Memo1->setPlainText(QStringLiteral("Select * From ") + table); };
    for (int i = 0; i < sources.size(); ++i) {
        QRadioButton* r = radio(this, sources[i].radioName, sources[i].caption);
        r->setGeometry(240 + 80 * i, 200, 70, 20);
        connect(r, &QRadioButton::clicked, this, [this, i] { runGuarded([&] { choose(i); }); });
        radios << r;
        auto* grid = new ResultGrid(this);
        grid->setObjectName(QLatin1String(sources[i].gridName));
        grid->setGeometry(8, 232, 984, 460);
        grids << grid;
        m_queries.push_back(std::make_unique<db::Query>(*sources[i].connection));
    }
    connect(UYGULA1, &QPushButton::clicked, this, guard(this, &SqlConsole::UYGULA1Click));
    connect(MEMOSIL, &QPushButton::clicked, this, guard(this, &SqlConsole::MEMOSILClick));
    connect(CIKIS, &QPushButton::clicked, this, &QDialog::reject);
}

SqlConsole::~SqlConsole() = default;

void SqlConsole::FormShow()
{
    for (ResultGrid* grid : grids)
        grid->hide();
    radios.first()->setChecked(true);
    Memo1->clear();
    Memo1->setFocus();
    choose(0);
}

// Choosing the database lists its tables; a click on a table lists its
// columns, a double click writes the statement that shows its rows.
void SqlConsole::choose(int source)
{
    m_source = source;
    m_lists->fill(*m_sources[source].connection);
}

void SqlConsole::LBTClick(QListWidgetItem* item) { m_lists->LBTClick(item); }

void SqlConsole::LBTDblClick(QListWidgetItem* item) { m_lists->LBTDblClick(item); }

// Running the memo's statement on the chosen database. A refusal reaches
// the handler boundary with the server's message; the form stays open.
// The connection is the program's own: whatever the text did ("use" of
// another database), it is put back on its database after every
// statement, so the program's next save goes where the program thinks.
void SqlConsole::UYGULA1Click()
{
    for (ResultGrid* grid : grids)
        grid->hide();
    if (Memo1->toPlainText().trimmed().isEmpty())
        return;
    db::Query& query = *m_queries[size_t(m_source)];
    db::Connection& connection = query.connection();
    const auto putBack = [&connection] {
        if (!connection.database().isEmpty())
            connection.exec(QStringLiteral("use ") + db::sqlName(connection.database()));
    };
    query.close();
    query.setSql(Memo1->toPlainText());
    try {
        query.open();
    } catch (...) {
        putBack();
        throw;
    }
    const quint64 affected = connection.affectedRows();
    putBack();
    if (query.rows().columnCount() == 0) {
        // A statement without rows (update, delete...) ran; say so.
        Dialogs::message(QStringLiteral("Komut uygulandı.  Etkilenen kayıt sayısı : %1").arg(affected));
        return;
    }
    ResultGrid* grid = grids[m_source];
    grid->setRows(query.rows());
    grid->move(8, 232);
    grid->show();
}

void SqlConsole::MEMOSILClick()
{
    Memo1->clear();
    Memo1->setFocus();
}

bool SqlConsole::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const int key = virtualKey(static_cast<QKeyEvent*>(event));
        if (key == vk::F(5)) {
            runGuarded([this] { UYGULA1Click(); });
            return true;
        }
        if (key == vk::Escape) {
            reject();
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

} // namespace ui
