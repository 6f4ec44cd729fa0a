#pragma once

#include "platform/ui/PickList.h"

#include <QFrame>
#include <functional>

namespace db { class Connection; }

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace vardos {

class MonthGrid;
class ShownRow;

// What the two pick lists of the voucher forms share: a panel over the
// form with the list on the right, and on the left the current row's
// fields (with the rename button "Kaydet") above its month table. The
// list stays when a row is taken or given up; the form closes the panel.
class PickPanel : public QFrame {
    Q_OBJECT
public:
    PickPanel(QWidget* form, const char* name, db::Connection& company, QList<ui::PickOrder> orders,
              const QStringList& monthHeadings);

    ui::PickList* list = nullptr;
    MonthGrid* months = nullptr;
    QPushButton* save = nullptr;

    // The form's part: take the current row, close the panel.
    std::function<void()> onTake;
    std::function<void()> onClose;

    db::TableDataset& rows() { return list->dataset(); }
    // The current row's column, empty on an empty list.
    QVariant current(const char* field) const;

protected:
    // A field of the current row with its label, on the next place of the
    // fields' row, or on a line of its own under it as wide as the card (a
    // name that does not fit beside several keys); F5 in a renaming field
    // renames.
    QLineEdit* cardField(const char* name, const QString& caption, int maxLength, bool renames, bool ownLine = false);
    // Room for a whole account key (unit and three codes): in a card field,
    // and the width of a list column that shows keys.
    void fitKey(QLineEdit* field) const;
    int keyColumnWidth() const;
    // How the panel's width is shared between the fields with the month
    // table and the list (3 to 2 unless a panel says otherwise).
    void shareWidth(int fields, int list);
    // Renaming, the panel's own; run by "Kaydet" and F5 in a renaming field.
    virtual void rename() = 0;
    // Stores what the user changed of the account row the panel showed,
    // under the company lock; the list then reopens on its first row. A row
    // that another terminal changed meanwhile is refused with a message, and
    // the list stands on it as stored now.
    void storeShown(db::Connection& company, const ShownRow& shown, qint64 ref);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGridLayout* m_card = nullptr;
    int m_fields = 0;
    QList<QObject*> m_renaming;
};

} // namespace vardos
