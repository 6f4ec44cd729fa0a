/*
 * Shows the receipts of one service unit on one date, with their number and sum, and prints them.
 * The units are loaded once in FormShow; from then on BIRIMGOSTER does the work, reading the unit
 * under the cursor of DG1 and the date, querying into m_receipts and refilling the right side. It
 * runs when the cursor changes row, on Enter in the date field, on EKRANClick and before printing.
 * The report uses m_receipts and the current unit, so both must belong together when it is laid
 * out.
 */
#include "ortavi/forms/TFEVLS4.h"

#include "ortavi/core/TDM.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/ResultGrid.h"
#include "platform/ui/Widgets.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ortavi {

namespace {

// The unit whose receipts print a room number.
constexpr qint64 RoomUnit = 1;

} // namespace

TFEVLS4::TFEVLS4(QWidget* parent)
    : ListFrame(parent, QStringLiteral("FEVLS4"), QStringLiteral("   "),
                QStringLiteral("ZEVRA KONAKLAMA  / MAKBUZ HASILAT LİSTESİ"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dateBar());

    auto* grids = new QHBoxLayout;
    DG1 = new ui::ResultGrid(this);
    DG1->setObjectName(QStringLiteral("DG1"));
    DG1->setColumns({{QStringLiteral("HGNO"), QStringLiteral("No"), {}, 40},
                     {QStringLiteral("HGAD"), QStringLiteral("  BİRİM ADI "), {}, 200}});
    DG1->setMaximumWidth(300);
    watchKeys(DG1);
    // Moving through the units refreshes the receipts at once. The flag is tested at each signal,
    // so changes of row made by FormShow itself start no query.
    connect(DG1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_opening)
            ui::runGuarded([this] { BIRIMGOSTER(); });
    });
    grids->addWidget(DG1);

    auto* right = new QVBoxLayout;
    DG2 = new ui::ResultGrid(this);
    DG2->setObjectName(QStringLiteral("DG2"));
    DG2->setColumns({{QStringLiteral("MAKNO"), QStringLiteral("Mak.No"), {}, 70},
                     {QStringLiteral("MAKAD"), QStringLiteral("  ADI "), {}, 180},
                     {QStringLiteral("MAKSOY"), QStringLiteral(" SOYADI "), {}, 180},
                     {QStringLiteral("MAKGTUT"), QStringLiteral("        TUTAR"), StoredAmount, 110}});
    right->addWidget(DG2, 1);
    PN2 = new QWidget(this);
    PN2->setObjectName(QStringLiteral("PN2"));
    auto* panel = new QHBoxLayout(PN2);
    L1 = ui::label(PN2, "L1");
    MTUT = totalField(PN2, "MTUT");
    MADX = totalField(PN2, "MADX");
    panel->addWidget(L1, 1);
    panel->addWidget(new QLabel(QStringLiteral("Adet"), PN2));
    panel->addWidget(MADX);
    panel->addWidget(new QLabel(QStringLiteral("TUTAR"), PN2));
    panel->addWidget(MTUT);
    right->addWidget(PN2);
    grids->addLayout(right, 1);
    layout->addLayout(grids, 1);
}

// Opening: the units at their second row when there are several.

void TFEVLS4::FormShow()
{
    showToday();
    ME1->setFocus();
    // Filling the grid and placing the cursor can both change the current row. The flag holds
    // those signals back, and the single call at the end shows the unit finally chosen.
    m_opening = true;
    DG1->setRows(ReceiptRevenue::units(DM().MCN1));
    const int rows = DG1->model()->rowCount();
    // With five units the cursor goes to row 1, with one unit to row 0. With none it is not set,
    // and BIRIMGOSTER returns without a query.
    if (rows > 0)
        DG1->setCurrentIndex(DG1->model()->index(rows > 1 ? 1 : 0, 0));
    m_opening = false;
    BIRIMGOSTER();
}

