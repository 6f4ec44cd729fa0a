/*
 * Finds a stored voucher, copies its lines into the grid's work table and hands them back to the
 * voucher store to be corrected or deleted. MNO_ENTER is the way in: number 0 goes to the month
 * list, another number through FISOKU and then openHeader, which locks the header fields. Saving,
 * discarding and deleting end in afterAction, which resets through GIRIS or moves on through
 * SONRAKI_FIS. FISOKU fills m_voucher, and the store calls use it, so a successful read must come
 * before them. m_open, m_listShown and m_panelMode decide what keys and focus changes do.
 */
#include "vardos/vouchers/TF4FIS2.h"

#include "platform/db/ResultSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/core/UZEVRA.h"
#include "vardos/vouchers/MonthVoucherList.h"
#include "vardos/vouchers/StoredVoucher.h"
#include "vardos/vouchers/VoucherHeader.h"
#include "vardos/vouchers/VoucherNumber.h"
#include "vardos/vouchers/VoucherPrint.h"
#include "vardos/vouchers/VoucherReading.h"
#include "vardos/vouchers/VoucherSidePanels.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace vardos {

namespace {

// The strip under the line grid, which ends at 128 + 488 = 616. PVAZGEC and PBOS both stand here.
const QPoint panelPlace(2, 620);

// Page Up and Page Down both move forward: the three keys mean the same. In the month box they
// leave for voucher entry instead.
bool nextVoucherKey(int key) { return key == ui::vk::F(10) || key == ui::vk::PageUp || key == ui::vk::PageDown; }

} // namespace

// The order matters: buildHeader and buildList create the widgets that attachSidePanels and
// attachPrint are given further down, so those two calls must stay after them.
TF4FIS2::TF4FIS2(QWidget* parent)
    : VoucherForm(parent, LineGridOptions::update(), panelPlace), Qfgen(DM().Mcn3)
{
    setObjectName(QStringLiteral("F4fis2"));
    resize(1012, 690);
    buildHeader();
    grid->Lhkod->setGeometry(130, 84, 160, 20);
    grid->Lhad->setGeometry(295, 84, 330, 20);
    grid->LBS->setGeometry(630, 84, 380, 20);
    grid->headings->move(2, 108);
    grid->DG->setGeometry(2, 128, 1008, 488);
    buildList();

    BUTFIP->setText(QStringLiteral("f 9 - İptal"));
    BUTVAZGEC = ui::button(PENA, "BUTVAZGEC", QStringLiteral("f 4 - Vazgeç"));
    int x = 4;
    // Each button is 94 wide with a gap of 4, so they start at 4, 102, 200, 298 and 396. BUTVAZGEC
    // has to exist before the loop runs.
    for (QPushButton* b : {BUTKAY, BUTYAZ, BUTSIP, BUTFIP, BUTVAZGEC}) {
        b->setGeometry(x, 10, 94, 40);
        x += 98;
    }
    connect(BUTVAZGEC, &QPushButton::clicked, this, ui::guard(this, &TF4FIS2::BUTVAZGECClick));
    PVAZGEC = panel(this, "PVAZGEC", QRect(panelPlace, QSize(500, 60)));
    ui::label(PVAZGEC, nullptr, QStringLiteral("V A Z G E Ç"), QRect(10, 18, 150, 24));
    QPushButton* yes = ui::button(PVAZGEC, nullptr, QStringLiteral("&EVET"), QRect(170, 10, 100, 40));
    QPushButton* no = ui::button(PVAZGEC, nullptr, QStringLiteral("&HAYIR"), QRect(280, 10, 100, 40));
    connect(yes, &QPushButton::clicked, this, ui::guard(this, &TF4FIS2::VAZGEC));
    connect(no, &QPushButton::clicked, this, [this] { ui::runGuarded([this] { backToGrid(); }); });
    attachSidePanels({{PNU1, PNU2, BUTKDV, EXTRE, grid->headings, grid->Lhkod, grid->Lhad, grid->LBS, PENTOP, PENA, grid->DG},
                      {PSATIP, PFISIP, PKAYIT, PVAZGEC, PBOS}},
                     false);
    LIS = ui::label(PBOS, "LIS", {}, QRect(10, 18, 300, 24));
    // The same three keys as in nextVoucherKey. IPTAL_UYGULA tests the key it gets with that
    // function, so the two lists have to agree.
    m_cancelKeys << ui::vk::F(10) << ui::vk::PageUp << ui::vk::PageDown;

    attachPrint(ME1, MNO, LFIR, QPoint(870, 10));
    grid->voucherDateText = [this] { return ME1->text(); };
    grid->onNotReady = [this] { CME1->setFocus(); };
    grid->onDiscardRequest = [this] { BUTVAZGECClick(); };
}

