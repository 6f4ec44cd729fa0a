/*
 * Keeps the layouts of the general and work tables as column texts and turns them into SQL
 * statements; nothing here touches a connection. The column functions each return one layout,
 * which the public lists combine with table names. The startup list holds bare statements that
 * tolerate an existing table, while the login and work lists pair each statement with its name, so
 * that createMissingTables can skip the names already present. Where `ek` is appended to a name,
 * the suffixed table gets the same layout as the plain one.
 */
#include "vardos/core/GeneralTables.h"

#include "platform/db/SchemaText.h"

namespace vardos {

using db::numbered;

namespace {

const QString& i0 = db::column::int0;
const QString& d0 = db::column::double0;
// Carries no default, so an insert that leaves such a column out stores NULL in it.
const QString dbl = QStringLiteral("DOUBLE PRECISION");
const QString& key = db::column::key;
const QString notNull = QStringLiteral("INTEGER NOT NULL");
using db::column::dateTime;
using db::column::varchar;

QStringList generalParameterColumns()
{
    // A numbered() entry is one list element standing for several columns, so these 18 entries
    // make 32 columns. insertGeneralParameterRow names each of them in its insert; a column
    // renamed or removed here must change there too.
    return {"GNKEY1 " + key, "GNYZCTIP INTEGER DEFAULT 1", "GNMIZMUV INTEGER DEFAULT 1",
            "GNFISMUV INTEGER DEFAULT 1", "GNKDV INTEGER DEFAULT 18",
            "GNMUHAD " + varchar(40), "GNMUHSOY " + varchar(40), "GNMUHVDA " + varchar(40), "GNMUHVNO " + varchar(40),
            "GNMUHTCKM " + varchar(40), "GNMUHODA " + varchar(40), numbered("GNMUHADR", 1, 3, varchar(80)),
            "GNMUHILC " + varchar(40), "GNMUHIL " + varchar(40), numbered("GNMUHMAIL", 1, 3, varchar(80)),
            numbered("GNMUHWEB", 1, 3, varchar(80)), numbered("GNIN", 1, 5, i0), numbered("GNDB", 1, 5, d0)};
}

// Statement layouts: lines and their contents, balance sheet and income statement.
QStringList balanceLineColumns()
{
    return {"BT1INC " + key, "BTAKPAS " + notNull, "BTKOD " + varchar(12), "BT1AD " + varchar(50), "BT1D " + varchar(1),
            "BT1TAB INTEGER DEFAULT 1", "BT1AE " + varchar(1), numbered("BTUT", 1, 4, d0),
            "BTAE1 " + varchar(1), "BTAE2 " + varchar(1), "BTAKPASX " + varchar(10)};
}

QStringList balanceContentColumns()
{
    return {"BT2INC " + key, "BT2AKPAS " + notNull, "BT2KOD " + varchar(12), "BT2SIRA " + notNull,
            "BT2BKOD " + i0, "BT2EKOD " + i0, "BT2TOPK " + varchar(12)};
}

QStringList incomeLineColumns()
{
    // GLKOD is spelled out with NOT NULL, so an income line cannot be stored with a null code.
    return {"GL1INC " + key, "GLKOD VARCHAR(12) NOT NULL", "GLAD " + varchar(50), "GLT1D " + varchar(1),
            "GLT1TAB INTEGER DEFAULT 1", "GLT1KZ " + varchar(1), "GLT1K " + varchar(12), "GLT1Z " + varchar(12),
            "GLT1AE " + varchar(1), numbered("GLTUT", 1, 4, d0)};
}

QStringList incomeContentColumns()
{
    return {"GL2INC " + key, "GL2KOD " + varchar(12), "GL2SIRA " + notNull, "GL2BKOD " + i0, "GL2BW " + varchar(1),
            "GL2EKOD " + i0, "GL2EW " + varchar(1), "GL2TOPK " + varchar(12), "GL2TW " + varchar(1)};
}

// Two-column statement rows of the statements form.
QStringList statementRowColumns()
{
    // The last digit of a stem is part of the name: KTUT1 with 1 to 4 gives KTUT11 to KTUT14, and
    // KTUT2 gives KTUT21 to KTUT24.
    return {"KSIR " + key,
            "KKOD1 " + varchar(10), "KAD1 " + varchar(50), "KDEG1 " + varchar(1), "KAE1 " + varchar(1), numbered("KTUT1", 1, 4, dbl),
            "KKOD2 " + varchar(10), "KAD2 " + varchar(50), "KDEG2 " + varchar(1), "KAE2 " + varchar(1), numbered("KTUT2", 1, 4, dbl),
            numbered("KACX", 1, 6, varchar(50)), numbered("KDB", 1, 6, d0), numbered("KIN", 1, 6, i0)};
}

// Voucher lines being entered or updated: the current values with a
// leading "G", then their as-read twins with a leading "E".
QStringList voucherLineColumns(const QString& p)
{
    // Both sets end up in one table, so only the "G" set gets the key column and ESIR is a plain
    // integer. The BORC and ALCK amounts differ too: the "G" ones are dbl, without a default, and
    // the "E" ones d0.
    const bool twin = p == QLatin1String("E");
    return {p + "SIR " + (twin ? i0 : key), p + "MTL " + varchar(2), numbered(p + "M1", 1, 3, i0),
            p + "HESREF " + i0, p + "HESKOD " + varchar(30), p + "HESAD " + varchar(80), p + "ANHKOD " + varchar(30),
            p + "ANHAD " + varchar(80), p + "HVY " + i0, p + "AC " + varchar(80),
            p + "BORC " + (twin ? d0 : dbl), p + "ALCK " + (twin ? d0 : dbl),
            p + "TUT " + d0, p + "MAT " + d0, p + "KDVT " + d0, p + "KOR " + d0,
            p + "KHD INTEGER DEFAULT 1", p + "KHDX " + varchar(1), p + "DRX " + varchar(2), p + "TAR " + dateTime,
            p + "TARX " + varchar(20), p + "KARMTL " + varchar(2), numbered(p + "KARM1", 1, 3, i0),
            p + "KARHESREF " + i0, p + "KARHESKOD " + varchar(30), p + "KARHESAD " + varchar(80), p + "KARKOR " + d0,
            p + "KARHESVY " + i0, p + "KARVY " + i0, p + "BELREF " + i0, p + "BELTIP " + i0,
            p + "BELKOD " + varchar(20), p + "BELHKOD " + varchar(30), p + "BELAD " + varchar(45), p + "BELTARX " + varchar(20),
            p + "BELVNO " + varchar(20), p + "BELNO " + varchar(30), p + "INC " + i0, numbered(p + "IN", 1, 5, i0),
            numbered(p + "SEC", 1, 5, varchar(1))};
}

QStringList voucherColumns()
{
    // The prefix alone keeps the two sets apart, as in GHESREF and EHESREF, so a column added to
    // voucherLineColumns appears twice in the table.
    return voucherLineColumns(QStringLiteral("G")) + voucherLineColumns(QStringLiteral("E"));
}

QStringList resumeColumns()
{
    return {"FSIR " + key, "F12 " + i0, "FTAR " + varchar(16), "FISNO " + i0, "FXGN " + varchar(2), "FXAY " + varchar(2),
            "FXYL " + varchar(4), "FKASSW " + i0, "FBUTSW " + i0};
}

QStringList cashDayColumns()
{
    // The four amounts at the end have no default and stay NULL unless the insert fills them.
    return {"KASIR " + key, "KATAR " + dateTime, "KATARX " + varchar(30), "KGUN17 " + i0, "KGUN17X " + varchar(7),
            "KVY " + i0, "KVYX " + varchar(4), "KVY2 " + i0, "KVYX2 " + varchar(4),
            "KABORC " + dbl, "KAALCK " + dbl, "KDBORC " + dbl, "KDALCK " + dbl};
}

QStringList statementLineColumns()
{
    // FACX1 to FACX10 come from two calls because the first two are wider; the number ranges must
    // not overlap, or a column name would be declared twice.
    return {"FKNO " + key, "FSIR " + i0, "FTAR " + dateTime, "FTARX " + varchar(20), "FSNO " + i0,
            "FBORC " + dbl, "FALCK " + dbl, "FBBAK " + dbl, "FABAK " + dbl, "FGBAK " + dbl, "FGBAKX " + varchar(2),
            "FHESREF " + i0, "FHESKOD " + varchar(30), "FHESA " + varchar(80), "FAC " + varchar(80),
            numbered("FACX", 1, 2, varchar(80)), numbered("FACX", 3, 10, varchar(40)), numbered("FIN", 1, 6, i0),
            numbered("FDD", 1, 6, dbl)};
}

QStringList accountRowColumns()
{
    return {"KSIR " + key, "KMTL " + varchar(2), numbered("KM1", 1, 3, i0), "KHESREF " + i0, "KHESKOD " + varchar(40),
            "KHESAD " + varchar(120), "KTIP " + varchar(1), numbered("KMX1", 1, 3, varchar(10)),
            "KBORC " + dbl, "KALCK " + dbl, "KGBORC " + dbl, "KGALCK " + dbl, "KBAK " + dbl, "KBW " + varchar(2),
            numbered("KDB", 1, 16, dbl), numbered("KIN", 1, 10, i0), numbered("KACX", 1, 2, varchar(80)),
            numbered("KACX", 3, 10, varchar(60))};
}

TableDefinition table(const QString& name, const QStringList& columns)
{
    // The name travels beside the statement because createMissingTables compares it with the
    // tables present; it must be the very name the statement creates.
    return {name, db::createTable(name, columns)};
}

} // namespace

QStringList startupGeneralTables()
{
    // An existing table is left as it stands, so a column added to PARKUL here reaches older
    // databases only if userColumnUpgrades lists it as well. GENPAR1 is also in the login list and
    // shares its column function, so both ways of creating it give the same layout.
    return {
        db::createTableIfMissing(QStringLiteral("PARKUL"), {
            "PKULNO " + key, "PKULAD " + varchar(20), "PKULBIL " + i0, "PKULF1 " + i0, "PKULF2 " + i0,
            "PKULF3 " + i0, numbered("PKULAC", 1, 4, varchar(20)), numbered("PKULVY", 1, 10, i0),
            "PKULPRN " + i0, numbered("PKULN", 1, 5, d0), numbered("PKULSEC", 1, 5, varchar(1)),
            "PKULPRNX " + varchar(30)}),
        db::createTableIfMissing(QStringLiteral("PARFIR"), {
            "PFNO " + key, "PFAD " + varchar(40), "PFGAD " + varchar(50), "PFYIL " + i0,
            numbered("PFVY", 1, 5, i0), numbered("PFD", 1, 5, d0)}),
        db::createTableIfMissing(QStringLiteral("MSINIF"), {
            "S1NO " + i0, "S2NO " + key, "S2AD " + varchar(45), "S2TP " + i0}),
        db::createTableIfMissing(QStringLiteral("MGRUP"), {
            "GUNO " + key, "GUAD " + varchar(45), "GUTP " + i0, "GUAE " + i0}),
        db::createTableIfMissing(QStringLiteral("GENPAR1"), generalParameterColumns()),
    };
}

QList<TableDefinition> loginGeneralTables(const QString& ek)
{
    QList<TableDefinition> tables;
    // Each layout makes four tables; for "01" they are BILSAB01, BILSAB201, GELSAB01 and
    // GELSAB201, the 2 before the layout number marking the contents table.
    for (const QString& layout : {QStringLiteral("01"), QStringLiteral("02")}) {
        tables << table("BILSAB" + layout, balanceLineColumns()) << table("BILSAB2" + layout, balanceContentColumns())
               << table("GELSAB" + layout, incomeLineColumns()) << table("GELSAB2" + layout, incomeContentColumns());
    }
    // `ek` must not be empty: GBLAN would then stand twice in the list, and createMissingTables,
    // which reads the existing names once, would try to create it twice.
    tables << table(QStringLiteral("GBLAN"), statementRowColumns())
           << table(QStringLiteral("GBLAN") + ek, statementRowColumns())
           << table(QStringLiteral("GENPAR1"), generalParameterColumns());
    return tables;
}

QList<TableDefinition> workTables(const QString& ek)
{
    // Tables in one group share a layout, so a column changed for one changes for all of them. The
    // 11 stems give 22 tables, each stem once plain and once with `ek`; a suffix of "05" makes
    // GECFGIR and GECFGIR05.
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

QStringList userColumnUpgrades()
{
    // Each entry must be a column name, one space and its type: upgradeUserTable takes the name up
    // to the first space and puts the whole text after "Alter table PARKUL add".
    QStringList columns{QStringLiteral("PKULPRN Integer Default 0")};
    // Starts at 6, as PKULVY1 to PKULVY5 are expected in even the oldest table; they are not added
    // here.
    for (int i = 6; i <= 10; ++i)
        columns << QStringLiteral("PKULVY%1 Integer Default 0").arg(i);
    for (int i = 1; i <= 5; ++i)
        columns << QStringLiteral("PKULSEC%1 varchar(1)").arg(i);
    columns << QStringLiteral("PKULPRNX varchar(30)");
    return columns;
}

} // namespace vardos
