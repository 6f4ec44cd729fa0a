/*
 * Describes the program's tables as data and brings a server up to that description.
 * businessTables and workTables build the definitions, and their guest columns come from one
 * shared list that guestColumns also hands out, so created tables and the code using those names
 * stay in step. afterLogin creates missing tables first, then seeds empty ones, then adds late
 * columns; seeding relies on the tables being there. Business tables go through MCN1 and Qkom,
 * work tables through MCN3 and Qkom3. KULKONTROL is not part of that sequence and needs the user
 * table to exist already.
 */
#include "ortavi/core/Schema.h"

#include "ortavi/core/TDM.h"
#include "platform/db/SchemaText.h"
#include "platform/db/SqlText.h"

#include <QDate>

namespace ortavi {

namespace {

// The key type doesn't number itself, so an insert must bring its own key, as the seeds and the
// receipt code do.
const QString Key = QStringLiteral("Integer not null");
const QString Int = QStringLiteral("Integer");
const QString Int0 = QStringLiteral("Integer Default 0");
const QString Int1 = QStringLiteral("Integer Default 1");
const QString Dbl0 = QStringLiteral("Double Precision Default 0");
const QString DateCol = QStringLiteral("Datetime");
// NULL keeps the server from stamping the column with the time of every
// update, which would overwrite the stored dates.
const QString StampCol = QStringLiteral("Timestamp NULL");

using db::column::varchar;

QString col(const QString& name, const QString& type) { return name + ' ' + type; }

// Several columns of one type: "A Integer Default 0, B Integer Default 0".
QString cols(std::initializer_list<const char*> names, const QString& type)
{
    QStringList parts;
    for (const char* n : names)
        parts << col(QLatin1String(n), type);
    // The run comes back as one string, so one entry of TableDef::columns can hold several columns
    // and the list's size is not the column count.
    return parts.join(QLatin1String(", "));
}

// The guest columns that a guest card, a stay and a bed row share, each
// under its table's own names.
enum class Kind { Int0, Int1, Dbl0, Text, Date };
// The entries below are filled in by position, so the order of these fields matters. A text entry
// gives its width, and a count only when it is a run: {"MADRES", "KADRES", "WADRES", Kind::Text,
// 40, 3} stands for MADRES1 to MADRES3 of width 40, with the same run under the stay and bed
// names.
struct GuestColumn {
    const char* card;
    const char* stay;
    const char* bed; // nullptr: the bed rows lack it
    Kind kind;
    int width = 0;   // text width
    int count = 1;   // numbered run 1..count when above 1
};

// The one source of the names, for guestBlock and guestColumns alike. A stay name can't be worked
// out from the card name by swapping the first letter: MKTAR pairs with EKTAR, MBORC with KALBORC
// and MISTIRAK with KISTIRAK, so look the pair up here. The order of the entries is the column
// order of newly created tables.
const GuestColumn guestColumnTable[] = {
    {"MISAD", "KAD", "WAD", Kind::Text, 25},
    {"MISOYAD", "KSOYAD", "WSOYAD", Kind::Text, 25},
    {"MISCINS", "KCINS", "WCINS", Kind::Int1},
    {"MISTIRAK", "KISTIRAK", "WISTIRAK", Kind::Int0},
    {"MGOREV", "KGOREV", "WGOREV", Kind::Text, 40},
    {"MGORYER", "KGORYER", "WGORYER", Kind::Text, 40},
    {"MSONAYR", "KSONAYR", "WSONAYR", Kind::Text, 40},
    {"MPLAKA", "KPLAKA", "WPLAKA", Kind::Text, 30},
    {"MADRES", "KADRES", "WADRES", Kind::Text, 40, 3},
    {"MILCE", "KILCE", "WILCE", Kind::Text, 25},
    {"MIL", "KIL", "WIL", Kind::Text, 25},
    {"MVDA", "KVDA", "WVDA", Kind::Text, 25},
    {"MVNO", "KVNO", "WVNO", Kind::Text, 25},
    {"MTEL", "KTEL", "WTEL", Kind::Text, 25, 2},
    {"MTELCEP", "KTELCEP", "WTELCEP", Kind::Text, 25, 2},
    {"MGIRTAR", "KGIRTAR", "WGIRTAR", Kind::Date},
    {"MCIKTAR", "KCIKTAR", "WCIKTAR", Kind::Date},
    {"MNOT", "KNOT", "WNOT", Kind::Text, 80, 5},
    {"MEMAN", "KEMAN", "WEMAN", Kind::Text, 80, 5},
    {"MNTIP", "KNTIP", "WNTIP", Kind::Int0},
    {"MNSERI", "KNSERI", "WNSERI", Kind::Text, 20},
    {"MNSPNO", "KNSPNO", "WNSPNO", Kind::Text, 20},
    {"MNTCKM", "KNTCKM", "WNTCKM", Kind::Text, 25},
    {"MNBABA", "KNBABA", "WNBABA", Kind::Text, 25},
    {"MNANA", "KNANA", "WNANA", Kind::Text, 25},
    {"MNDOGYER", "KNDOGYER", "WNDOGYER", Kind::Text, 25},
    {"MNDOGTAR", "KNDOGTAR", "WNDOGTAR", Kind::Date},
    {"MNMEDENI", "KNMEDENI", "WNMEDENI", Kind::Int1},
    {"MNDINI", "KNDINI", "WNDINI", Kind::Int1},
    {"MNIL", "KNIL", "WNIL", Kind::Text, 25},
    {"MNILCE", "KNILCE", "WNILCE", Kind::Text, 25},
    {"MNMAHKOY", "KNMAHKOY", "WNMAHKOY", Kind::Text, 35},
    {"MNCILT", "KNCILT", "WNCILT", Kind::Text, 20},
    {"MNAILE", "KNAILE", "WNAILE", Kind::Text, 20},
    {"MNSIRANO", "KNSIRANO", "WNSIRANO", Kind::Text, 20},
    {"MNVERYER", "KNVERYER", "WNVERYER", Kind::Text, 25},
    {"MNVERNED", "KNVERNED", "WNVERNED", Kind::Text, 25},
    {"MNVERNO", "KNVERNO", "WNVERNO", Kind::Text, 25},
    {"MNVERTAR", "KNVERTAR", "WNVERTAR", Kind::Date},
    {"MNKANGR", "KNKANGR", "WNKANGR", Kind::Int0},
    {"MKTAR", "EKTAR", "WKTAR", Kind::Date},
    {"MKMSAYI", "EKMSAYI", "WKMSAYI", Kind::Text, 25},
    {"MKMVERYER", "EKMVERYER", "WKMVERYER", Kind::Text, 25},
    {"MBORC", "KALBORC", "WALBORC", Kind::Dbl0},
    {"MALCK", "KALALC", "WALALC", Kind::Dbl0},
    {"MBAK", "KALBAK", "WALBAK", Kind::Dbl0},
    {"MKAP", "KKAP", "WKAP", Kind::Int0},
    {"MODTIP", "KODTIP", "WODTIP", Kind::Int0},
    {"MNUYRUKRMZ", "KNUYRUKRMZ", nullptr, Kind::Text, 6},
    {"MNUYRUKAD", "KNUYRUKAD", nullptr, Kind::Text, 30},
};

enum class GuestTable { Card, Stay, Bed };

// Gives the definitions in list order, for a caller to append after its table's own leading
// columns. A numbered run takes up one entry of the result, not one for each number.
QStringList guestBlock(GuestTable table)
{
    QStringList out;
    for (const GuestColumn& c : guestColumnTable) {
        const char* name = table == GuestTable::Card ? c.card : table == GuestTable::Stay ? c.stay : c.bed;
        // Drops MNUYRUKRMZ and MNUYRUKAD from the bed rows, so that block is two entries shorter
        // than the other two.
        if (!name)
            continue;
        QString type;
        switch (c.kind) {
        case Kind::Int0: type = Int0; break;
        case Kind::Int1: type = Int1; break;
        case Kind::Dbl0: type = Dbl0; break;
        case Kind::Text: type = varchar(c.width); break;
        case Kind::Date: type = table == GuestTable::Bed ? StampCol : DateCol; break;
        }
        out << (c.count > 1 ? db::numbered(QLatin1String(name), 1, c.count, type) : col(QLatin1String(name), type));
    }
    return out;
}

} // namespace

QList<GuestColumnName> Schema::guestColumns()
{
    QList<GuestColumnName> out;
    for (const GuestColumn& c : guestColumnTable) {
        // Int0 and Int1 both become Integer: they differ only in the default, which matters when a
        // table is created and not when a value is carried from one table to another.
        GuestColumnName::Kind kind = GuestColumnName::Kind::Integer;
        if (c.kind == Kind::Dbl0)
            kind = GuestColumnName::Kind::Amount;
        else if (c.kind == Kind::Text)
            kind = GuestColumnName::Kind::Text;
        else if (c.kind == Kind::Date)
            kind = GuestColumnName::Kind::Date;
        for (int n = 1; n <= c.count; ++n) {
            // A single column keeps its bare name, so MISAD stays MISAD. MNOT with a count of 5
            // yields five results, from MNOT1, KNOT1, WNOT1 to MNOT5, KNOT5, WNOT5.
            const QString suffix = c.count > 1 ? QString::number(n) : QString();
            // The bed name is tested before the suffix is added; otherwise a numbered column that
            // the bed rows lack would come out as "1" and no longer as empty.
            out.push_back({QLatin1String(c.card) + suffix, QLatin1String(c.stay) + suffix,
                           c.bed ? QLatin1String(c.bed) + suffix : QString(), kind});
        }
    }
    return out;
}

QString TableDef::createStatement() const
{
    QStringList parts = columns;
    parts << QStringLiteral("Primary Key (%1)").arg(key);
    // The index covers the same columns as the key: ODA gets "Primary Key (OINC)" and "Index
    // OHIN_1 (OINC)".
    if (!index.isEmpty())
        parts << QStringLiteral("Index %1 (%2)").arg(index, key);
    // "If not Exists": two logins against a fresh server may race to create it.
    return db::createTableIfMissing(name, parts);
}

// Kept out of businessTables, so ANATablo_Kontrol does not create PARKUL; usersTableStatement
// gives the statement for it. KULAC and KULVY are runs, which KULKONTROL's insert names one by
// one, so a change to them must be made there too.
TableDef Schema::usersTable()
{
    return {QStringLiteral("PARKUL"),
            {col("KULNO", Key), col("KULAD", varchar(20)), col("KULBIL", Int1), cols({"KULF1", "KULF2", "KULF3"}, Int0),
             db::numbered("KULAC", 1, 4, varchar(8)), db::numbered("KULVY", 1, 5, Int0)},
            QStringLiteral("KULNO"),
            {}};
}

// A table added here is created at the next login. A column added to a table that already exists
// on a server is not, because ANATablo_Kontrol looks at table names alone; such a column also
// needs an entry in ALTER_KONTROL.
QList<TableDef> Schema::businessTables()
{
    QList<TableDef> t;
    t << TableDef{"MUYRUK", {col("MUYINC", Key), col("MUYRMZ", varchar(6)), col("MUYRAD", varchar(30))}, "MUYINC", {}};
    t << TableDef{"ODA",
                  {col("OINC", Key), col("OBINA", varchar(1)),
                   cols({"ODNO", "OYATAK", "OEKYATAK", "OTYATAK", "OBANYO", "OTUV", "OTEL", "OSUIT", "OTV", "OKLIMA",
                         "OVANTIL", "OKATNO"},
                        Int0),
                   col("OTELNO", varchar(30)), db::numbered("OUCRET", 1, 10, Dbl0)},
                  "OINC",
                  "OHIN_1"};
    t << TableDef{"ODFIYAT", {col("OFNO", Key), col("OFAD", varchar(50)), col("OFIYAT", Dbl0)}, "OFNO", "OFINX1"};
    t << TableDef{"FIRMA",
                  {col("FIRNO", Key), cols({"FIRAD", "FIRAD1", "FIRAD2", "FIRAD3"}, varchar(80)),
                   cols({"FIRADR1", "FIRADR2", "FIRADR3"}, varchar(80)), cols({"FIRILCE", "FIRIL", "FIRVDA"}, varchar(30)),
                   cols({"FIRVNO", "FIRTCKM"}, varchar(20)), cols({"FIRTEL1", "FIRTEL2", "FIRTEL3"}, varchar(40)),
                   col("FIRFAX", varchar(54)), db::numbered("FIRMAIL", 1, 5, varchar(50)), db::numbered("FIRYET", 1, 10, varchar(30)),
                   col("FIRTESNO", varchar(30))},
                  "FIRNO",
                  {}};
    t << TableDef{"FIRMA_FAT",
                  {col("FINC", Key), cols({"FIRMAKNO", "FIRFATNO", "FIRFATN1", "FIRFATN2"}, Int0),
                   cols({"FIRPRSW", "FIRPRSW2", "FIRPRSW3"}, Int1)},
                  "FINC",
                  {}};
    t << TableDef{"GOREVLI",
                  {col("GORNO", Key), cols({"GORAD", "GORSOYAD"}, varchar(25)), db::numbered("ADRES", 1, 3, varchar(50)),
                   cols({"EVTEL1", "EVTEL2", "CEPTEL1", "CEPTEL2"}, varchar(30))},
                  "GORNO",
                  {}};
    t << TableDef{"HGRUP",
                  {col("HGNO", Key), col("HGAD", varchar(40)), col("HGMAK", Int0), db::numbered("HGSOR", 1, 5, varchar(30))},
                  "HGNO",
                  {}};
    t << TableDef{"HSINIF",
                  {col("HSINC", Key), cols({"HSGRP", "HSNO"}, Int0), col("HSAD", varchar(40)),
                   db::numbered("HSTUT", 1, 10, Dbl0), db::numbered("HSEC", 1, 5, varchar(1))},
                  "HSINC",
                  {}};
    // KINC is the only column the server keeps unique. One stay for a bed and night is therefore a
    // rule for the code that writes stays, not one the table enforces.
    t << TableDef{"KALAN",
                  QStringList{col("KINC", Key), col("KTAR", DateCol), col("KBINA", varchar(1)),
                              cols({"KODA", "KSIRA", "KMISNO", "KMISTIP"}, Int0)}
                      + guestBlock(GuestTable::Stay),
                  "KINC",
                  "KINX1"};
    // A receipt is one row with ten line slots: MAKIS takes the class number, MAKAC its name and
    // MAKTUT its price. ReceiptStore::MaxLines must not go above ten, or the insert would name
    // columns that don't exist.
    t << TableDef{"MAKBUZ",
                  {col("MINC", Key), col("MAKGNO", Int0), col("MAKTAR", DateCol), col("MAKNO", Int0),
                   cols({"MAKAD", "MAKSOY"}, varchar(25)), cols({"MAKMISNO", "MAKODA", "MAKUTP"}, Int0),
                   db::numbered("MAKIS", 1, 10, Int0), db::numbered("MAKAC", 1, 10, varchar(40)),
                   db::numbered("MAKTUT", 1, 10, Dbl0), col("MAKGTUT", Dbl0)},
                  "MINC",
                  "MINX1"};
    // A card has two numbers: MISINC is the key of the row, while MISNO is the one a receipt
    // stores in MAKMISNO.
    t << TableDef{"MISKAY",
                  QStringList{col("MISINC", Key), cols({"MISNO", "MISTIP", "MISTIP9"}, Int0)}
                      + guestBlock(GuestTable::Card),
                  "MISINC",
                  "MISIX1"};
    t << TableDef{"PAR8YEDEK",
                  {col("PRKEY", Key), col("PRYEDVY", Int0), col("PRYEDTUR", Int1), col("PRDBDRV", varchar(5)),
                   col("PRDBYER", varchar(40)), col("PRYEDDRV", varchar(5)), col("PRYEDYER", varchar(40))},
                  "PRKEY",
                  {}};
    t << TableDef{"PAR8YEDIZ", {col("PRINC", Key), col("PRTAR", DateCol), col("PRYEDVY", Int0)}, "PRINC", {}};
    // One row a kind of records whose writers take turns (houseLock).
    t << TableDef{"KILIT", {col("KAD", QStringLiteral("varchar(20) not null")), col("KSAYAC", QStringLiteral("Bigint Default 0"))},
                  "KAD", {}};
    return t;
}

QList<TableDef> Schema::workTables()
{
    QList<TableDef> t;
    t << TableDef{"GECODA",
                  {col("GINC", Key), col("GBINA", varchar(1)),
                   cols({"GODNO", "GYATAK", "GEKYATAK", "GTYATAK", "GKALAN", "GBOS", "GBANYO", "GTUV", "GTEL", "GSUIT",
                         "GTV", "GKLIMA", "GVANTIL", "GKATNO"},
                        Int0),
                   db::numbered("GUCRET", 1, 10, Dbl0)},
                  "GINC",
                  "GODX1"};
    // All three numbers are not null and have no default, so an insert must give each of them, as
    // writeReceiptLines does.
    t << TableDef{"GECSINIF",
                  {cols({"WSINC", "WSGRP", "WSNO"}, Key), col("WSAD", varchar(80)), db::numbered("WSTUT", 1, 10, Dbl0),
                   db::numbered("WSEC", 1, 5, varchar(1))},
                  "WSINC",
                  {}};
    t << TableDef{"GUNKALAN",
                  QStringList{col("WINC", Key), col("WTAR", StampCol), col("WBINA", varchar(1)),
                              cols({"WODA", "WSIRA", "WMISNO", "WMISTIP"}, Int0)}
                      + guestBlock(GuestTable::Bed),
                  "WINC",
                  "WINX1"};
    return t;
}

// Schema operations.

void Schema::ANATablo_Kontrol()
{
    // Names are compared without case because MySQL reports table names in lower case on some
    // platforms; an exact match would take such tables for missing at every login.
    const QStringList present = m_dm.MCN1.tables();
    bool created = false;
    for (const TableDef& t : businessTables()) {
        if (present.contains(t.name, Qt::CaseInsensitive))
            continue;
        m_dm.Qkom.execSql(t.createStatement());
        created = true;
    }
    // One reconnection after the whole loop is enough, and a login that finds every table present
    // goes without it.
    if (created)
        m_dm.reconnectMain();
}

void Schema::GECTablo_Kontrol(const QString& userSuffix)
{
    const QStringList present = m_dm.MCN3.tables();
    bool created = false;
    // Taken by value, because the name is replaced for each of the two tables made from one
    // definition.
    for (TableDef t : workTables()) {
        const QString bare = t.name;
        // With suffix "07" this gives GECODA and GECODA07. Both carry the index name GODX1, which
        // MySQL allows because index names belong to their table. With an empty suffix the two
        // names are equal, and "If not Exists" absorbs the second create.
        for (const QString& name : {bare, bare + userSuffix}) {
            if (present.contains(name, Qt::CaseInsensitive))
                continue;
            t.name = name;
            m_dm.Qkom3.execSql(t.createStatement());
            created = true;
        }
    }
    if (created)
        m_dm.reconnectWork();
}

void Schema::seed(const QString& table, const QStringList& statements)
{
    // Anything but 0 leaves the table alone, so default rows are not laid over the house's own
    // data. Rows deleted from a table that still holds others do not come back either.
    if (m_dm.SONREF(table) != 0)
        return;
    // All rows or none: a table left half seeded would never be completed,
    // since only an empty table is seeded.
    db::Transaction work(m_dm.MCN1);
    for (const QString& s : statements)
        m_dm.Qkom.execSql(s);
    work.commit();
}

void Schema::seedWorkplace()
{
    // Every text column from FIRAD to FIRYET10 but the address lines and FIRTCKM.
    QStringList texts{"FIRAD", "FIRAD1", "FIRAD2", "FIRAD3", "FIRILCE", "FIRIL", "FIRVDA", "FIRVNO",
                      "FIRTEL1", "FIRTEL2", "FIRTEL3", "FIRFAX"};
    for (int n = 1; n <= 5; ++n)
        texts << QStringLiteral("FIRMAIL%1").arg(n);
    for (int n = 1; n <= 10; ++n)
        texts << QStringLiteral("FIRYET%1").arg(n);
    // The value list is built from the size of the name list, 12 + 5 + 10 = 27 empty texts, so a
    // name added above needs no second change. All three arguments go into one arg call, which
    // fills them in a single pass.
    const QStringList firma{QStringLiteral("Insert Into FIRMA (FIRNO,%1,FIRTESNO) values (1,%2,%3)")
                                .arg(texts.join(','), QStringList(texts.size(), QStringLiteral("''")).join(','),
                                     db::sqlText(QStringLiteral("123")))};
    seed(QStringLiteral("FIRMA"), firma);

    seed(QStringLiteral("FIRMA_FAT"),
         {QStringLiteral("Insert Into FIRMA_FAT ( FINC, FIRMAKNO,FIRFATNO,FIRFATN1,FIRFATN2,FIRPRSW,FIRPRSW2,FIRPRSW3 ) "
                         "values (1,0,0,1,0,1,1,1) ")});
}

void Schema::FIRMAKONTROL()
{
    seedWorkplace();

    QStringList muyruk;
    for (int n = 1; n <= 50; ++n)
        muyruk << QStringLiteral("Insert Into MUYRUK (MUYINC,MUYRMZ,MUYRAD ) Values (%1,'','')").arg(n);
    seed(QStringLiteral("MUYRUK"), muyruk);

    QStringList prices;
    // Ten price rows are made, of which defaultRoomRates reads 1 to 5. They start at 0, so new
    // rooms do too until prices are entered.
    for (int n = 1; n <= 10; ++n)
        prices << QStringLiteral("Insert Into ODFIYAT (OFNO,OFAD,OFIYAT) values (%1,'',0 )").arg(n);
    seed(QStringLiteral("ODFIYAT"), prices);

    // The paths end in a backslash, which MySQL by default reads as an escape inside a text; they
    // must go through sqlText, or the last one would swallow the closing quote.
    seed(QStringLiteral("PAR8YEDEK"),
         {QStringLiteral("Insert Into PAR8YEDEK (PRKEY,PRYEDVY,PRYEDTUR,PRDBDRV,PRDBYER,PRYEDDRV,PRYEDYER) "
                         "values (1,0,1,%1,%2,%3,%4)")
              .arg(db::sqlText(QStringLiteral("C")), db::sqlText(QStringLiteral("C:\\MySql\\data\\")),
                   db::sqlText(QStringLiteral("C")), db::sqlText(QStringLiteral("C:\\Yedek\\")))});

    // One row a day from 1 January of this year, as real dates.
    QStringList calendar;
    // The year is taken from this machine's clock when the table is first filled; later logins
    // find rows and add none.
    const QDate first(QDate::currentDate().year(), 1, 1);
    // n - 1 makes row 1 fall on 1 January and row 32 on 1 February. Row 1200 lies 1199 days on, in
    // the middle of April of the fourth year. The statements are built at each login, but run only
    // if the table is empty.
    for (int n = 1; n <= 1200; ++n)
        calendar << QStringLiteral("Insert Into PAR8YEDIZ  (PRINC, PRTAR, PRYEDVY) values (%1,%2,0)")
                        .arg(n)
                        .arg(db::sqlDate(first.addDays(n - 1)));
    seed(QStringLiteral("PAR8YEDIZ"), calendar);
}

void Schema::ALTER_KONTROL()
{
    struct Added {
        const char* table;
        const char* column;
    };
    // Each column is looked for on its own: a table that has the first of
    // a pair but not the second still gets the second.
    static const Added added[] = {{"MISKAY", "MKAP"}, {"MISKAY", "MODTIP"}, {"KALAN", "KKAP"}, {"KALAN", "KODTIP"}};
    bool changed = false;
    for (const Added& a : added) {
        const QString table = QLatin1String(a.table), column = QLatin1String(a.column);
        // Tables created by ANATablo_Kontrol have these columns already, from guestColumnTable, so
        // they pass here unchanged.
        if (m_dm.MCN1.columns(table).contains(column, Qt::CaseInsensitive))
            continue;
        // The definition must match Int0, which new tables use. MySQL gives the existing rows the
        // default, so older stays read 0 and not NULL.
        m_dm.Qkom.execSql(QStringLiteral("Alter table %1 add %2 Integer Default 0").arg(table, column));
        changed = true;
    }
    if (changed)
        m_dm.reconnectMain();
}

void Schema::KULKONTROL()
{
    const QString users = QStringLiteral("Select KULNO from PARKUL order by KULNO");
    m_dm.Qsonno.open(users);
    // User 1 alone decides. If it is there, other default users that were deleted stay deleted.
    if (m_dm.Qsonno.locate(QStringLiteral("KULNO"), 1))
        return;
    QStringList missing;
    for (int n = 1; n <= DefaultUserCount; ++n) {
        // Numbers already taken are passed over, since a second row with the same KULNO would
        // break the key and undo the whole batch.
        if (m_dm.Qsonno.locate(QStringLiteral("KULNO"), n))
            continue;
        // %1 serves both KULNO and KULBIL, and %3 both KULF1 and KULF2. For n = 7 the row starts
        // 7, 'ZEVRA7', 7, followed by DefaultLoginKey twice.
        missing << QStringLiteral("Insert Into PARKUL (KULNO,KULAD,KULBIL,KULF1,KULF2,KULF3,KULAC1,KULAC2,KULAC3,"
                                  "KULAC4,KULVY1,KULVY2,KULVY3,KULVY4,KULVY5) values (%1,%2,%1,%3,%3,0,'','','','',"
                                  "0,0,0,0,0)")
                       .arg(QString::number(n), db::sqlText(QStringLiteral("ZEVRA%1").arg(n)),
                            QString::number(DefaultLoginKey));
    }
    // The query is needed until the last locate above, so the inserts are collected first and run
    // after it is closed.
    m_dm.Qsonno.close();
    // The missing users are stored together. Stopping after user 1 had been stored would leave the
    // rest out for good, since the test above would then return at once.
    db::Transaction work(m_dm.MCN1);
    for (const QString& s : missing)
        m_dm.Qkom.execSql(s);
    work.commit();
}

void Schema::afterLogin(const QString& userSuffix)
{
    // The order matters: FIRMAKONTROL inserts into tables that this step may have just created.
    // ALTER_KONTROL can come last because no seed touches MISKAY or KALAN.
    ANATablo_Kontrol();
    GECTablo_Kontrol(userSuffix);
    FIRMAKONTROL();
    ALTER_KONTROL();
}

} // namespace ortavi
