#pragma once

#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "tests/ortavi/OrtaviData.h"

// A started front-desk program: its data, the forms registered, and
// scripted modal forms and message boxes.
class OrtaviForms : public OrtaviData {
protected:
    void SetUp() override;

    // Creates C:\ZEVRA\TEREV<nn>.TXT.
    void writeMarker(int userNo);

    ui::ModalScripts scripts;
    ui::ScriptedDialogs dialogs;
};
