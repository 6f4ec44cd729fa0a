#pragma once

#include "platform/ui/FormBase.h"
#include "platform/ui/BackupPanel.h"
#include "vardos/core/ShownRow.h"

#include <QDate>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vardos {

// "GENEL YARDIMCI İŞLEMLER": the display switches of the general
// parameters, the period dates and the official book variant of the
// company on the first page; the company's backup settings and a backup
// taken at once on the second.
class TF4YAR4 : public ui::FormBase {
    Q_OBJECT
public:
    explicit TF4YAR4(QWidget* parent = nullptr);

    // First page.
    QFrame* LUU1 = nullptr;
    QFrame* PAN1 = nullptr;
    QLabel* LFIR = nullptr;
    QPushButton* CIKX = nullptr;
    QLineEdit* EYIL = nullptr;
    QComboBox* CMUVMIZ = nullptr;
    QComboBox* CMUVFIS = nullptr;
    QComboBox* CSIRA = nullptr;
    QComboBox* CBAY = nullptr;
    QComboBox* CBYIL = nullptr;
    QComboBox* CEAY = nullptr;
    QComboBox* CEYIL = nullptr;
    QComboBox* CRESBAY = nullptr;
    QComboBox* CRESBYIL = nullptr;
    QComboBox* CRESEAY = nullptr;
    QComboBox* CRESEYIL = nullptr;
    QRadioButton* RBUT[5] = {};
    QPushButton* BUT_YEDEK = nullptr;
    // Second page.
    QFrame* LUU2 = nullptr;
    ui::BackupPanel* PAN2 = nullptr;
    QLabel* LFIR2 = nullptr;
    QPushButton* CIK2 = nullptr;

    // The chosen official book variant, 1-5.
    int variant() const { return m_variant; }
    // The day of the manual backup's folder name; today unless a test fixes it.
    void setToday(const QDate& day) { m_today = day; }

    // Handlers.
    void CIKXClick();
    void RBUTClick(int variant) { m_variant = variant; }
    void BUT_YEDEKClick();
    void CIK2Click();
    void YEDEKALClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A month box with its year box and their columns; months run from `low`.
    struct DatePair {
        QComboBox* month;
        QComboBox* year;
        QString monthColumn;
        QString yearColumn;
        int low;
    };
    QList<DatePair> datePairs() const;
    void showParameters();
    bool firstPageKey(int key);

    int m_variant = 1;
    // What the first page showed: the company's row and the two switches.
    ShownRow m_parameters{QStringLiteral("PARAM1"), QStringLiteral("PRKEY=1")};
    int m_shownSwitches[2] = {};
    QDate m_today;
};

} // namespace vardos
