/*
 * Runs one SQL statement from a text box on the active company database, and copies opening or
 * closing balances from another database. The macro list feeds both: its first four items put a
 * statement into the box, where it waits for the run button or F5, while the last two start
 * ACKAPA_TRANSFER directly. A transfer reads its source name from EDB, checks it, asks the user
 * and only then connects to the source through Mcn12. Mcn1 stays on the active company throughout.
 */
#include "vardos/periodend/TF4YAR11.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/SqlLists.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/vouchers/VoucherNumber.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace vardos {

namespace {

// CB1Change switches on the position in this list, so the order here and the case numbers there
// have to change together.
const QStringList MACROS{QStringLiteral("Master1 rakamları sıfırla"),
                         QStringLiteral("Master2 rakamları sıfırla"),
                         QStringLiteral("Master2 açılış rakamları sıfırla"),
                         QStringLiteral("MASHAR  eski bilgileri sıfırla"),
                         QStringLiteral("KAYNAK DB den açılış  transfer"),
                         QStringLiteral("KAYNAK DB den kapanış transfer")};

} // namespace

TF4YAR11::TF4YAR11(QWidget* parent) : ui::FormBase(parent)
{
    setObjectName(QStringLiteral("F4yar11"));
    resize(900, 560);
    LFIR = ui::label(this, "LFIR", {}, QRect(12, 12, 420, 24));
    LYIL = ui::label(this, "LYIL", {}, QRect(440, 12, 160, 24));
    MEMOSIL = ui::button(this, "MEMOSIL", QStringLiteral("Memo SİL"), QRect(560, 50, 100, 30));
    MEMOUYGULA = ui::button(this, "MEMOUYGULA", QStringLiteral("UYGULA"), QRect(668, 50, 100, 30));
    CIKX = ui::button(this, "CIKX", QStringLiteral("G e r i"), QRect(788, 8, 100, 30));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(12, 88, 540, 300);
    // The filter sees Esc and F5 before the text box handles them.
    Memo1->installEventFilter(this);

    ui::label(this, "LTABLE", QStringLiteral("Table"), QRect(560, 88, 160, 20));
    ui::label(this, "LFIELD", QStringLiteral("Field"), QRect(728, 88, 160, 20));
    lists = new ui::SqlLists(this);
    lists->LBT->setGeometry(560, 108, 160, 280);
    lists->LBF->setGeometry(728, 108, 160, 280);

    ui::label(this, "LMAKRO", QStringLiteral("Makro  İfadeler"), QRect(12, 404, 200, 20));
    CB1 = ui::combo(this, "CB1", MACROS);
    CB1->setGeometry(12, 424, 300, 26);
    ui::label(this, "LKAYNAK", QStringLiteral("Kaynak DB"), QRect(330, 404, 200, 20));
    EDB = ui::field(this, "EDB", 64);
    EDB->setGeometry(330, 424, 222, 26);
    ESS = ui::field(this, "ESS");
    ESS->setReadOnly(true);
    ESS->setGeometry(12, 470, 540, 26);

    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4YAR11::CIKXClick));
    connect(MEMOSIL, &QPushButton::clicked, this, ui::guard(this, &TF4YAR11::MEMOSILClick));
    connect(MEMOUYGULA, &QPushButton::clicked, this, ui::guard(this, &TF4YAR11::MEMOUYGULAClick));
    // Connected after the list was filled, so building the form does not fire a macro.
    connect(CB1, &QComboBox::currentIndexChanged, this, ui::guard(this, &TF4YAR11::CB1Change));
}

// Showing: the macro list back on its first item (without running it), an
// empty statement box and the company's tables.
void TF4YAR11::FormShow()
{
    const ProgramState& s = state();
    setWindowTitle(ui::formCaption(QStringLiteral("F4yar11"), QStringLiteral("  "),
                                   s.BASLIK_METNI + QStringLiteral("   -   MUHASEBE PROGRAMI  /   SQL  UYGULAMA  İŞLEMİ")));
    ESS->clear();
    EDB->clear();
    ESS->hide();
    LFIR->setText(s.companyLabel());
    LYIL->setText(QStringLiteral("Aktif Yıl  =  ") + QString::number(s.CALISMA_YILI));
    {
        // Clearing and refilling moves the index to -1 and then to 0; unblocked, that would call
        // CB1Change with items nobody picked.
        const QSignalBlocker quiet(CB1);
        CB1->clear();
        CB1->addItems(MACROS);
        CB1->setCurrentIndex(0);
    }
    Memo1->clear();
    Memo1->setFocus();
    lists->fill(DM().Mcn1);
}

