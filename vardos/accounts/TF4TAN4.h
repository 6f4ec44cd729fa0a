#pragma once

#include "platform/db/TableDataset.h"
#include "platform/report/Dataset.h"
#include "platform/report/PageReport.h"
#include "platform/ui/FormBase.h"
#include "vardos/accounts/ChartList.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui { class DataGrid; }

namespace vardos {

// The chart-of-accounts list "HESAP  PLANI  LİSTESİ": the chart in a key
// range with every key indented by its level, on the screen, on paper and
// as a workbook; in its second mode the counterparty cards on the screen.
class TF4TAN4 : public ui::FormBase {
    Q_OBJECT
public:
    explicit TF4TAN4(QWidget* parent = nullptr);

    ChartListMode mode() const { return m_mode; }

    db::TableDataset Qpn1;
    QLabel* LFIR = nullptr;
    QComboBox* CBR = nullptr;
    QLineEdit* CBR1 = nullptr;
    QLineEdit* MKO1 = nullptr;
    QLineEdit* MKO2 = nullptr;
    QComboBox* CB1 = nullptr;
    QGroupBox* Panbss = nullptr;
    QRadioButton* RTP1 = nullptr;
    QRadioButton* RTP2 = nullptr;
    QRadioButton* RTP3 = nullptr;
    QRadioButton* RTP4 = nullptr;
    QPushButton* EKRAN = nullptr;
    QPushButton* YAZICI = nullptr;
    QPushButton* LISEXCEL = nullptr;
    QPushButton* CIKX = nullptr;
    ui::DataGrid* DG = nullptr;
    ui::DataGrid* DG2 = nullptr;

    // The two queries and the rows they print and export.
    void HAZIRLIK_HPL();
    void HAZIRLIK_BSBA();
    QString M1KEYX(int row) const;
    report::Dataset chartRows() const;
    report::PageReport QR1() const;
    // The workbook "Hplan####.xlsx"; the name written, or empty.
    QString EXCEL_HPL();

    // Handlers.
    void EKRANClick();
    void YAZICIClick();
    void LISEXCELClick();
    void CIKXClick();
    void RTPClick(int type);

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setRange(const QString& from, const QString& to);

    ChartListMode m_mode = ChartListMode::Chart;
};

} // namespace vardos
