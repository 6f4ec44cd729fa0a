#pragma once

#include "platform/db/TableDataset.h"
#include "vardos/lists/AccountSource.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DataGrid;
class ProgressLine;
} // namespace ui

namespace vardos {

// The account list of the list forms over the user's GECMIZL table: the
// sort radios (F1 cycles them), the balance filter buttons, the search box
// (F3 moves between it and the grid; typing finds the first code, or name
// in order 3, that begins with the text) and the progress line `EFIR`. The form
// prepares the table when asked through onPrepare.
class AccountListPanel : public QWidget {
    Q_OBJECT
public:
    AccountListPanel(db::Connection& lists, const QString& table, QWidget* parent = nullptr);

    db::TableDataset Qtmiz;
    QRadioButton* RBUT1 = nullptr;
    QRadioButton* RBUT2 = nullptr;
    QRadioButton* RBUT3 = nullptr;
    QPushButton* LISTUM = nullptr;
    QPushButton* LISBORC = nullptr;
    QPushButton* LISALACAK = nullptr;
    QPushButton* LISBORCALACAK = nullptr;
    QPushButton* LISSIFIR = nullptr;
    QLineEdit* EG2 = nullptr;
    ui::ProgressLine* EFIR = nullptr;
    ui::DataGrid* DG = nullptr;

    AccountOrder order() const { return m_order; }
    BalanceFilter filter() const { return m_filter; }
    // Start values of the show handler: order 1 and filter 1, search off,
    // the box empty. The form prepares the list afterwards.
    void reset();
    void setSearchActive(bool active) { m_searchActive = active; }

    // The form's part: prepare the table again; Esc on the list.
    std::function<void()> onPrepare;
    std::function<void()> onEscape;

    // Reopens the list on its first row.
    void reload();
    // Prepares the table in the panel's order and filter for a unit and the
    // period, with the progress line, and reopens it.
    void prepareList(db::Connection& company, const QString& unit, const QString& periodStart,
                     const QString& periodEnd);

    // Handlers.
    void applyOrder(AccountOrder order);
    void applyFilter(BalanceFilter filter);
    void EG2Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Keys of the grid and the search box; true when taken.
    bool listKey(int key, bool inSearch);
    void prepare();

    QString m_table;
    AccountOrder m_order = AccountOrder::Code;
    BalanceFilter m_filter = BalanceFilter::All;
    bool m_searchActive = false;
};

// The head of the account list forms, LUU: the company label LFIR, then
// "Birimi" and the unit combo CBR.
struct ListHead {
    QWidget* LUU = nullptr;
    QLabel* LFIR = nullptr;
    QComboBox* CBR = nullptr;
};
ListHead makeListHead(QWidget* parent);

// The buttons under the account list, LUY: EKRAN and YAZICI with the
// form's captions, CIKX "G E R İ" at the right.
struct ListButtons {
    QWidget* LUY = nullptr;
    QPushButton* EKRAN = nullptr;
    QPushButton* YAZICI = nullptr;
    QPushButton* CIKX = nullptr;
};
ListButtons makeListButtons(QWidget* parent, const QString& screen, const QString& printer);

// The head of the statement view, LU2: the company label LFIR2 and the
// account LH2; the form adds its buttons to the row.
struct StatementHead {
    QWidget* LU2 = nullptr;
    QLabel* LFIR2 = nullptr;
    QLabel* LH2 = nullptr;
    QHBoxLayout* row = nullptr;
};
StatementHead makeStatementHead(QWidget* parent);

// Fills the unit combo again from PKASA, the first unit chosen, without a
// change signal.
void refillUnits(QComboBox* CBR, db::Connection& company);

} // namespace vardos
