/*
 * Lays out a search box, order buttons and a grid over one query-fed dataset, and turns typing and
 * keys into cursor moves. open() sets the text and goes through setOrder(), which gets the
 * statement from the form's query and reads the rows; search() and jumpTo() scan those rows from
 * the top and move to the first match. Keys from the grid and from the box's event filter meet in
 * commonKey(). The form has to set the columns, query and nameField before the list is used.
 */
#include "platform/ui/PickList.h"

#include "platform/format/TurkishText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// A hook of the form, when it has one, inside the handler boundary.
void run(const std::function<void()>& hook)
{
    // Calling an unset std::function throws, so a hook the form left out is skipped here.
    if (hook)
        runGuarded(hook);
}

} // namespace

PickList::PickList(QWidget* parent, db::Connection& connection, QList<PickOrder> orders)
    : QFrame(parent), m_rows(connection), m_orders(std::move(orders))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Box);
    auto* places = new QGridLayout(panel);
    searchBox = field(panel, "search", 80);
    places->addWidget(searchBox, 0, 0, 1, int(m_orders.size()));
    for (int i = 0; i < m_orders.size(); ++i) {
        auto* radio = new QRadioButton(m_orders[i].caption, panel);
        radio->setObjectName(QStringLiteral("order%1").arg(i + 1));
        places->addWidget(radio, 1, i);
        orderButtons << radio;
        // clicked comes from the user's click and not from setChecked(), so setOrder() checking
        // the button does not call itself again.
        connect(radio, &QRadioButton::clicked, this, [this, i] { runGuarded([&] { setOrder(i); }); });
    }
    hint = label(panel, "hint");
    take = speedButton(panel, "take", QStringLiteral("Tamam"));
    cancel = speedButton(panel, "cancel", QStringLiteral("Vazgeç"));
    // The hint on a row of its own: the longest hint is wider than an order.
    places->addWidget(hint, 2, 0, 1, int(m_orders.size()));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(take);
    buttons->addWidget(cancel);
    places->addLayout(buttons, 3, 0, 1, int(m_orders.size()));
    column->addWidget(panel);

    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    column->addWidget(grid, 1);

    m_rows.afterScroll = [this] { run(onRowChanged); };
    grid->onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        bool taken = false;
        runGuarded([&] { taken = gridKey(key); });
        return taken;
    };
    grid->onDoubleClick = [this] { close(onTake); };
    connect(take, &QPushButton::clicked, this, [this] { close(onTake); });
    connect(cancel, &QPushButton::clicked, this, [this] { close(onCancel); });
    connect(searchBox, &QLineEdit::textChanged, this, [this] { runGuarded([this] { search(); }); });
    // The filter sees a key before the line edit does, so Enter, Esc, F1 and F3 can be taken from
    // it.
    searchBox->installEventFilter(this);
}

void PickList::setColumns(QList<GridColumn> columns) { grid->setDataset(m_rows, std::move(columns)); }

// Opening and the orders.

void PickList::open(const QString& text, int order)
{
    // The search waits until the rows of the first order are read.
    m_searching = false;
    show();
    // setText() emits textChanged, which calls search() at once; with m_searching false it returns
    // instead of scanning rows of an earlier opening.
    searchBox->setText(text);
    setOrder(order);
    m_searching = true;
    // The search held back above is made up for here, now that the rows are read.
    if (!text.isEmpty()) {
        search();
        grid->setFocus();
    }
}

void PickList::setOrder(int order)
{
    m_order = order;
    orderButtons[order]->setChecked(true);
    hint->setText(m_orders[order].hint);
    m_rows.setSql(query(order));
    m_rows.open();
    grid->setFocus();
}

// Finding a row.

void PickList::search()
{
    const QString typed = fmt::turkishUpper(searchBox->text());
    // Every text begins with the empty one, so without this test an emptied box would throw the
    // cursor to the first row.
    if (!m_searching || typed.isEmpty() || !m_rows.isOpen())
        return;
    const PickOrder& o = m_orders[m_order];
    const int field = m_rows.fieldIndex(o.searchField);
    for (int r = 0; r < m_rows.recordCount(); ++r) {
        const QVariant v = m_rows.value(r, field);
        // A searchText result is compared with the typed capitals as it is, so it has to come in
        // Turkish capitals itself.
        const QString text = o.searchText ? o.searchText(v) : fmt::turkishUpper(v.toString());
        if (text.startsWith(typed)) {
            m_rows.moveTo(r);
            return;
        }
    }
}

void PickList::jumpTo(QChar letter)
{
    const int field = m_rows.fieldIndex(nameField);
    // The scan starts at row 0 each time: the same letter pressed again finds the same row, not
    // the next match. Without a match the cursor stays.
    for (int r = 0; r < m_rows.recordCount(); ++r)
        if (fmt::turkishUpper(m_rows.value(r, field).toString()).startsWith(letter)) {
            m_rows.moveTo(r);
            return;
        }
}

// Closing and keys.

void PickList::close(const std::function<void()>& hook)
{
    // Hidden before the hook runs, so a hook may show the list again or move the focus without
    // being undone here.
    if (closesOnChoice)
        hide();
    run(hook);
}

bool PickList::commonKey(int key)
{
    switch (key) {
    case vk::Escape: close(onCancel); return true;
    case vk::Enter: close(onTake); return true;
    // Wraps round: with three orders, order 2 gives (2 + 1) % 3 = 0. The list needs at least one
    // order for this.
    case vk::F1: setOrder((m_order + 1) % int(m_orders.size())); return true;
    default: return false;
    }
}

bool PickList::gridKey(int key)
{
    if (commonKey(key))
        return true;
    // Emptying the box triggers search(), which returns at the empty text, so the cursor keeps its
    // row.
    if (key == vk::F(3)) {
        // A new search: what is typed next is not added to the last one.
        searchBox->clear();
        run(onSearchKey);
        searchBox->setFocus();
        return true;
    }
    const QChar letter = jumpLetter(key);
    if (letter.isNull())
        return false;
    jumpTo(letter);
    return true;
}

bool PickList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != searchBox || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const int key = virtualKey(static_cast<QKeyEvent*>(event));
    bool taken = false;
    runGuarded([&] {
        taken = commonKey(key);
        if (!taken && key == vk::F(3)) {
            grid->setFocus();
            taken = true;
        }
    });
    // True ends the event here; false lets the box handle the key as ordinary typing.
    return taken;
}

QChar jumpLetter(int key)
{
    if (key >= '0' && key <= '9')
        return QChar(key);
    // Keypad digits: 97 gives '0' + 97 - 96, the character '1'.
    if (key >= 96 && key <= 105)
        return QChar('0' + key - 96);
    if (key >= 'A' && key <= 'Z')
        return QChar(key);
    switch (key) {
    case 219: return QChar(u'Ğ');
    case 221: return QChar(u'Ü');
    case 186: return QChar(u'Ş');
    case 222: return QChar(u'İ');
    case 220: return QChar(u'Ç');
    case 191: return QChar(u'Ö');
    default: return {};
    }
}

} // namespace ui
