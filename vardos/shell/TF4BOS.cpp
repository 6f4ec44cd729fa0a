#include "vardos/shell/TF4BOS.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ResultGrid.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vardos {

TF4BOS::TF4BOS(QWidget* parent) : ui::FormBase(parent), Q5(DM().Mcn1), Q52(DM().Mcn2)
{
    setObjectName(QStringLiteral("F4BOS"));
    resize(1000, 700);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 8, 560, 180);
    Memo1->installEventFilter(this);
    UYGULA1 = new QPushButton(QStringLiteral("Uygula "), this);
    UYGULA1->setObjectName(QStringLiteral("UYGULA1"));
    UYGULA1->setGeometry(8, 196, 100, 28);
    MEMOSIL = new QPushButton(QStringLiteral("Memo Sil"), this);
    MEMOSIL->setObjectName(QStringLiteral("MEMOSIL"));
    MEMOSIL->setGeometry(116, 196, 100, 28);
    CIKIS = new QPushButton(QStringLiteral("GERİ"), this);
    CIKIS->setObjectName(QStringLiteral("CIKIS"));
    CIKIS->setGeometry(468, 196, 100, 28);
    RBUT1 = new QRadioButton(QStringLiteral("DM1"), this);
    RBUT1->setObjectName(QStringLiteral("RBUT1"));
    RBUT1->setGeometry(240, 200, 70, 20);
    RBUT2 = new QRadioButton(QStringLiteral("DM2"), this);
    RBUT2->setObjectName(QStringLiteral("RBUT2"));
    RBUT2->setGeometry(320, 200, 70, 20);
    LBT = new QListWidget(this);
    LBT->setObjectName(QStringLiteral("LBT"));
    LBT->setGeometry(580, 8, 200, 216);
    LBF = new QListWidget(this);
    LBF->setObjectName(QStringLiteral("LBF"));
    LBF->setGeometry(790, 8, 200, 216);
    DG5 = new ui::ResultGrid(this);
    DG5->setObjectName(QStringLiteral("DG5"));
    DG52 = new ui::ResultGrid(this);
    DG52->setObjectName(QStringLiteral("DG52"));
    for (ui::ResultGrid* grid : {DG5, DG52})
        grid->setGeometry(8, 232, 984, 460);

    connect(RBUT1, &QRadioButton::clicked, this, ui::guard(this, &TF4BOS::RBUT1Click));
    connect(RBUT2, &QRadioButton::clicked, this, ui::guard(this, &TF4BOS::RBUT2Click));
    connect(LBT, &QListWidget::itemClicked, this, ui::guard(this, &TF4BOS::LBTClick));
    connect(LBT, &QListWidget::itemDoubleClicked, this, ui::guard(this, &TF4BOS::LBTDblClick));
    connect(UYGULA1, &QPushButton::clicked, this, ui::guard(this, &TF4BOS::UYGULA1Click));
    connect(MEMOSIL, &QPushButton::clicked, this, ui::guard(this, &TF4BOS::MEMOSILClick));
    connect(CIKIS, &QPushButton::clicked, this, &QDialog::reject);
}

// Showing: the company database is chosen, its tables listed.
void TF4BOS::FormShow()
{
    setWindowTitle(ui::formCaption(QStringLiteral("F4bos"), QStringLiteral("  "),
                                   state().BASLIK_METNI + QStringLiteral("   -   MUHASEBE PROGRAMI  /   SQL  SORGU  İŞLEMLERİ ")));
    DG52->hide();
    RBUT1->setChecked(true);
    Memo1->clear();
    Memo1->setFocus();
    RBUT1Click();
}

// Choosing the database lists its tables; a click on a table lists its
// columns, a double click writes the statement that shows its rows.
void TF4BOS::RBUT1Click() { chooseDatabase(1); }

void TF4BOS::RBUT2Click() { chooseDatabase(2); }

void TF4BOS::chooseDatabase(int database)
{
    m_database = database;
    LBT->clear();
    LBF->clear();
    LBT->addItems(connection().tables());
}

db::Connection& TF4BOS::connection() const { return m_database == 2 ? DM().Mcn2 : DM().Mcn1; }

void TF4BOS::LBTClick(QListWidgetItem* item)
{
    LBF->clear();
    if (item)
        LBF->addItems(connection().columns(item->text()));
}

void TF4BOS::LBTDblClick(QListWidgetItem* item)
{
    LBF->clear();
    if (item)
        Memo1->setPlainText(QStringLiteral("Select * From ") + item->text());
}

// Running the memo's statement on the chosen database. A refusal reaches
// the handler boundary with the server's message; the form stays open.
void TF4BOS::UYGULA1Click()
{
    DG5->hide();
    DG52->hide();
    if (Memo1->toPlainText().trimmed().isEmpty())
        return;
    db::Query& query = m_database == 2 ? Q52 : Q5;
    ui::ResultGrid* grid = m_database == 2 ? DG52 : DG5;
    query.close();
    query.setSql(Memo1->toPlainText());
    query.open();
    if (query.rows().columnCount() == 0) {
        // A statement without rows (update, delete...) ran; say so.
        ui::Dialogs::message(QStringLiteral("Komut uygulandı.  Etkilenen kayıt sayısı : %1")
                                 .arg(query.connection().affectedRows()));
        return;
    }
    grid->setRows(query.rows());
    grid->move(8, 232);
    grid->show();
}

void TF4BOS::MEMOSILClick()
{
    Memo1->clear();
    Memo1->setFocus();
}

bool TF4BOS::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F5) {
            ui::runGuarded([this] { UYGULA1Click(); });
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return ui::FormBase::eventFilter(watched, event);
}

} // namespace vardos
