#pragma once

#include "platform/format/Money.h"
#include "vardos/books/AccountNames.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QString>
#include <functional>

namespace db { class Connection; }

namespace vardos {

struct BookState;

// The general ledger of the official month (KEBIRHAZIRLIK): for every main
// account of the month's records its carried amounts, its movements with
// their entry numbers and its total, laid out in numbered pages, written
// into the user's book table all or nothing. The movements of the whole
// month are read in a few grouped queries. It leaves the grand totals in
// RAPOR_BORC/RAPOR_ALACAK and the last page in KEB_SAYFA of the book state.
class LedgerPreparation {
public:
    struct Setting {
        QString table;           // the user's GECMIZL<nn>
        int YAZICI_TIPI = 0;     // 1: the text route, which closes the book with a rule line
    };
    LedgerPreparation(db::Connection& company, db::Connection& lists, BookState& book, AccountNames names,
                      Setting setting);

    // The whole preparation; the progress text is reported once per account.
    void KEBIRHAZIRLIK(const std::function<void(const QString&)>& progress = {});

    // A page holds this many counted lines.
    static constexpr int PAGE_LINES = 51;

private:
    struct Account {
        int m11 = 0;
        QString name;
        fmt::Money carriedDebit, carriedCredit; // HESAP_DEVIR_*
        fmt::Money monthDebit, monthCredit;     // HESAP_AY_*
        fmt::Money totalDebit() const { return carriedDebit + monthDebit; }
        fmt::Money totalCredit() const { return carriedCredit + monthCredit; }
    };

    // The accounts of the month's records in their order.
    QList<Account> readAccounts();
    // Variants 1, 2, 3 and 5: movement rows; variant 4: sides, sub-ledgers
    // and posting rows.
    void writeMovements(const QList<Account>& accounts, const std::function<void(const QString&)>& progress);
    void writeBreakdowns(const QList<Account>& accounts, const std::function<void(const QString&)>& progress);
    void writeClosing();

    // Rows: a counted row starts with KEBSIRA and takes the page after it.
    ListRow countedRow(int entry, int kind);
    ListRow pageRow(int entry, int kind) const;
    ListRow accountRow(int entry, int kind);
    ListRow& withCode(ListRow& row) const;
    void carriedRow();
    void totalRow();
    void KEBSIRA();
    void pageCarriedForward();
    // Blank and rule lines, counted on the ledger page.
    void blankLine();
    void ruleLine();

    db::Connection& m_company;
    BookState& m_book;
    AccountNames m_names;
    Setting m_setting;
    WorkTableWriter m_rows;
    QDate m_from, m_to;
    int m_variant = 1;
    int m_pageLines = 0; // KEB_SAYFA_SATIR
    Account m_account;   // the account being written
};

} // namespace vardos
