/*
 * Shows service units (HGRUP) beside the priced classes (HSINIF) of the unit chosen. Moving in the
 * unit list puts a new filter on the class table, and a new class takes its HSGRP from the same
 * current unit, so the two tables stay joined through HGNO. Escape steps back from the classes to
 * the units and from there out of the form, where a class still being typed is stored before the
 * tables close.
 */
#include "ortavi/forms/TFEVTAN3.h"

#include "ortavi/core/HouseLock.h"
#include "ortavi/core/TDM.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Widgets.h"

#include <QGridLayout>
#include <QPushButton>

namespace ortavi {

namespace {
// One name for the table key, the list column, the filter and the new record's unit.
const QString Unit = QStringLiteral("HGNO");
}

TFEVTAN3::TFEVTAN3(QWidget* parent) : ui::FormBase(parent), TbGRUP(DM().MCN1), TbSINIF(DM().MCN1)
{
    setWindowTitle(ui::formCaption(QStringLiteral("FEVTAN3"), QStringLiteral("   "),
                                   QStringLiteral("ZEVRA - KONAKLAMA   /  GRUP SINIFLARI")));
    setWindowState(Qt::WindowMaximized);

    TbGRUP.setTable(QStringLiteral("HGRUP"), Unit);
    // A receipt moves its unit's number (HGMAK) under the receipts' lock.
    TbGRUP.setWriteLock(houseLock(HouseRecords::Receipts));
    TbGRUP.afterScroll = [this] { TbGRUPAfterScroll(); };
    TbSINIF.setTable(QStringLiteral("HSINIF"), QStringLiteral("HSINC"));
    TbSINIF.onNewRecord = [this] { TbSINIFNewRecord(); };
    // The HSINC taken when the row was begun may be in use by another terminal by the time it is
    // stored, so a fresh one can be asked for.
    TbSINIF.renewKey = [] { return DM().SONNO(QStringLiteral("HSINIF"), QStringLiteral("HSINC")); };

    DG1 = new ui::DataGrid(this);
    DG1->setObjectName(QStringLiteral("DG1"));
    DG1->setDataset(TbGRUP, {{Unit, QStringLiteral(" No"), {}, 50}, {QStringLiteral("HGAD"), QStringLiteral("  GRUP ADI "), {}, 220}});
    DG1->onKeyDown = [this](int key, Qt::KeyboardModifiers) { return DG1KeyDown(key); };

    const QString amount = QStringLiteral("###,###.##");
    DG2 = new ui::DataGrid(this);
    DG2->setObjectName(QStringLiteral("DG2"));
    DG2->setWriteThrough();
    // Same order as the ClassColumn enum, so Price1 is HSTUT1 and Price5 is HSTUT5.
    DG2->setDataset(TbSINIF, {{QStringLiteral("HSNO"), QStringLiteral("Sıra"), {}, 50},
                              {QStringLiteral("HSAD"), QStringLiteral(" ADI "), {}, 260, false, 40},
                              {QStringLiteral("HSTUT1"), QStringLiteral(" Üye"), amount, 90},
                              {QStringLiteral("HSTUT2"), QStringLiteral("Kam.Gör"), amount, 90},
                              {QStringLiteral("HSTUT3"), QStringLiteral("Bakan.Müf"), amount, 90},
                              {QStringLiteral("HSTUT4"), QStringLiteral("Diğer"), amount, 90},
                              {QStringLiteral("HSTUT5"), QStringLiteral("KapsamDışı"), amount, 90}});
    DG2->onKeyDown = [this](int key, Qt::KeyboardModifiers) { return DG2KeyDown(key); };

    NAV2 = new ui::Navigator(this, "NAV2", TbSINIF, true);
    // Gives the keyboard back to the grid, so typing and Escape work again after a mouse click.
    NAV2->afterClick = [this] { DG2->setFocus(); };
    CIKIS = ui::button(this, "CIKIS", QStringLiteral("GERİ"));
    connect(CIKIS, &QPushButton::clicked, this, ui::guard(this, &TFEVTAN3::CIKISClick));

    auto* layout = new QGridLayout(this);
    layout->addWidget(DG1, 0, 0, 2, 1);
    layout->addWidget(DG2, 0, 1);
    auto* bar = new QHBoxLayout;
    bar->addWidget(NAV2);
    bar->addWidget(CIKIS);
    bar->addStretch();
    layout->addLayout(bar, 1, 1);
    layout->setColumnStretch(1, 1);
    DG1->setMinimumWidth(300);
    resize(1180, 600);
}

void TFEVTAN3::FormShow()
{
    TbGRUP.open();
    TbSINIF.open();
    DG1->setFocus();
}

void TFEVTAN3::TbGRUPAfterScroll()
{
    // The filter outlives this call, so it holds its own copy of the number. On unit 3 it passes
    // rows with HSGRP 3; with no units the copy is invalid and no class passes.
    const QVariant unit = TbGRUP.isEmpty() ? QVariant() : TbGRUP.value(Unit);
    TbSINIF.setFilter([unit](const db::TableDataset::Row& row) {
        return unit.isValid() && row.integer(QStringLiteral("HSGRP")) == unit.toLongLong();
    });
}

void TFEVTAN3::TbSINIFNewRecord()
{
    // Without a unit there is no HSGRP to give the class, so the row is refused before a number is
    // taken.
    if (TbGRUP.isEmpty())
        throw db::DbError(QStringLiteral("ÖNCE HİZMET BİRİMİ TANIMLANMALI ..."));
    const qint64 unit = TbGRUP.integer(Unit);
    TbSINIF.setValue(QStringLiteral("HSINC"), DM().SONNO(QStringLiteral("HSINIF"), QStringLiteral("HSINC")));
    // HSINC above is asked for over the whole table, HSNO only within the unit: for unit 3 the
    // condition is "HSGRP=3".
    TbSINIF.setValue(QStringLiteral("HSNO"),
                     DM().SONNO(QStringLiteral("HSINIF"), QStringLiteral("HSNO"), QStringLiteral("HSGRP=%1").arg(unit)));
    TbSINIF.setValue(QStringLiteral("HSGRP"), unit);
    TbSINIF.setValue(QStringLiteral("HSAD"), QString());
    // All ten amounts start at zero, though the grid shows only the first five.
    for (int n = 1; n <= 10; ++n)
        TbSINIF.setValue(QStringLiteral("HSTUT%1").arg(n), 0.0);
}

// Keys and leaving.

bool TFEVTAN3::DG1KeyDown(int key)
{
    if (key != ui::vk::Escape)
        return false;
    CIKISClick();
    return true;
}

bool TFEVTAN3::DG2KeyDown(int key)
{
    // Here Escape only returns to the unit list; a second one, in DG1, leaves the form.
    if (key != ui::vk::Escape)
        return false;
    DG1->setFocus();
    return true;
}

void TFEVTAN3::CIKISClick()
{
    // Must come before the closes: if the typed class cannot be stored, the exception skips the
    // rest and the form stays open with the entry.
    TbSINIF.checkBrowseMode();
    TbSINIF.close();
    TbGRUP.close();
    DM().reconnectMain();
    // Calls the base directly, because this class's own reject() would come back here.
    ui::FormBase::reject();
}

void TFEVTAN3::reject()
{
    // Qt can call this outside the button's guard, and an exception must not escape into its event
    // loop.
    ui::runGuarded([this] { CIKISClick(); });
}

} // namespace ortavi
