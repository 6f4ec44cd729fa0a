#pragma once

#include "ortavi/core/TDM.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "tests/support/ServerTest.h"

#include <QDialog>
#include <QTemporaryDir>
#include <functional>

// A started front-desk program: fresh program state, the data module
// created on this test's databases, its own work folder C:\ZEVRA, and
// scripted modal forms and message boxes.
class OrtaviForms : public ServerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString mainDb() const { return prefix + QStringLiteral("MISAFIR"); }
    QString workDb() const { return mainDb() + QStringLiteral("LIS"); }
    // Creates C:\ZEVRA\TEREV<nn>.TXT.
    void writeMarker(int userNo);
    // Runs the login steps for user 1 without the form.
    void prepareSchema();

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

    ortavi::TDM module;
    ui::ModalScripts scripts;
    ui::ScriptedDialogs dialogs;
    QTemporaryDir driveC;
};
