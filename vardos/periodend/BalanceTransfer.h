#pragma once

#include "platform/sys/Progress.h"

#include <QString>

namespace db { class Connection; }

namespace vardos {

// Sets the opening balances of the current company from another database
// of the same server (the source), account by account matched by key:
// kind 1 takes the source's opening amounts as they stand; kind 2 the
// source's one-sided balance at the end of the year before the working
// year (opening amounts plus that year's ordinary voucher rows).
class BalanceTransfer {
public:
    enum Kind { Opening = 1, Closing = 2 };

    // The word the messages name the kind by: "ACILIS" or "KAPANIS".
    static QString kindWord(Kind kind);

    // Why the typed source cannot be used (the Turkish message), or empty:
    // no name, the current database itself (letter case aside), not a
    // plain name, or no such database on the server.
    static QString sourceProblem(db::Connection& company, const QString& source);

    BalanceTransfer(db::Connection& company, db::Connection& source, int workingYear);

    // Clears the opening amounts of every account and slot-0 row of the
    // company and writes the transferred ones, in one transaction; progress
    // names each posting account ("   <key>  <name>"). Returns how many
    // accounts received an amount.
    int run(Kind kind, const sys::Progress& progress = {});

private:
    db::Connection& m_company;
    db::Connection& m_source;
    int m_year;
};

} // namespace vardos
