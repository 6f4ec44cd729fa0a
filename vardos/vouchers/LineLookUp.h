#pragma once

#include "platform/format/Money.h"

#include <QString>
#include <QVariantHash>
#include <optional>

namespace db { class Connection; }

namespace vardos {

// The account and counterparty look-ups of the voucher line grid, on the
// company connection. Typed codes enter the statements escaped.

// The code of a line: unit, main code and the two sub-codes.
struct LineCode {
    QString unit;
    int m11 = 0, m12 = 0, m13 = 0;

    bool allZero() const { return m11 == 0 && m12 == 0 && m13 == 0; }
    // "TL.600.00001.000001"; a longer number is not cut.
    QString key() const;
};

// Which accounts a code may name: a voucher line, in either form, only a
// posting account (main code above 50), which is what the lists read; the
// statement panel any account of the posting level, counterparty cards
// included.
enum class LookUpScope { PostingAccounts, DetailAccounts };

// The VAT link of a sale or purchase account: its VAT account when that is
// a posting account, the rate and the kind. `GKARHESREF` is set for every
// "TL" account that names a VAT account, found or not.
struct VatLink {
    qint64 GKARHESREF = 0;
    QString GKARMTL;
    int GKARM11 = 0, GKARM12 = 0, GKARM13 = 0;
    QString GKARHESKOD, GKARHESAD;
    double GKARKOR = 0;
    int GKARVY = 0;

    bool accountFound() const { return !GKARHESKOD.isEmpty(); }
    // The link's columns of a work-table line (GKAR...), with the rate in
    // GKOR when the VAT account was found.
    QVariantHash lineValues() const;
};

// An account found by its code (HESAPOKU).
struct FoundAccount {
    QString GHESKOD, GHESAD;
    qint64 GHESREF = 0;
    fmt::Money DEVB, DEVA;
    VatLink link;
};

std::optional<FoundAccount> HESAPOKU(db::Connection& company, const LineCode& code, LookUpScope scope);
// The account of a reference among the posting accounts (HESAPOKU_REF):
// how the update form and the copy find the account of a saved row.
std::optional<FoundAccount> HESAPOKU_REF(db::Connection& company, qint64 reference);
// The next-account mode: the posting account after the one the code names,
// in key order (the same account when it is the last); none when the code
// names no posting account.
std::optional<LineCode> nextAccount(db::Connection& company, const LineCode& code);

// A counterparty card found by its BS/BA code, else its tax number, else
// its account key (HESAPOKU_BS).
struct FoundCounterparty {
    QString GBELKOD, GBELHKOD, GBELAD, GBELVNO;
    qint64 GBELREF = 0;
};
std::optional<FoundCounterparty> HESAPOKU_BS(db::Connection& company, const QString& code);
// The counterparty card of a saved row's reference (its MBAREF).
std::optional<FoundCounterparty> counterpartyByRef(db::Connection& company, qint64 reference);

} // namespace vardos
