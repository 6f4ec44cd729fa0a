/*
 * Lets the user type opening debits and credits for one unit's accounts and hands them to the
 * voucher writer. FILTERX() copies the accounts from MASTER1 on Mcn1 into the user's work table on
 * Mcn3, and the grid edits that copy through Tm. Totals and the amounts to be written are read
 * back from the table by SQL, so Tm.checkBrowseMode() has to store the row being edited before
 * either is taken. ACFISClick() and CIKXClick() both go through typedAmounts() and ACILIS(), with
 * different scopes.
 */
#include "vardos/accounts/TF4TAN5.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/lists/ListScaffold.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

namespace vardos {

namespace {

// Grid positions in the order of the setDataset() call in the constructor; cursor movement relies
// on the two agreeing.
enum Column { CodeColumn, NameColumn, DebitColumn, CreditColumn };

const QString amountPattern = QStringLiteral("###,###.##");

} // namespace

TF4TAN5::TF4TAN5(QWidget* parent) : ui::FormBase(parent), Tm(DM().Mcn3)
{
    setObjectName(QStringLiteral("F4tan5"));
    resize(860, 640);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    LFIR = ui::label(this, "LFIR");
    CBR = new QComboBox(this);
    CBR->setObjectName(QStringLiteral("CBR"));
    CIKX = ui::button(this, "CIKX", QStringLiteral("G e r i"));
    header->addWidget(LFIR);
    header->addStretch();
    header->addWidget(ui::label(this, "LBIRIM", QStringLiteral("Birim")));
    header->addWidget(CBR);
    header->addWidget(CIKX);
    layout->addLayout(header);

    DG = new ui::DataGrid(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setEditable(true);
    // Code and name are read-only, so only the two amounts can differ from what FILTERX() loaded.
    DG->setDataset(Tm, {{.field = QStringLiteral("KHESKOD"), .title = QStringLiteral("  Hesap KODU"), .width = 180, .readOnly = true},
                        {.field = QStringLiteral("KHESAD"), .title = QStringLiteral("  Hesap   ADI "), .width = 330, .readOnly = true},
                        {.field = QStringLiteral("KBORC"), .title = QStringLiteral(" Devir BORÇ"), .pattern = amountPattern, .width = 130},
                        {.field = QStringLiteral("KALCK"), .title = QStringLiteral("   Devir  ALACAK"), .pattern = amountPattern, .width = 130}});
    DG->onColumnEnter = [this](int column) { DGColEnter(column); };
    DG->onKeyDown = [this](int key, Qt::KeyboardModifiers) { return DGKeyDown(key); };
    layout->addWidget(DG, 1);

    auto* totals = new QHBoxLayout;
    NAV = new ui::Navigator(this, "NAV", Tm, false);
    // A click on the navigator takes the focus away; it is given back so typing can go on in the
    // grid.
    NAV->afterClick = [this] { DG->setFocus(); };
    LBA = ui::label(this, "LBA", QStringLiteral("TOPLAM"));
    MTB = ui::label(this, "MTB");
    MTA = ui::label(this, "MTA");
    for (QLabel* amount : {MTB, MTA}) {
        amount->setMinimumWidth(130);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amount->setFrameShape(QFrame::Panel);
        amount->setFrameShadow(QFrame::Sunken);
    }
    KAYDET = ui::button(this, "KAYDET", QStringLiteral("Kaydet"));
    ACFIS = ui::button(this, "ACFIS", QStringLiteral("Açılış Fişi"));
    totals->addWidget(NAV);
    totals->addStretch();
    totals->addWidget(KAYDET);
    totals->addWidget(ACFIS);
    totals->addWidget(LBA);
    totals->addWidget(MTB);
    totals->addWidget(MTA);
    layout->addLayout(totals);

    // activated() comes only from a choice by the user. Filling the box in FormShow() therefore
    // doesn't reload the table, and FormShow() calls FILTERX() itself, once.
    connect(CBR, &QComboBox::activated, this, ui::guard(this, &TF4TAN5::CBRChange));
    connect(KAYDET, &QPushButton::clicked, this, ui::guard(this, &TF4TAN5::KAYDETClick));
    connect(ACFIS, &QPushButton::clicked, this, ui::guard(this, &TF4TAN5::ACFISClick));
    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4TAN5::CIKXClick));
}

