/*
 * Lays out and runs a form whose grid edits one table directly, with the table, key and columns
 * passed in by the subclass. Showing the form opens the table; Escape, F5 and the button all leave
 * through CIKXClick, which settles the current row before closing.
 */
#include "vardos/accounts/MasterGridForm.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/lists/ListScaffold.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vardos {

MasterGridForm::MasterGridForm(QWidget* parent, db::Connection& connection, const QString& table, const QString& key,
                               QString shortName, QString title, const QList<ui::GridColumn>& columns)
    : ui::FormBase(parent), Tb(connection), m_shortName(std::move(shortName)), m_title(std::move(title))
{
    Tb.setTable(table, key);
    resize(860, 600);
    m_body = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    LFIR = ui::label(this, "LFIR");
    CIKX = ui::button(this, "CIKX", QStringLiteral("G e r i"));
    header->addWidget(LFIR);
    header->addStretch();
    header->addWidget(CIKX);
    m_body->addLayout(header);
    DG = new ui::DataGrid(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setWriteThrough();
    DG->setDataset(Tb, columns);
    // The lambda calls the virtual method when a key arrives, so a subclass override is reached
    // although the hook is set in the base constructor.
    DG->onKeyDown = [this](int key, Qt::KeyboardModifiers) { return DGKeyDown(key); };
    DG->onColumnEnter = [this](int column) { DGColEnter(column); };
    DG->onColumnExit = [this](int column) { DGColExit(column); };
    m_body->addWidget(DG, 1);
    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &MasterGridForm::CIKXClick));
}

void MasterGridForm::FormShow()
{
    const ProgramState& s = state();
    setWindowTitle(listCaption(m_shortName, s.BASLIK_METNI, m_title));
    LFIR->setText(s.companyLabel(QStringLiteral("   ")));
    Tb.open();
    DG->selectColumn(m_firstColumn);
    DG->setFocus();
}

bool MasterGridForm::DGKeyDown(int key)
{
    // F5 counts only while m_f5Leaves is set; false tells the grid that the key was not used.
    if (key != ui::vk::Escape && (key != ui::vk::F(5) || !m_f5Leaves))
        return false;
    CIKXClick();
    return true;
}

void MasterGridForm::CIKXClick()
{
    // This has to come first: when a refused row throws here, neither the close nor the accept is
    // reached.
    Tb.checkBrowseMode();
    Tb.close();
    accept();
}

} // namespace vardos
