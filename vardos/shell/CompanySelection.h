#pragma once

#include "platform/db/Connection.h"
#include "platform/sys/Progress.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vardos {

struct ProgramState;
class TDM;

// What the company selection does to the companies (PARFIR on the general
// database) and to the company connection Mcn1: checking a company database
// (tables, ledger accounts, upgrades, default rows), choosing a company, and
// adding, changing and deleting one. Messages for the user are returned,
// never shown here. The connections: `company` is Mcn1, `general` Mcn2 (the
// database of PARFIR), `server` Mcn_GEN (creates and drops databases).

// A company as typed in the edit box, trimmed.
struct CompanyEntry {
    QString number;
    QString name;
    QString longName;
    QString year;
};

// The number and year of an entry, or the message that refuses it: the
// number 1-999, the year four digits.
struct CheckedEntry {
    int number = 0;
    int year = 0;
    QString refusal;
};
CheckedEntry checkCompanyEntry(const CompanyEntry& entry);

// The database of a company: DB_KOK and the number with three digits;
// company 0 is the base database DB_KOK itself.
QString companyDatabaseName(const ProgramState& state, int number);

// The checks on the database Mcn1 reaches: missing tables, the ledger
// accounts of "HPL.TXT", the column upgrades while ALTER_GOSTER is 1, the
// default rows. `progress` hears each placeholder card key. Returns the
// messages of the ledger load (a missing file, skipped lines).
QStringList checkCompanyDatabase(db::Connection& company, const ProgramState& state,
                                 const sys::Progress& progress = {});

// What a choice or a change of a company came to. `refusal` empty: done.
// `stale`: refused because the company's row changed or went on another
// terminal since the list showed it, and the list is to be read again;
// otherwise a refusal of what was typed. `messages`: those of the checks
// of a chosen company.
struct CompanyOutcome {
    QString refusal;
    bool stale = false;
    QStringList messages;
};

// Chooses a company. Its PARFIR row is read again with a lock, which waits
// for another terminal's year-end or deletion of it, so the name and year
// taken are those stored now; a company no longer listed is refused (when
// it was the current one, no company is chosen any more), and its
// database is never made again: it is made, when missing, while that lock
// is held. `shownNumber` is the company current when the selection form
// was shown; the company's database is checked when it differs, or when
// `forceConnect` (the current company was deleted meanwhile).
CompanyOutcome selectCompany(TDM& dm, ProgramState& state, int number, int shownNumber, bool forceConnect,
                             const sys::Progress& progress = {});

// Adds a company row; no database is created yet. Returns a refusal
// message, empty when stored.
QString addCompany(db::Connection& general, const CompanyEntry& entry);

// Stores what the user changed of the company row `number` as the list
// showed it (`shown`, its values as read): the names and the year in
// PARFIR, a new name also as PRFIR and a new year as the years of the
// company's own parameter row, in one write under the company's lock when
// its database has that row. A value left as shown is not written, so a
// name correction never puts back a year that another terminal's year-end
// carried. A row changed on another terminal since it was read, in what is
// to be stored, or deleted, refuses the change as stale. Only the current
// company's new year sets CALISMA_YILI; another company's parameter row is
// written through a connection of its own, so Mcn1 stays where it was.
CompanyOutcome changeCompany(db::Connection& company, db::Connection& general, db::Connection& server,
                             ProgramState& state, int number, const CompanyEntry& shown, const CompanyEntry& entry);

// The access codes that allow a deletion (trimmed, ASCII letters as capitals).
bool isDeletionCode(const QString& typed);

// Deletes the company row and drops its database; when it is the current
// company, no company is chosen any more (FIRMA_NO and FIRMA_SECILDI 0, no
// name) and Mcn1 is pointed at the base database. Returns the message to
// show.
QString deleteCompany(db::Connection& company, db::Connection& general, db::Connection& server, ProgramState& state,
                      int number);

// What the main menu says to company work while no company is chosen.
QString noCompanyMessage();

} // namespace vardos
