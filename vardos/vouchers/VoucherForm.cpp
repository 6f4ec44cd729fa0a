/*
 * Runs the part of a voucher form around the line grid: button panel, yes/no questions, totals,
 * unit box, VAT label and side panels. The grid reports back through callbacks set in the
 * constructor, so a request from the grid and a click on a button end in the same handler. Saving,
 * deleting a line and cancelling each open a question through showPanel, and m_panelMode tells
 * MTBAKKeyDown which of them an E or H answers. A refusal returns to the grid through backToGrid.
 */
#include "vardos/vouchers/VoucherForm.h"

#include "platform/format/NumberFormat.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/vouchers/VatSummaryPanel.h"
#include "vardos/vouchers/VoucherPrint.h"
#include "vardos/vouchers/VoucherSidePanels.h"
#include "vardos/vouchers/VoucherStore.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace vardos {

// The order matters: buildSidePanels hands the grid to the VAT summary, and the callbacks read
// widgets such as CBR that buildPanels creates, so they are set last. Enter and Down are the
// starting keys that submit the cancel code.
VoucherForm::VoucherForm(QWidget* parent, const LineGridOptions& options, QPoint panelPlace)
    : ui::FormBase(parent), m_panelPlace(panelPlace), m_cancelKeys{ui::vk::Enter, ui::vk::Down}
{
    TDM& dm = DM();
    grid = new VoucherLineGrid(this, dm.Mcn1, dm.Mcn3, options);
    BUTKDV = ui::button(this, "BUTKDV", QStringLiteral("KDV"));
    EXTRE = ui::button(this, "EXTRE", QStringLiteral("EXTRE"));
    buildPanels();
    buildSidePanels();

    grid->unitShown = [this] { return CBR->currentText(); };
    grid->onTotals = [this] { TOPLAM(); };
    grid->onSaveRequest = [this] { BUTKAYClick(); };
    grid->onLineDeleteRequest = [this] { BUTSIPClick(); };
    grid->onCancelRequest = [this] { BUTFIPClick(); };
    grid->onSidePanelsHide = [this] { PENSIL(); };
    grid->onPanelKey = [this](int key) { return MTBAKKeyDown(key); };
}

QFrame* VoucherForm::panel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    f->setGeometry(geometry);
    return f;
}

// With / as the separator the format is dd/MM/yyyy. A text in another shape gives an invalid date
// rather than an error, so callers have to test isValid.
QDate VoucherForm::stateDate(const QString& text)
{
    const QString sep = state().TARIH_AYRACI;
    return QDate::fromString(text, QStringLiteral("dd") + sep + QStringLiteral("MM") + sep + QStringLiteral("yyyy"));
}

QString VoucherForm::kindLabel(int kind)
{
    const QString name = kind == Tahsil ? QStringLiteral("Tahsil") : kind == Tediye ? QStringLiteral("Tediye") : QStringLiteral("Mahsup");
    return QStringLiteral("[ ") + name + QStringLiteral(" ]");
}

