/*
 * Shows the prepared work table in a grid and has it rebuilt when the order or filter changes. A
 * radio, a filter button or F1 stores the choice and calls prepare(), which asks the form through
 * onPrepare; the form is expected to answer with fill(), which puts the stored choice into the
 * options, rewrites the table and reopens the dataset. The search only moves the cursor in the
 * rows already loaded. The grid and the search box share one key handler, listKey().
 */
#include "vardos/lists/AccountListPanel.h"

#include "platform/format/TurkishText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/ProgressLine.h"
#include "platform/ui/Widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vardos {

AccountListPanel::AccountListPanel(db::Connection& lists, const QString& table, QWidget* parent,
                                   const QString& amountPattern)
    : QWidget(parent), Qtmiz(lists), m_table(table)
{
    setObjectName(QStringLiteral("AccountListPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* controls = new QHBoxLayout;
    layout->addLayout(controls);
    auto* orders = new QGroupBox(QStringLiteral("Sıralama"), this);
    auto* orderRow = new QHBoxLayout(orders);
    RBUT1 = new QRadioButton(QStringLiteral("Kod Sıralı"), orders);
    RBUT2 = new QRadioButton(QStringLiteral("Kod,Ad"), orders);
    RBUT3 = new QRadioButton(QStringLiteral("Hesap Adı"), orders);
    const QList<std::pair<QRadioButton*, AccountOrder>> radios = {
        {RBUT1, AccountOrder::Code}, {RBUT2, AccountOrder::CodeName}, {RBUT3, AccountOrder::Name}};
    for (auto [radio, o] : radios) {
        radio->setObjectName(radio == RBUT1 ? "RBUT1" : radio == RBUT2 ? "RBUT2" : "RBUT3");
        // The radios take no focus on a click, so the keys stay with the grid or the search box.
        radio->setFocusPolicy(Qt::NoFocus);
        orderRow->addWidget(radio);
        // The order is copied into the handler because the loop variable is gone when the click
        // comes. setChecked() does not emit clicked, so applyOrder() can set the radio without
        // starting itself again.
        connect(radio, &QRadioButton::clicked, this, [this, o = o] { ui::runGuarded([&] { applyOrder(o); }); });
    }
    controls->addWidget(orders);

    LISTUM = ui::button(this, "LISTUM", QStringLiteral("Tüm Liste"));
    LISBORC = ui::button(this, "LISBORC", QStringLiteral("Borç Bakiye"));
    LISALACAK = ui::button(this, "LISALACAK", QStringLiteral("Al. Bakiye"));
    LISBORCALACAK = ui::button(this, "LISBORCALACAK", QStringLiteral("Borç/Alacak"));
    LISSIFIR = ui::button(this, "LISSIFIR", QStringLiteral("Sıfır Bakiye"));
    const QList<std::pair<QPushButton*, BalanceFilter>> filters = {
        {LISTUM, BalanceFilter::All}, {LISBORC, BalanceFilter::Debit}, {LISALACAK, BalanceFilter::Credit},
        {LISBORCALACAK, BalanceFilter::NonZero}, {LISSIFIR, BalanceFilter::Zero}};
    for (auto [b, f] : filters) {
        controls->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, f = f] { ui::runGuarded([&] { applyFilter(f); }); });
    }
    controls->addStretch();

    auto* searchRow = new QHBoxLayout;
    layout->addLayout(searchRow);
    EG2 = ui::field(this, "EG2", 80);
    EG2->installEventFilter(this);
    connect(EG2, &QLineEdit::textChanged, this, [this] { ui::runGuarded([&] { EG2Change(); }); });
    searchRow->addWidget(ui::label(this, "LARA", QStringLiteral("Ara [F3]")));
    searchRow->addWidget(EG2, 1);
    EFIR = new ui::ProgressLine(this, "EFIR");
    searchRow->addWidget(EFIR, 1);

    DG = new ui::DataGrid(this);
    DG->setObjectName(QStringLiteral("DG"));
    // KSIR is the row number given by the writer, so this order repeats the one the accounts were
    // read in. KM11 is not shown in the grid but EG2Change() searches it.
    Qtmiz.setSql(QStringLiteral("Select KSIR,KM11,KHESREF,KHESKOD,KHESAD,KBORC,KALCK,KBAK,KBW, KGBORC,KGALCK  from ")
                 + m_table + QStringLiteral(" order by KSIR"));
    DG->setDataset(Qtmiz, {{.field = QStringLiteral("KHESKOD"), .title = QStringLiteral("Hesap KODU"), .width = 150},
                           {.field = QStringLiteral("KHESAD"), .title = QStringLiteral(" Hesap ADI "), .width = 280},
                           {.field = QStringLiteral("KBORC"), .title = QStringLiteral(" BORÇ"), .pattern = amountPattern, .width = 110},
                           {.field = QStringLiteral("KALCK"), .title = QStringLiteral(" ALACAK"), .pattern = amountPattern, .width = 110},
                           {.field = QStringLiteral("KBAK"), .title = QStringLiteral(" BAKİYE"), .pattern = amountPattern, .width = 110},
                           {.field = QStringLiteral("KBW"), .title = QStringLiteral("."), .width = 24}});
    // False marks the key as coming from the grid, which decides what F3 does.
    DG->onKeyDown = [this](int key, Qt::KeyboardModifiers) { return listKey(key, false); };
    layout->addWidget(DG, 1);
}

