#pragma once

#include "platform/format/Money.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace db { class Connection; }

namespace vardos {

// What the preparation of a voucher print reads of the voucher form and of
// the program state.
struct PrintVoucher {
    QString lineTable;   // the form's line work table, GECFGIR<nn> or GECFGUN<nn>
    QString printTable;  // the print rows, GECFLS<nn>
    QString dateText;    // the voucher date as typed (dd.mm.yyyy)
    int number = 0;      // the voucher number
    int cashSide = 0;    // 0 journal, 1 cash receipt, 2 cash payment
    QString cashKey;     // the cash account key of the first unit
    int GNFISMUV = 1;    // sub-ledger rows printed (1) or not (0)
    fmt::Money debitTL, creditTL; // the TL totals as TOPLAM leaves them
    QString DONEM_BASI;
    int CALISMA_YILI = 0;
};

// The kind of voucher the print's title names: 1 receipt, 2 payment,
// 3 journal, 4 journal with cash on both sides, 5 opening, 6 closing.
struct PrintSummary {
    int titleKind = 0;
    fmt::Money debit, credit; // grand totals of the printed rows
};

// "[ Tahsil Fişi ]" ... "[ Kapanış Fişi ]"; empty for no kind.
QString printTitle(int titleKind);
// The amount written out under a receipt (its credit total) or a payment
// (its debit total), with "Tahsil edilmiştir." or "Ödenmiştir."; zero and
// empty for other kinds.
fmt::Money cashAmountOf(const PrintSummary& summary);
QString cashPhrase(int titleKind);
// GENPAR1.GNFISMUV of the general database; 1 (its default) without a row.
int readGNFISMUV(db::Connection& general);

// The print rows of a voucher (HAZIRLIK): its lines grouped by side, ledger
// account, sub-ledger and second sub-ledger with spacer and total rows, and
// the generated cash line as a group of its own, written into the print
// table in one step. No window is needed: the form passes what it holds.
class VoucherPrintRows {
public:
    VoucherPrintRows(db::Connection& company, db::Connection& lists);

    PrintSummary HAZIRLIK(const PrintVoucher& voucher);

    // The statement the print reads the rows back with, in print order.
    static QString orderedRows(const QString& printTable);

private:
    struct Totals {
        fmt::Money debit, credit;
        void add(const fmt::Money& d, const fmt::Money& c) { debit += d; credit += c; }
    };
    struct Row {
        int KSIR = 0, KIN1 = 0, KIN2 = 0, KIN3 = 0;
        int KM12 = 0, KM13 = 0;
        QString KHESKOD, KHESAD, KACX1, KACX2; // KM11 and KMX11 are KACX2's main code; KMTL is "TL"
        fmt::Money amount; // KBORC on the debit side, KALCK on the credit side
    };

    // Chart look-ups, read once per preparation.
    void readChart();
    // Side by side: the lines, then the generated cash line.
    void printSide(int side);
    void printCashLine();
    void printLine(const QString& name, const QString& explanation, const fmt::Money& debit, const fmt::Money& credit);
    // Group breaks.
    void MUV2_VARMI();
    void KEBKIR();
    void MUVKIR1();
    void MUVKIR2();
    // A row with the next counter on the current side.
    void write(Row row);
    void store();
    // A code text as printed: indented by five blanks on the credit side.
    QString code(const QString& text) const;
    QString secondKeyOf(int width) const;
    void zeroGroups();
    fmt::Money sideAmount(const Totals& t) const { return m_side == 1 ? t.debit : t.credit; }

    db::Connection& m_company;
    db::Connection& m_lists;
    PrintVoucher m_voucher;
    QHash<QString, QString> m_secondLedgers; // key -> name of level-3 accounts
    QHash<QString, QString> m_accounts;      // key -> name of TL accounts
    QHash<int, QString> m_firstOfMain;       // main code -> name of its first account

    QVector<Row> m_rows;
    int m_side = 1;
    int m_counter = 0;
    QString m_main, m_prevMain, m_sub, m_prevSub, m_second;
    int m_width = 0;
    QString m_secondKey, m_secondCode, m_secondName;
    Totals m_ledger, m_subLedger, m_secondLedger, m_grand;
    int m_cashDebitLines = 0, m_cashCreditLines = 0;
    int m_titleKind = 0;
    bool m_enteredLines = true;
};

} // namespace vardos
