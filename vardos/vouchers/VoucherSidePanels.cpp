/*
 * Switches a voucher form between its line grid and the panels laid over it, and carries what is
 * picked there back into the grid's current line. The constructor wires the callbacks of the grid
 * and the panels to the methods here. Opening a pick list or the statement goes through
 * hideVoucherView, and closing it goes through CIKEXTClick, which brings the voucher widgets back.
 * Both pick lists report to TAM2Click, where m_panelMode tells which one is open. The macro list
 * and the calculator float over the form and leave that mode alone.
 */
#include "vardos/vouchers/VoucherSidePanels.h"

#include "platform/ui/Calculator.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/vouchers/AccountPickPanel.h"
#include "vardos/vouchers/CounterpartyPickPanel.h"
#include "vardos/vouchers/MacroList.h"
#include "vardos/vouchers/StatementPanel.h"
#include "vardos/vouchers/VoucherLineGrid.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vardos {

VoucherSidePanels::VoucherSidePanels(QWidget* form, VoucherLineGrid& grid, VoucherView view, bool entryForm)
    : QObject(form), m_form(form), m_grid(grid), m_view(std::move(view)), m_entryForm(entryForm)
{
    TDM& dm = DM();
    // Computed once, from the form's size at this moment: a 1000 x 700 form gives 996 x 696 panels
    // at (2, 2). The form needs its final size before this object is constructed.
    const QRect cover(2, 2, form->width() - 4, form->height() - 4);
    PANPEN2 = new AccountPickPanel(form, dm.Mcn1);
    PANPEN2->setGeometry(cover);
    PANPEN2->onTake = [this] { TAM2Click(); };
    PANPEN2->onClose = [this] { CIKEXTClick(); };
    PANPEN22 = new CounterpartyPickPanel(form, dm.Mcn1, entryForm);
    PANPEN22->setGeometry(cover);
    PANPEN22->onTake = [this] { TAM2Click(); };
    PANPEN22->onClose = [this] { CIKEXTClick(); };
    statement = new StatementPanel(form, dm.Mcn1, dm.Mcn3, entryForm);
    statement->onClose = [this] { CIKEXTClick(); };
    macros = new MacroList(form, dm.Mcn1, grid.macros(), !entryForm);
    macros->onChoose = [this](const QString& text) { takeMacro(text); };

    HESAP = new QGroupBox(QStringLiteral("Hesap Makinesi"), form);
    HESAP->setObjectName(QStringLiteral("HESAP"));
    auto* box = new QVBoxLayout(HESAP);
    calculator = new ui::Calculator(HESAP);
    calculator->setObjectName(QStringLiteral("calculator"));
    CIKHES = ui::button(HESAP, "CIKHES", QStringLiteral("Kapat"));
    box->addWidget(calculator);
    box->addWidget(CIKHES);
    HESAP->resize(200, 230);
    HESAP->hide();
    connect(CIKHES, &QPushButton::clicked, this, ui::guard(this, &VoucherSidePanels::CIKHESClick));

    grid.onAccountPick = [this] { PEN2AC(); };
    grid.onCounterpartyPick = [this] { PEN22AC(); };
    grid.onMacroList = [this] {
        macros->DGFONK->show();
        macros->DGFONK->raise();
    };
    grid.DG->onDoubleClick = [this] { ui::runGuarded([this] { DGDblClick(); }); };
}

// Unlike CIKEXTClick, this leaves the statement, m_panelMode and the voucher widgets as they are.
void VoucherSidePanels::PENSIL()
{
    PANPEN2->hide();
    PANPEN22->hide();
    macros->DGFONK->hide();
    HESAP->hide();
}

void VoucherSidePanels::FONKTUS() { macros->FONKTUS(); }

// The voucher view and the side views.

void VoucherSidePanels::hideVoucherView()
{
    // Saved before the callers read the current line, so a pick list opens on the code as just
    // stored.
    m_grid.saveLine();
    // Callers set 1 or 5 after this call, since a mode set earlier would be wiped here. The
    // statement keeps 0, which makes TAM2Click do nothing.
    m_panelMode = 0;
    for (QWidget* w : m_view.shown + m_view.hiddenOnly)
        w->hide();
    hideLineHelpers();
    HESAP->hide();
}