void TF4FIS2::buildHeader()
{
    PNU1 = panel(this, "PNU1", QRect(2, 3, 735, 76));
    LFIR = ui::label(PNU1, "LFIR", {}, QRect(8, 4, 400, 20));
    LME1 = ui::label(PNU1, "LME1", QStringLiteral("Ay / Yıl"), QRect(8, 28, 50, 20));
    CME1 = new QComboBox(PNU1);
    CME1->setObjectName(QStringLiteral("CME1"));
    CME1->setGeometry(60, 28, 90, 22);
    // Stands on exactly the same spot as CME1; showVoucherDate shows one of the two and hides the
    // other.
    ME1 = ui::field(PNU1, "ME1", 10);
    ME1->setReadOnly(true);
    ME1->setGeometry(60, 28, 90, 22);
    ui::label(PNU1, nullptr, QStringLiteral("Fiş No"), QRect(160, 28, 45, 20));
    MNO = ui::field(PNU1, "MNO", 5);
    // Spaces are let in as well as digits, so readers of the field trim it before converting.
    MNO->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,5}")), MNO));
    MNO->setGeometry(208, 28, 70, 22);
    CIKX = ui::button(PNU1, "CIKX", QStringLiteral("G E R İ"), QRect(470, 8, 110, 60));
    FISGIR = ui::button(PNU1, "FISGIR", QStringLiteral("[ f10. Yeni fişe geçiş ]"), QRect(585, 8, 145, 60));
    PNU2 = panel(this, "PNU2", QRect(2, 81, 120, 26));
    LFTIP = ui::label(PNU2, "LFTIP", {}, QRect(6, 3, 110, 20));
    BUTKDV->setGeometry(744, 3, 120, 36);
    EXTRE->setGeometry(744, 42, 120, 36);
    for (QWidget* w : std::initializer_list<QWidget*>{CME1, MNO, ME1})
        w->installEventFilter(this);
    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4FIS2::CIKXClick));
    connect(FISGIR, &QPushButton::clicked, this, ui::guard(this, &TF4FIS2::FISGIRClick));
}

void TF4FIS2::buildList()
{
    DGF = new ui::DataGrid(this);
    DGF->setObjectName(QStringLiteral("DGF"));
    DGF->setGeometry(2, 119, 700, 497);
    DGF->hide();
    // True tells that the key was dealt with here; other keys give false.
    DGF->onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key == ui::vk::Enter) {
            DGFChoose();
            return true;
        }
        if (key == ui::vk::Escape) {
            // Esc gives up the list but not the form: the number is emptied and can be typed again
            // for the same month.
            closeList();
            MNO->clear();
            MNO->setFocus();
            return true;
        }
        if (key == ui::vk::F(2)) {
            TOPLU_FISYAZ();
            return true;
        }
        return false;
    };
    DGF->onDoubleClick = [this] { DGFChoose(); };
}

// Showing.

