#pragma once

#include "platform/ui/FormBase.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vardos {

// "DIŞARIDAN Veri TRANSFERİ": three panels shown one at a time, the copy
// of a company's tables out to another drive (PANIS1) and back in
// (PANIS2), and the import of the transfer files and of a spreadsheet
// (PANTRN). The work is done by DataImport and CompanyCopy.
class TF4YAR12 : public ui::FormBase {
    Q_OBJECT
public:
    explicit TF4YAR12(QWidget* parent = nullptr);

    QLabel* LFIR = nullptr;
    QPushButton* CIKX = nullptr;

    QFrame* PANIS1 = nullptr;
    QLineEdit* FIRNO1 = nullptr;
    QComboBox* NTIP1 = nullptr;
    QPushButton* ISLEM1 = nullptr;
    QPushButton* KOMUT1 = nullptr;
    QLineEdit* EISLEM1 = nullptr;

    QFrame* PANIS2 = nullptr;
    QLineEdit* FIRNO2 = nullptr;
    QComboBox* NTIP2 = nullptr;
    QPushButton* ISLEM2 = nullptr;
    QPushButton* KOMUT2 = nullptr;
    QLineEdit* EISLEM2 = nullptr;

    QFrame* PANTRN = nullptr;
    QLineEdit* BNO = nullptr;
    QLineEdit* ENO = nullptr;
    QComboBox* CTIP = nullptr;
    QLineEdit* EXL = nullptr;
    QLineEdit* E11 = nullptr;
    QLineEdit* E12 = nullptr;
    QRadioButton* RTIP1 = nullptr;
    QRadioButton* RTIP2 = nullptr;
    QPushButton* ISLEM = nullptr;
    QLineEdit* E1 = nullptr;

    // The panels.
    void KOMUT1Click();
    void KOMUT2Click();
    void showImportPanel();
    void CIKXClick() { reject(); }

    // The copies.
    void ISLEM1Click();
    void ISLEM2Click();

    // The import run.
    void ISLEMClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TEMIZX();
    void TEMIZX1();
    void TEMIZX2();
    void showPanel(QFrame* panel);
    // Runs one copy of a panel; `out` tells which.
    void copy(QLineEdit* number, QComboBox* drive, QLineEdit* progress, bool out);
    void importSheet();
    void showProgress(QLineEdit* box, const QString& text);

    int m_sourceKind = 1; // 1 text files, 2 spreadsheet
    QString m_shownDatabase;
};

} // namespace vardos