void VoucherSidePanels::hideLineHelpers()
{
    macros->DGFONK->hide();
    for (QWidget* w : m_view.givingWay)
        w->hide();
}

void VoucherSidePanels::CIKEXTClick()
{
    statement->hide();
    PANPEN2->hide();
    PANPEN22->hide();
    // Widgets in hiddenOnly and givingWay stay hidden after a panel closes.
    for (QWidget* w : m_view.shown)
        w->show();
    m_panelMode = 0;
    m_grid.DG->setFocus();
}

void VoucherSidePanels::EXTREClick()
{
    hideLineHelpers();
    // Tested before hideVoucherView, so without an account the voucher stays on screen and only
    // the line helpers disappear.
    if (m_grid.Tg.isEmpty() || m_grid.Tg.integer(QStringLiteral("GHESREF")) == 0)
        return;
    hideVoucherView();
    StatementPanel::Account account;
    account.ref = m_grid.Tg.integer(QStringLiteral("GHESREF"));
    account.code = m_grid.currentCode();
    account.name = m_grid.Tg.text(QStringLiteral("GHESAD"));
    // When the look-up finds nothing, the opening amounts keep their defaults and the statement
    // still opens.
    if (const std::optional<FoundAccount> found = HESAPOKU(DM().Mcn1, account.code, LookUpScope::DetailAccounts)) {
        account.openingDebit = found->DEVB;
        account.openingCredit = found->DEVA;
    }
    const QString date = m_grid.voucherDateText ? m_grid.voucherDateText() : QString();
    // "05.03.2024" becomes 5 March 2024; an empty or differently written text gives an invalid
    // QDate, which is passed on as it is.
    statement->open(account, QDate::fromString(date, QStringLiteral("dd.MM.yyyy")));
}

// The pick lists.

void VoucherSidePanels::PEN2AC()
{
    hideVoucherView();
    PANPEN2->open(m_grid.currentCode(), state().HESAP_SIRALAMA == 1);
    m_panelMode = 1;
}

void VoucherSidePanels::PEN22AC()
{
    hideVoucherView();
    PANPEN22->open();
    m_panelMode = 5;
}

void VoucherSidePanels::TAM2Click()
{
    if (m_panelMode == 1) {
        // Read before the panel closes. A reference of 0 returns with the list still open and the
        // mode still 1.
        const LineCode account = PANPEN2->currentCode();
        if (PANPEN2->currentRef() == 0)
            return;
        CIKEXTClick();
        m_grid.takeAccount(account);
        return;
    }
    if (m_panelMode != 5)
        return;
    const FoundCounterparty card = PANPEN22->currentCard();
    // A card without a key is refused with the list left open in mode 5, so another can be taken
    // straight away.
    if (card.GBELREF == 0) {
        ui::Dialogs::message(QStringLiteral("BS / BA    kodunu,  Vergi No, ve ISIM kısmını bış gecmeyin .... "));
        PANPEN22->Dg22->setFocus();
        return;
    }
    CIKEXTClick();
    m_grid.takeCounterparty(card, m_entryForm);
}

void VoucherSidePanels::DGDblClick()
{
    const int column = m_grid.DG->currentColumn();
    // Columns up to CM13 open the account list, CBELKOD opens the counterparty list, and a double
    // click elsewhere does nothing.
    if (column <= VoucherLineGrid::CM13)
        PEN2AC();
    else if (column == VoucherLineGrid::CBELKOD)
        PEN22AC();
}

// The macro list and the calculator.

void VoucherSidePanels::takeMacro(const QString& text)
{
    m_grid.appendMacro(text);
    m_grid.DG->setFocus();
}

void VoucherSidePanels::HMAKClick()
{
    // The same click opens and closes the calculator.
    if (HESAP->isVisible()) {
        HESAP->hide();
        return;
    }
    HESAP->move(800, 6);
    HESAP->show();
    HESAP->raise();
    calculator->press(QLatin1Char('C'));
    calculator->setFocus();
}

void VoucherSidePanels::CIKHESClick() { HESAP->hide(); }

} // namespace vardos
