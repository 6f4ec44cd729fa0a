#pragma once

#include <QList>
#include <QString>

namespace vardos {

// The fixed-column seed files delivered with the program (Windows-1254
// text, one record a line): account classes, account groups, ledger
// accounts and the statement layouts. Reading gives the records of the
// readable lines and the numbers of the lines that could not be read (a
// number column holding anything but digits after leading blanks); blank
// lines hold no record.

// A line of a seed file that could not be read: file name and line number (from 1).
struct SeedLine {
    QString file;
    int line = 0;
};

template <class Record>
struct SeedFile {
    QString path;
    bool found = false;
    QList<Record> records;
    QList<SeedLine> bad;
};

// "SINIF.TXT": class digit, type letter, name.
struct AccountClass {
    int S1NO = 0;
    int S2NO = 0;
    QString S2AD;
    int S2TP = 0;
};

// "GRUP.TXT": group number (0 for a blank number), type letter, name.
struct AccountGroup {
    int GUNO = 0;
    QString GUAD;
    int GUTP = 0;
    int GUAE = 1;
};

// "HPL.TXT": the ledger accounts of a new company's chart.
struct LedgerAccount {
    QString M11Text;   // the three digits as written
    int M11 = 0;
    QString M1KEY;     // "TL.100.00000.000000"
    QString MAD;
    int MAE = 1;       // 2 for an account with negative sign
};

// One content row of a statement line: a main-account range (kind "E"),
// the code of a line whose total is taken (kind "T"), or nothing.
struct LayoutContent {
    int SIRA = 0;
    int BKOD = 0;
    int EKOD = 0;
    QString TOPK;
    // Side letters of the income statement's codes.
    QString BW = QStringLiteral("+");
    QString EW = QStringLiteral("+");
    QString TW;
};

// One line of a balance-sheet ("BILAN1.TXT") or income-statement
// ("GELIR1.TXT") layout, with its content rows.
struct LayoutLine {
    int side = 0;      // balance sheet: 1 AKTİF, 2 PASİF
    QString code;
    QString name;      // indented by level
    QString kind;      // "E", "T", "H" or other
    int level = 0;
    QString sign;
    // Income statement only.
    QString KZ;
    QString K;
    QString Z;
    QList<LayoutContent> contents;
};

// Reading the files.
SeedFile<AccountClass> readClasses(const QString& path);
SeedFile<AccountGroup> readGroups(const QString& path);
SeedFile<LedgerAccount> readLedgerAccounts(const QString& path);
SeedFile<LayoutLine> readBalanceLayout(const QString& path);
SeedFile<LayoutLine> readIncomeLayout(const QString& path);

// Where they are: the classes, groups and layouts in the program folder
// (PROGRAM_DIZINI), the ledger accounts in the current directory; found
// without regard to letter case.
QString seedFilePath(const QString& programFolder, const QString& name);
QString ledgerAccountsPath();
// The folder whose seed files the shared lists and the chart template
// reload: the server folder (SUNUCU_YOLU) where it is a folder of this
// computer; on a terminal, where it is the server's address, the program
// folder, as a new company's chart reads them.
QString seedFolder(const QString& serverPath);

// Messages.
QString missingSeedFileMessage(const QString& path);
QString missingLedgerFileMessage(const QString& path);
QString unreadableLinesMessage(const QList<SeedLine>& lines);

} // namespace vardos
