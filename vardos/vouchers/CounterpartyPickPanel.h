#pragma once

#include "vardos/core/ShownRow.h"
#include "vardos/vouchers/LineLookUp.h"
#include "vardos/vouchers/PickPanel.h"

class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vardos {

// The counterparty (BS/BA) pick list of the voucher forms (PANPEN22): the
// counterparty cards ("Aktif") or also the posting accounts of the main
// codes that take counterparty data ("Tüm Liste"), in four orders; the
// current card's code, key, name and tax number, renamed from here (which
// makes the account a card); its monthly sales and purchases.
class CounterpartyPickPanel : public PickPanel {
    Q_OBJECT
public:
    // `keyFieldsRename`: F5 in the code and key fields renames too (entry form).
    CounterpartyPickPanel(QWidget* form, db::Connection& company, bool keyFieldsRename);

    QFrame* Panbss = nullptr;
    QRadioButton* Rtp1 = nullptr;
    QRadioButton* Rtp2 = nullptr;
    QLineEdit* Eg22 = nullptr;
    QRadioButton* But211 = nullptr;
    QRadioButton* BUT212 = nullptr;
    QRadioButton* But213 = nullptr;
    QRadioButton* But214 = nullptr;
    QLabel* Leg22 = nullptr;
    QLineEdit* EgKod22 = nullptr;
    QLineEdit* Egkod23 = nullptr;
    QLineEdit* Egad22 = nullptr;
    QLineEdit* EgVno2 = nullptr;
    ui::DataGrid* Dg22 = nullptr;

    int filter() const { return m_filter; }
    // Opens with filter 1, name order, an empty search, focus in the list.
    void open();
    // Reopens in the current filter and order on the first row (SQL_BSBA).
    void SQL_BSBA();
    QString statement(int order) const;
    void setFilter(int filter);

    // The current card as the line takes it; GBELREF is its card reference
    // (0 for an account that is no card yet).
    FoundCounterparty currentCard() const;
    void Eg_Goster_Bs();
    void KAYDET22Click() { rename(); }

protected:
    void rename() override;

private:
    db::Connection& m_company;
    int m_filter = 1;
    qint64 m_ref = 0;
    // The current card as read: a rename writes only what differs from it.
    ShownRow m_shown{QStringLiteral("MASTER1"), QStringLiteral("MREF=0")};
};

} // namespace vardos
