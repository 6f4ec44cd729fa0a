#pragma once

#include "platform/db/Connection.h"
#include "vardos/vouchers/PeriodTotals.h"
#include "vardos/vouchers/PostingRule.h"
#include "vardos/vouchers/VoucherLine.h"
#include "vardos/vouchers/VoucherStore.h"

#include <QHash>
#include <QString>

// A company database with its default rows and a small chart of posting
// accounts, for the voucher tests and the benchmark. The working year is
// YEAR unless another is given, the login root on this computer unless
// another is; the caller drops the database.
class VoucherCompany {
public:
    static constexpr int YEAR = 2026;

    explicit VoucherCompany(const QString& database, int year = YEAR, const db::ServerLogin& login = {});

    db::Connection db;
    vardos::PostingPeriod period;
    vardos::VoucherStore store() { return vardos::VoucherStore(db, period); }

    // Accounts by MREF: the default cash account, and the chart below.
    qint64 cash = 0;
    qint64 bank = 0;      // 102, neither sale nor purchase
    qint64 customer = 0;  // 120
    qint64 sales = 0;     // 600, sale
    qint64 expense = 0;   // 770, purchase
    qint64 vat = 0;       // 191
    qint64 usBank = 0;    // 102 in unit US
    qint64 usSales = 0;   // 600 in unit US, sale
    QVector<qint64> cards; // the ten counterparty placeholders

    qint64 addAccount(const QString& unit, int m11, int m12, int m13, const QString& name);
    // A ledger card (m12 0: "K", MTIP9 1) or a sub-ledger card ("M", MTIP9
    // 2), as a real chart names the subtotals above its posting accounts.
    qint64 addLevel(const QString& unit, int m11, int m12, const QString& name);
    // Reads the codes of every account again, after accounts were added by
    // statements of the caller's own.
    void readChart();

    // A typed line on an account of this chart, as the grid would hold it.
    vardos::VoucherLine line(qint64 account, double debit, double credit, const QString& text = {}) const;
    // The same with a counterparty card.
    vardos::VoucherLine cardLine(qint64 account, qint64 card, double debit, double credit) const;

    // The lines the update form puts in its grid: every row read except the
    // cash line, with its line number and key as read.
    QVector<vardos::VoucherLine> readLines(const vardos::VoucherId& id);

    // What the database holds.
    vardos::SlotTotals slot(qint64 account, int slot);
    fmt::Money column(qint64 account, const QString& masterColumn);   // a MASTER1 amount
    qint64 count(const QString& sql);

private:
    struct Code {
        QString unit, key;
        int m11 = 0, m12 = 0, m13 = 0;
    };
    QHash<qint64, Code> m_codes;
};
