/*
 * Wires a table dataset to a grid and a navigator and funnels the ways of leaving into
 * CIKISClick(). A derived form calls buildGrid() before it is shown, since FormShow() puts the
 * focus on DG.
 */
#include "ortavi/forms/GridForm.h"

#include "platform/db/TableDataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Widgets.h"

#include <QBoxLayout>
#include <QPushButton>

namespace ortavi {

GridForm::GridForm(QWidget* parent, db::TableDataset& table) : ui::FormBase(parent), m_table(table) {}

void GridForm::buildGrid(QBoxLayout* layout, QList<ui::GridColumn> columns)
{
    DG = new ui::DataGrid(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setWriteThrough();
    DG->setDataset(m_table, std::move(columns));
    DG->onKeyDown = [this](int key, Qt::KeyboardModifiers) { return DGKeyDown(key); };
    layout->addWidget(DG, 1);

    auto* bar = new QHBoxLayout;
    NAV1 = new ui::Navigator(this, "NAV1", m_table, true);
    NAV1->afterClick = [this] { DG->setFocus(); };
    bar->addWidget(NAV1);
    CIKIS = ui::button(this, "CIKIS", QStringLiteral("GERİ"));
    bar->addWidget(CIKIS);
    bar->addStretch();
    layout->addLayout(bar);
    connect(CIKIS, &QPushButton::clicked, this, ui::guard(this, &GridForm::CIKISClick));
}

void GridForm::FormShow()
{
    m_table.open();
    DG->setFocus();
}

// Pending edits are settled before the table closes; if that throws, the form stays open. The base
// reject() is named explicitly because this class's own reject() leads back here.
void GridForm::CIKISClick()
{
    m_table.checkBrowseMode();
    m_table.close();
    ui::FormBase::reject();
}

// True marks the key as handled.
bool GridForm::DGKeyDown(int key)
{
    if (key != ui::vk::Escape)
        return false;
    CIKISClick();
    return true;
}

void GridForm::reject()
{
    ui::runGuarded([this] { CIKISClick(); });
}

} // namespace ortavi
