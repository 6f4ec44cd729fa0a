#pragma once

#include "vardos/vouchers/LineLookUp.h"
#include "vardos/vouchers/PickPanel.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace vardos {

// The account pick list of the voucher forms (PANPEN2): the posting
// accounts of the line's unit in code, code-and-name or name order, the
// current account's key and name (renamed with "Kaydet" or F5) and its
// month table.
class AccountPickPanel : public PickPanel {
    Q_OBJECT
public:
    AccountPickPanel(QWidget* form, db::Connection& company);

    QLineEdit* EG2 = nullptr;
    QRadioButton* BUT21 = nullptr;
    QRadioButton* BUT22 = nullptr;
    QRadioButton* BUT23 = nullptr;
    QLabel* Leg2 = nullptr;
    QLineEdit* EgKod = nullptr;
    QLineEdit* EgAd = nullptr;
    ui::DataGrid* DG2 = nullptr;

    // Opens on the line's code (PEN2AC): a line with a code (and
    // `byCode`, HESAP_SIRALAMA 1) in code order on its key, focus in the
    // list; else in name order with the focus in the search box.
    void open(const LineCode& line, bool byCode);
    // Reopens the list in its order on the first row.
    void HPL_SQL();
    QString statement(int order) const;
    // The current row's code, as the line takes it.
    LineCode currentCode() const;
    qint64 currentRef() const { return m_ref; }

    void Eg_Goster();
    void KAYDET2Click() { rename(); }

protected:
    void rename() override;

private:
    db::Connection& m_company;
    QString m_unit = QStringLiteral("TL");
    qint64 m_ref = 0;
    QString m_shownName;
};

// The search text of a line's code: main code, then the sub-codes that are
// not zero ("320", "320.00005", "320.00005.000001").
QString codeSearchText(const LineCode& code);

} // namespace vardos
