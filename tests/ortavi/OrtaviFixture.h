#pragma once

#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "tests/ortavi/OrtaviData.h"

#include <QDialog>
#include <functional>

// A started front-desk program: its data, the forms registered, and
// scripted modal forms and message boxes.
class OrtaviForms : public OrtaviData {
protected:
    void SetUp() override;

    // Creates C:\ZEVRA\TEREV<nn>.TXT.
    void writeMarker(int userNo);

    // Shows a form modally and runs the script on it, as a person would.
    template <class Form>
    void runForm(std::function<void(Form&)> script)
    {
        const QString name = QString::fromLatin1(Form::staticMetaObject.className()).section(QLatin1String("::"), -1);
        scripts.on(name, [script](QDialog& d) { script(static_cast<Form&>(d)); });
        Form form;
        ui::runModal(form);
    }
    // Typing and keys reach the field that has the focus.
    static void typeHere(QWidget& form, const QString& text);
    static void pressHere(QWidget& form, Qt::Key key);
    // Grids: to a cell; typing into the current cell and Enter.
    static void goCell(ui::DataGrid* grid, int row, int column);
    static void enterCell(ui::DataGrid* grid, const QString& text);
    // One text of the main database.
    QString text(const QString& sql);

    ui::ModalScripts scripts;
    ui::ScriptedDialogs dialogs;
};
