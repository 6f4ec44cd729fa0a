#pragma once

#include "platform/db/TableDataset.h"
#include "platform/report/PageReport.h"
#include "vardos/lists/ListForm.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DataGrid;
class FocusChain;
class ProgressLine;
} // namespace ui

namespace vardos {

struct ListColumn;

// The voucher control list "FİŞ  KONTROL  LİSTESİ": the vouchers of a date
// range and a number range one row each ("Genel", with the numbering and
// imbalance marks) or line by line ("Detaylı"), normal vouchers or only
// their BA/BS lines; "Fişe gir" opens the voucher under the cursor.
class TF4LS5 : public ListForm {
    Q_OBJECT
public:
    explicit TF4LS5(QWidget* parent = nullptr);

    // Top panel.
    QLabel* LFIR = nullptr;
    QLabel* Lbtip = nullptr;
    QPushButton* BUTFISGEC = nullptr;
    QPushButton* CIKX = nullptr;
    // Options.
    QWidget* PNA = nullptr;
    QRadioButton* RBUT1 = nullptr;
    QRadioButton* RBUT2 = nullptr;
    QLineEdit* ME1 = nullptr;
    QDateEdit* Picker1 = nullptr;
    QLineEdit* ME2 = nullptr;
    QDateEdit* Picker2 = nullptr;
    QLineEdit* MNO1 = nullptr;
    QLineEdit* MNO2 = nullptr;
    QRadioButton* BFTIP1 = nullptr;
    QRadioButton* BFTIP2 = nullptr;
    QPushButton* BUTEKRAN = nullptr;
    QPushButton* BUTYAZ = nullptr;
    ui::ProgressLine* E1 = nullptr;
    // The list.
    db::TableDataset Qtt;
    ui::DataGrid* DG1 = nullptr;
    ui::DataGrid* DG2 = nullptr;
    ui::DataGrid* DG22 = nullptr;

    // Builds the list of the chosen type; false for an empty selection.
    bool HAZIRLIK();
    // The printed lists: "Genel", "Detaylı", "Detaylı" BA/BS.
    report::PageReport QR1() const;
    report::PageReport QR2() const;
    report::PageReport Qr22() const;

    // Handlers.
    void BUTEKRANClick();
    void BUTYAZClick();
    void FISE_GIR();
    void CIKXClick();
    void TARIH_TRIM();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool detailed() const;
    bool baBs() const;
    // The grid of the list type and filter the list was built with.
    ui::DataGrid* listGrid() const;
    bool listShown() const;
    void closeList();
    report::PageReport paper(const QStringList& lines, const QList<ListColumn>& columns, double size) const;

    ui::FocusChain* m_chain = nullptr;
    QString m_ek;
    // What the last build was: "Detaylı", BA/BS lines.
    bool m_builtDetailed = false, m_builtBaBs = false;
};

} // namespace vardos
