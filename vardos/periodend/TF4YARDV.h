#pragma once

#include "platform/ui/FormBase.h"

#include <QHash>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vardos {

// "YILSONU DEVİR İŞLEMİ": the year-end carry-forward over a range of
// companies and its single steps, the rename of company databases from one
// name stem to another, and the balance transfer from the old year's
// databases into the new ones.
class TF4YARDV : public ui::FormBase {
    Q_OBJECT
public:
    explicit TF4YARDV(QWidget* parent = nullptr);

    QLabel* LFIR = nullptr;
    QLabel* AKTIFDB = nullptr;
    QPushButton* CIKX = nullptr;
    // The carry panel.
    QFrame* PANDEV = nullptr;
    QLineEdit* DBAD = nullptr;
    QLineEdit* ESYIL = nullptr;
    QLineEdit* YNYIL = nullptr;
    QLineEdit* BNO = nullptr;
    QLineEdit* ENO = nullptr;
    QLineEdit* E1 = nullptr;
    QFrame* PANSAG = nullptr;
    QPushButton* ISLEM = nullptr;
    QRadioButton* RBUT[7] = {};
    // The rename panel.
    QFrame* PANDIR = nullptr;
    QLineEdit* ESDB = nullptr;
    QLineEdit* YNDB = nullptr;
    QLineEdit* BNOX = nullptr;
    QLineEdit* ENOX = nullptr;
    QLineEdit* E11 = nullptr;
    QLineEdit* E12 = nullptr;
    QPushButton* DBISLEM = nullptr;
    // The transfer panel.
    QFrame* PANTRN = nullptr;
    QComboBox* CYER = nullptr;
    QLineEdit* TESDB = nullptr;
    QLineEdit* TESYL = nullptr;
    QLineEdit* TYNDB = nullptr;
    QLineEdit* TYNYL = nullptr;
    QLineEdit* TBNOX = nullptr;
    QLineEdit* TENOX = nullptr;
    QLineEdit* TE11 = nullptr;
    QLineEdit* TE12 = nullptr;
    QLabel* KODYOK = nullptr;
    QPushButton* TRN_ISLEM = nullptr;

    // The chosen step set, 1-7.
    int stepSet() const { return m_stepSet; }

    // Handlers.
    void TEMIZX();
    void ISLEMClick();
    void RBUTClick(int stepSet);
    void CIKXClick();
    void DBISLEMClick();
    void TRN_ISLEMClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Moves {
        QLineEdit* down;   // Enter and Down
        QLineEdit* up;
    };
    void placePanels();
    QFrame* addPanel(const char* name, const QString& title, int height);
    QLineEdit* addEdit(QFrame* panel, const char* name, const QString& caption, int maxLength, const QRect& place);
    QLineEdit* addStatus(QFrame* panel, const char* name, const QString& caption, const QRect& place);
    bool editKey(QLineEdit* edit, int key);
    void showStatus(QLineEdit* edit, const QString& text);

    int m_stepSet = 1;
    QHash<QLineEdit*, Moves> m_moves;
};

} // namespace vardos