void VoucherForm::buildPanels()
{
    const QRect place(m_panelPlace, QSize(500, 60));
    PBOS = panel(this, "PBOS", place);
    PENA = panel(this, "PENA", place);
    BUTKAY = ui::button(PENA, "BUTKAY", QStringLiteral("f 5 - Kaydet"));
    BUTYAZ = ui::button(PENA, "BUTYAZ", QStringLiteral("f 2 - Fiş Yaz"));
    BUTSIP = ui::button(PENA, "BUTSIP", QStringLiteral("f 8 - Satır İptal"));
    BUTFIP = ui::button(PENA, "BUTFIP", QStringLiteral("f 9 - Fiş İptal"));
    // Steps of 122 put the four 115 wide buttons at 6, 128, 250 and 372; the last ends at 487,
    // inside the 500 wide panel.
    int x = 6;
    for (QPushButton* b : {BUTKAY, BUTYAZ, BUTSIP, BUTFIP}) {
        b->setGeometry(x, 10, 115, 40);
        x += 122;
    }
    connect(BUTKAY, &QPushButton::clicked, this, ui::guard(this, &VoucherForm::BUTKAYClick));
    connect(BUTSIP, &QPushButton::clicked, this, ui::guard(this, &VoucherForm::BUTSIPClick));
    connect(BUTFIP, &QPushButton::clicked, this, ui::guard(this, &VoucherForm::BUTFIPClick));

    // The three question panels: a title, "&EVET" and "&HAYIR".
    const auto question = [&](const char* name, const QString& title, std::function<void()> yes, void (VoucherForm::*no)(),
                              QPushButton** yesButton = nullptr, QPushButton** noButton = nullptr) {
        QFrame* p = panel(this, name, place);
        ui::label(p, nullptr, title, QRect(10, 18, 150, 24));
        QPushButton* e = ui::button(p, nullptr, QStringLiteral("&EVET"));
        QPushButton* h = ui::button(p, nullptr, QStringLiteral("&HAYIR"));
        e->setGeometry(170, 10, 100, 40);
        h->setGeometry(280, 10, 100, 40);
        connect(e, &QPushButton::clicked, this, [yes] { ui::runGuarded(yes); });
        connect(h, &QPushButton::clicked, this, ui::guard(this, no));
        if (yesButton)
            *yesButton = e;
        if (noButton)
            *noButton = h;
        return p;
    };
    PKAYIT = question("PKAYIT", QStringLiteral("FİŞ  KAYIT"), [this] { FKAYEVETClick(); }, &VoucherForm::FKAYHAYIRClick);
    PSATIP = question("PSATIP", QStringLiteral("SATIR  İPTAL"), [this] { SATIPEVETClick(); }, &VoucherForm::SATIPHAYIRClick);
    PFISIP = question("PFISIP", QStringLiteral("FİŞ  İPTAL"), [this] { FISIPEVETClick(); }, &VoucherForm::FISIPHAYIRClick,
                      &FISIPEVET, &FISIPHAYIR);
    LIPYET = ui::label(PFISIP, "LIPYET", QStringLiteral("İptal Yetki"), QRect(170, 18, 80, 24));
    EIPYET = ui::field(PFISIP, "EIPYET", 10);
    EIPYET->setEchoMode(QLineEdit::Password);
    EIPYET->setGeometry(255, 18, 120, 24);
    EIPYET->installEventFilter(this);

    PENTOP = panel(this, "PENTOP", QRect(m_panelPlace + QPoint(503, 0), QSize(505, 66)));
    const auto total = [&](const char* name, const QString& caption, int x) {
        ui::label(PENTOP, nullptr, caption, QRect(x, 4, 100, 18));
        QLineEdit* e = ui::field(PENTOP, name);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setGeometry(x, 22, 110, 24);
        return e;
    };
    MTB = total("MTB", QStringLiteral("Toplam Borç"), 6);
    MTA = total("MTA", QStringLiteral("Alacak"), 120);
    MTBAK = total("MTBAK", QStringLiteral("Bakiye"), 234);
    MTBAK->installEventFilter(this);
    CBR = new QComboBox(PENTOP);
    CBR->setObjectName(QStringLiteral("CBR"));
    CBR->setGeometry(350, 22, 55, 24);
    Lbkdv = ui::label(PENTOP, "Lbkdv", {}, QRect(350, 48, 60, 16));
    Lbkdv->installEventFilter(this);
    RIPTAL = ui::button(PENTOP, "RIPTAL", QStringLiteral("Sil"), QRect(410, 4, 90, 28));
    HMAK = ui::button(PENTOP, "HMAK", QStringLiteral("Hesap Mak."), QRect(410, 34, 90, 28));
    connect(CBR, &QComboBox::currentIndexChanged, this, [this] { ui::runGuarded([this] { CBRChange(); }); });
    connect(RIPTAL, &QPushButton::clicked, this, ui::guard(this, &VoucherForm::RIPTALClick));
}

// Side panels.

void VoucherForm::buildSidePanels()
{
    vatSummary = new VatSummaryPanel(this, *grid, DM().Mcn1);
    addSidePanel(vatSummary->SGKDV);
    connect(BUTKDV, &QPushButton::clicked, this, [this] {
        ui::runGuarded([this] {
            // The other side panels give way; the summary itself toggles.
            if (!vatSummary->SGKDV->isVisible())
                PENSIL();
            vatSummary->BUTKDVClick();
        });
    });
}

void VoucherForm::attachPrint(QLineEdit* ME1, QLineEdit* MNO, QLabel* LFIR, QPoint printerPlace,
                              std::function<void()> storeOutputType)
{
    // The initialiser is positional, so its order must match the fields the print expects. The
    // totals callback runs TOPLAM first, so the print gets sums of the present lines and unit, not
    // those last shown.
    print = VoucherPrint::attach({this, grid, CBR, ME1, MNO, LFIR, BUTYAZ, this, printerPlace,
                                  [this] { return m_cashSide; }, [this] { PENSIL(); },
                                  [this] {
                                      TOPLAM();
                                      return m_totals;
                                  },
                                  std::move(storeOutputType)});
}

void VoucherForm::attachSidePanels(VoucherView view, bool entryForm)
{
    view.givingWay << vatSummary->SGKDV;
    sidePanels = new VoucherSidePanels(this, *grid, std::move(view), entryForm);
    connect(EXTRE, &QPushButton::clicked, sidePanels, ui::guard(sidePanels, &VoucherSidePanels::EXTREClick));
    connect(HMAK, &QPushButton::clicked, sidePanels, ui::guard(sidePanels, &VoucherSidePanels::HMAKClick));
}

