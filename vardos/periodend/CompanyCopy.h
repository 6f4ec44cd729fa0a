#pragma once

#include "platform/db/ServerLogin.h"
#include "platform/sys/Progress.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace db { class Connection; }

namespace vardos {

// A company's books carried to another drive and back, through the server
// (which is never stopped): the copy out dumps the company's tables from
// one snapshot, one file "<table>.sql" each, into <drive>:\DATA\MUH<nnn>;
// the copy in loads such a folder aside, checks it, and swaps all tables
// into the company database at once.

// The copied tables: the nine of the company database and RES01-RES12, as
// their files are named.
QStringList copiedTables();

// The checked boxes of a copy panel: the company number with at least
// three digits and the drive in upper case. None for an empty drive, drive
// "C" or company 000 ("İŞLEM BAŞARISIZ .......").
struct CopyPlace {
    QString nnn;
    QString drive;
    QString folder() const; // the outside folder on this machine
};
std::optional<CopyPlace> copyPlace(const QString& companyNo, const QString& drive);

// Each returns empty on success, else the message for the user; the
// progress hears each file.
QString copyOut(const db::ServerLogin& login, const QString& database, const CopyPlace& place,
                const sys::Progress& progress = {});
// Refuses, with the company left exactly as it was, when the folder or a
// file is missing or a file does not load; a company database that is
// missing is created. `server` is any connection to the server.
QString copyIn(db::Connection& server, const db::ServerLogin& login, const QString& database, const CopyPlace& place,
               const sys::Progress& progress = {});

} // namespace vardos