// The statement box runs as one statement on the company database; the
// success text follows only a statement the server accepted.
void TF4YAR11::MEMOUYGULAClick()
{
    ui::runSqlCommand(DM().Mcn1, Memo1->toPlainText());
    // A statement here may delete voucher rows; the free-number runs are
    // built again from what is left.
    forgetNumberRuns(DM().Mcn1);
}

void TF4YAR11::MEMOSILClick()
{
    Memo1->clear();
    Memo1->setFocus();
}

// A macro item only writes its statement into the box; the two transfer
// items run at once.
void TF4YAR11::CB1Change(int item)
{
    // The box is emptied for every item, so no earlier statement is left in it when a transfer
    // starts.
    Memo1->clear();
    const int y = state().CALISMA_YILI;
    switch (item) {
    case 0:
        Memo1->setPlainText(QStringLiteral("Update Master1 set DEVB=0,DEVA=0"));
        break;
    case 1:
        Memo1->setPlainText(QStringLiteral("Update Master2 set MBORC=0,MALCK=0"));
        break;
    case 2:
        Memo1->setPlainText(QStringLiteral("Update Master2 set MBORC=0,MALCK=0 where M2SIR=0"));
        break;
    case 3:
        // The working year and the one after it are kept: for 2026, rows of 2025 and earlier and
        // of 2028 and later go. The next year stays because the period slots of a company reach
        // into it.
        Memo1->setPlainText(QStringLiteral("Delete from MASHAR where HYIL<%1 or HYIL>%2").arg(y).arg(y + 1));
        break;
    case 4:
        // The transfer items return instead of breaking, which skips moving the focus to the empty
        // statement box.
        ACKAPA_TRANSFER(BalanceTransfer::Opening);
        return;
    case 5:
        ACKAPA_TRANSFER(BalanceTransfer::Closing);
        return;
    default:
        return;
    }
    Memo1->setFocus();
}

// The source is checked before the question, so a refused name clears
// nothing; the transfer itself is one transaction on the company.
void TF4YAR11::ACKAPA_TRANSFER(BalanceTransfer::Kind kind)
{
    TDM& dm = DM();
    // The trimmed name goes back into the box, so the user sees exactly the name that is checked,
    // asked about and connected to.
    EDB->setText(EDB->text().trimmed());
    const QString source = EDB->text();
    if (const QString problem = BalanceTransfer::sourceProblem(dm.Mcn1, source); !problem.isEmpty()) {
        ui::Dialogs::message(problem);
        return;
    }
    const QString word = BalanceTransfer::kindWord(kind);
    // The question names both source and target, the last point at which a mix-up of the two can
    // be stopped.
    if (!ui::Dialogs::question(QStringLiteral("Dikkat >>   KAYNAK  DB den  ") + word
                                   + QStringLiteral("  bilgileri transfer edilecek ... E,H  ?\n\n Kaynak Db : ") + source
                                   + QStringLiteral("\n\n Aktif   Db : ") + dm.Mcn1.database() + QStringLiteral("\n\n"),
                               QStringLiteral("ACILIS   TRANSFER ")))
        return;
    // Done only after the user agreed, so a refused question leaves Mcn12 where it was.
    dm.reconnect(dm.Mcn12, source);
    ESS->show();
    // The guard clears and hides the progress box on every way out, an exception from the transfer
    // included. On success it acts after the closing message, so the last account stays visible
    // behind that message.
    const auto hide = qScopeGuard([this] {
        ESS->clear();
        ESS->hide();
    });
    BalanceTransfer(dm.Mcn1, dm.Mcn12, state().CALISMA_YILI).run(kind, [this](int, int, const QString& account) {
        ESS->setText(account);
        // Painted at once, because the transfer runs inside this handler and an ordinary update
        // would wait for the event loop.
        ESS->repaint();
    });
    ui::Dialogs::message(QStringLiteral("KAYNAK  DB den   >>   ") + word
                         + QStringLiteral("  bilgileri transfer edilmiştir ......   "));
}

void TF4YAR11::CIKXClick() { accept(); }

// Esc in the statement box leaves the form, F5 runs the box.
bool TF4YAR11::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F5) {
            // The key does not pass through the button's guarded connection, so the handler is
            // given a guard of its own here.
            ui::runGuarded([this] { MEMOUYGULAClick(); });
            return true;
        }
        if (key == Qt::Key_Escape) {
            CIKXClick();
            return true;
        }
    }
    return ui::FormBase::eventFilter(watched, event);
}

} // namespace vardos