void VoucherForm::PENSIL()
{
    for (QWidget* p : m_sidePanels)
        p->hide();
    // Null until attachSidePanels has run, so PENSIL can be called before that.
    if (sidePanels)
        sidePanels->PENSIL();
}

// Units, totals and the VAT mode.

void VoucherForm::fillUnits()
{
    const db::ResultSet rs = DM().Mcn1.select(QStringLiteral("Select PKSIR,PKHTL,PKHESKOD,PKHESREF from PKASA order by PKSIR"));
    m_units.clear();
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString unit = rs.text(r, 1).trimmed();
        if (unit.isEmpty())
            continue;
        // The first non-empty unit is always called TL, whatever is stored; the later ones keep
        // their own text. Rows holding A, an empty text and USD give TL and USD.
        m_units << (m_units.isEmpty() ? QStringLiteral("TL") : unit);
    }
    if (m_units.isEmpty())
        m_units << QStringLiteral("TL");
    // Clearing and refilling the box would otherwise call CBRChange, and so TOPLAM, on a
    // half-filled list. No new totals are shown from here.
    const QSignalBlocker quiet(CBR);
    CBR->clear();
    CBR->addItems(m_units);
    CBR->setCurrentIndex(0);
    m_cash = CashAccount::read(DM().Mcn1);
    // The grid receives at most the first 20 units, while the box lists them all.
    grid->setUnits(m_units.mid(0, 20), m_cash);
}

void VoucherForm::showVatMode()
{
    const bool excludes = state().KDV_MODU == 1;
    Lbkdv->setText(excludes ? QStringLiteral("Kdv :  H ") : QStringLiteral("Kdv :  D "));
    grid->setDefaultVatMode(excludes ? QStringLiteral("H") : QStringLiteral("D"));
}

void VoucherForm::LbkdvDblClick()
{
    ProgramState& s = state();
    // Anything but 1 turns into 1, so a double click on a stored 0 leads to H. The grid's default
    // changes at once, then Update_KUL stores the choice.
    s.KDV_MODU = s.KDV_MODU == 1 ? 2 : 1;
    showVatMode();
    Update_KUL();
}

void VoucherForm::Update_KUL()
{
    const ProgramState& s = state();
    // Both settings go out in one statement, so storing either also writes the current value of
    // the other. A suffix that is no number becomes 0 and then selects PKULNO 0.
    DM().Mcn2.exec(QStringLiteral("Update PARKUL set PKULPRN=%1,PKULVY6=%2 where PKULNO=%3")
                       .arg(s.YAZICI_TIPI).arg(s.KDV_MODU).arg(s.KULLANICI_EK.toInt()));
}

void VoucherForm::TOPLAM()
{
    // Lines, chosen unit and cash side go to the free function of the same name; the result is
    // kept in m_totals because the print uses it too. A zero sum is shown as an empty field.
    m_totals = vardos::TOPLAM(grid->lines(), CBR->currentText(), m_cashSide);
    const auto show = [](QLineEdit* e, fmt::Money m) {
        e->setText(m.isZero() ? QString() : fmt::formatMoney(QStringLiteral("###,##0.00"), m));
    };
    show(MTB, m_totals.debit);
    show(MTA, m_totals.credit);
    show(MTBAK, m_totals.balance);
}

void VoucherForm::RIPTALClick()
{
    if (!grid->ready())
        return;
    grid->clearPart(grid->DG->currentColumn());
}

// Buttons and question panels.

void VoucherForm::BUTKAPAT()
{
    // PENA is in the list too but is shown again right after, so the button panel is what remains.
    // Mode 0 makes MTBAKKeyDown ignore E and H from here on.
    for (QFrame* p : {PENA, PBOS, PKAYIT, PFISIP, PSATIP})
        p->hide();
    PENA->move(m_panelPlace);
    PENA->show();
    m_panelMode = 0;
}

// The mode has to match the panel, 1 for PKAYIT, 3 for PSATIP and 4 for PFISIP, as MTBAKKeyDown
// switches on it. The focus goes to the read-only MTBAK, whose event filter receives the answer.
void VoucherForm::showPanel(QFrame* p, int mode)
{
    PENA->hide();
    p->move(m_panelPlace);
    p->show();
    m_panelMode = mode;
    MTBAK->setFocus();
}

void VoucherForm::backToGrid()
{
    BUTKAPAT();
    IPKAPAT();
    grid->DG->selectColumn(VoucherLineGrid::CM11);
    grid->DG->setFocus();
}

