#pragma once

#include <QList>
#include <QObject>

class QGroupBox;
class QPushButton;
class QWidget;

namespace ui { class Calculator; }

namespace vardos {

class AccountPickPanel;
class CounterpartyPickPanel;
class MacroList;
class StatementPanel;
class VoucherLineGrid;

// What a voucher form shows of itself while a side view covers it: the
// widgets shown again when the view closes, those that only hide (the
// question panels, the empty panel), and the form's own helpers beside the
// lines that give way to a side view (the VAT summary).
struct VoucherView {
    QList<QWidget*> shown;
    QList<QWidget*> hiddenOnly;
    QList<QWidget*> givingWay;
};

// The side panels that help fill a voucher line, the same on both voucher
// forms: the account and counterparty pick lists, the statement and yearly
// view, the macro list and the calculator. A form attaches them with one
// construction; they take the grid's requests (F3, the double click, the
// description column) and put what is taken into the current line.
class VoucherSidePanels : public QObject {
    Q_OBJECT
public:
    // `entryForm`: the entry form's variants (the counterparty's key goes
    // into the line, F5 renames from the key fields, "Çıkış", F3 in the
    // date boxes); the update form's otherwise.
    VoucherSidePanels(QWidget* form, VoucherLineGrid& grid, VoucherView view, bool entryForm);

    AccountPickPanel* PANPEN2 = nullptr;
    CounterpartyPickPanel* PANPEN22 = nullptr;
    StatementPanel* statement = nullptr;
    MacroList* macros = nullptr;
    QGroupBox* HESAP = nullptr;
    ui::Calculator* calculator = nullptr;
    QPushButton* CIKHES = nullptr;

    // 0 no pick list open, 1 the account list, 5 the counterparty list.
    int panelMode() const { return m_panelMode; }

    // Hides the pick lists, the macro list and the calculator.
    void PENSIL();
    void PEN2AC();
    void PEN22AC();
    void TAM2Click();
    void CIKEXTClick();
    void EXTREClick();
    void DGDblClick();
    void HMAKClick();
    void CIKHESClick();
    // Loads the macro texts and places their list (form show).
    void FONKTUS();

private:
    // Saves the line and hides the voucher view for a panel.
    void hideVoucherView();
    // Hides the macro list and the form's helpers that give way.
    void hideLineHelpers();
    void takeMacro(const QString& text);

    QWidget* m_form;
    VoucherLineGrid& m_grid;
    VoucherView m_view;
    bool m_entryForm;
    int m_panelMode = 0;
};

} // namespace vardos
