#pragma once

#include "platform/ui/FormBase.h"
#include "platform/ui/ProgressLine.h"
#include "vardos/core/LoginUsers.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vardos {

// The login: offers the twenty users, lets one in by a pair of function
// keys or by a password, and prepares the general and list databases for
// that user. Left without a user, the program ends.
class TF4GIR : public ui::FormBase {
    Q_OBJECT
public:
    explicit TF4GIR(QWidget* parent = nullptr);

    QComboBox* CB1 = nullptr;    // users
    QLineEdit* ED1 = nullptr;    // code, masked
    QPushButton* TAMX = nullptr;
    QPushButton* CIKX = nullptr;
    ui::ProgressLine* EM = nullptr; // status while the layouts load

    // Handlers. The key handlers see virtual-key codes and set the key to
    // 0 when they used it up.
    void CB1KeyDown(int& key);
    void ED1KeyDown(int& key);
    void TAMXClick();
    void CIKXClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The user selected in the combo; null while the list is empty.
    const LoginUser* selectedUser() const;
    bool passwordMatches(const LoginUser& user, const QString& text) const;
    void dropWorkTablesOnRequest();

    QVector<LoginUser> m_users;
    // Key presses of the pair seen: 0 waiting, 1 first key seen, 2 accepted.
    int m_presses = 0;
};

} // namespace vardos
