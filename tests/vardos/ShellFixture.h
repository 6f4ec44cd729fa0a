#pragma once

#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "tests/support/ServerTest.h"
#include "vardos/FormTable.h"
#include "platform/ui/FormRegistry.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"

#include <QDialog>
#include <memory>

// A started program: data module created, forms registered, fresh state;
// modal forms and message boxes are scripted. Forms the test stands in for
// record what was handed over to them.
class ShellTest : public ServerTest {
protected:
    struct Opened {
        QString form;
        int mode;
        int code;
        bool operator==(const Opened&) const = default;
    };

    void SetUp() override
    {
        ServerTest::SetUp();
        vardos::state() = vardos::ProgramState();
        vardos::setDM(&module);
        module.DataModuleCreate();
        vardos::registerForms();
    }
    void TearDown() override
    {
        for (const QString& form : m_standIns)
            ui::FormRegistry::remove(form);
        ServerTest::TearDown();
    }

    // A stand-in for a form: notes its opening with MOD_SECIM and
    // GECIS_KODU as handed over, then does what the real form would leave.
    void standIn(const QString& form, std::function<void()> leaves = {})
    {
        m_standIns << form;
        ui::FormRegistry::add(form, [this, form, leaves](QWidget*) {
            opened << Opened{form, vardos::state().MOD_SECIM, vardos::state().GECIS_KODU};
            if (leaves)
                leaves();
            return std::make_unique<QDialog>();
        });
    }

    vardos::TDM module;
    ui::ModalScripts scripts;
    ui::ScriptedDialogs dialogs;
    QList<Opened> opened;

private:
    QStringList m_standIns;
};

inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
inline void PrintTo(const QStringList& s, std::ostream* os) { *os << s.join('|').toStdString(); }