void TF4FIS2::FormShow()
{
    ProgramState& s = state();
    TDM& dm = DM();
    // Left over from an earlier showing, m_leaving would skip the closing question, and
    // m_openedFrom would make GIRIS hide FISGIR.
    m_leaving = false;
    m_openedFrom = 0;
    s.HESAP_SIRALAMA = 1;
    setWindowTitle(ui::formCaption(QStringLiteral("F4fis2"), QStringLiteral("     "),
                                   s.BASLIK_METNI + QStringLiteral("   -   MUHASEBE PROGRAMI  /   FİŞ  GÜNCELLEŞTİRME")));
    {
        // Refilling the box would otherwise send change signals for a half-built list.
        const QSignalBlocker quiet(CME1);
        CME1->clear();
        CME1->addItems(monthItems(WorkingMonth::read(dm.Mcn1)));
    }
    fillUnits();
    // CIKXClick looks at this value on the way out: still 2 means that nobody asked for another
    // form.
    s.FIS_MODU = 2;
    LFIR->setText(s.companyLabel());
    showVatMode();
    sidePanels->FONKTUS();
    // Both table names end in KULLANICI_EK, which keeps the work tables of different users apart.
    // The grid's table is opened before GIRIS, which empties it.
    grid->openTable(QStringLiteral("GECFGUN") + s.KULLANICI_EK);
    Qfgen.setTable(QStringLiteral("GECFLIS") + s.KULLANICI_EK, QStringLiteral("FKNO"));
    GIRIS();
    // The last month in the list is offered first.
    CME1->setCurrentIndex(CME1->count() - 1);
    CME1->setFocus();
    if (s.GECIS_KODU == 20) {
        m_openedFrom = 20;
        // Hidden by hand, since GIRIS ran while m_openedFrom was still 0 and has just shown the
        // button.
        FISGIR->hide();
        // A month outside the box (a list of another period) is added, so
        // the handed-over voucher is still found.
        const QString month = s.GECIS_FIS_TARIHI.mid(3, 7);
        // From a date such as 15.03.2024, mid(3, 7) takes 03.2024, the text looked up in the box.
        if (CME1->findText(month) < 0)
            CME1->addItem(month);
        CME1->setCurrentIndex(CME1->findText(month));
        MNO->setText(QString::number(s.GECIS_FIS_NO));
        MNO_ENTER();
        // Cleared once used, so that the next showing starts with an empty form instead of opening
        // this voucher again.
        s.GECIS_KODU = 0;
    }
}

// For 03.2024 the first two characters give 3, and chosenYear takes 2024 from position 3. An empty
// box gives 0 for both.
int TF4FIS2::chosenMonth() const { return CME1->currentText().left(2).toInt(); }
int TF4FIS2::chosenYear() const { return CME1->currentText().mid(3, 4).toInt(); }

// Made anew for each save or deletion, so the posting period is the one in force at that moment.
VoucherStore TF4FIS2::store() const { return VoucherStore(DM().Mcn1, PostingPeriod::current(DM().Mcn1, state())); }

// Reset: no voucher open, the work table empty. Nothing is resumed.
void TF4FIS2::GIRIS()
{
    // The month in CME1 and m_voucher are left alone on purpose of the callers: SONRAKI_FIS and
    // TOPLU_FISYAZ call MNO_ENTER right after the reset and search in the same month.
    const ProgramState& s = state();
    grid->setReady(false);
    CIKX->show();
    FISGIR->setVisible(m_openedFrom != 20);
    showVoucherDate(false);
    for (QLabel* l : {grid->Lhad, grid->Lhkod, LFTIP, grid->LBS})
        l->clear();
    grid->setCashSide(0);
    {
        // Setting the box back must not run the handlers of a user's choice.
        const QSignalBlocker quiet(CBR);
        CBR->setCurrentIndex(0);
    }
    m_open = false;
    m_cashSide = 0;
    m_panelMode = 0;
    m_nextRequested = false;
    m_removed.clear();
    // Must come before the hiding below and before PBOS is placed, because closeList brings the
    // voucher screen back.
    if (m_listShown)
        closeList();
    grid->emptyTable();
    grid->resetDocumentSide();
    for (QWidget* w : std::initializer_list<QWidget*>{PENA, PKAYIT, PSATIP, PFISIP, PVAZGEC, PNU2, BUTKDV, EXTRE})
        w->hide();
    IPKAPAT();
    PENSIL();
    PBOS->move(panelPlace);
    PBOS->show();
    LIS->clear();
    // With no voucher open the hidden field holds 1 January of the working year; testHiddenDate
    // compares this date with the period.
    ME1->setText(QStringLiteral("01") + s.TARIH_AYRACI + QStringLiteral("01") + s.TARIH_AYRACI + QString::number(s.CALISMA_YILI));
    MNO->clear();
    MTB->clear();
    MTA->clear();
    MTBAK->clear();
}

