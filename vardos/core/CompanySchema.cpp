#include "vardos/core/CompanySchema.h"

#include "platform/db/ConflictRetry.h"
#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SchemaText.h"
#include "platform/db/SqlText.h"
#include "platform/sys/Paths.h"
#include "vardos/core/AccountRows.h"
#include "vardos/core/CompanyWrite.h"
#include "vardos/core/ProgramState.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <mysqld_error.h>

namespace vardos {

using db::numbered;

namespace {

const QString& i0 = db::column::int0;
const QString& d0 = db::column::double0;
const QString& key = db::column::key;
const QString& dt = db::column::dateTime;
using db::column::varchar;

struct TableDef {
    QString name;
    QStringList columns; // indexes last, as "INDEX NAME (COLUMNS)"
};

QString monthTable(int month) { return QStringLiteral("RES") + twoDigits(month); }

QList<TableDef> companyTables()
{
    QList<TableDef> tables;
    tables << TableDef{QStringLiteral("FONKTUS"), {"FONKEY " + key, "FONKX " + varchar(20), "FONKAD " + varchar(50)}};
    tables << TableDef{QStringLiteral("MASHAR"), {
        "HINC " + key, "HTAR " + dt, "HTARX " + varchar(20), "HFIS " + i0, "HSIR " + i0,
        "HTIP1 INTEGER DEFAULT 3", "HTIP2 INTEGER DEFAULT 1", "HTIP3 " + i0, "HTIP4 " + i0,
        "HYIL " + i0, "HAY " + i0, "HGUN " + i0, "HESREF " + i0, "HESKOD " + varchar(30), "HESAD " + varchar(40),
        "HMTL " + varchar(2), "HM11 " + i0, "HM12 " + i0, "HM13 " + i0, "HAC " + varchar(80),
        "HBORC " + d0, "HALCK " + d0, "HTUT " + d0, "HMAT " + d0, "HKDVT " + d0, "HKOR " + d0,
        "HKHD " + i0, "HKHDX " + varchar(1), "HMADNO " + i0, "HBELREF " + i0, "HBELTAR " + dt,
        "HBELTARX " + varchar(20), "HBELNO " + varchar(30), "HBELTIP INTEGER DEFAULT 1", "HBELVNO " + varchar(15),
        "HBELTCKM " + varchar(20), "HYBTIP " + i0, "HYBHESREF " + i0, "HYBKUR " + d0, "HYBMIK " + d0,
        "HYBFIY " + d0, "HYBTUT " + d0, numbered("HIN", 1, 5, i0), numbered("HDO", 1, 5, d0),
        "INDEX HIN_1 (HINC)", "INDEX HIN_2 (HFIS)", "INDEX HIN_3 (HTAR)", "INDEX HIN_4 (HESREF, HTAR)",
        // A voucher is read, numbered and searched for a free number by year, month and number.
        "INDEX HIN_5 (HYIL, HAY, HFIS)",
        // Cover the period-total sums of accounts and of counterparty cards.
        "INDEX HIN_6 (HESREF, HYIL, HAY, HTIP2, HBORC, HALCK)",
        "INDEX HIN_7 (HBELREF, HBELTIP, HYIL, HAY, HTIP2, HBORC, HALCK)",
        // The vouchers (date and number) of a unit over months are counted from the index alone.
        "INDEX HIN_8 (HTAR, HFIS, HMTL)"}};
    // The runs of voucher numbers each month uses, kept by the voucher
    // store so that a free number is found in a few look-ups however long
    // the run of taken numbers above the typed one; a row (year, month, 0,
    // 0) says the month's runs are known. Rebuilt from MASHAR when missing.
    tables << TableDef{QStringLiteral("MASHARNO"), {"NYIL " + i0, "NAY " + i0, "NBAS " + i0, "NSON " + i0,
                                                    "PRIMARY KEY (NYIL, NAY, NBAS)"}};
    tables << TableDef{QStringLiteral("MASTER1"), {
        "MREF " + key, "MTL " + varchar(2), "M11 " + i0, "M12 " + i0, "M13 " + i0, "M1KEY " + varchar(30),
        "MAD " + varchar(80), "MTIP " + varchar(1), "MTIPX " + varchar(1), "MTIP1 " + i0, "MTIP2 " + i0, "MTIP3 " + i0,
        "MTIP9 " + i0, "MZIN " + i0, "MAE " + i0, "MALB " + d0, "MALA " + d0, "DEVB " + d0, "DEVA " + d0,
        "DEVKAPB " + d0, "DEVKAPA " + d0, "MBAREF " + i0, "MBAKOD " + varchar(20), "MBAUNV " + varchar(45),
        "MBATIP1 " + i0, "MTCKM " + varchar(20), "MVERDA " + varchar(20), "MVERNO " + varchar(20), "MADR1 " + varchar(50),
        "MADR2 " + varchar(50), "MILI " + varchar(20), "MILCE " + varchar(20), "MTEL1 " + varchar(35), "MTEL2 " + varchar(35),
        "MAIL1 " + varchar(50), "MAIL2 " + varchar(50), "MX01 " + varchar(30), "MKARMREF " + i0, "MKARMTL " + varchar(2),
        "MKARM11 " + i0, "MKARM12 " + i0, "MKARM13 " + i0, "MKARM1KEY " + varchar(30), "MKARMAD " + varchar(80),
        "MKARKOR " + d0, "MKARVY " + i0, numbered("MD0", 1, 5, d0), numbered("MNO", 1, 3, i0),
        "INDEX MIN_1 (MREF)", "INDEX MIN_2 (M1KEY)", "INDEX MIN_3 (MAD)", "INDEX MIN_4 (MTIP, MAD)"}};
    tables << TableDef{QStringLiteral("MASTER2"), {
        "M2INC " + key, "M2REF " + i0, "M2SIR " + i0, "MBORC " + d0, "MALCK " + d0,
        numbered("MIN", 1, 5, i0), numbered("MDO", 1, 5, d0), "INDEX M2IN_1 (M2INC)",
        // Every posting and every month table finds an account's period rows by these two.
        "INDEX M2IN_2 (M2REF, M2SIR)"}};
    tables << TableDef{QStringLiteral("PARAM1"), {
        "PRKEY " + key, "PRYIL " + i0, "PRFIR " + varchar(45), "PRBAY " + i0, "PRBYIL " + i0, "PRSAY " + i0,
        "PRSYIL " + i0, "PRESBAY " + i0, "PRESBYIL " + i0, "PRESSAY " + i0, "PRESSYIL " + i0,
        "PRDEFTIP " + i0, "PRHPSIRA " + i0, "PRPAZAR INTEGER DEFAULT 1",
        // Raised by every locked write of the company (CompanyTransaction).
        "PRKILIT BIGINT DEFAULT 0"}};
    tables << TableDef{QStringLiteral("PKASA"), {
        "PKSIR " + key, "PKHTL " + varchar(2), "PKH11 " + i0, "PKH12 " + i0, "PKH13 " + i0, "PKHESREF " + i0,
        "PKHESKOD " + varchar(30), "PKHESAD " + varchar(80), "PKTIP " + i0, "PKTIPX " + varchar(20),
        "PKDOR INTEGER DEFAULT 18", "PKDHTL " + varchar(2), "PKDH11 " + i0, "PKDH12 " + i0, "PKDH13 " + i0,
        "PKDHESREF " + i0, "PKDHESKOD " + varchar(30), "PKDHESAD " + varchar(80), "PKEMTL " + varchar(2),
        "PKEM11 " + i0, "PKEM12 " + i0, "PKEM13 " + i0, "PKEMHESREF " + i0, "PKEMHESKOD " + varchar(30),
        "PKEMHESAD " + varchar(80)}};
    for (int month = 1; month <= 12; ++month)
        tables << TableDef{monthTable(month), {
            "RSIR " + key, "RH11 " + i0, "RH12 " + i0, "RH13 " + i0, "RHES " + varchar(30), "RHESAD " + varchar(80),
            "RBORC " + d0, "RALCK " + d0, "RBBAK " + d0, "RABAK " + d0, "RTIP1 " + i0, "RTIP2 " + i0,
            numbered("RIN", 1, 5, i0), numbered("RACX", 1, 5, varchar(100))}};
    tables << TableDef{QStringLiteral("NAZIMHESAP"), {"NZSIR " + key, "NZM11 " + i0, "NZMAD " + varchar(100)}};
    tables << TableDef{QStringLiteral("KARZARAR"), {
        "KZINC " + key, "KZTIP " + i0, "KZMTL " + varchar(2), "KZM11 " + i0, "KZM12 " + i0, "KZM13 " + i0,
        "KZM1KEY " + varchar(30), "KZAD " + varchar(100), "KZMTIP " + varchar(1), numbered("KZTUT", 1, 4, d0)}};
    // The three dates are DATETIME: a TIMESTAMP cannot hold the "no date"
    // value of 1899 and would stamp itself on every update of the row.
    tables << TableDef{QStringLiteral("MUKELLEF"), {
        "MUKEY " + key, "MUAD " + varchar(35), "MUSOYAD " + varchar(35), numbered("MUISADR", 1, 3, varchar(50)),
        "MUISILCE " + varchar(25), "MUISIL " + varchar(25), numbered("MUEVADR", 1, 3, varchar(50)), "MUEVILCE " + varchar(25),
        "MUEVIL " + varchar(25), "MUVDA " + varchar(25), "MUVNO " + varchar(25), "MUMESLEK " + varchar(50), "MUBAGNO " + varchar(50),
        "MUBOLCALNO " + varchar(50), "MUTCKM " + varchar(25), "MUEPOSTA1 " + varchar(50), "MUEPOSTA2 " + varchar(50),
        "MUBASTAR " + dt, "MUBITTAR " + dt, "MUANNE " + varchar(25), "MUBABA " + varchar(25), "MUDOGYER " + varchar(30),
        "MUDOGTAR " + dt, "MUCILT " + varchar(20), "MUAILESIRA " + varchar(20), "MUSIRA " + varchar(20),
        "MUNUFKAYER " + varchar(30), "MUISSIGOR " + varchar(80), "MUALAN1 " + varchar(10), "MUALAN2 " + varchar(10),
        "MUTEL1 " + varchar(30), "MUTEL2 " + varchar(30), "MUEVTEL1 " + varchar(30), "MUEVTEL2 " + varchar(30),
        "MUCEPTEL1 " + varchar(30), "MUCEPTEL2 " + varchar(30), "MUEMAIL1 " + varchar(45), "MUEMAIL2 " + varchar(45)}};
    const auto person = [](const QString& stem) {
        return QStringList{stem + "VERNO " + varchar(20), stem + "SOYAD " + varchar(80), stem + "AD " + varchar(80),
                           stem + "TICSNO " + varchar(80), stem + "ALAN " + varchar(20), stem + "TELNO " + varchar(20)};
    };
    tables << TableDef{QStringLiteral("BEYPARAM"),
                       QStringList{"BEYKEY " + key, "BEY_VDAKOD " + varchar(20), "BEY_TIP " + varchar(30), "BEY_YIL " + i0,
                                   "BEY_ULKE VARCHAR(10) DEFAULT '052'"}
                           + person(QStringLiteral("MUK_")) + QStringList{"HSV_SIFAT INTEGER DEFAULT 1"}
                           + person(QStringLiteral("HSV_")) + person(QStringLiteral("DUZ_"))};
    // The folders are wider than the old 40 characters: a folder of this
    // machine is easily longer, and a cut one would misdirect the backup.
    tables << TableDef{QStringLiteral("PAR8YEDEK"), {
        "PRKEY " + key, "PRYEDVY " + i0, "PRYEDTUR INTEGER DEFAULT 1", "PRDBDRV " + varchar(5),
        "PRDBYER " + varchar(255), "PRYEDDRV " + varchar(5), "PRYEDYER " + varchar(255)}};
    tables << TableDef{QStringLiteral("PAR8YEDIZ"), {"PRINC " + key, "PRTAR " + dt, "PRYEDVY " + i0}};
    return tables;
}

// The tables of the connection's database, by their names in small
// letters, each with the names of its indexes in small letters: one look
// at the server's catalogue for the whole database.
QHash<QString, QStringList> presentTables(db::Connection& c)
{
    const db::ResultSet rs = c.select(QStringLiteral(
        "Select t.TABLE_NAME, s.INDEX_NAME from information_schema.TABLES t left join information_schema.STATISTICS s "
        "on s.TABLE_SCHEMA=t.TABLE_SCHEMA and s.TABLE_NAME=t.TABLE_NAME where t.TABLE_SCHEMA=DATABASE()"));
    QHash<QString, QStringList> tables;
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList& indexes = tables[rs.text(r, 0).toLower()];
        if (!rs.isNull(r, 1))
            indexes << rs.text(r, 1).toLower();
    }
    return tables;
}

// Adds the indexes of the definition that the table lacks (`present`, in
// small letters), each checked on its own by name, so a company made
// before an index existed gets it at its next check. Indexes change no
// stored data.
void addMissingIndexes(db::Connection& c, const TableDef& t, const QStringList& present)
{
    const QString marker = QStringLiteral("INDEX ");
    for (const QString& column : t.columns) {
        if (!column.startsWith(marker) || present.contains(column.section(' ', 1, 1).toLower()))
            continue;
        try {
            c.exec(QStringLiteral("Alter Table %1 Add %2").arg(t.name, column));
        } catch (const db::DbError& e) {
            // Another terminal checking the same company added it meanwhile.
            if (e.code() != ER_DUP_KEYNAME)
                throw;
        }
    }
}

bool hasColumn(const QStringList& columns, const QString& column)
{
    return columns.contains(column, Qt::CaseInsensitive);
}

qint64 count(db::Connection& c, const QString& table)
{
    return c.select(QStringLiteral("Select Count(*) as SONREF from ") + table).integer(0, 0);
}

// The fourteen amount and number columns every new account starts with at 0.
const QString zeroColumns = QStringLiteral("MALB,MALA,DEVB,DEVA,DEVKAPB,DEVKAPA,MD01,MD02,MD03,MD04,MD05,MNO1,MNO2,MNO3");
const QString zeroValues = QStringLiteral("0,0,0,0,0,0,0,0,0,0,0,0,0,0");

const QString cashKey = QStringLiteral("TL.100.00001.000001");
const QString cashName = QStringLiteral("Kasa Hesabı");

// Each step below runs under the company lock (its caller's), as another
// terminal may check the same company or save a card meanwhile: keys are
// taken as the largest plus one, and a table is seeded only while empty.

// Step 1: the cash account with its period rows; returns its reference.
qint64 ensureCashAccount(db::Connection& c)
{
    qint64 ref;
    const db::ResultSet found =
        c.select(QStringLiteral("Select MREF from MASTER1 where M1KEY=") + db::sqlText(cashKey) + QStringLiteral(" order by MREF"));
    if (found.rowCount() > 0) {
        ref = found.integer(0, 0);
    } else {
        ref = nextAccountRef(c);
        c.exec(QStringLiteral("Insert Into MASTER1 (MREF,MTL,M11,M12,M13,MTIP,MTIPX,MZIN,MTIP9,M1KEY,MAD,MAE,") + zeroColumns
               + QStringLiteral(") Values (%1,'TL',100,1,1,'D','D',0,30,%2,%3,1,").arg(ref).arg(db::sqlText(cashKey), db::sqlText(cashName))
               + zeroValues + ')');
    }
    // Also for a cash account found without them: postings only update rows.
    addPeriodRows(c, ref);
    return ref;
}

// Step 2: ten counterparty placeholder cards, each with its period rows.
void ensurePlaceholderCards(db::Connection& c, const sys::Progress& progress)
{
    if (c.select(QStringLiteral("Select MREF from MASTER1 where MBAREF>0 and M11=1 order by M1KEY ")).rowCount() > 0)
        return;
    for (int q = 1; q <= 10; ++q) {
        const QString cardKey = accountKey(QStringLiteral("TL"), 1, q, 0);
        if (progress)
            progress(q, 10, cardKey);
        if (accountKeyExists(c, cardKey))
            continue;
        const qint64 ref = nextAccountRef(c);
        c.exec(QStringLiteral("Insert Into MASTER1 (MREF,MTL,M11,M12,M13,MTIP,MTIPX,MZIN,MTIP9,M1KEY,MAD,MAE,MBAREF,MBAKOD,MBATIP1,MVERNO,")
               + zeroColumns
               + QStringLiteral(") values (%1,'TL',1,%2,0,'D','D',0,30,%3,'Zz',1,%1,%4,1,'Zz',")
                     .arg(ref)
                     .arg(q)
                     .arg(db::sqlText(cardKey), db::sqlText(QStringLiteral("Z%1").arg(q)))
               + zeroValues + ')');
        addPeriodRows(c, ref);
    }
}

// Step 3: the units, the first one with the cash account.
void seedUnits(db::Connection& c, qint64 cashRef)
{
    if (count(c, QStringLiteral("PKASA")) > 0)
        return;
    struct Unit {
        const char* code;
        int kind;
        const char* kindText;
        int rate;
    };
    static const Unit units[] = {{"TL", 1, "Para", 1}, {"US", 1, "Para", 8}, {"EU", 1, "Para", 18},
                                 {"ST", 1, "Para", 26}, {"AD", 2, "Mal", 0},  {"KG", 2, "Mal", 0},
                                 {"KL", 2, "Mal", 0},   {"CV", 2, "Mal", 0},  {"MT", 2, "Mal", 0},
                                 {"LT", 2, "Mal", 0}};
    for (int row = 1; row <= 30; ++row) {
        const Unit none{"", 0, "", 0};
        const Unit& u = row <= 10 ? units[row - 1] : none;
        const bool cash = row == 1;
        c.exec(QStringLiteral("Insert Into PKASA (PKSIR,PKHTL,PKH11,PKH12,PKH13,PKHESREF,PKHESKOD,PKHESAD,PKTIP,PKTIPX,PKDOR,"
                              "PKDHTL,PKDH11,PKDH12,PKDH13,PKDHESREF,PKDHESKOD,PKDHESAD,"
                              "PKEMTL,PKEM11,PKEM12,PKEM13,PKEMHESREF,PKEMHESKOD,PKEMHESAD) values (")
               + QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,")
                     .arg(QString::number(row), db::sqlText(QString::fromLatin1(u.code)), QString::number(cash ? 100 : 0),
                          QString::number(cash ? 1 : 0), QString::number(cash ? 1 : 0), QString::number(cash ? cashRef : 0),
                          db::sqlText(cash ? cashKey : QString()), db::sqlText(cash ? cashName : QString()),
                          QString::number(u.kind))
               + QStringLiteral("%1,%2,'',0,0,0,0,'','','',0,0,0,0,'','')")
                     .arg(db::sqlText(QString::fromLatin1(u.kindText)), QString::number(u.rate)));
    }
}

// Step 4: the hundred macro descriptions with their key labels.
void seedMacros(db::Connection& c)
{
    if (count(c, QStringLiteral("FONKTUS")) > 0)
        return;
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPRSTUVWXYZ");
    for (int row = 1; row <= 100; ++row) {
        QString label;
        if (row <= 12)
            label = QStringLiteral("f.%1").arg(row);
        else if (row <= 24)
            label = QStringLiteral("S.%1").arg(row - 12);
        else if (row <= 36)
            label = QStringLiteral("A.%1").arg(row - 24);
        else if (row <= 36 + letters.size())
            label = letters.at(row - 37);
        const QString text = row == 2 ? QStringLiteral("Muhtelif Tahsilat")
                           : row == 3 ? QStringLiteral("Muhtelif Ödeme")
                                      : QString();
        c.exec(QStringLiteral("Insert Into FONKTUS (FONKEY,FONKX,FONKAD) values (%1,%2,%3)")
                   .arg(row)
                   .arg(db::sqlText(label), db::sqlText(text)));
    }
}

// First of all: the company parameter row for the working year. It is the
// company lock's row, so it cannot be made under that lock: two terminals
// may both find the table empty, and the one that comes second adds
// nothing.
void seedParameters(db::Connection& c, const ProgramState& s)
{
    db::retryingWrite([&] {
        if (count(c, QStringLiteral("PARAM1")) > 0)
            return;
        const QString y = QString::number(s.CALISMA_YILI);
        c.exec(QStringLiteral("Insert Ignore Into PARAM1 (PRKEY,PRYIL,PRFIR,PRBAY,PRBYIL,PRSAY,PRSYIL,PRESBAY,PRESBYIL,"
                              "PRESSAY,PRESSYIL,PRDEFTIP,PRPAZAR,PRHPSIRA) values (1,%1,%2,1,%1,1,%1,0,%1,0,%1,2,0,1)")
                   .arg(y, db::sqlText(s.FIRMA_ADI)));
    });
}

// Step 5: the taxpayer row, named after the company, dates "no date".
void seedTaxpayer(db::Connection& c, const ProgramState& s)
{
    if (count(c, QStringLiteral("MUKELLEF")) > 0)
        return;
    static const char* const texts[] = {
        "MUSOYAD",  "MUISADR1", "MUISADR2",   "MUISADR3", "MUISILCE",  "MUISIL",    "MUEVADR1",
        "MUEVADR2", "MUEVADR3", "MUEVILCE",   "MUEVIL",   "MUVDA",     "MUVNO",     "MUMESLEK",
        "MUBAGNO",  "MUBOLCALNO", "MUTCKM",   "MUEPOSTA1", "MUEPOSTA2", "MUANNE",   "MUBABA",
        "MUDOGYER", "MUCILT",   "MUAILESIRA", "MUSIRA",   "MUNUFKAYER", "MUISSIGOR", "MUTEL1",
        "MUTEL2",   "MUEVTEL1", "MUEVTEL2",   "MUCEPTEL1", "MUCEPTEL2"};
    QStringList columns{QStringLiteral("MUKEY"), QStringLiteral("MUAD"), QStringLiteral("MUBASTAR"),
                        QStringLiteral("MUBITTAR"), QStringLiteral("MUDOGTAR")};
    const QString noDate = db::sqlDate(QDate(1899, 12, 31));
    QStringList values{QStringLiteral("1"), db::sqlText(s.FIRMA_ADI), noDate, noDate, noDate};
    for (const char* t : texts) {
        columns << QString::fromLatin1(t);
        values << QStringLiteral("''");
    }
    c.exec(QStringLiteral("Insert Into MUKELLEF (%1) values (%2)").arg(columns.join(','), values.join(',')));
}

// Step 6: the declaration parameters, for the working year: a new company
// declares its own year, not one long past.
void seedDeclaration(db::Connection& c, const ProgramState& s)
{
    if (count(c, QStringLiteral("BEYPARAM")) > 0)
        return;
    QStringList columns{QStringLiteral("BEYKEY"), QStringLiteral("BEY_VDAKOD"), QStringLiteral("BEY_TIP"),
                        QStringLiteral("BEY_YIL"), QStringLiteral("BEY_ULKE"), QStringLiteral("HSV_SIFAT")};
    QStringList values{QStringLiteral("1"), QStringLiteral("''"), db::sqlText(QStringLiteral("Yıllık")),
                       QString::number(s.CALISMA_YILI), db::sqlText(QStringLiteral("052")), QStringLiteral("1")};
    for (const char* stem : {"MUK_", "HSV_", "DUZ_"})
        for (const char* field : {"VERNO", "SOYAD", "AD", "TICSNO", "ALAN", "TELNO"}) {
            columns << QString::fromLatin1(stem) + QString::fromLatin1(field);
            values << QStringLiteral("''");
        }
    c.exec(QStringLiteral("Insert Into BEYPARAM (%1) values (%2)").arg(columns.join(','), values.join(',')));
}

// Step 7: backup settings: off, company database only, this machine's folders.
void seedBackupSettings(db::Connection& c)
{
    if (count(c, QStringLiteral("PAR8YEDEK")) > 0)
        return;
    c.exec(QStringLiteral("Insert Into PAR8YEDEK (PRKEY,PRYEDVY,PRYEDTUR,PRDBDRV,PRDBYER,PRYEDDRV,PRYEDYER) values (1,0,1,'C',%1,'C',%2)")
               .arg(db::sqlText(defaultServerDataFolder()), db::sqlText(defaultBackupFolder())));
}

// Step 8: the backup calendar, 1200 days from the first of the working year.
void seedBackupCalendar(db::Connection& c, const ProgramState& s)
{
    if (count(c, QStringLiteral("PAR8YEDIZ")) > 0)
        return;
    // A year outside the calendar (company 0 before any selection) still
    // gives real dates.
    const QDate first(s.CALISMA_YILI >= 1 && s.CALISMA_YILI <= 9999 ? s.CALISMA_YILI : 1899, 1, 1);
    QStringList rows;
    for (int n = 1; n <= 1200; ++n) {
        rows << QStringLiteral("(%1,%2,0)").arg(n).arg(db::sqlDate(first.addDays(n - 1)));
        if (rows.size() == 200 || n == 1200) {
            c.exec(QStringLiteral("Insert Into PAR8YEDIZ (PRINC,PRTAR,PRYEDVY) values ") + rows.join(','));
            rows.clear();
        }
    }
}

// What the steps above would find already there, asked at once before any
// lock: a company checked before has all of it and takes no lock. A step
// found undone still checks again under the lock, as another terminal may
// have done it meanwhile.
struct DefaultsFound {
    bool parameters, cash, cards, units, macros, taxpayer, declaration, backupSettings, backupCalendar;
};

DefaultsFound defaultsFound(db::Connection& c)
{
    const db::ResultSet rs = c.select(
        QStringLiteral("Select Exists(Select 1 from PARAM1), "
                       "(Select Count(Distinct M2SIR) from MASTER2 where M2SIR>=0 and M2SIR<%2 and "
                       "M2REF=(Select Min(MREF) from MASTER1 where M1KEY=%1)), "
                       "Exists(Select 1 from MASTER1 where MBAREF>0 and M11=1), Exists(Select 1 from PKASA), "
                       "Exists(Select 1 from FONKTUS), Exists(Select 1 from MUKELLEF), Exists(Select 1 from BEYPARAM), "
                       "Exists(Select 1 from PAR8YEDEK), Exists(Select 1 from PAR8YEDIZ)")
            .arg(db::sqlText(cashKey))
            .arg(PERIOD_SLOTS));
    const auto yes = [&rs](int column) { return rs.integer(0, column) != 0; };
    return {yes(0), rs.integer(0, 1) == PERIOD_SLOTS, yes(2), yes(3), yes(4), yes(5), yes(6), yes(7), yes(8)};
}

} // namespace

