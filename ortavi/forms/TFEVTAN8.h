#pragma once

#include "ortavi/core/UserTable.h"
#include "platform/ui/FormBase.h"

#include <array>
#include <memory>

class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace ortavi {

// The users and their login keys. A row is stored as soon as it changes;
// a function key pressed in a key column is stored as that column's key.
class TFEVTAN8 : public ui::FormBase {
    Q_OBJECT
public:
    explicit TFEVTAN8(QWidget* parent = nullptr);
    ~TFEVTAN8() override;

    // Grid columns.
    enum Column { No, Name, Key1, Key2, Note1, Note2, Note3, Note4, ColumnCount };
    // Table states as the data source reports them.
    enum State { Inserting = 1, Editing = 2, Browsing = 3 };

    QTableWidget* DG;
    QWidget* NAV1;
    std::array<QPushButton*, 6> NAV{}; // first, prior, next, last, insert, delete
    QPushButton* CIKIS;

    // Handlers.
    void FormShow() override;
    void CIKISClick();
    void DsKulStateChange(State state) { m_state = state; }
    void TbkulNewRecord();
    void DGKeyDown(int key);
    void ENTERBAS();
    void NAV1Click(int button);

    State state() const { return m_state; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(int row, const UserRow& user);
    UserRow rowValues(int row) const;
    bool isNew(int row) const;
    void post(int row);
    void cellChanged(QTableWidgetItem* item);
    void rowLeft(int row, int previousRow);

    std::unique_ptr<UserTable> Tbkul;
    State m_state = Browsing;
    bool m_filling = false;
    // The new row has had a change, so its store was tried.
    bool m_newRowTried = false;
};

} // namespace ortavi