bool TFEVLS4::fieldKeyDown(QWidget* field, int key)
{
    // Enter needs its own call of BIRIMGOSTER: a new date does not change the row in DG1, so no
    // signal would refresh the receipts. Escape goes back one step at a time, from the units to
    // the date and from the date out of the form.
    if (field == ME1 && key == ui::vk::Enter) {
        DG1->setFocus();
        BIRIMGOSTER();
    } else if (field == ME1 && key == ui::vk::Escape) {
        CIKISClick();
    } else if (field == DG1 && key == ui::vk::Escape) {
        ME1->setFocus();
    } else {
        return false;
    }
    return true;
}

// The receipts of the unit under the cursor.

int TFEVLS4::unitRow() const { return DG1->model()->rowCount() > 0 ? DG1->currentIndex().row() : -1; }

QString TFEVLS4::unitText(const char* column) const
{
    const db::ResultSet& units = DG1->resultModel()->rows();
    const int row = unitRow();
    // Without a unit the text is empty, and toLongLong() turns that into 0.
    return row < 0 ? QString() : units.text(row, units.requireColumn(QLatin1String(column)));
}

void TFEVLS4::BIRIMGOSTER()
{
    if (unitRow() < 0)
        return;
    L1->setText(unitText("HGNO") + QStringLiteral("  ") + unitText("HGAD"));
    // The unit number is read from the grid as text and converted for the query. The result stays
    // in a member so that the report prints the same rows and total.
    m_receipts = ReceiptRevenue::read(DM().MCN1, unitText("HGNO").toLongLong(), date());
    DG2->setRows(m_receipts.rows);
    MADX->setText(QString::number(m_receipts.count()));
    MTUT->setText(fmt::formatMoney(QStringLiteral("###,###.##"), m_receipts.total));
}

void TFEVLS4::EKRANClick() { BIRIMGOSTER(); }

// The report of the unit under the cursor.

void TFEVLS4::YAZICIClick()
{
    // Queries again, because the date may have been edited since the receipts were last shown.
    BIRIMGOSTER();
    QR1BeforePrint();
    QR1Preview();
}

void TFEVLS4::QR1BeforePrint()
{
    using report::Align;
    QR1Heading(QStringLiteral("HASILAT  LİSTESİ"), QStringLiteral("Tarih : "), ME1->text(),
               {{0, 20, 100, unitText("HGAD"), Align::Left, true, 10, 5}});
    // For other units only the title is left empty. The column keeps its place, so the positions
    // of the rest do not depend on the unit.
    const QString room = unitText("HGNO").toLongLong() == RoomUnit ? QStringLiteral("Oda No") : QString();
    QR1Columns({{QStringLiteral("MAKNO"), QStringLiteral("Mak.No"), 0, 15, Align::Right},
                {QStringLiteral("MAKAD"), QStringLiteral("ADI "), 18, 45},
                {QStringLiteral("MAKSOY"), QStringLiteral("SOYADI"), 64, 45},
                {QStringLiteral("MAKMISNO"), QStringLiteral("Kay.No"), 110, 18, Align::Right},
                {QStringLiteral("MAKODA"), room, 130, 18, Align::Right},
                {QStringLiteral("MAKGTUT"), QStringLiteral("TUTAR"), 150, 30, Align::Right}});
    QR1.rows = reportRows(m_receipts.rows);
    // The positions repeat those of the columns above: the count uses 64 and 45 like MAKSOY, and
    // the sum uses 150 and 30 like MAKGTUT, so it stands right-aligned under the amounts. A column
    // that is moved needs its summary entry moved too.
    QR1Summary({{0, 2, 15, QStringLiteral("TOPLAM"), Align::Left, true, 9, 5},
                {64, 2, 45, fmt::formatFloat(QStringLiteral("###,###"), m_receipts.count()) + QStringLiteral("  Kişi :"),
                 Align::Right, true, 9, 5},
                {150, 2, 30, fmt::formatMoney(QStringLiteral("###,###.##"), m_receipts.total), Align::Right, true, 9, 5}});
}

} // namespace ortavi