QStringList companyTableNames()
{
    QStringList names;
    for (const TableDef& t : companyTables())
        names << t.name;
    return names;
}

bool createCompanyTables(db::Connection& connection)
{
    const QHash<QString, QStringList> present = presentTables(connection);
    bool created = false;
    for (const TableDef& t : companyTables()) {
        const auto found = present.constFind(t.name.toLower());
        if (found != present.cend()) {
            addMissingIndexes(connection, t, *found);
            continue;
        }
        // Another terminal may be making the same company right now.
        connection.exec(db::createTableIfMissing(t.name, t.columns));
        created = true;
    }
    if (created)
        connection.reconnect(connection.database());
    return created;
}

void upgradeCompanyTables(db::Connection& connection)
{
    struct Upgrade {
        const char* table;
        const char* column;
        const char* type;
    };
    static const Upgrade upgrades[] = {
        {"PARAM1", "PRHPSIRA", "Integer Default 0"}, {"PARAM1", "PRKILIT", "Bigint Default 0"},
        {"MASTER1", "MBAREF", "Integer Default 0"},
        {"MASTER1", "MBATIP1", "Integer Default 0"}, {"MASTER1", "MBAKOD", "varchar(20)"},
        {"MASTER1", "MBAUNV", "varchar(45)"},        {"MASHAR", "HBELREF", "integer default 0"},
        {"MASHAR", "HESAD", "varchar(40)"}};
    // The columns the three tables have, in one look: "TABLE.COLUMN".
    const db::ResultSet rs = connection.select(QStringLiteral(
        "Select TABLE_NAME, COLUMN_NAME from information_schema.COLUMNS where TABLE_SCHEMA=DATABASE() "
        "and TABLE_NAME in ('PARAM1','MASTER1','MASHAR')"));
    QStringList present;
    for (int r = 0; r < rs.rowCount(); ++r)
        present << rs.text(r, 0) + QLatin1Char('.') + rs.text(r, 1);
    for (const Upgrade& u : upgrades) {
        const QString table = QString::fromLatin1(u.table);
        if (hasColumn(present, table + QLatin1Char('.') + QString::fromLatin1(u.column)))
            continue;
        try {
            connection.exec(QStringLiteral("Alter Table %1 add %2 %3").arg(table, QString::fromLatin1(u.column), QString::fromLatin1(u.type)));
        } catch (const db::DbError& e) {
            // Another terminal opening the same company added it meanwhile.
            if (e.code() != ER_DUP_FIELDNAME)
                throw;
        }
    }
}

