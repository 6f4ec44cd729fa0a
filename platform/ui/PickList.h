#pragma once

#include "platform/db/TableDataset.h"
#include "platform/ui/DatasetModel.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db { class Connection; }

namespace ui {

class DataGrid;

// One order of a pick list: its radio button, the hint the label shows and
// the column the search box looks in. `searchText` gives a value of that
// column as the search compares it; unset, the text in Turkish capitals.
struct PickOrder {
    QString caption;
    QString hint;
    QString searchField;
    std::function<QString(const QVariant&)> searchText = {};
};

// A look-up panel fed by a query: a search box, the orders as radio buttons
// with the hint of the current one, the rows in a grid, "Tamam" and "Vazgeç".
// Typing in the search box moves to the first row whose search column
// begins with the typed text (Turkish capitals); a letter key in the grid
// (Turkish letters included) jumps to the first row whose name begins with
// it; F1 steps to the next order; F3 in the grid empties the search box and
// goes there, F3 in the box goes back; Enter, a double click or "Tamam"
// takes the row, Esc or "Vazgeç" gives up. Both close the list.
class PickList : public QFrame {
    Q_OBJECT
public:
    PickList(QWidget* parent, db::Connection& connection, QList<PickOrder> orders);

    // What the list shows: its columns, the statement of each order (by
    // index) and the column the letter keys jump by.
    void setColumns(QList<GridColumn> columns);
    std::function<QString(int order)> query;
    QString nameField;

    // Hooks of the form, each run inside the handler boundary.
    std::function<void()> onRowChanged;   // the cursor reached another row
    std::function<void()> onTake;         // the row was taken
    std::function<void()> onCancel;       // the list was given up
    std::function<void()> onSearchKey;    // F3 in the grid, the search box emptied, before it takes the focus
    // False for a list that stays when a row is taken or the list given up
    // (the list of a form, or a panel that closes itself).
    bool closesOnChoice = true;

    // Opening: shows the list in the order (by index, the first unless
    // given) with the search text; a search text moves to its row and
    // leaves the focus in the grid.
    void open(const QString& search = {}, int order = 0);
    // Shows an order (by index): its radio button and hint, its rows, the
    // focus in the grid.
    void setOrder(int order);
    int order() const { return m_order; }
    // Moves to the first row whose search column begins with the search box's text.
    void search();
    // Moves to the first row whose name begins with the letter.
    void jumpTo(QChar letter);

    db::TableDataset& dataset() { return m_rows; }

    // The parts, named as forms and tests find them.
    QLineEdit* searchBox = nullptr;
    QList<QRadioButton*> orderButtons;
    QLabel* hint = nullptr;
    QPushButton* take = nullptr;
    QPushButton* cancel = nullptr;
    DataGrid* grid = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void close(const std::function<void()>& hook);
    // Enter, Esc and F1, in the search box and the grid alike.
    bool commonKey(int key);
    bool gridKey(int key);

    db::TableDataset m_rows;
    QList<PickOrder> m_orders;
    int m_order = 0;
    bool m_searching = false;
};

// The letter a key of the Turkish keyboard jumps by (digits, keypad
// digits, A-Z and the six Turkish letters), given as a virtual-key code;
// none for other keys.
QChar jumpLetter(int key);

} // namespace ui
