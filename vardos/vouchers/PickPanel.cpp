/*
 * Builds a raised panel laid over a voucher form, with a card of fields and a month table on the
 * left and a pick list on the right. Taking and giving up a row are passed on to callbacks the
 * form sets, so the panel never closes itself on them. Renaming reaches the derived panel's
 * rename() by two routes, the Kaydet button and F5 in a field registered through cardField, both
 * under the same guard.
 */
#include "vardos/vouchers/PickPanel.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/AccountRows.h"
#include "vardos/core/MonthGrid.h"
#include "vardos/core/ShownRow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vardos {

PickPanel::PickPanel(QWidget* form, const char* name, db::Connection& company, QList<ui::PickOrder> orders,
                     const QStringList& monthHeadings)
    : QFrame(form)
{
    setObjectName(QString::fromLatin1(name));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    row->addLayout(left, 3);
    m_card = new QGridLayout;
    left->addLayout(m_card);
    months = new MonthGrid(this, "SG", monthHeadings);
    left->addWidget(months, 1);

    list = new ui::PickList(this, company, std::move(orders));
    list->closesOnChoice = false;
    // onTake is looked up when the list fires, not here, so the form can set it after
    // construction; while it is unset a take does nothing.
    list->onTake = [this] {
        if (onTake)
            onTake();
    };
    list->onCancel = [this] {
        if (onClose)
            onClose();
    };
    row->addWidget(list, 2);

    // cardField fills row 1 from column 0, so columns 0 to 8 are free for fields before one would
    // land on the button.
    save = ui::button(this, "KAYDET", QStringLiteral("Kaydet"));
    // After every field the panel adds.
    m_card->addWidget(save, 1, 9);
    connect(save, &QPushButton::clicked, this, [this] { ui::runGuarded([this] { rename(); }); });
    hide();
}

// An invalid QVariant stands for a closed list as well as an empty one; it converts to 0 or to an
// empty text.
QVariant PickPanel::current(const char* field) const
{
    const db::TableDataset& r = list->dataset();
    return r.isOpen() && !r.isEmpty() ? r.value(QLatin1String(field)) : QVariant();
}

QLineEdit* PickPanel::cardField(const char* name, const QString& caption, int maxLength, bool renames, bool ownLine)
{
    QLineEdit* e = ui::field(this, name, maxLength);
    if (ownLine) {
        m_card->addWidget(ui::label(this, nullptr, caption), 2, 0);
        m_card->addWidget(e, 2, 1, 1, -1);
    } else {
        const int column = m_fields++;
        m_card->addWidget(ui::label(this, nullptr, caption), 0, column);
        m_card->addWidget(e, 1, column, 1, 1);
    }
    if (renames)
        m_renaming << e;
    e->installEventFilter(this);
    return e;
}

namespace {

// The widest key a chart holds: two capitals of a unit, then the codes.
QString widestKey() { return accountKey(QStringLiteral("WW"), 888, 88888, 888888); }

} // namespace

void PickPanel::storeShown(db::Connection& company, const ShownRow& shown, qint64 ref)
{
    // The outcome is kept until the list has been reopened, because only a refused store has to
    // find its row again.
    const bool stored = shown.store(company);
    list->setOrder(list->order());
    if (!stored)
        list->dataset().locate(QStringLiteral("MREF"), ref);
    // Called by hand so that whoever follows the current row hears of it before the message box
    // opens.
    if (list->onRowChanged)
        list->onRowChanged();
    if (!stored)
        ui::Dialogs::error(QStringLiteral("HESAP  OKUNDUKTAN  SONRA  DEĞİŞMİŞ  ....\r\n\r\n"
                                          "Hiçbir değişiklik kaydedilmedi; kayıtlı değerler yeniden gösteriliyor."));
}

void PickPanel::fitKey(QLineEdit* field) const { ui::fitText(field, widestKey()); }

int PickPanel::keyColumnWidth() const
{
    const ui::DataGrid* grid = list->grid;
    // The cell keeps a margin on each side of its text.
    const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    // With a style margin of 2 pixels the column is the key's width plus 2 * (2 + 1) = 6.
    return grid->fontMetrics().horizontalAdvance(widestKey()) + margin;
}

void PickPanel::shareWidth(int fields, int list)
{
    // The cast holds because the constructor installs a QHBoxLayout; index 0 is the left column, 1
    // the list.
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->setStretch(0, fields);
    row->setStretch(1, list);
}

bool PickPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_renaming.contains(watched)
        && ui::virtualKey(static_cast<QKeyEvent*>(event)) == ui::vk::F(5)) {
        ui::runGuarded([this] { rename(); });
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace vardos
