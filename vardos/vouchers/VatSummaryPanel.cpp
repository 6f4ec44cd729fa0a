/*
 * Shows the VAT sums of a voucher form's lines in a small table and adds chosen sums to the
 * voucher as lines. BUTKDVClick takes a fresh summary into m_summary, and the transfer methods
 * address its groups by table row. Showing or hiding the table, from wherever it is done, passes
 * through eventFilter to makeRoom, which widens or narrows the form.
 */
#include "vardos/vouchers/VatSummaryPanel.h"

#include "platform/format/NumberFormat.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "vardos/vouchers/VoucherLineGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QTableWidget>

namespace vardos {

VatSummaryPanel::VatSummaryPanel(QWidget* form, VoucherLineGrid& grid, db::Connection& company)
    : QObject(form), m_grid(grid), m_company(company)
{
    SGKDV = new QTableWidget(0, 3, form);
    SGKDV->setObjectName(QStringLiteral("SGKDV"));
    SGKDV->setHorizontalHeaderLabels({QStringLiteral(" %"), QStringLiteral("  Hesap Kodu"), QStringLiteral(" TUTAR")});
    SGKDV->verticalHeader()->hide();
    SGKDV->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGKDV->setSelectionMode(QAbstractItemView::SingleSelection);
    SGKDV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGKDV->setColumnWidth(0, 40);
    SGKDV->setColumnWidth(1, 130);
    SGKDV->setColumnWidth(2, 100);
    SGKDV->resize(290, 220);
    SGKDV->hide();
    // Installed after the first hide, so that makeRoom is not called while the form is still being
    // built.
    SGKDV->installEventFilter(this);
    connect(SGKDV, &QTableWidget::cellDoubleClicked, this, [this] { ui::runGuarded([this] { SGKDVDblClick(); }); });
}

void VatSummaryPanel::BUTKDVClick()
{
    if (SGKDV->isVisible()) {
        SGKDV->hide();
        // A hidden summary keeps no keys: they go to the lines again.
        m_grid.DG->setFocus();
        return;
    }
    // The summary is read by SQL from the work table, so amounts still being typed have to be
    // posted first.
    if (m_grid.Tg.isEditing())
        m_grid.postCurrent();
    // A snapshot: later changes to the lines appear only when the panel is opened again.
    m_summary = VatSummary::build(m_grid.Tg.connection(), m_grid.Tg.table());
    SGKDV->setRowCount(int(m_summary.groups.size()));
    for (int r = 0; r < m_summary.groups.size(); ++r) {
        const VatGroup& g = m_summary.groups[r];
        const QStringList cells{fmt::formatFloat(QStringLiteral("#0"), g.rate), g.code,
                                fmt::formatMoney(QStringLiteral("###,###.##"), g.total)};
        for (int c = 0; c < 3; ++c)
            SGKDV->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    if (m_summary.groups.isEmpty())
        return;
    SGKDV->show();
    SGKDV->raise();
    SGKDV->setCurrentCell(0, 0);
    SGKDV->setFocus();
}

bool VatSummaryPanel::SGKDVKeyDown(int key)
{
    if (key == ui::vk::Escape) {
        BUTKDVClick();
        return true;
    }
    if (key == ui::vk::F(2) || key == ui::vk::F(6)) {
        KDV_TOPLUAKTAR();
        return true;
    }
    return false;
}

// Repeated double clicks add the groups one by one.
void VatSummaryPanel::SGKDVDblClick()
{
    const int row = SGKDV->currentRow();
    if (row < 0)
        return;
    KDV_TEKAKTAR(row);
    // Moves to the next group and stops at the last: with three rows, row 2 stays 2.
    SGKDV->setCurrentCell(std::min(row + 1, SGKDV->rowCount() - 1), 0);
    SGKDV->setFocus();
}

// A row outside the summary or a group without VAT adds nothing.
void VatSummaryPanel::KDV_TEKAKTAR(int group)
{
    if (group < 0 || group >= m_summary.groups.size() || m_summary.groups[group].total.isZero())
        return;
    addGroup(group, true);
    m_grid.openNextLine();
    if (m_grid.onTotals)
        m_grid.onTotals();
}

void VatSummaryPanel::KDV_TOPLUAKTAR()
{
    if (m_summary.groups.isEmpty())
        return;
    // Only the first group may take over an empty last line; the others have to follow the line
    // just placed.
    for (int g = 0; g < m_summary.groups.size(); ++g)
        addGroup(g, g == 0);
    m_grid.openNextLine();
    SGKDV->hide();
    if (m_grid.onTotals)
        m_grid.onTotals();
    m_grid.DG->setFocus();
}

void VatSummaryPanel::addGroup(int group, bool reuseEmptyLast)
{
    m_grid.placeLine(m_summary.line(m_company, m_summary.groups[group]), reuseEmptyLast);
    m_grid.Tg.last();
}

// The summary stands beside the line grid, over none of its amounts: the
// form widens for it while it shows, staying on the screen, and narrows
// again when it is hidden.
void VatSummaryPanel::makeRoom(bool shown)
{
    // For a line grid at left 2 and 1008 wide, right() is 1009, so the table moves to 1014 and
    // ends at 1303. The form then becomes at least 1306 wide.
    QWidget* form = SGKDV->parentWidget();
    if (shown) {
        const QRect lines = m_grid.DG->geometry();
        SGKDV->move(lines.right() + 5, lines.top());
        // Kept before widening; the value 0 means that there is no width to go back to.
        m_narrowWidth = form->width();
        QRect place = form->geometry();
        place.setWidth(std::max(place.width(), SGKDV->geometry().right() + 3));
        if (form->isWindow()) {
            const QRect room = form->screen()->availableGeometry();
            const QRect frame = form->frameGeometry();
            // Zero or negative: the window frame's left border. With a border of 8, a form at 700
            // and 1306 wide reaches 2013; on a screen ending at 1919 that is 94 too far, so it
            // moves to 606. The left screen edge takes precedence if both cannot fit.
            const int left = frame.left() - form->geometry().left();
            const int over = place.right() + (frame.right() - form->geometry().right()) - room.right();
            place.moveLeft(std::max(room.left() - left, place.left() - std::max(over, 0)));
        }
        form->setGeometry(place);
    } else if (m_narrowWidth > 0) {
        form->resize(m_narrowWidth, form->height());
        m_narrowWidth = 0;
    }
}

bool VatSummaryPanel::eventFilter(QObject* watched, QEvent* event)
{
    // These two events follow the table's own show and hide. The plain Show and Hide events also
    // come when the whole form appears or disappears, which must not change its width.
    if (watched == SGKDV && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        makeRoom(event->type() == QEvent::ShowToParent);
    if (watched == SGKDV && event->type() == QEvent::KeyPress) {
        bool taken = false;
        ui::runGuarded([&] { taken = SGKDVKeyDown(ui::virtualKey(static_cast<QKeyEvent*>(event))); });
        if (taken)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vardos
