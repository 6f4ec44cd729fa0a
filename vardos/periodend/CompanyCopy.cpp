/*
 * Copies a company's books to a folder as one SQL file per table, and loads such a folder back.
 * Both directions work on the list from copiedTables and keep the target untouched until the new
 * data is complete: copy out dumps into a folder beside the target and then replaces the files
 * together, copy in loads a database aside and then swaps the tables with one rename. Copy out
 * passes over a table the company lacks, whereas copy in demands a file for each table of the
 * list.
 */
#include "vardos/periodend/CompanyCopy.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseDump.h"
#include "platform/db/DatabaseLoad.h"
#include "platform/db/DbError.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"
#include "vardos/core/ProgramState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace vardos {

namespace {

QString fileOf(const QString& table) { return table.toLower() + QStringLiteral(".sql"); }

// The tables of a database by their names in upper case.
QHash<QString, QString> tablesOf(db::Connection& server, const QString& database)
{
    QHash<QString, QString> names;
    const db::ResultSet rs = server.select(QStringLiteral("SHOW TABLES FROM ") + db::sqlName(database));
    // The value keeps the server's own spelling, because table names can be case sensitive there
    // and later statements must name the table exactly.
    for (int r = 0; r < rs.rowCount(); ++r)
        names.insert(rs.text(r, 0).toUpper(), rs.text(r, 0));
    return names;
}

} // namespace

// Nine fixed names and the twelve monthly "res" tables, 21 in all. Adding a name also makes its
// file compulsory for copy in, so folders written earlier without it are refused.
QStringList copiedTables()
{
    QStringList tables{"fonktus", "master1", "master2", "mashar", "param1", "pkasa", "mukellef", "nazimhesap", "karzarar"};
    for (int month = 1; month <= 12; ++month)
        tables << QStringLiteral("res") + twoDigits(month);
    return tables;
}

QString CopyPlace::folder() const
{
    // Drive D and number 007 give D:\DATA\MUH007 before the mapping.
    return sys::mapWindowsPath(drive + QStringLiteral(":\\DATA\\MUH") + nnn);
}

std::optional<CopyPlace> copyPlace(const QString& companyNo, const QString& drive)
{
    CopyPlace place;
    place.nnn = companyNo.trimmed();
    // "7" becomes "007", while "1234" stays as it is. An empty number becomes "000", which the
    // test for no <= 0 below turns away.
    if (place.nnn.size() < 3)
        place.nnn = QString(3 - place.nnn.size(), QLatin1Char('0')) + place.nnn;
    place.drive = drive.trimmed().toUpper();
    bool number = false;
    const int no = place.nnn.toInt(&number);
    if (place.drive.isEmpty() || place.drive == QLatin1String("C") || !number || no <= 0)
        return std::nullopt;
    return place;
}

// Copy out.

