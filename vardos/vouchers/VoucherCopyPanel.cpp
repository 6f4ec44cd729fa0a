/*
 * Lists one month's vouchers beside the entry grid and copies the rows of a chosen one into the
 * lines being typed. Opening the panel fills the month box and the list; a later change of month
 * refills the list through the same FISPENAC. TAM5Click reads the chosen voucher from the company
 * data, turns its rows into grid lines with copiedLine and closes through onClose. The chosen
 * period is kept only as the text of the month box, which therefore has to stay in the form
 * MM.YYYY.
 */
#include "vardos/vouchers/VoucherCopyPanel.h"

#include "platform/db/Connection.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/ResultGrid.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/vouchers/LineLookUp.h"
#include "vardos/vouchers/MonthVoucherList.h"
#include "vardos/vouchers/VoucherHeader.h"
#include "vardos/vouchers/VoucherLineGrid.h"
#include "vardos/vouchers/VoucherReading.h"
#include "vardos/vouchers/VoucherRow.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>

namespace vardos {

// The grid and the connection are held by reference and must outlive the panel. PN5 and DG5 are
// children of the form, not of this object, and stay hidden until FIS_KOPYEClick shows them.
VoucherCopyPanel::VoucherCopyPanel(QWidget* form, VoucherLineGrid& grid, db::Connection& company)
    : QObject(form), m_grid(grid), m_company(company)
{
    PN5 = new QFrame(form);
    PN5->setObjectName(QStringLiteral("PN5"));
    PN5->setFrameShape(QFrame::Panel);
    PN5->setFrameShadow(QFrame::Raised);
    PN5->setAutoFillBackground(true);
    CME1 = new QComboBox(PN5);
    CME1->setObjectName(QStringLiteral("CME1"));
    CME1->setGeometry(6, 6, 100, 24);
    TAM5 = ui::button(PN5, "TAM5", QStringLiteral("Seç"), QRect(112, 4, 90, 28));
    CIK5 = ui::button(PN5, "CIK5", QStringLiteral("Kapat"), QRect(206, 4, 90, 28));
    DG5 = new ui::ResultGrid(form);
    DG5->setObjectName(QStringLiteral("DG5"));
    DG5->setColumns({{QStringLiteral("FACX1"), QStringLiteral("Tarih"), {}, 90},
                     {QStringLiteral("FSNO"), QStringLiteral("Fiş No"), QStringLiteral("######"), 70},
                     {QStringLiteral("FBORC"), QStringLiteral("Borç"), QStringLiteral("###,###.##"), 110},
                     {QStringLiteral("FALCK"), QStringLiteral("Alacak"), QStringLiteral("###,###.##"), 110},
                     {QStringLiteral("FACX3"), QStringLiteral("."), {}, 30}});
    DG5->installEventFilter(this);
    PN5->hide();
    DG5->hide();
    connect(CME1, &QComboBox::currentIndexChanged, this, [this] { ui::runGuarded([this] { CME1Change(); }); });
    connect(TAM5, &QPushButton::clicked, this, [this] { ui::runGuarded([this] { TAM5Click(); }); });
    connect(CIK5, &QPushButton::clicked, this, [this] { ui::runGuarded([this] { CIK5Click(); }); });
    // A double click does the same as the button: the clicked cell is not passed on, since
    // TAM5Click takes the list's current row.
    connect(DG5, &QAbstractItemView::doubleClicked, this, [this] { ui::runGuarded([this] { TAM5Click(); }); });
}

QList<QWidget*> VoucherCopyPanel::widgets() const { return {PN5, DG5}; }

void VoucherCopyPanel::setGeometry(const QRect& place)
{
    PN5->setGeometry(place.x(), place.y(), place.width(), 36);
    DG5->setGeometry(place.x(), place.y() + 38, place.width(), place.height() - 38);
}

// The text is read by position: 03.2024 gives month 3 from its first two characters and year 2024
// from the four after the dot. An empty box gives 0 for both.
int VoucherCopyPanel::chosenMonth() const { return CME1->currentText().left(2).toInt(); }
int VoucherCopyPanel::chosenYear() const { return CME1->currentText().mid(3, 4).toInt(); }

// The box is set to the working month without its change handler: the
// list is built once.
void VoucherCopyPanel::FIS_KOPYEClick(const WorkingMonth& month)
{
    // clear and addItems already change the current index, so the flag has to stand before them,
    // not just before setCurrentIndex; otherwise each change would build the list.
    m_settingMonth = true;
    const QStringList items = monthItems(month);
    CME1->clear();
    CME1->addItems(items);
    const QString working = QStringLiteral("%1.%2").arg(month.PRSAY, 2, 10, QChar('0')).arg(month.PRSYIL);
    // A working month absent from the items falls back to the last one; with no items the index
    // becomes -1, which leaves nothing selected.
    CME1->setCurrentIndex(items.contains(working) ? int(items.indexOf(working)) : int(items.size()) - 1);
    m_settingMonth = false;
    PN5->show();
    DG5->show();
    PN5->raise();
    DG5->raise();
    FISPENAC();
    DG5->setFocus();
}

void VoucherCopyPanel::CME1Change()
{
    if (!m_settingMonth)
        FISPENAC();
}

// A month without vouchers leaves the previous list on the screen.
void VoucherCopyPanel::FISPENAC()
{
    const QString ek = state().KULLANICI_EK;
    db::Connection& list = m_grid.Tg.connection();
    // The qualified name is needed: inside the class the bare FISPENAC means this method, which
    // hides the free function.
    if (vardos::FISPENAC(m_company, list, ek, chosenYear(), chosenMonth(), MonthListShape::CopyPanel) == 0) {
        CME1->setFocus();
        return;
    }
    // TAM5Click reads the voucher number by position, so FSNO has to remain the third column of
    // this select.
    DG5->setRows(list.select(QStringLiteral("Select FKNO,FACX1,FSNO,FBORC,FALCK,FACX3 from GECFLIS") + ek
                             + QStringLiteral(" order by FKNO")));
    DG5->setCurrentIndex(DG5->model()->index(0, 0));
}

QVariantHash VoucherCopyPanel::copiedLine(const VoucherRow& row) const
{
    // The account is looked up again by its reference, so the line shows the name found now; the
    // code, in contrast, is put together from the four parts saved in the row.
    const std::optional<FoundAccount> account = HESAPOKU_REF(m_company, row.HESREF);
    // Without a counterparty no date stays empty; with a card found it
    // becomes the voucher's date; a card not found keeps the saved text.
    QString date = savedDocumentDate(row);
    QString cardCode, cardName;
    if (row.HBELREF != 0) {
        if (const std::optional<FoundCounterparty> card = counterpartyByRef(m_company, row.HBELREF)) {
            cardCode = card->GBELKOD;
            cardName = card->GBELAD;
            if (date.isEmpty())
                date = m_grid.voucherDateText ? m_grid.voucherDateText() : QString();
        } else if (date.isEmpty()) {
            date = row.HBELTAR.toString(QStringLiteral("dd.MM.yyyy"));
        }
    }
    QVariantHash v{{QStringLiteral("GMTL"), row.HMTL},
                   {QStringLiteral("GM11"), row.HM11},
                   {QStringLiteral("GM12"), row.HM12},
                   {QStringLiteral("GM13"), row.HM13},
                   {QStringLiteral("GHESKOD"), LineCode{row.HMTL, row.HM11, row.HM12, row.HM13}.key()},
                   {QStringLiteral("GHESREF"), row.HESREF},
                   {QStringLiteral("GHESAD"), account ? account->GHESAD : QString()},
                   {QStringLiteral("GAC"), row.HAC},
                   // Only a posting account of today takes the line into the save.
                   {QStringLiteral("GHVY"), account ? 1 : 0},
                   {QStringLiteral("GBELREF"), row.HBELREF},
                   {QStringLiteral("GBELNO"), row.HBELNO},
                   {QStringLiteral("GBELVNO"), row.HBELVNO},
                   {QStringLiteral("GBELKOD"), cardCode},
                   {QStringLiteral("GBELAD"), cardName},
                   {QStringLiteral("GBELTARX"), date}};
    // A zero amount is left out of the hash altogether, so placeLine receives no entry for that
    // side rather than a 0.
    if (!row.HBORC.isZero())
        v.insert(QStringLiteral("GBORC"), row.HBORC.toDouble());
    if (!row.HALCK.isZero())
        v.insert(QStringLiteral("GALCK"), row.HALCK.toDouble());
    return v;
}

// The chosen voucher's rows, its cash line included, after the lines
// typed; one empty line follows.
void VoucherCopyPanel::TAM5Click()
{
    const int row = DG5->currentIndex().row();
    const db::ResultSet& rows = DG5->resultModel()->rows();
    if (row < 0 || row >= rows.rowCount() || rows.integer(row, 2) == 0)
        return;
    const QVector<VoucherRow> saved = readVoucher(m_company, chosenYear(), chosenMonth(), int(rows.integer(row, 2)));
    if (saved.isEmpty()) {
        CME1->setFocus();
        return;
    }
    for (int i = 0; i < saved.size(); ++i)
        m_grid.placeLine(copiedLine(saved[i]), i == 0);
    if (onClose)
        onClose();
    // The empty line is added after all copies are placed, and the totals are asked for last, so
    // that they are taken from the finished table.
    m_grid.Tg.append();
    m_grid.Tg.post();
    m_grid.Tg.last();
    if (m_grid.onTotals)
        m_grid.onTotals();
    m_grid.DG->setFocus();
}

void VoucherCopyPanel::CIK5Click()
{
    if (onClose)
        onClose();
}

bool VoucherCopyPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DG5 && event->type() == QEvent::KeyPress) {
        const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
        if (key == ui::vk::Enter || key == ui::vk::Escape) {
            // Enter and Escape are consumed here, so the list's own key handling does not see them
            // as well; other keys go on to the base filter.
            ui::runGuarded([&] { key == ui::vk::Enter ? TAM5Click() : CIK5Click(); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vardos