// Finding a voucher: number 0 lists the month.
void TF4FIS2::MNO_ENTER()
{
    // An empty field does not convert and gives 0, as does one with a space between digits, such
    // as "1 2"; both therefore open the month list.
    const int number = MNO->text().trimmed().toInt();
    MNO->setText(numberText(number));
    if (number == 0) {
        FISPENAC();
        return;
    }
    if (!FISOKU()) {
        ui::Dialogs::message(QStringLiteral("FİŞ  bulunamadı .........  "));
        MNO->setFocus();
        return;
    }
    openHeader();
}

// Needs a successful FISOKU, which has set m_cashSide. From here m_open sends focus from the month
// or date field back to the grid, and the ready flag lets BUTVAZGECClick ask its question. A cash
// side of 0 is labelled as Mahsup.
void TF4FIS2::openHeader()
{
    CIKX->hide();
    FISGIR->hide();
    BUTKAPAT();
    LFTIP->setText(kindLabel(m_cashSide != 0 ? m_cashSide : Mahsup));
    PNU2->show();
    showVoucherDate(true);
    m_open = true;
    grid->setReady(true);
    grid->Tg.first();
    grid->DG->selectColumn(VoucherLineGrid::CM11);
    grid->DG->setFocus();
}

void TF4FIS2::showVoucherDate(bool shown)
{
    ME1->setVisible(shown);
    CME1->setVisible(!shown);
    LME1->setText(shown ? QStringLiteral("Tarih") : QStringLiteral("Ay / Yıl"));
}

// Reads the voucher named by the month box and MNO into the work table. When nothing is found it
// returns before touching m_voucher, the grid or the totals. It does not set m_open or the ready
// flag: openHeader or TOPLU_FISYAZ does that.
bool TF4FIS2::FISOKU()
{
    TDM& dm = DM();
    const StoredVoucher stored =
        StoredVoucher::recognise(readVoucher(dm.Mcn1, chosenYear(), chosenMonth(), MNO->text().trimmed().toInt()), m_cash);
    if (stored.rows.isEmpty())
        return false;
    // The stamp lets the store refuse a correction of a voucher another
    // terminal changed after this read.
    m_voucher = VoucherId{chosenYear(), chosenMonth(), MNO->text().trimmed().toInt(), voucherStamp(stored.rows)};
    grid->Q1SQL_REF();
    PBOS->show();
    grid->emptyTable();
    // The old lines are gone, so the numbering of the new ones has to start over.
    grid->setLineCounter(0);
    int read = 0;
    for (int i = 0; i < stored.rows.size(); ++i) {
        // The cash line is not shown as a line to edit; its side is kept in m_cashSide and given
        // to the grid below. The progress count leaves it out too: a cash voucher of 5 rows with
        // one cash line ends at 4.
        if (stored.isCashLine(i))
            continue;
        grid->placeLine(readLine(dm.Mcn1, stored.rows[i]), false);
        LIS->setText(QStringLiteral("Okunan :   ") + QString::number(++read) + QStringLiteral("   "));
    }
    const QString sep = state().TARIH_AYRACI;
    // There is a last row, since an empty result returned above. The date shown is the stored one,
    // written with the user's separator.
    ME1->setText(stored.rows.last().HTAR.toString(QStringLiteral("dd") + sep + QStringLiteral("MM") + sep + QStringLiteral("yyyy")));
    BUTKDV->show();
    EXTRE->show();
    // Removals belong to one voucher; keys kept from the one before would be sent to the store
    // with this one.
    m_removed.clear();
    m_cashSide = stored.cashSide;
    grid->setCashSide(m_cashSide);
    TOPLAM();
    return true;
}

// The month list.

