#pragma once

#include "platform/format/Money.h"

#include <QString>
#include <functional>
#include <optional>

namespace db { class Connection; }

namespace vardos {

class AccountNames;

// The month's official records RES<mm> of the company database: one row a
// main account with the amounts carried into the month, a blank row and the
// total row holding the month's start entry number. The formation is their
// only writer; the journal, the ledger and the outputs read them.
class OfficialRecords {
public:
    explicit OfficialRecords(db::Connection& company) : m_db(company) {}

    // Row kinds (RTIP1) and the total row's caption.
    static constexpr int ACCOUNT_ROW = 0;
    static constexpr int BLANK_ROW = 2;
    static constexpr int TOTAL_ROW = 50;
    static QString totalCaption() { return QStringLiteral("GENEL   TOPLAM  :"); }

    // "RES05" for May.
    static QString tableName(int month);

    // The proposed start number of the month: "1" in January without a
    // query, otherwise 1 plus the vouchers (date and number) with rows of
    // the unit "TL" from 1 January to the end of the month before; empty
    // when there is none. The counter is reported as it grows.
    QString proposeStartNumber(int month, int year, const std::function<void(int)>& counted = {});

    // The start number as typed: empty reads 1; otherwise a whole number
    // above 0, or nothing.
    static std::optional<int> readStartNumber(const QString& typed);

    // Forms the month's records anew, all rows or none: every main code
    // above 50 with posting accounts of "TL" gets its carried amounts of
    // the slots 0 to month - 1 (none in January) and its name.
    void form(int month, int startNumber, const AccountNames& names);

private:
    struct Carried {
        fmt::Money debit;
        fmt::Money credit;
    };
    db::Connection& m_db;
};

} // namespace vardos
