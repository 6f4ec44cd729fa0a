#pragma once

#include <QWidget>

class QRadioButton;

namespace vardos {

// The "Lazer" / "Text" radio buttons of the lists that print either way:
// they show the user's output type and store a change of it in the state
// and in the user's PARKUL row.
class OutputTypeSwitch : public QWidget {
    Q_OBJECT
public:
    explicit OutputTypeSwitch(QWidget* parent = nullptr);

    QRadioButton* LAZER = nullptr;
    QRadioButton* TEXT = nullptr;

    // Checks the button of YAZICI_TIPI; the show handler calls it.
    void showCurrent();

private:
    void choose(int type);
};

} // namespace vardos