void TF4FIS2::FISPENAC()
{
    const QString ek = state().KULLANICI_EK;
    // The qualifier is needed: inside the class the plain name means this method. A result of 0
    // means nothing to list, and the voucher screen stays as it is.
    if (vardos::FISPENAC(DM().Mcn1, DM().Mcn3, ek, chosenYear(), chosenMonth(), MonthListShape::UpdateForm) == 0) {
        MNO->setFocus();
        return;
    }
    showVoucherScreen(false);
    Qfgen.open();
    const QString blankZero = QStringLiteral("###,###.##");
    DGF->setDataset(Qfgen, {{QStringLiteral("FACX1"), QStringLiteral("."), {}, 230, true},
                            {QStringLiteral("FACX2"), QStringLiteral("TARİH"), {}, 90, true},
                            {QStringLiteral("FSNO"), QStringLiteral("FİŞ NO "), QStringLiteral("######"), 70, true},
                            {QStringLiteral("FBORC"), QStringLiteral("  B O R Ç "), blankZero, 110, true},
                            {QStringLiteral("FALCK"), QStringLiteral(" A L A C A K "), blankZero, 110, true},
                            {QStringLiteral("FACX3"), QStringLiteral("."), {}, 30, true},
                            {QStringLiteral("FACX4"), QStringLiteral("P"), {}, 30, false, 1}});
    DGF->setEditable(true);
    // Rows whose FSIR is 60 stand out in red.
    DGF->datasetModel()->setRowKind(QStringLiteral("FSIR"), [](const QVariant& kind) {
        return kind.toInt() == 60 ? ui::RowLook{{}, QColor(Qt::red), true} : ui::RowLook{};
    });
    DGF->move(2, 119);
    DGF->show();
    // Column 6 is FACX4, the mark that TOPLU_FISYAZ looks for, so the user can start marking at
    // once.
    DGF->selectColumn(6);
    DGF->setFocus();
    m_listShown = true;
}

// PNU2 is only hidden here, never brought back: it belongs to an open voucher, and openHeader
// shows it.
void TF4FIS2::showVoucherScreen(bool shown)
{
    for (QWidget* w : std::initializer_list<QWidget*>{grid->DG, grid->headings, PENTOP, PBOS})
        w->setVisible(shown);
    if (!shown)
        PNU2->hide();
}

// An edit still pending in the list is settled before the grid disappears. Qfgen itself stays
// open.
void TF4FIS2::closeList()
{
    if (Qfgen.isOpen())
        Qfgen.checkBrowseMode();
    DGF->hide();
    showVoucherScreen(true);
    m_listShown = false;
}

// Rows without a voucher number cannot be chosen. This also keeps MNO_ENTER from getting 0 and
// opening the list again.
void TF4FIS2::DGFChoose()
{
    if (Qfgen.isEmpty() || Qfgen.integer(QStringLiteral("FSNO")) == 0)
        return;
    const int number = int(Qfgen.integer(QStringLiteral("FSNO")));
    closeList();
    MNO->setText(numberText(number));
    MNO_ENTER();
}

// The marked vouchers printed one after another, straight to the printer;
// then the list again without marks.
void TF4FIS2::TOPLU_FISYAZ()
{
    // The marks are read with a separate select, so the row being edited has to be settled first
    // or its mark could be missed.
    Qfgen.checkBrowseMode();
    const db::ResultSet marked = DM().Mcn3.select(
        QStringLiteral("Select FKNO,FSIR,FSNO,FACX1,FACX2,FACX3,FACX4,FBORC,FALCK from GECFLIS") + state().KULLANICI_EK
        + QStringLiteral(" where FACX4<>\"\" order by FKNO"));
    if (marked.rowCount() == 0)
        return;
    // The numbers come from the result read above, so the loop does not depend on the list on the
    // screen. A voucher that can no longer be read is passed over.
    for (int r = 0; r < marked.rowCount(); ++r) {
        closeList();
        MNO->setText(numberText(int(marked.integer(r, 2))));
        if (!FISOKU())
            continue;
        // Puts the form in the open state that openHeader would give, without its changes to
        // header and focus.
        m_open = true;
        grid->setReady(true);
        print->printDirectly();
        grid->emptyTable();
    }
    BUTKAPAT();
    GIRIS();
    CME1->setFocus();
    // GIRIS has emptied MNO, so this call finds number 0 and builds the month list anew.
    MNO_ENTER();
}