// Start values and preparing.

void AccountListPanel::start()
{
    // Clearing the box can fire textChanged, so the search is switched off until the list has been
    // prepared. The filter is set before applyOrder(), since that call already prepares the list
    // with it.
    m_searchActive = false;
    EG2->clear();
    m_filter = BalanceFilter::All;
    applyOrder(AccountOrder::Code);
    m_searchActive = true;
}

void AccountListPanel::prepare()
{
    if (onPrepare)
        onPrepare();
}

void AccountListPanel::reload()
{
    // The first call opens the dataset, later ones read the rewritten table again. Both end on the
    // first row, as the old position means nothing in a new list.
    if (Qtmiz.isOpen())
        Qtmiz.refresh();
    else
        Qtmiz.open();
    Qtmiz.first();
}

void AccountListPanel::fill(db::Connection& company, AccountListOptions options)
{
    // The panel's own order and filter replace whatever the form put into these two options, so
    // the list agrees with the controls.
    options.order = m_order;
    options.filter = m_filter;
    // The table is rewritten first and read again after it; the other way round the grid would
    // show the previous list.
    EFIR->run([&](const sys::Progress& progress) {
        prepareAccountList(company, Qtmiz.connection(), m_table, options, progress);
    });
    reload();
}

// Orders, filters and the search.

void AccountListPanel::applyOrder(AccountOrder order)
{
    // Stored before prepare(), because fill() reads it from there.
    m_order = order;
    (order == AccountOrder::Code ? RBUT1 : order == AccountOrder::CodeName ? RBUT2 : RBUT3)->setChecked(true);
    prepare();
    DG->setFocus();
}

void AccountListPanel::applyFilter(BalanceFilter filter)
{
    // The order stays as it was; only the filter changes before the list is built again.
    m_filter = filter;
    prepare();
}

void AccountListPanel::EG2Change()
{
    if (!m_searchActive)
        return;
    // Both sides are uppercased by the Turkish rules, so the case of the typed text does not
    // matter.
    const QString typed = fmt::turkishUpper(EG2->text());
    // Orders 1 and 2 compare with the main code number alone: "12" stops at the first row whose
    // KM11 begins with 12, such as 120.
    const int field = Qtmiz.fieldIndex(m_order == AccountOrder::Name ? QStringLiteral("KHESAD") : QStringLiteral("KM11"));
    // The first match from the top wins. Without a match the cursor stays where it was.
    for (int row = 0; row < Qtmiz.recordCount(); ++row)
        if (fmt::turkishUpper(Qtmiz.value(row, field).toString()).startsWith(typed)) {
            Qtmiz.moveTo(row);
            return;
        }
}

bool AccountListPanel::listKey(int key, bool inSearch)
{
    switch (key) {
    case ui::vk::Escape:
        // Esc counts as taken even when the form has set no handler.
        if (onEscape)
            onEscape();
        return true;
    case ui::vk::F(3):
        // From the search box F3 goes back to the grid and keeps the text; from the grid it
        // empties the box for a new search.
        if (inSearch) {
            DG->setFocus();
        } else {
            EG2->clear();
            EG2->setFocus();
        }
        return true;
    case ui::vk::F1:
        // applyOrder() ends by focusing the grid, so F1 pressed in the search box also leaves the
        // box.
        applyOrder(nextOrder(m_order));
        return true;
    default: return false;
    }
}

bool AccountListPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EG2 && event->type() == QEvent::KeyPress) {
        // Stays false unless listKey() returns true, and a key that is not taken goes on to the
        // line edit as normal typing.
        bool taken = false;
        ui::runGuarded([&] { taken = listKey(ui::virtualKey(static_cast<QKeyEvent*>(event)), true); });
        return taken;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vardos
