/*
 * Keeps two radio buttons and the user's stored output type in step: showCurrent brings the state
 * to the buttons, and a click goes through choose to the state and then to the database.
 */
#include "vardos/lists/OutputTypeSwitch.h"

#include "platform/ui/HandlerGuard.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/lists/ListScaffold.h"

#include <QHBoxLayout>
#include <QRadioButton>

namespace vardos {

OutputTypeSwitch::OutputTypeSwitch(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OutputTypeSwitch"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    LAZER = new QRadioButton(QStringLiteral("Lazer"), this);
    LAZER->setObjectName(QStringLiteral("LAZER"));
    TEXT = new QRadioButton(QStringLiteral("Text"), this);
    TEXT->setObjectName(QStringLiteral("TEXT"));
    for (auto [radio, type] : {std::pair{LAZER, 0}, std::pair{TEXT, 1}}) {
        radio->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(radio);
        // Listens to clicked, which setChecked does not emit, so showCurrent stores nothing.
        connect(radio, &QRadioButton::clicked, this, [this, type = type] { ui::runGuarded([&] { choose(type); }); });
    }
}

void OutputTypeSwitch::showCurrent()
{
    (state().YAZICI_TIPI == 1 ? TEXT : LAZER)->setChecked(true);
}

void OutputTypeSwitch::choose(int type)
{
    state().YAZICI_TIPI = type;
    storeOutputType(DM().Mcn2, state().KULLANICI_EK, type);
}

} // namespace vardos
