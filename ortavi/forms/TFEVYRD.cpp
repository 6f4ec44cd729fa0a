/*
 * Builds the form and runs it as a menu with at most one tool open, m_tool recording which. The
 * menu buttons, and the digits 1 and 2 caught at EDUR, lead to the TBUT handlers; these go through
 * openTool, which closes an earlier tool first. PENKAPAT is the way back to the menu and
 * CIKISClick the step out, from a tool to the menu or from the menu out of the form. The database
 * work runs on the connection DM().MCN1, apart from the query form, which is opened by its
 * registered name.
 */
#include "ortavi/forms/TFEVYRD.h"

#include "ortavi/core/ProgramState.h"
#include "ortavi/core/TDM.h"
#include "platform/ui/BackupPanel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/SqlLists.h"
#include "platform/ui/Widgets.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ortavi {

TFEVYRD::TFEVYRD(QWidget* parent) : ui::FormBase(parent)
{
    setObjectName(QStringLiteral("FEVYRD"));
    setWindowTitle(QStringLiteral("Frm : [ FEVYRD ]   ZEVRA  KONAKLAMA  / YARDIMCI İŞLEMLER "));
    setWindowState(Qt::WindowMaximized);
    resize(1000, 600);

    QFrame* bar = ui::panel(this, "PANUST");
    bar->setGeometry(8, 8, 984, 56);
    LFIR = ui::label(bar, "LFIR", {}, QRect(12, 16, 300, 24));
    QLabel* title = ui::label(bar, "LBASLIK", QStringLiteral("[  YARDIMCI   İŞLEMLER  ]"), QRect(360, 16, 300, 24));
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    CIKIS = ui::button(bar, "CIKIS", QStringLiteral("GERİ"), QRect(872, 12, 100, 32));

    KUT1 = ui::panel(this, "KUT1");
    KUT1->setGeometry(760, 80, 232, 140);
    TBUT11 = ui::button(KUT1, "TBUT11", QStringLiteral("1- SQL Komut            "), QRect(12, 12, 208, 32));
    TBUT12 = ui::button(KUT1, "TBUT12", QStringLiteral("2- SQL Sorgu             "), QRect(12, 52, 208, 32));
    TBUT13 = ui::button(KUT1, "TBUT13", QStringLiteral("3- Yedekleme tanıtım"), QRect(12, 92, 208, 32));
    EDUR = ui::keyCatcher(this, "EDUR");
    EDUR->installEventFilter(this);

    // The SQL command panel.
    PANSQL = ui::panel(this, "PANSQL");
    PANSQL->setGeometry(8, 80, 740, 420);
    Memo1 = new QPlainTextEdit(PANSQL);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 8, 320, 360);
    Memo1->installEventFilter(this);
    MEMOSIL = ui::button(PANSQL, "MEMOSIL", QStringLiteral("Memo SİL"), QRect(8, 376, 100, 32));
    MEMOISLEM = ui::button(PANSQL, "MEMOISLEM", QStringLiteral("UYGULA"), QRect(116, 376, 100, 32));
    MEMOCIK = ui::button(PANSQL, "MEMOCIK", QStringLiteral("ÇIKIŞ"), QRect(228, 376, 100, 32));
    ui::label(PANSQL, "LTABLO", QStringLiteral("TABLO"), QRect(340, 8, 190, 20));
    ui::label(PANSQL, "LALAN", QStringLiteral("ALAN"), QRect(540, 8, 190, 20));
    // The SqlLists object makes both list widgets; LBT and LBF are the form's names for them, so
    // it must exist before they are read and placed.
    m_lists = new ui::SqlLists(PANSQL);
    LBT = m_lists->LBT;
    LBF = m_lists->LBF;
    LBT->setGeometry(340, 30, 190, 378);
    LBF->setGeometry(540, 30, 190, 378);

    // The backup panel, in the same place.
    PANYEDEK = new ui::BackupPanel(this, "PANYEDEK");
    PANYEDEK->move(8, 80);
    // Leaving from inside the panel takes the same path as CIKIS, so the settings are written
    // before the panel closes.
    PANYEDEK->onLeave = [this] { CIKISClick(); };

    connect(CIKIS, &QPushButton::clicked, this, ui::guard(this, &TFEVYRD::CIKISClick));
    connect(TBUT11, &QPushButton::clicked, this, ui::guard(this, &TFEVYRD::TBUT11Click));
    connect(TBUT12, &QPushButton::clicked, this, ui::guard(this, &TFEVYRD::TBUT12Click));
    connect(TBUT13, &QPushButton::clicked, this, ui::guard(this, &TFEVYRD::TBUT13Click));
    connect(MEMOSIL, &QPushButton::clicked, this, ui::guard(this, &TFEVYRD::MEMOSILClick));
    connect(MEMOISLEM, &QPushButton::clicked, this, ui::guard(this, &TFEVYRD::MEMOISLEMClick));
    connect(MEMOCIK, &QPushButton::clicked, this, ui::guard(this, &TFEVYRD::MEMOCIKClick));
    connect(PANYEDEK->YEDEKAL, &QPushButton::clicked, this, ui::guard(this, &TFEVYRD::YEDEKALClick));
}