void writeCompanyDefaults(db::Connection& connection, const ProgramState& state,
                          const sys::Progress& progress)
{
    const DefaultsFound found = defaultsFound(connection);
    if (!found.parameters)
        seedParameters(connection, state);
    db::Connection& c = connection;
    // The units' first row names the cash account.
    qint64 cashRef = 0;
    if (!found.cash || !found.units)
        cashRef = companyWrite(c, [&](const CompanyTransaction&) { return ensureCashAccount(c); });
    if (!found.cards)
        companyWrite(c, [&](const CompanyTransaction&) { ensurePlaceholderCards(c, progress); });
    if (!found.units)
        companyWrite(c, [&](const CompanyTransaction&) { seedUnits(c, cashRef); });
    if (!found.macros)
        companyWrite(c, [&](const CompanyTransaction&) { seedMacros(c); });
    if (!found.taxpayer)
        companyWrite(c, [&](const CompanyTransaction&) { seedTaxpayer(c, state); });
    if (!found.declaration)
        companyWrite(c, [&](const CompanyTransaction&) { seedDeclaration(c, state); });
    if (!found.backupSettings)
        companyWrite(c, [&](const CompanyTransaction&) { seedBackupSettings(c); });
    if (!found.backupCalendar)
        companyWrite(c, [&](const CompanyTransaction&) { seedBackupCalendar(c, state); });
}

QString defaultServerDataFolder()
{
    const QString dir = qEnvironmentVariable("ZEVRA_DB_DIR", QDir::homePath() + QStringLiteral("/.local/share/zevra/mysql"));
    return QDir::cleanPath(dir + QStringLiteral("/data")) + '/';
}

QString defaultBackupFolder()
{
    return QDir::cleanPath(sys::mapWindowsPath(QStringLiteral("C:\\ZEVRA\\YEDEK\\MUH"))) + '/';
}

} // namespace vardos