// The voucher after the current one in the month list, the first after
// the last; a voucher no longer listed (just deleted) gives the second.
void TF4FIS2::SONRAKI_FIS()
{
    // The place is looked up by the year, month and number in m_voucher. This works after a save,
    // a discard and a deletion alike, because GIRIS does not clear them.
    const QVector<MonthVoucher> vouchers = monthVouchers(DM().Mcn1, m_voucher.year, m_voucher.month);
    int at = 0;
    for (int i = 0; i < vouchers.size(); ++i)
        if (vouchers[i].number == m_voucher.number) {
            at = i;
            break;
        }
    GIRIS();
    if (vouchers.isEmpty()) {
        CME1->setFocus();
        return;
    }
    // With three vouchers, index 1 leads to 2, and index 2 leads back to 0.
    at = at + 1 < vouchers.size() ? at + 1 : 0;
    MNO->setText(numberText(vouchers[at].number));
    MNO_ENTER();
}

// Saving, discarding, deleting.

void TF4FIS2::afterAction()
{
    // The request holds for one action only. It is copied before the reset, since GIRIS clears the
    // flag as well.
    const bool next = m_nextRequested;
    m_nextRequested = false;
    LIS->clear();
    if (next) {
        SONRAKI_FIS();
        return;
    }
    GIRIS();
    CME1->setFocus();
}

// The order is fixed: the line being edited is posted, then the totals are made, and only then are
// the lines collected. Collected earlier, they would lack the last typed values.
void TF4FIS2::FKAYEVETClick()
{
    BUTKAPAT();
    if (!grid->Tg.isEmpty())
        grid->postCurrent();
    CBR->setCurrentIndex(0);
    TOPLAM();
    PENSIL();
    const QVector<VoucherLine> lines = grid->lines();
    PBOS->show();
    LIS->setText(QStringLiteral("ISLEM  :   ") + QString::number(lines.size()) + QStringLiteral("   "));
    // m_voucher carries the stamp from the read, and m_removed the keys of lines taken out since.
    // Neither is cleared on a refusal, so another try sends the same removals.
    const StoreResult saved = store().saveCorrection(m_voucher, lines, m_removed);
    if (!saved.ok) {
        // Nothing was stored: the corrected lines stay for another try.
        m_nextRequested = false;
        LIS->clear();
        BUTKAPAT();
        ui::Dialogs::message(saved.message);
        grid->DG->setFocus();
        return;
    }
    afterAction();
}

// Mode 2 is the one MTBAKKeyDown treats as the discard question. Without a ready grid there is
// nothing to discard.
void TF4FIS2::BUTVAZGECClick()
{
    if (grid->ready())
        showPanel(PVAZGEC, 2);
}

// The stored voucher is left untouched.
void TF4FIS2::VAZGEC()
{
    PVAZGEC->hide();
    afterAction();
}

// The key that confirmed the deletion decides what follows. It is looked at only after the store
// has agreed, so a refusal leaves no request for the next voucher behind.
void TF4FIS2::IPTAL_UYGULA(int key)
{
    PBOS->show();
    LIS->setText(QStringLiteral(" i P T A L      :   ") + QString::number(grid->Tg.recordCount()) + QStringLiteral("   "));
    const StoreResult deleted = store().deleteVoucher(m_voucher);
    if (!deleted.ok) {
        LIS->clear();
        BUTKAPAT();
        ui::Dialogs::message(deleted.message);
        grid->DG->setFocus();
        return;
    }
    m_nextRequested = nextVoucherKey(key);
    afterAction();
}

// Handles the keys while a question panel is open; with mode 0 no question is waiting. What is not
// decided here goes to the base form.
bool TF4FIS2::MTBAKKeyDown(int key)
{
    if (m_panelMode == 0)
        return false;
    if (nextVoucherKey(key)) {
        // Save and discard may go on to the next voucher.
        if (m_panelMode == 1 || m_panelMode == 2) {
            // Set before the call, because both actions run through to afterAction, which reads
            // the flag.
            m_nextRequested = true;
            m_panelMode == 1 ? FKAYEVETClick() : VAZGEC();
        }
        // In other modes the key is taken as well, but starts nothing.
        return true;
    }
    // E and H are the first letters of the two buttons, EVET and HAYIR; Esc counts as HAYIR.
    if (m_panelMode == 2) {
        if (key == 'E')
            VAZGEC();
        else if (key == 'H' || key == ui::vk::Escape)
            backToGrid();
        else
            return false;
        return true;
    }
    return VoucherForm::MTBAKKeyDown(key);
}