QString copyOut(const db::ServerLogin& login, const QString& database, const CopyPlace& place, const sys::Progress& progress)
{
    const QString folder = place.folder();
    // The copy holds the books: readable by the program's user only.
    if (!QDir().mkpath(folder)
        || !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return QStringLiteral("Klasör oluşturulamadı : ") + folder;
    db::Connection server;
    server.pointAt({}, login);
    const QHash<QString, QString> present = tablesOf(server, database);
    db::DatabaseDump::Request request;
    request.login = login;
    request.databases = {database};
    for (const QString& table : copiedTables())
        if (present.contains(table.toUpper()))
            request.tables << present.value(table.toUpper());
    // A table missing in the company has no file; an empty list would dump them all.
    if (request.tables.isEmpty())
        return QStringLiteral("Firmanın tabloları bulunamadı : ") + database;
    request.folder = folder + QStringLiteral(".dump");
    request.fileName = QStringLiteral("firma.sql");
    request.replace = true;
    // Set before the dump starts, so every return below removes the working folder. The QFile is
    // declared later and so destroyed first, which closes the dump before its folder is deleted;
    // Windows would refuse to delete an open file.
    const auto cleanUp = qScopeGuard([&] { QDir(request.folder).removeRecursively(); });

    if (const QString failure = db::DatabaseDump::runAndWait(request); !failure.isEmpty())
        return failure;
    QFile file(request.folder + '/' + request.fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Kopye okunamadı : ") + file.fileName();

    // The files replace their namesakes together; other files stay.
    QList<sys::FileBytes> files;
    const auto pieces = db::DatabaseDump::splitByTable(file.readAll());
    for (const auto& [table, bytes] : pieces) {
        files << sys::FileBytes{sys::findNoCase(folder + '/' + fileOf(table)), bytes};
        if (progress)
            progress(int(files.size()), int(pieces.size()), fileOf(table));
    }
    // Checked before anything is written: a dump that yields fewer tables than were asked for must
    // not replace part of an earlier copy.
    if (files.size() != request.tables.size())
        return QStringLiteral("Kopye eksik : ") + database;
    return sys::writeFilesTogether(files, true);
}

// Copy in.

QString copyIn(db::Connection& server, const db::ServerLogin& login, const QString& database, const CopyPlace& place,
               const sys::Progress& progress)
{
    const QString folder = sys::findNoCase(place.folder());
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("Klasör bulunamadı : ") + place.folder();
    // All files are looked up before the server is touched, so an incomplete folder changes
    // nothing there.
    QStringList paths;
    for (const QString& table : copiedTables()) {
        const QString path = sys::findNoCase(folder + '/' + fileOf(table));
        if (!QFileInfo(path).isFile())
            return QStringLiteral("Dosya bulunamadı : ") + QDir(place.folder()).filePath(fileOf(table));
        paths << path;
    }

    // The files load into a database aside; the company is touched only
    // once all of them loaded.
    const QString staging = database + QStringLiteral("_YUKLE");
    const QString old = database + QStringLiteral("_ESKI");
    const auto dropAside = [&] {
        server.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + db::sqlName(staging));
        server.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + db::sqlName(old));
    };
    // Remains of an interrupted run would make the plain CREATE DATABASE statements below fail.
    dropAside();
    const auto cleanUp = qScopeGuard([&] {
        // This runs in a destructor, where an escaping exception would end the program.
        try {
            dropAside();
        } catch (const db::DbError&) {
            // Left for the next copy in, which drops it first.
        }
    });
    server.exec(QStringLiteral("CREATE DATABASE ") + db::sqlName(staging));
    for (int i = 0; i < paths.size(); ++i) {
        if (progress)
            progress(i + 1, int(paths.size()), QFileInfo(paths[i]).fileName());
        if (const QString error = db::loadDump(login, staging, paths[i]); !error.isEmpty())
            return QFileInfo(paths[i]).fileName() + QStringLiteral(" yüklenemedi : ") + error;
    }
    // A file can load without error and still not create the table it is named after, so the
    // tables themselves are checked before the swap.
    const QHash<QString, QString> loaded = tablesOf(server, staging);
    for (const QString& table : copiedTables())
        if (!loaded.contains(table.toUpper()))
            return fileOf(table) + QStringLiteral(" içinde ") + table.toUpper() + QStringLiteral(" tablosu yok.");

    // The company's database may not exist yet; then current is empty and the loaded tables simply
    // move in.
    server.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + db::sqlName(database));
    // Receives the tables being replaced. The clean-up drops it on return, so after a successful
    // copy in the former tables are gone; company tables outside the list stay where they are.
    server.exec(QStringLiteral("CREATE DATABASE ") + db::sqlName(old));
    const QHash<QString, QString> current = tablesOf(server, database);
    QStringList renames;
    for (const QString& table : copiedTables()) {
        const QString name = loaded.value(table.toUpper());
        // MySQL carries out the renames from left to right, so the old table has to leave before
        // the new one takes its name: for MASTER1, first company to _ESKI, then _YUKLE to company.
        // A table the company lacks needs only the second step.
        if (current.contains(table.toUpper()))
            renames << db::sqlName(database, current.value(table.toUpper())) + QStringLiteral(" TO ") + db::sqlName(old, name);
        renames << db::sqlName(staging, name) + QStringLiteral(" TO ") + db::sqlName(database, name);
    }
    // One statement: the company has either all old tables or all new ones.
    server.exec(QStringLiteral("RENAME TABLE ") + renames.join(QStringLiteral(", ")));
    return {};
}

} // namespace vardos
