#pragma once

#include <QObject>
#include <QRect>
#include <QVariantHash>
#include <functional>

class QComboBox;
class QFrame;
class QPushButton;
class QWidget;

namespace db { class Connection; }
namespace ui { class ResultGrid; }

namespace vardos {

class VoucherLineGrid;
struct VoucherRow;
struct WorkingMonth;

// "f4 - Kopye" of the entry form: the panel PN5 with the month box CME1
// and the list DG5 of that month's vouchers beside the line grid; the
// chosen voucher's rows are appended to the lines being typed.
class VoucherCopyPanel : public QObject {
    Q_OBJECT
public:
    VoucherCopyPanel(QWidget* form, VoucherLineGrid& grid, db::Connection& company);

    QFrame* PN5 = nullptr;
    QComboBox* CME1 = nullptr;
    QPushButton* TAM5 = nullptr;
    QPushButton* CIK5 = nullptr;
    ui::ResultGrid* DG5 = nullptr;

    // The form's side panels: shown together, hidden with the others.
    QList<QWidget*> widgets() const;
    void setGeometry(const QRect& place);
    // Hides the panel and returns to the line grid.
    std::function<void()> onClose;

    // Opens the list on the working month.
    void FIS_KOPYEClick(const WorkingMonth& month);
    void CME1Change();
    void FISPENAC();
    void TAM5Click();
    void CIK5Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int chosenMonth() const;
    int chosenYear() const;
    // A saved row as a line of the entry form.
    QVariantHash copiedLine(const VoucherRow& row) const;

    VoucherLineGrid& m_grid;
    db::Connection& m_company;
    bool m_settingMonth = false;
};

} // namespace vardos
