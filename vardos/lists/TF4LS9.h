#pragma once

#include "platform/db/TableDataset.h"
#include "platform/report/PageReport.h"
#include "vardos/lists/FinancialStatement.h"
#include "vardos/lists/ManualAmounts.h"
#include "vardos/lists/ListForm.h"
#include "vardos/lists/StatementLayout.h"

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DataGrid;
class ProgressLine;
} // namespace ui

namespace vardos {

struct ListColumn;
struct ListWorkbook;
class RowKinds;

// "MALİ  TABLOLAR": the manual amounts of the ledger accounts, the balance
// sheet and the income statement on screen, on paper and in a workbook,
// and the editing of both statements' layouts.
class TF4LS9 : public ListForm {
    Q_OBJECT
public:
    explicit TF4LS9(QWidget* parent = nullptr);

    // Top.
    QLabel* LFIR = nullptr;
    QLabel* LBAS = nullptr;
    QPushButton* LISEXCEL1 = nullptr;
    QPushButton* CIKX = nullptr;
    // Modes.
    QWidget* LAA = nullptr;
    QRadioButton* RBUT1 = nullptr;
    QRadioButton* RBUT2 = nullptr;
    QRadioButton* RBUT3 = nullptr;
    QRadioButton* RBUT4 = nullptr;
    QRadioButton* RBUT5 = nullptr;
    QPushButton* BUTDUR = nullptr;
    // Statement options.
    QWidget* PANBIL = nullptr;
    QLineEdit* ME1 = nullptr;
    QDateEdit* Picker1 = nullptr;
    QRadioButton* RLIS11 = nullptr;
    QRadioButton* RLIS12 = nullptr;
    QRadioButton* RNOR = nullptr;
    QRadioButton* RMANUEL = nullptr;
    QCheckBox* RACILIS = nullptr;
    QPushButton* BUTEKRAN = nullptr;
    QPushButton* BUTYAZ = nullptr;
    QPushButton* CIKBIL = nullptr;
    // Layout choice.
    QWidget* PNOD = nullptr;
    QRadioButton* RLBUT1 = nullptr;
    QRadioButton* RLBUT2 = nullptr;
    QPushButton* TAMAMOD = nullptr;
    QPushButton* CIKOD = nullptr;
    ui::ProgressLine* BILHAZ = nullptr;

    // Datasets and grids.
    db::TableDataset Tlis;
    db::TableDataset Tbil;
    db::TableDataset Tbilsab1;
    db::TableDataset Tbilsab2;
    db::TableDataset Tgelsab1;
    db::TableDataset Tgelsab2;
    ui::DataGrid* DGMAN = nullptr;
    ui::DataGrid* DGBLIS = nullptr;
    ui::DataGrid* DGGLIS = nullptr;
    ui::DataGrid* DGBIL = nullptr;
    ui::DataGrid* DGGEL = nullptr;
    QWidget* PNBILYAN = nullptr;
    ui::DataGrid* DGDET = nullptr;
    ui::DataGrid* DGELM = nullptr;
    QWidget* PNGELYAN = nullptr;
    ui::DataGrid* DGGLDET = nullptr;
    ui::DataGrid* DGGLELM = nullptr;

    // Handlers and methods.
    void BUTSIL();
    void RBUT1Click();
    void RBUT2Click();
    void RBUT3Click();
    void RBUT4Click();
    void RBUT5Click();
    void BUTEKRANClick();
    void BUTYAZClick();
    void TAMAMODClick();
    void CIKXClick();
    void LISEXCEL1Click();
    void MANUELHAZIRLIK();
    void MANKAPAT();
    void BILANCOKAPAT();
    void GELIRKAPAT();
    void DETPENAC();
    void DETPENACGEL();
    void ME1KeyEnter();
    report::PageReport QR1() const;
    report::PageReport QR2() const;
    ListWorkbook EXCEL_BILANCO() const;
    ListWorkbook EXCEL_GELIR() const;

protected:
    void FormShow() override;
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;

private:
    // Modes 2 and 3: the options panel.
    void statementOptions(int mode);
    // Computes the statement of the mode into GBLAN; false when the date is refused.
    bool prepare();
    QString listTitle() const;
    QString exportTitle() const;
    void closeForm();
    // Layout editing: the line and contents datasets of the mode, the grids.
    void openLayout();
    void showContents(const QString& kind, db::TableDataset& contents, db::TableDataset::Filter filter,
                      ui::DataGrid* ranges, ui::DataGrid* references);
    // Insert adds a row, Ctrl+Delete deletes one after asking; Esc runs `leave` when given.
    bool layoutKey(db::TableDataset& dataset, int key, Qt::KeyboardModifiers modifiers, const std::function<void()>& leave);
    // Deletes the current line of the layout with its contents.
    void deleteLine(db::TableDataset& lines);
    bool statementKey(int key, int mode);
    void closeLayout(db::TableDataset& lines, db::TableDataset& contents);
    report::PageReport paper(const QList<ListColumn>& columns, double size, const QString& kindField,
                             const RowKinds& kinds) const;
    ListWorkbook statementWorkbook(const QString& prefix, int width, const QStringList& headings,
                                   const QStringList& fields) const;

    QString m_ek;
    StatementLayout m_tables; // of the layout being edited
    int m_mode = 0;
    // The manual amounts as loaded: the store writes only those changed since.
    QVector<ManualRow> m_loadedAmounts;
    FinancialLayout m_layout = FinancialLayout::Summary;
    AmountSource m_source = AmountSource::Normal;
    bool m_opening = false;
    bool m_layoutEditing = false;
    int m_lineSide = 1; // side of the balance-sheet line last shown
    QString m_date; // the statement date of the last preparation
};

} // namespace vardos
