/*
 * Plays one start of the program with scripted modal forms and measures it in two stretches that
 * meet at the login form. openCompany registers a script for each form before anything can open
 * it; the login script closes the first stretch and opens the second, and the caller's choice then
 * acts on the selection list.
 */
#include "tests/vardos/CompanyOpening.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "tests/support/Keys.h"
#include "tests/support/StatementCount.h"
#include "vardos/FormTable.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/shell/TF4FIR.h"
#include "vardos/shell/TF4GIR.h"
#include "vardos/shell/TF4MEN.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>

void copyDeliveredSeedFiles(const QString& folder)
{
    const QDir delivered(QStringLiteral(ZEVRA_SOURCE_DIR "/templates/vardos"));
    // QFile::copy does not overwrite, so a file of the same name already in the folder stays as it
    // is.
    for (const QString& name : delivered.entryList({QStringLiteral("*.TXT")}, QDir::Files))
        QFile::copy(delivered.filePath(name), folder + QLatin1Char('/') + name);
}

CompanyChoice chooseListed(int number)
{
    return [number](vardos::TF4FIR& f) {
        // An unlisted number gets no Enter.
        if (f.Qfirma.locate(QStringLiteral("PFNO"), number))
            keys::press(f.GRD, Qt::Key_Return);
    };
}

CompanyChoice chooseNew(int number, const QString& name, int year)
{
    // Copies are captured because the choice runs later, once the list is shown.
    return [=](vardos::TF4FIR& f) {
        keys::press(f.GRD, Qt::Key_F5);
        keys::type(f.ED1, QString::number(number));
        keys::type(f.ED2, name);
        f.ED4->clear();
        keys::type(f.ED4, QString::number(year));
        keys::press(f.ED4, Qt::Key_F5);
        chooseListed(number)(f);
    };
}

CompanyOpening openCompany(StatementCount& count, const CompanyChoice& choose)
{
    CompanyOpening opening;
    ui::ScriptedDialogs dialogs;
    ui::ModalScripts scripts;
    QElapsedTimer took;
    scripts.on(QStringLiteral("TF4GIR"), [&](QDialog& d) {
        auto& login = static_cast<vardos::TF4GIR&>(d);
        // The count is read before the counter starts again, or the first stretch would be lost.
        opening.toLogin = count.counted();
        count.start();
        took.start();
        login.CB1->setCurrentIndex(0);
        keys::press(login.ED1, Qt::Key_F8);
        keys::press(login.ED1, Qt::Key_F8);
    });
    scripts.on(QStringLiteral("TF4FIR"), [&](QDialog& d) { choose(static_cast<vardos::TF4FIR&>(d)); });

    // State left by an earlier opening in the same process must not reach this one.
    vardos::state() = vardos::ProgramState();
    vardos::TDM module;
    vardos::setDM(&module);
    count.start();
    module.DataModuleCreate();
    vardos::registerForms();
    {
        // The inner scope destroys the menu while the data module is still set.
        vardos::TF4MEN menu;
        if (menu.FormCreate())
            menu.show();
        opening.seconds = double(took.nsecsElapsed()) / 1e9;
        opening.statements = count.counted();
        opening.company = vardos::state().FIRMA_NO;
    }
    // The module is local, so the shared pointer is cleared before it dangles.
    vardos::setDM(nullptr);
    opening.messages = dialogs.texts();
    return opening;
}
