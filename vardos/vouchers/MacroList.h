#pragma once

#include "platform/db/TableDataset.h"

#include <QObject>
#include <functional>

class QWidget;

namespace ui { class DataGrid; }

namespace vardos {

class MacroTable;

// The list of macro descriptions beside the voucher grid (DGFONK over
// FONKTUS). It stands in one of two places, remembered by the marker file
// "Fonk.txt" of the program folder (FONK_DOSYASI): over the grid's right
// side, or along the form's right edge. Enter or a double click gives the
// current text to the form; F5 or a click on a title opens the macro
// editor; F1 or F2 moves the list to its other place.
class MacroList : public QObject {
    Q_OBJECT
public:
    // `programFolderIsCurrent`: the update form first takes the current
    // folder as the program folder when it switches the place.
    MacroList(QWidget* form, db::Connection& company, MacroTable& macros, bool programFolderIsCurrent);

    ui::DataGrid* DGFONK = nullptr;
    db::TableDataset Qfonk;

    // The form's part: a macro text was chosen.
    std::function<void(const QString& text)> onChoose;

    // Places the list and loads the macro texts (for the list and the
    // function keys of the grid).
    void FONKTUS();
    // Switches the place. The marker file is written or deleted first: when
    // that fails the user is told and the list stays where the file says.
    void YANSW_NEXT();
    // The macro editor TF4YAR7, when it is built; the texts are loaded again.
    void openEditor();
    void choose();

private:
    bool keyDown(int key);

    QWidget* m_form;
    db::Connection& m_company;
    MacroTable& m_macros;
    bool m_programFolderIsCurrent;
};

} // namespace vardos
