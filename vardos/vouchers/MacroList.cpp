/*
 * Shows the macro texts in a grid on the form and passes the chosen one to the onChoose callback.
 * The constructor builds the grid hidden and wires keys, double clicks and title clicks to the
 * methods; FONKTUS then places it and loads the data. The same call refreshes the shared
 * MacroTable, so the list and the function keys work from the same rows. The place is held in the
 * program state and mirrored by a marker file.
 */
#include "vardos/vouchers/MacroList.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "vardos/core/ProgramState.h"
#include "vardos/vouchers/LineRules.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>

namespace vardos {

namespace {

constexpr int listWidth = 180;

QString markerPath(const QString& folder) { return QDir(folder).filePath(QStringLiteral("Fonk.txt")); }

} // namespace

MacroList::MacroList(QWidget* form, db::Connection& company, MacroTable& macros, bool programFolderIsCurrent)
    : QObject(form), Qfonk(company), m_form(form), m_company(company), m_macros(macros),
      m_programFolderIsCurrent(programFolderIsCurrent)
{
    DGFONK = new ui::DataGrid(form);
    DGFONK->setObjectName(QStringLiteral("DGFONK"));
    Qfonk.setSql(QStringLiteral("Select * from FONKTUS order by FONKEY"));
    DGFONK->setDataset(Qfonk, {{QStringLiteral("FONKX"), QStringLiteral("F"), {}, 30},
                               {QStringLiteral("FONKAD"), QStringLiteral("  MAKRO AÇIKLAMA"), {}, listWidth - 34}});
    DGFONK->setSelectionBehavior(QAbstractItemView::SelectRows);
    DGFONK->hide();
    // The result travels through a captured variable because the work runs inside the guard; it
    // stays false unless keyDown returns true.
    DGFONK->onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        bool taken = false;
        ui::runGuarded([&] { taken = keyDown(key); });
        return taken;
    };
    DGFONK->onDoubleClick = [this] { ui::runGuarded([this] { choose(); }); };
    connect(DGFONK->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { ui::runGuarded([this] { openEditor(); }); });
}

void MacroList::FONKTUS()
{
    // With 1 the list fills the form's height at the right edge: on a form 800 wide it starts at
    // 800 - 180 - 2 = 618. Otherwise it is a block of fixed height starting at 152.
    if (state().FONK_DOSYASI == 1)
        DGFONK->setGeometry(m_form->width() - listWidth - 2, 2, listWidth, m_form->height() - 4);
    else
        DGFONK->setGeometry(m_form->width() - listWidth - 5, 152, listWidth, 465);
    Qfonk.open();
    m_macros.FONKTUS(m_company);
}

void MacroList::YANSW_NEXT()
{
    ProgramState& s = state();
    if (m_programFolderIsCurrent)
        s.PROGRAM_DIZINI = QDir::currentPath();
    // Flips between 0 and 1; 0 is stored as the absence of the marker file, 1 as its presence.
    const int next = 1 - s.FONK_DOSYASI;
    const QString path = markerPath(s.PROGRAM_DIZINI.isEmpty() ? QDir::currentPath() : s.PROGRAM_DIZINI);
    QString failure;
    if (next == 0) {
        QFile marker(path);
        // A marker that is already gone counts as success, since absence is the wanted result.
        if (marker.exists() && !marker.remove())
            failure = marker.errorString();
    } else {
        QFile marker(path);
        if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate) || marker.write("Virivi 3798\r\n") < 0
            || !marker.flush())
            failure = marker.errorString();
    }
    if (!failure.isEmpty()) {
        ui::Dialogs::message(QStringLiteral("Fonk.txt  DOSYASI  YAZILAMADI ....\r\n\r\n") + path
                             + QStringLiteral("\r\n") + failure);
        return;
    }
    // The state changes only after the file step succeeded, and before FONKTUS, which reads it to
    // choose the place.
    s.FONK_DOSYASI = next;
    FONKTUS();
    DGFONK->show();
    DGFONK->raise();
    DGFONK->setFocus();
}

void MacroList::openEditor()
{
    // The texts are reloaded only when the editor reports true; the focus returns to the list
    // either way.
    if (ui::FormRegistry::open(QStringLiteral("TF4YAR7"), m_form))
        FONKTUS();
    DGFONK->setFocus();
}

void MacroList::choose()
{
    if (!Qfonk.isOpen() || Qfonk.isEmpty() || !onChoose)
        return;
    onChoose(Qfonk.text(QStringLiteral("FONKAD")));
}

bool MacroList::keyDown(int key)
{
    if (key == ui::vk::Enter)
        choose();
    else if (key == ui::vk::F(5))
        openEditor();
    else if (key == ui::vk::F1 || key == ui::vk::F(2))
        YANSW_NEXT();
    else
        return false;
    // True tells the grid that the key was used up; keys not handled here return false.
    return true;
}

} // namespace vardos
