#pragma once

#include "platform/db/TableDataset.h"
#include "vardos/lists/AccountList.h"

#include <QWidget>
#include <functional>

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
    // amountPattern: how the grid shows the amounts ("###,###.##" shows a zero blank).
    AccountListPanel(db::Connection& lists, const QString& table, QWidget* parent = nullptr,
                     const QString& amountPattern = QStringLiteral("###,##0.00"));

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
    // The show handler's part: order 1 and filter 1, the box empty, the list
    // prepared, and only then typing searches.
    void start();

    // The form's part: prepare the table again; Esc on the list.
    std::function<void()> onPrepare;
    std::function<void()> onEscape;

    // Reopens the list on its first row.
    void reload();
    // Prepares the list in the panel's order and filter, with the unit,
    // period and kind the form gives, its progress in EFIR, and reopens it.
    void fill(db::Connection& company, AccountListOptions options);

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

} // namespace vardos
