#pragma once

#include "platform/sys/Progress.h"
#include "vardos/periodend/CompanyRange.h"
#include "vardos/periodend/ImportFiles.h"
#include "vardos/vouchers/VoucherNumber.h"

#include <QString>

namespace db { class Connection; }

namespace vardos {

// Writing the import files into the company at hand: each function takes
// the lines as read and runs on a connection whose transaction the caller
// holds. Keys are taken once per call and rows go in with multi-row
// statements.

// The chart file: a known key gets its level, name and opening amounts, a
// new one is added (a key twice in the file is added once); every account
// of the file gets its 21 period rows, slot 0 the opening amounts and
// slots 1-20 zero, to be rebuilt from the voucher rows. The progress hears
// each account's key.
void MASTER_AKTAR(db::Connection& company, const FileLines<ChartFileLine>& lines, const sys::Progress& progress = {});

// The voucher file: the rows of an earlier import (HIN5 555) go first, and
// the company's opening voucher of the working year or the next one too
// when the file holds that one. Each row's class is that of its number and
// date in the period of `workingYear`, the company's slot year (slotYear),
// as a saved voucher's. A row whose account is not in the
// chart refuses the whole file (RangeRefusal naming file and lines). Period
// totals are left to the rebuild. A voucher left sharing the number of an
// opening or closing voucher in its month moves to the next free number;
// the moves are returned. The progress hears each row's date text as it is written.
QVector<MovedVoucher> HAREKET_AKTAR(db::Connection& company, const QString& fileName, const FileLines<VoucherFileLine>& lines,
                   int workingYear, const QString& TARIH_AYRACI, const sys::Progress& progress = {});

// The company list: numbers not yet listed in PARFIR are added (a number
// twice in the file once); returns how many. The progress hears the
// three-digit number of each company added.
int FIRMA_AKTAR(db::Connection& general, const FileLines<CompanyFileLine>& lines, const sys::Progress& progress = {});

// The spreadsheet's accounts: a known key gets the name and level "D", a
// new one is added with zero opening amounts; period rows only where missing.
void MASTER_EXCEL_AKTAR(db::Connection& company, const FileLines<SheetAccount>& accounts);

// The kinds of CTIP, in its order.
enum class ImportKind { Chart, Vouchers, Companies, Mixed };

// The import run from the folder of the transfer files (MAS<nnn>.TXT,
// HAR<nnn>.TXT, FIRMA.TXT, found without regard to letter case).
class DataImport {
public:
    DataImport(db::Connection& general, db::Connection& company, QString DB_KOK, db::ServerLogin login,
               QString TARIH_AYRACI, QString folder);

    // The chart and/or voucher files of each company from BNO to ENO that has
    // them, each company in one transaction on its own database; numbers
    // without files are passed over. The result's message lists the
    // vouchers moved off a generated voucher's number in the companies
    // stored, after the error if there is one. The company connection ends where it
    // was. The progress hears each row of a file, its place in the file, the
    // file's rows and the run line's text: "   MASTER   nnn  :   " and the
    // account key, "   HAREKET :    nnn  :   " and the voucher date.
    RangeResult companies(int BNO, int ENO, ImportKind kind, const sys::Progress& progress = {});
    // FIRMA.TXT into PARFIR, all or nothing; a missing file does nothing.
    // The result's `done` is the number of companies added; the progress
    // hears "   FİRMA   nnn   " for each.
    RangeResult companyList(const sys::Progress& progress = {});

    // The folder of the transfer files: C:\ZEVRA\MUHOUT\ on this machine.
    static QString defaultFolder();

private:
    QString existingFile(const QString& name) const;

    db::Connection& m_general;
    db::Connection& m_company;
    QString m_base;
    db::ServerLogin m_login;
    QString m_dateSeparator;
    QString m_folder;
};

// The spreadsheet into the company connection as it stands, in one
// transaction. Empty on success, else the message for the user.
QString importSheet(db::Connection& company, const QString& path, const QString& E11, const QString& E12);

} // namespace vardos
