#pragma once

#include "platform/db/ServerLogin.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace db { class Connection; }

namespace vardos {

// What a transfer did: the companies whose two databases were found, and
// every account key of an old database that the new one lacks, with the
// company number ("003 :  TL.120.00001.000001").
struct TransferResult {
    int companies = 0;
    QStringList missing;
};

// The balance transfer from the old year: for each company number of a
// range whose old and new databases both exist, the net balances of the
// old year's posting accounts are prepared in the user's work table
// VLIS<nn> and written as the opening amounts and slot 0 of the accounts
// with the same key in the new database, each company in one transaction
// there. The company connection is pointed at the two databases in turn
// and back at the database it had, on every path.
class OldYearTransfer {
public:
    // The company number being tried, and whether both databases exist.
    using Show = std::function<void(const QString& number, bool found)>;

    OldYearTransfer(db::Connection& company, db::Connection& lists, QString KULLANICI_EK, db::ServerLogin login);

    // Why the typed stems cannot run; empty when they can.
    static QString refusal(const QString& oldStem, const QString& newStem);

    TransferResult run(const QString& oldStem, const QString& newStem, int first, int last, const Show& show = {});

    // Fills VLIS<nn> from the old database (the company connection points
    // there); returns the rows written.
    int ESKI_DEVIR_HAZIRLIK();
    // Writes the VLIS rows into the new database (the company connection
    // points there); returns the keys it could not place.
    QStringList apply();

private:
    QString workTable() const { return QStringLiteral("VLIS") + m_ek; }

    db::Connection& m_company;
    db::Connection& m_lists;
    QString m_ek;
    db::ServerLogin m_login;
};

} // namespace vardos