// The user's suffix keeps the tables of different users apart: with "07" the name is GECMIZL07.
// This matters because FILTERX() empties the whole table.
QString TF4TAN5::workTable() const { return QStringLiteral("GECMIZL") + state().KULLANICI_EK; }

// Show and fill.

void TF4TAN5::FormShow()
{
    const ProgramState& s = state();
    setWindowTitle(listCaption(QStringLiteral("F4tan5"), s.BASLIK_METNI, QStringLiteral("DEVİR  İŞLEMLERİ")));
    LFIR->setText(s.companyLabel());
    // The table name depends on the current user, so it is set at each show, and before FILTERX()
    // opens Tm.
    Tm.setTable(workTable(), QStringLiteral("KSIR"));
    CBR->clear();
    CBR->addItems(readUnits(DM().Mcn1).units);
    CBR->setCurrentIndex(0);
    FILTERX();
}

void TF4TAN5::CBRChange() { FILTERX(); }

void TF4TAN5::FILTERX()
{
    // The rows under the dataset are about to be deleted and refilled, so it is closed first and
    // opened again when they are complete.
    Tm.close();
    db::Connection& lists = DM().Mcn3;
    lists.exec(QStringLiteral("Delete from ") + workTable());
    // Posting accounts (MTIP9 = 30) of the chosen unit with a main code above 50. The loop below
    // reads these columns by position, so their order here is part of the code.
    const db::ResultSet accounts = DM().Mcn1.select(
        QStringLiteral("Select MREF, M1KEY, MAD, DEVB, DEVA from MASTER1 Where MTIP9=30 and M11>50 and MTL=")
        + db::sqlText(CBR->currentText()) + QStringLiteral(" Order By M1KEY"));
    // Each text is one row in the column order of the insert below. KSIR is the running number
    // from 1, which keeps the order by account key, and KIN2 takes the MREF, by which
    // typedAmounts() later ties an amount to its account.
    QStringList values;
    for (int r = 0; r < accounts.rowCount(); ++r)
        values << '(' + QString::number(r + 1) + ',' + db::sqlText(accounts.text(r, 1)) + ','
                      + db::sqlText(accounts.text(r, 2)) + ',' + db::sqlMoney(accounts.money(r, 3)) + ','
                      + db::sqlMoney(accounts.money(r, 4)) + QStringLiteral(",0,0,0,0,")
                      + QString::number(accounts.integer(r, 0)) + ')';
    // In batches, so that a large chart stays within the server's packet size.
    constexpr int BATCH = 1000;
    // With 2500 accounts i is 0, 1000 and 2000, and mid() returns just 500 for the last batch.
    // Without accounts the loop doesn't run, so no insert with an empty value list is sent.
    for (int i = 0; i < values.size(); i += BATCH)
        lists.exec(QStringLiteral("Insert Into ") + workTable()
                   + QStringLiteral(" (KSIR,KHESKOD,KHESAD,KBORC,KALCK,KM11,KM12,KM13,KIN1,KIN2) values ")
                   + values.mid(i, BATCH).join(','));
    Tm.open();
    Tm.first();
    DG->selectColumn(DebitColumn);
    TOPLAM();
    DG->setFocus();
}

// Sums in the database and not over the grid, so an amount still being typed counts only after its
// row is stored. A sum of zero is shown as an empty label.
void TF4TAN5::TOPLAM()
{
    const db::ResultSet sums =
        DM().Mcn3.select(QStringLiteral("Select SUM(KBORC) as DBR, SUM(KALCK) as DAL from ") + workTable());
    const auto show = [](QLabel* label, const fmt::Money& sum) {
        label->setText(sum.isZero() ? QString() : fmt::formatMoney(QStringLiteral("###,##0.00"), sum));
    };
    show(MTB, sums.money(0, 0));
    show(MTA, sums.money(0, 1));
}

// The grid: the cursor lives in the amount columns; Enter goes from the
// debit to the credit and from the credit to the next account's debit,
// storing the row on the way.

void TF4TAN5::DGColEnter(int column)
{
    // Selecting the debit column may call this handler again, but that column fails the test, so
    // it ends there.
    if (column == CodeColumn || column == NameColumn)
        DG->selectColumn(DebitColumn);
}