// Showing, the tools and leaving.

void TFEVYRD::FormShow()
{
    LFIR->setText(QStringLiteral("ZEVRA Konaklama Programı"));
    PENKAPAT();
}

// Hides both panels whichever tool was open, so it can be called in any state. The focus must go
// back to EDUR, or the menu digits would land in another widget.
void TFEVYRD::PENKAPAT()
{
    PANSQL->hide();
    PANYEDEK->hide();
    m_tool = None;
    EDUR->setFocus();
}

// An earlier tool is closed by PENKAPAT alone, without the YEDEK_YAZ call that CIKISClick makes.
// m_tool is set after it, because PENKAPAT resets it to None.
void TFEVYRD::openTool(Tool tool)
{
    if (m_tool != None)
        PENKAPAT();
    m_tool = tool;
}

// Leaving the backup panel saves it; a backup kind that is not a whole
// number keeps the panel open.
void TFEVYRD::CIKISClick()
{
    // One call goes back one level: with the SQL panel open the first Escape returns to the menu,
    // and the second finds None and rejects the form.
    switch (m_tool) {
    case None: reject(); return;
    case Backup:
        if (!PANYEDEK->YEDEK_YAZ(DM().MCN1))
            return;
        break;
    default: break;
    }
    PENKAPAT();
}

void TFEVYRD::TBUT11Click()
{
    openTool(SqlCommand);
    PANSQL->move(8, 80);
    PANSQL->show();
    Memo1->clear();
    m_lists->fill(DM().MCN1);
    Memo1->setFocus();
}

void TFEVYRD::TBUT12Click()
{
    // This tool has no panel here, yet m_tool stays SqlQuery afterwards, so the next CIKISClick
    // only resets it through PENKAPAT and the one after that leaves the form.
    openTool(SqlQuery);
    ui::FormRegistry::open(QStringLiteral("TFEVBOS"), this);
    EDUR->setFocus();
}

void TFEVYRD::TBUT13Click()
{
    openTool(Backup);
    PANYEDEK->move(8, 80);
    PANYEDEK->show();
    PANYEDEK->open(DM().MCN1);
}

// The SQL command: the memo runs on the guest database as typed.

void TFEVYRD::MEMOISLEMClick() { ui::runSqlCommand(DM().MCN1, Memo1->toPlainText()); }

void TFEVYRD::MEMOSILClick()
{
    Memo1->clear();
    Memo1->setFocus();
}

void TFEVYRD::MEMOCIKClick() { PENKAPAT(); }

// The manual backup: the guest database, or every database of this
// installation, dumped into the day's folder.
void TFEVYRD::YEDEKALClick()
{
    // Without setToday the date is read at each click, so a form left open past midnight uses the
    // new day. An empty folder name brings no completion message.
    const QString folder = PANYEDEK->takeBackup(DM().MCN1.database(), state().serverLogin(),
                                                m_today.isValid() ? m_today : QDate::currentDate(), TDM::databases());
    if (!folder.isEmpty())
        ui::Dialogs::message(QStringLiteral("Yedekleme tamamlandı : ") + QDir::toNativeSeparators(folder));
}

// Keys.

void TFEVYRD::EDURKeyDown(int key)
{
    switch (key) {
    case ui::vk::Escape: CIKISClick(); break;
    case '1': TBUT11Click(); break;
    case '2': TBUT12Click(); break;
    default: break;
    }
}

void TFEVYRD::FormKeyDown(int key, Qt::KeyboardModifiers)
{
    if (key == ui::vk::Escape)
        CIKISClick();
}

// Only key presses of EDUR and Memo1 are handled here; everything else goes to the base class.
// Handlers run through runGuarded because they are called from an event, not through the guarded
// button connections.
bool TFEVYRD::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || (watched != EDUR && watched != Memo1))
        return ui::FormBase::eventFilter(watched, event);
    const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
    if (watched == EDUR) {
        ui::runGuarded([&] { EDURKeyDown(key); });
        return true; // the key catcher never shows what is typed
    }
    if (key == ui::vk::Escape) {
        ui::runGuarded([this] { CIKISClick(); });
        // Consumed, so that the same Escape cannot travel on to FormKeyDown and run CIKISClick a
        // second time, now with no tool open.
        return true;
    }
    if (key == ui::vk::F(5)) {
        ui::runGuarded([this] { MEMOISLEMClick(); });
        return true;
    }
    // Other keys go on to the memo, which needs them for typing.
    return false;
}

} // namespace ortavi