// Collects the keys that FKAYEVETClick passes to the store. A call with ESIR 3 and EINC 41 adds
// 41; with ESIR 0 nothing is noted.
void TF4FIS2::lineRemoved(int ESIR, qint64 EINC)
{
    if (ESIR > 0)
        m_removed << EINC;
}

// Leaving.

void TF4FIS2::FISGIRClick()
{
    // Set before leaving: CIKXClick replaces only the value 2, so the 1 survives for whoever opens
    // the next form.
    state().FIS_MODU = 1;
    CIKXClick();
}

void TF4FIS2::CIKXClick()
{
    // With the list showing, the first press only closes it; leaving takes a second one.
    if (m_listShown) {
        closeList();
        MNO->clear();
        MNO->setFocus();
        return;
    }
    ProgramState& s = state();
    // A form opened with code 20 leaves 0 behind, whatever FISGIRClick has set.
    if (m_openedFrom == 20)
        s.FIS_MODU = 0;
    else if (s.FIS_MODU == 2)
        s.FIS_MODU = 99999;
    // Tells closeEvent that the user has already chosen to leave, so no question is asked.
    m_leaving = true;
    close();
}

void TF4FIS2::closeEvent(QCloseEvent* event)
{
    if (!m_leaving && !ui::Dialogs::question(QStringLiteral("FİŞ GÜNCELLEŞTİRME   Formundan Çıkıyorsunuz ...?"))) {
        event->ignore();
        return;
    }
    event->accept();
    // Ends the dialog directly. Calling reject() here would come back through close().
    done(QDialog::Rejected);
}

// Esc reaches the form only where no field takes it: it closes with the question.
void TF4FIS2::reject() { close(); }

// Keys of the header fields.

bool TF4FIS2::CME1Key(int key)
{
    if (key == ui::vk::Enter) {
        MNO->setFocus();
        return true;
    }
    if (key == ui::vk::Escape) {
        CIKXClick();
        return true;
    }
    if (nextVoucherKey(key)) {
        FISGIRClick();
        return true;
    }
    return false;
}

bool TF4FIS2::MNOKey(int key)
{
    if (key == ui::vk::Enter) {
        MNO_ENTER();
        return true;
    }
    if (key == ui::vk::Escape) {
        CME1->setFocus();
        return true;
    }
    return false;
}

// The hidden date field must lie in the period before a voucher is looked for.
void TF4FIS2::testHiddenDate()
{
    // Both limits belong to the period: a date equal to DONEM_BASI or AY_SONU passes.
    const ProgramState& s = state();
    const QDate date = stateDate(ME1->text());
    if (date < stateDate(s.DONEM_BASI) || date > stateDate(s.AY_SONU)) {
        ui::Dialogs::message(QStringLiteral("TARİH,  Dönem Limiti Dışındadır ...."));
        CME1->setFocus();
    }
}

// Keys of the three header fields come here first; a handler's true stops the event, the rest goes
// to the base form.
bool TF4FIS2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
        bool taken = false;
        ui::runGuarded([&] {
            if (watched == CME1)
                taken = CME1Key(key);
            else if (watched == MNO)
                taken = MNOKey(key);
            else if (watched == ME1)
                taken = key == ui::vk::Escape ? (CIKXClick(), true) : key == ui::vk::F(10) ? (FISGIRClick(), true) : false;
        });
        if (taken)
            return true;
    }
    // While a voucher is open, focus on the month or date field is sent on to the lines. MNO is
    // tested only while none is open. The event itself still reaches the base filter.
    if (event->type() == QEvent::FocusIn) {
        if ((watched == CME1 || watched == ME1) && m_open)
            grid->DG->setFocus();
        else if (watched == MNO && !m_open)
            ui::runGuarded([this] { testHiddenDate(); });
    }
    return VoucherForm::eventFilter(watched, event);
}

} // namespace vardos