bool TF4TAN5::DGKeyDown(int key)
{
    if (key == ui::vk::Escape) {
        CIKXClick();
        return true;
    }
    if (key != ui::vk::Enter)
        return false;
    // Enter on the debit stays in the row; from the credit it goes on, so row 3 credit leads to
    // row 4 debit. The row is stored in both cases, which lets TOPLAM() below include the amount
    // just typed.
    if (DG->currentColumn() == DebitColumn) {
        DG->selectColumn(CreditColumn);
        Tm.checkBrowseMode();
    } else {
        Tm.checkBrowseMode();
        Tm.next();
        DG->selectColumn(DebitColumn);
    }
    TOPLAM();
    return true;
}

// Stores the current row in the work table only. The chart and the voucher are not touched until
// ACFISClick() or CIKXClick().
void TF4TAN5::KAYDETClick()
{
    Tm.checkBrowseMode();
    TOPLAM();
    DG->setFocus();
}

// The opening voucher and the save.

QVector<OpeningAmount> TF4TAN5::typedAmounts()
{
    // The select reads the table and would miss a row still in edit, so that row is stored first.
    Tm.checkBrowseMode();
    const db::ResultSet rows = DM().Mcn3.select(QStringLiteral("Select KIN2, KHESKOD, KBORC, KALCK from ") + workTable()
                                                + QStringLiteral(" order by KSIR"));
    QVector<OpeningAmount> amounts;
    amounts.reserve(rows.rowCount());
    // The initializer follows the select's column order: account reference, key, debit, credit.
    // All rows are passed on, those with zero amounts too.
    for (int r = 0; r < rows.rowCount(); ++r)
        amounts << OpeningAmount{rows.integer(r, 0), rows.text(r, 1), rows.money(r, 2), rows.money(r, 3)};
    return amounts;
}

// The one way from this form to the writer; scope decides how much is stored. The unit is taken
// from the box, which matches the work table because each choice there reloads it.
StoreResult TF4TAN5::ACILIS(OpeningScope scope, const std::function<void(const QString&)>& progress)
{
    return writeOpening(DM().Mcn1, PostingPeriod::current(DM().Mcn1, state()), CBR->currentText(), typedAmounts(),
                        scope, progress);
}

void TF4TAN5::ACFISClick()
{
    const QVector<OpeningAmount> amounts = typedAmounts();
    // Decides only about the message. With all amounts at zero the writer still runs, but success
    // is not announced.
    const bool any = std::any_of(amounts.begin(), amounts.end(),
                                 [](const OpeningAmount& a) { return !a.DEVB.isZero() || !a.DEVA.isZero(); });
    const StoreResult stored = ACILIS(OpeningScope::Voucher);
    if (!stored.ok)
        ui::Dialogs::error(stored.message);
    else if (any)
        ui::Dialogs::message(QStringLiteral("!!   AÇILIŞ  FİŞİ  OLUŞTURULDU   ")
                             + (stored.message.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + stored.message));
    DG->setFocus();
}

// Undoes what CIKXClick() did to the bar to show progress. TOPLAM() is needed because MTB holds
// the last account key instead of the debit total.
void TF4TAN5::showTotalsBar()
{
    LBA->setText(QStringLiteral("TOPLAM"));
    MTA->show();
    TOPLAM();
}

void TF4TAN5::CIKXClick()
{
    Tm.checkBrowseMode();
    // A unit without accounts has nothing to write, so the form closes without calling the writer.
    if (Tm.isEmpty()) {
        Tm.close();
        accept();
        return;
    }
    // While the writer runs, the totals bar serves as progress line: a caption and, in MTB, the
    // key being handled.
    LBA->setText(QStringLiteral("H.Kodu"));
    MTA->hide();
    const StoreResult stored = ACILIS(OpeningScope::VoucherAndBalances, [this](const QString& key) {
        MTB->setText(QStringLiteral("  ") + key);
        // The writer runs inside this handler, so the event loop can't paint; repaint() draws the
        // key at once.
        MTB->repaint();
    });
    if (!stored.ok) {
        // Nothing was stored: the amounts stay on screen to be saved again.
            showTotalsBar();
        ui::Dialogs::error(stored.message);
        DG->setFocus();
        return;
    }
    // The vouchers moved off number 1 of January.
    if (!stored.message.isEmpty())
        ui::Dialogs::message(stored.message);
    Tm.close();
    accept();
}

} // namespace vardos