bool VoucherForm::MTBAKKeyDown(int key)
{
    if (m_panelMode == 0)
        return false;
    // Letter key codes equal the capital letters, so E and H match with or without Shift. A false
    // result lets the key go on to its usual handling.
    const bool yes = key == 'E';
    const bool no = key == 'H' || key == ui::vk::Escape;
    if (!yes && !no)
        return false;
    switch (m_panelMode) {
    case 1: yes ? FKAYEVETClick() : FKAYHAYIRClick(); break;
    case 3: yes ? SATIPEVETClick() : SATIPHAYIRClick(); break;
    case 4: yes ? FISIPEVETClick() : FISIPHAYIRClick(); break;
    default: return false;
    }
    return true;
}

// The balance check of the rows as they will be stored (the line being
// typed posted first), then the save panel.
void VoucherForm::BUTKAYClick()
{
    if (!grid->ready())
        return;
    PENSIL();
    // The first unit is chosen and the line being typed is posted before TOPLAM, so saveAllowed
    // finds m_totals for the rows that are to be stored.
    CBR->setCurrentIndex(0);
    if (!grid->Tg.isEmpty())
        grid->postCurrent();
    TOPLAM();
    if (!saveAllowed())
        return;
    const QString refused = VoucherStore::checkBalance(grid->lines(), m_cashSide);
    if (!refused.isEmpty()) {
        ui::Dialogs::message(refused);
        grid->DG->setFocus();
        return;
    }
    showPanel(PKAYIT, 1);
}

void VoucherForm::BUTSIPClick()
{
    if (grid->ready())
        showPanel(PSATIP, 3);
}

void VoucherForm::SATIPEVETClick()
{
    BUTKAPAT();
    // The form is told before the delete, because ESIR and EINC are read from the row that is
    // about to go. A line still being inserted was never stored and is not reported.
    if (!grid->Tg.isEmpty() && grid->lineState() != VoucherLineGrid::Inserting)
        lineRemoved(int(grid->Tg.integer(QStringLiteral("ESIR"))), grid->Tg.integer(QStringLiteral("EINC")));
    grid->deleteCurrentLine();
    TOPLAM();
}

void VoucherForm::BUTFIPClick()
{
    if (!grid->ready())
        return;
    // The panel may have been left at its code field, so the question and its buttons are put back
    // first.
    IPKAPAT();
    showPanel(PFISIP, 4);
}

void VoucherForm::FISIPEVETClick()
{
    // Yes does not cancel anything by itself: it swaps the buttons for the code field, and the
    // mode stays 4 until EIPYETKeyDown decides.
    FISIPEVET->hide();
    FISIPHAYIR->hide();
    LIPYET->show();
    EIPYET->clear();
    EIPYET->show();
    EIPYET->setFocus();
}

void VoucherForm::IPKAPAT()
{
    LIPYET->hide();
    EIPYET->hide();
    FISIPEVET->show();
    FISIPHAYIR->show();
}

// The cancel code: any entry whose first two characters are equal.
void VoucherForm::EIPYETKeyDown(int key)
{
    const QString code = EIPYET->text().trimmed();
    // The length test stands before the two characters are read, so an empty or one-character
    // entry is never indexed out of range. A refused code brings the buttons back, and with the
    // mode still 4 the question can be answered again from MTBAK.
    if (key == ui::vk::Escape || code.size() < 2 || code[0] != code[1]) {
        IPKAPAT();
        MTBAK->setFocus();
        return;
    }
    // The panels are reset before the derived form acts, so voucherCancelled starts with the
    // button panel showing and mode 0.
    BUTKAPAT();
    IPKAPAT();
    voucherCancelled(key);
}

bool VoucherForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
        bool taken = false;
        ui::runGuarded([&] {
            if (watched == MTBAK)
                taken = MTBAKKeyDown(key);
            else if (watched == EIPYET && (key == ui::vk::Escape || m_cancelKeys.contains(key)))
                taken = (EIPYETKeyDown(key), true);
        });
        // Keys that do not end the code entry leave taken false and are typed into the field as
        // usual.
        if (taken)
            return true;
    }
    if (watched == Lbkdv && event->type() == QEvent::MouseButtonDblClick)
        ui::runGuarded([this] { LbkdvDblClick(); });
    // A field that gets (and keeps) the focus selects its whole text, so what
    // is typed replaces it instead of being cut off at the field's length.
    if (event->type() == QEvent::FocusIn)
        if (auto* field = qobject_cast<QLineEdit*>(watched); field && field->hasFocus() && !field->isReadOnly())
            field->selectAll();
    return ui::FormBase::eventFilter(watched, event);
}

} // namespace vardos
