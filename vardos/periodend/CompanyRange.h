#pragma once

#include "platform/db/ServerLogin.h"
#include "platform/sys/Progress.h"

#include <QString>
#include <QVector>
#include <functional>
#include <stdexcept>

namespace db { class Connection; }

namespace vardos {

// One company of a range run, as PARFIR lists it.
struct RangeCompany {
    int PFNO = 0;
    int PFYIL = 0;      // its working year, as PARFIR listed it before the run
    QString number;     // PFNO with three digits, longer numbers as they are
    int PRBYIL = 0;     // the period start year, from the locked parameter row

    // A line of a run's report about this company: "Firma  -  001 :  " and the text.
    QString line(const QString& text) const;
};

// How a range run ended. On an error `message` names the company and
// carries the server's (or the step's) message; the companies before it
// stay done.
struct RangeResult {
    bool ok = true;
    int done = 0;
    QString message;
};

// A refusal of the per-company work, with the Turkish text to show; like a
// server error it rolls the company's work back and stops the run.
class RangeRefusal : public std::runtime_error {
public:
    explicit RangeRefusal(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The company range run: walks PARFIR in PFNO order on the general
// connection, points the company connection at the database of each
// company from BNO to ENO (the base name followed by the number) and runs
// the step there, each company in its own CompanyTransaction, so the
// company's voucher writes wait until its work is committed, as long as it
// takes (a db::LongRun); a conflict
// with another terminal runs the company's step again. Whatever happens,
// the company connection is pointed back at the database it had before the
// run returns, so a message shown afterwards finds it on the current
// company.
class CompanyRange {
public:
    using Step = std::function<void(db::Connection& company, const RangeCompany& current)>;

    CompanyRange(db::Connection& general, db::Connection& company, QString DB_KOK, db::ServerLogin login);

    // ENO below BNO runs nothing. A company in the range that PARFIR does
    // not list is skipped. Before each company the progress hears its place
    // in the run (from 1), the number of companies the run visits and the
    // company's three-digit number.
    RangeResult run(int BNO, int ENO, const Step& step, const sys::Progress& progress = {});
    // The same over companies the caller chose (the imports go by the
    // numbers that have files, listed or not): a company without a database
    // stops the run with the server's message.
    RangeResult run(const QVector<RangeCompany>& companies, const Step& step, const sys::Progress& progress = {});
    // The same, with the work of each company that needs no lock (reading
    // and checking its files) done before its transaction, so the other
    // terminals wait only for the writes: `prepare` gives the company's step
    // or refuses it by throwing RangeRefusal, which stops the run as a
    // refusal of the step does.
    using Prepare = std::function<Step(const RangeCompany& listed)>;
    RangeResult run(const QVector<RangeCompany>& companies, const Prepare& prepare, const sys::Progress& progress = {});

private:
    db::Connection& m_general;
    db::Connection& m_company;
    QString m_base;
    db::ServerLogin m_login;
};

} // namespace vardos
