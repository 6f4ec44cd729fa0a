/*
 * Edits the rows of PARKUL in a grid built by GridForm. The constructor hangs its handlers on
 * Tbkul before the grid is built: one mirrors the table's state in m_state, one empties a new row,
 * one fills KULBIL before a first post. DGKeyDown adds to the base class's keys the storing of a
 * pressed key's code in KULF1 or KULF2.
 */
#include "ortavi/forms/TFEVTAN8.h"

#include "ortavi/core/TDM.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ortavi {

// Bases are constructed before members, so GridForm is handed Tbkul before Tbkul exists and must
// not use it until this body runs.
TFEVTAN8::TFEVTAN8(QWidget* parent) : GridForm(parent, Tbkul), Tbkul(DM().MCN1)
{
    setWindowTitle(ui::formCaption(QStringLiteral("FEVTAN8"), QStringLiteral("   "),
                                   QStringLiteral("ZEVRA - KONAKLAMA  / KULLANICI TANITIM ve YETKİLER ")));
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("KULLANICI  TANITIM ve  YETKİLER "), this));

    Tbkul.setTable(QStringLiteral("PARKUL"), QStringLiteral("KULNO"));
    Tbkul.onStateChange = [this] { DsKulStateChange(); };
    Tbkul.onNewRecord = [this] { TbkulNewRecord(); };
    Tbkul.beforePost = [this] { TbkulBeforePost(); };
    // The order must match enum Column: DGKeyDown compares the grid's column with Key1 (2) and
    // Key2 (3), here KULF1 and KULF2.
    buildGrid(layout, {{QStringLiteral("KULNO"), QStringLiteral("No")},
                       {QStringLiteral("KULAD"), QStringLiteral("Kullanıcı ADI"), {}, 0, false, 20},
                       {QStringLiteral("KULF1"), QStringLiteral("Yetki Fonk-1")},
                       {QStringLiteral("KULF2"), QStringLiteral("Yetki Fonk-2")},
                       {QStringLiteral("KULAC1"), QStringLiteral("Yetki-İzahat-1"), {}, 0, false, 8},
                       {QStringLiteral("KULAC2"), QStringLiteral("Yetki-İzahat-2"), {}, 0, false, 8},
                       {QStringLiteral("KULAC3"), QStringLiteral("Yetki-İzahat-3"), {}, 0, false, 8},
                       {QStringLiteral("KULAC4"), QStringLiteral("Yetki-İzahat-4"), {}, 0, false, 8}});
}

// The table's rows.

void TFEVTAN8::DsKulStateChange()
{
    switch (Tbkul.state()) {
    case db::TableDataset::State::Insert: m_state = Inserting; break;
    case db::TableDataset::State::Edit: m_state = Editing; break;
    default: m_state = Browsing; break;
    }
}

void TFEVTAN8::TbkulNewRecord()
{
    // Every column 0 or empty, the number included.
    Tbkul.clearValues();
}

void TFEVTAN8::TbkulBeforePost()
{
    // Only an insert copies the number: a row stored as 4 and later renumbered 7 keeps KULBIL at
    // 4.
    if (Tbkul.state() == db::TableDataset::State::Insert)
        Tbkul.setValue(QStringLiteral("KULBIL"), Tbkul.value(QStringLiteral("KULNO")));
}

// Keys.

bool TFEVTAN8::DGKeyDown(int key)
{
    if (GridForm::DGKeyDown(key))
        return true;
    // A key code from F1 up in a key column is stored, not typed.
    const int column = DG->currentColumn();
    if (key < ui::vk::F1 || (column != Key1 && column != Key2) || !Tbkul.isOpen() || Tbkul.isEmpty())
        return false;
    Tbkul.edit(); // nothing to do while a new row is being inserted
    Tbkul.setValue(column == Key1 ? QStringLiteral("KULF1") : QStringLiteral("KULF2"), key);
    // Posts at once; for a row still being inserted this stores the whole new row, by way of
    // TbkulBeforePost.
    Tbkul.post();
    return true;
}

} // namespace ortavi
