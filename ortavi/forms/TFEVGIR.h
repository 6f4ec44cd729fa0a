#pragma once

#include "ortavi/core/LoginKeys.h"
#include "ortavi/core/UserSlots.h"
#include "platform/ui/FormBase.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ortavi {

// The login: a user chosen from the list logs in by its key pair or its
// code typed into the code field. The schema is brought up to date before
// the user is let in.
class TFEVGIR : public ui::FormBase {
    Q_OBJECT
public:
    explicit TFEVGIR(QWidget* parent = nullptr);

    QComboBox* CB1;
    QLineEdit* ED1;
    QPushButton* TAMX;
    QPushButton* CIKX;

    // Handlers.
    void FormShow() override;
    void CB1KeyDown(int key);
    void ED1KeyDown(int key);
    void TAMXClick();
    void CIKXClick();
    void TERYAZ();

    // The user preset by this computer's marker file.
    int preset() const { return m_preset; }
    int count() const { return m_keys.count(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The user of the selected list item, 1-20; 0 when none is selected.
    int selectedUser() const;

    UserSlots m_slots;
    LoginKeys m_keys;
    int m_preset = 1;
};

} // namespace ortavi
