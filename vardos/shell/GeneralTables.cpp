/*
 * Builds the SQL text that creates the general database's tables and executes none of it. Column
 * lists are kept in functions of their own, so that tables of the same shape, and the same table
 * created at two moments, share one definition. startupGeneralTables() returns bare statements
 * that pass over existing tables, while loginGeneralTables() and workTables() return each plain
 * create statement together with its table name. userColumnUpgrades() repeats some PARKUL columns
 * as separate definitions, which have to agree with the startup list.
 */
#include "vardos/shell/GeneralTables.h"

#include "platform/db/SchemaText.h"

namespace vardos {

using db::numbered;

namespace {

// These strings are built during static initialization, so the functions here must not be called
// from another file's static initializers. A column typed with i0 or d0 reads 0 when an insert
// leaves it out; one typed with dbl reads NULL.
const QString i0 = QStringLiteral("INTEGER DEFAULT 0");
const QString d0 = QStringLiteral("DOUBLE PRECISION DEFAULT 0");
const QString dbl = QStringLiteral("DOUBLE PRECISION");
// The database does not number these rows itself: each insert must supply a unused value, as the
// seed loaders do by counting on from the largest present.
const QString key = QStringLiteral("INTEGER NOT NULL PRIMARY KEY");
const QString notNull = QStringLiteral("INTEGER NOT NULL");
const QString dateTime = QStringLiteral("DATETIME");

QString vc(int n) { return QStringLiteral("VARCHAR(%1)").arg(n); }

// Used for GENPAR1 both at startup and at login, so a column added here reaches both statements.
// numbered("GNIN", 1, 5, i0) stands for GNIN1 to GNIN5 but is a single list entry, so the list's
// size is not the number of columns.
QStringList generalParameterColumns()
{
    return {"GNKEY1 " + key, "GNYZCTIP INTEGER DEFAULT 1", "GNMIZMUV INTEGER DEFAULT 1",
            "GNFISMUV INTEGER DEFAULT 1", "GNKDV INTEGER DEFAULT 18",
            "GNMUHAD " + vc(40), "GNMUHSOY " + vc(40), "GNMUHVDA " + vc(40), "GNMUHVNO " + vc(40),
            "GNMUHTCKM " + vc(40), "GNMUHODA " + vc(40), numbered("GNMUHADR", 1, 3, vc(80)),
            "GNMUHILC " + vc(40), "GNMUHIL " + vc(40), numbered("GNMUHMAIL", 1, 3, vc(80)),
            numbered("GNMUHWEB", 1, 3, vc(80)), numbered("GNIN", 1, 5, i0), numbered("GNDB", 1, 5, d0)};
}

// Statement layouts: lines and their contents, balance sheet and income statement.
QStringList balanceLineColumns()
{
    // BTAKPAS and BTKOD together identify a line, and content rows point to it through BT2AKPAS
    // and BT2KOD. The primary key is the running number alone, so the table itself accepts the
    // same side and code twice; loadBalanceLayout() checks for that.
    return {"BT1INC " + key, "BTAKPAS " + notNull, "BTKOD " + vc(12), "BT1AD " + vc(50), "BT1D " + vc(1),
            "BT1TAB INTEGER DEFAULT 1", "BT1AE " + vc(1), numbered("BTUT", 1, 4, d0),
            "BTAE1 " + vc(1), "BTAE2 " + vc(1), "BTAKPASX " + vc(10)};
}

QStringList balanceContentColumns()
{
    return {"BT2INC " + key, "BT2AKPAS " + notNull, "BT2KOD " + vc(12), "BT2SIRA " + notNull,
            "BT2BKOD " + i0, "BT2EKOD " + i0, "BT2TOPK " + vc(12)};
}

QStringList incomeLineColumns()
{
    // Income lines have no side column: GLKOD alone ties a line to its content rows in GL2KOD, and
    // GL2SIRA tells the contents of one line apart.
    return {"GL1INC " + key, "GLKOD VARCHAR(12) NOT NULL", "GLAD " + vc(50), "GLT1D " + vc(1),
            "GLT1TAB INTEGER DEFAULT 1", "GLT1KZ " + vc(1), "GLT1K " + vc(12), "GLT1Z " + vc(12),
            "GLT1AE " + vc(1), numbered("GLTUT", 1, 4, d0)};
}

QStringList incomeContentColumns()
{
    return {"GL2INC " + key, "GL2KOD " + vc(12), "GL2SIRA " + notNull, "GL2BKOD " + i0, "GL2BW " + vc(1),
            "GL2EKOD " + i0, "GL2EW " + vc(1), "GL2TOPK " + vc(12), "GL2TW " + vc(1)};
}

// Two-column statement rows of the statements form.
QStringList statementRowColumns()
{
    // Each row carries two independent halves, suffixed 1 and 2. The KTUT amounts have no default,
    // so an unfilled half stays NULL there, whereas the KDB and KIN columns start at 0.
    return {"KSIR " + key,
            "KKOD1 " + vc(10), "KAD1 " + vc(50), "KDEG1 " + vc(1), "KAE1 " + vc(1), numbered("KTUT1", 1, 4, dbl),
            "KKOD2 " + vc(10), "KAD2 " + vc(50), "KDEG2 " + vc(1), "KAE2 " + vc(1), numbered("KTUT2", 1, 4, dbl),
            numbered("KACX", 1, 6, vc(50)), numbered("KDB", 1, 6, d0), numbered("KIN", 1, 6, i0)};
}

// Voucher lines being entered or updated: the current values with a
// leading "G", then their as-read twins with a leading "E".
QStringList voucherLineColumns(const QString& p)
{
    // Both sets end up in one table, which can have just one primary key: "G" gives GSIR as the
    // key, "E" gives ESIR as a plain integer defaulting to 0. The twin's BORC and ALCK also
    // default to 0, while the current ones stay NULL until set.
    const bool twin = p == QLatin1String("E");
    return {p + "SIR " + (twin ? i0 : key), p + "MTL " + vc(2), numbered(p + "M1", 1, 3, i0),
            p + "HESREF " + i0, p + "HESKOD " + vc(30), p + "HESAD " + vc(80), p + "ANHKOD " + vc(30),
            p + "ANHAD " + vc(80), p + "HVY " + i0, p + "AC " + vc(80),
            p + "BORC " + (twin ? d0 : dbl), p + "ALCK " + (twin ? d0 : dbl),
            p + "TUT " + d0, p + "MAT " + d0, p + "KDVT " + d0, p + "KOR " + d0,
            p + "KHD INTEGER DEFAULT 1", p + "KHDX " + vc(1), p + "DRX " + vc(2), p + "TAR " + dateTime,
            p + "TARX " + vc(20), p + "KARMTL " + vc(2), numbered(p + "KARM1", 1, 3, i0),
            p + "KARHESREF " + i0, p + "KARHESKOD " + vc(30), p + "KARHESAD " + vc(80), p + "KARKOR " + d0,
            p + "KARHESVY " + i0, p + "KARVY " + i0, p + "BELREF " + i0, p + "BELTIP " + i0,
            p + "BELKOD " + vc(20), p + "BELHKOD " + vc(30), p + "BELAD " + vc(45), p + "BELTARX " + vc(20),
            p + "BELVNO " + vc(20), p + "BELNO " + vc(30), p + "INC " + i0, numbered(p + "IN", 1, 5, i0),
            numbered(p + "SEC", 1, 5, vc(1))};
}

QStringList voucherColumns()
{
    return voucherLineColumns(QStringLiteral("G")) + voucherLineColumns(QStringLiteral("E"));
}

QStringList resumeColumns()
{
    return {"FSIR " + key, "F12 " + i0, "FTAR " + vc(16), "FISNO " + i0, "FXGN " + vc(2), "FXAY " + vc(2),
            "FXYL " + vc(4), "FKASSW " + i0, "FBUTSW " + i0};
}

QStringList cashDayColumns()
{
    return {"KASIR " + key, "KATAR " + dateTime, "KATARX " + vc(30), "KGUN17 " + i0, "KGUN17X " + vc(7),
            "KVY " + i0, "KVYX " + vc(4), "KVY2 " + i0, "KVYX2 " + vc(4),
            "KABORC " + dbl, "KAALCK " + dbl, "KDBORC " + dbl, "KDALCK " + dbl};
}

QStringList statementLineColumns()
{
    // The key here is FKNO and FSIR is an ordinary number, unlike resumeColumns(), where FSIR is
    // the key. FACX is one series in two widths, 1-2 with 80 characters and 3-10 with 40; the
    // ranges must not overlap, or a column name would occur twice.
    return {"FKNO " + key, "FSIR " + i0, "FTAR " + dateTime, "FTARX " + vc(20), "FSNO " + i0,
            "FBORC " + dbl, "FALCK " + dbl, "FBBAK " + dbl, "FABAK " + dbl, "FGBAK " + dbl, "FGBAKX " + vc(2),
            "FHESREF " + i0, "FHESKOD " + vc(30), "FHESA " + vc(80), "FAC " + vc(80),
            numbered("FACX", 1, 2, vc(80)), numbered("FACX", 3, 10, vc(40)), numbered("FIN", 1, 6, i0),
            numbered("FDD", 1, 6, dbl)};
}

QStringList accountRowColumns()
{
    // KACX is split by width in the same way: 80 characters for 1-2, 60 for 3-10.
    return {"KSIR " + key, "KMTL " + vc(2), numbered("KM1", 1, 3, i0), "KHESREF " + i0, "KHESKOD " + vc(40),
            "KHESAD " + vc(120), "KTIP " + vc(1), numbered("KMX1", 1, 3, vc(10)),
            "KBORC " + dbl, "KALCK " + dbl, "KGBORC " + dbl, "KGALCK " + dbl, "KBAK " + dbl, "KBW " + vc(2),
            numbered("KDB", 1, 16, dbl), numbered("KIN", 1, 10, i0), numbered("KACX", 1, 2, vc(80)),
            numbered("KACX", 3, 10, vc(60))};
}

TableDefinition table(const QString& name, const QStringList& columns)
{
    return {name, db::createTable(name, columns)};
}

} // namespace

// The primary keys of MSINIF and MGRUP are S2NO and GUNO, so a number repeated in a seed file
// would be refused; loadClasses() and loadGroups() therefore skip repeats.
QStringList startupGeneralTables()
{
    return {
        db::createTableIfMissing(QStringLiteral("PARKUL"), {
            "PKULNO " + key, "PKULAD " + vc(20), "PKULBIL " + i0, "PKULF1 " + i0, "PKULF2 " + i0,
            "PKULF3 " + i0, numbered("PKULAC", 1, 4, vc(20)), numbered("PKULVY", 1, 10, i0),
            "PKULPRN " + i0, numbered("PKULN", 1, 5, d0), numbered("PKULSEC", 1, 5, vc(1)),
            "PKULPRNX " + vc(30)}),
        db::createTableIfMissing(QStringLiteral("PARFIR"), {
            "PFNO " + key, "PFAD " + vc(40), "PFGAD " + vc(50), "PFYIL " + i0,
            numbered("PFVY", 1, 5, i0), numbered("PFD", 1, 5, d0)}),
        db::createTableIfMissing(QStringLiteral("MSINIF"), {
            "S1NO " + i0, "S2NO " + key, "S2AD " + vc(45), "S2TP " + i0}),
        db::createTableIfMissing(QStringLiteral("MGRUP"), {
            "GUNO " + key, "GUAD " + vc(45), "GUTP " + i0, "GUAE " + i0}),
        db::createTableIfMissing(QStringLiteral("GENPAR1"), generalParameterColumns()),
    };
}

// Gives eleven tables: four for each of the two layouts, then GBLAN, GBLAN with the suffix, and
// GENPAR1. The suffix must not be empty, or GBLAN would be listed twice.
QList<TableDefinition> loginGeneralTables(const QString& ek)
{
    QList<TableDefinition> tables;
    for (const QString& layout : {QStringLiteral("01"), QStringLiteral("02")}) {
        // The layout follows the stem directly, so the content table of layout "01" is BILSAB201.
        // loadBalanceLayout() and loadIncomeLayout() compose the same names and must change along
        // with these.
        tables << table("BILSAB" + layout, balanceLineColumns()) << table("BILSAB2" + layout, balanceContentColumns())
               << table("GELSAB" + layout, incomeLineColumns()) << table("GELSAB2" + layout, incomeContentColumns());
    }
    tables << table(QStringLiteral("GBLAN"), statementRowColumns())
           << table(QStringLiteral("GBLAN") + ek, statementRowColumns())
           << table(QStringLiteral("GENPAR1"), generalParameterColumns());
    return tables;
}

// Each of the eleven stems is listed plain and with the suffix, 22 tables in all: "07" gives
// GECKAS and GECKAS07. Adding a stem to a group is enough to create both.
QList<TableDefinition> workTables(const QString& ek)
{
    const QList<QPair<QStringList, QStringList>> groups = {
        {{"GECFGIR", "GECFGUN"}, voucherColumns()},
        {{"GECFVAR"}, resumeColumns()},
        {{"GECKAS"}, cashDayColumns()},
        {{"GECFLIS", "GECMLIS", "GECEXT"}, statementLineColumns()},
        {{"GECMIZL", "GECFLS", "TLIS", "VLIS"}, accountRowColumns()},
    };
    QList<TableDefinition> tables;
    for (const auto& [stems, columns] : groups)
        for (const QString& stem : stems)
            tables << table(stem, columns) << table(stem + ek, columns);
    return tables;
}

// Bare column definitions without any ALTER TABLE around them: PKULPRN, PKULVY6-10, PKULSEC1-5 and
// PKULPRNX, twelve in all. Types and widths must match PARKUL in startupGeneralTables(), or
// upgraded and newly created tables would differ.
QStringList userColumnUpgrades()
{
    QStringList columns{QStringLiteral("PKULPRN Integer Default 0")};
    for (int i = 6; i <= 10; ++i)
        columns << QStringLiteral("PKULVY%1 Integer Default 0").arg(i);
    for (int i = 1; i <= 5; ++i)
        columns << QStringLiteral("PKULSEC%1 varchar(1)").arg(i);
    columns << QStringLiteral("PKULPRNX varchar(30)");
    return columns;
}

} // namespace vardos
