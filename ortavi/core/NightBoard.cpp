/*
 * Builds a picture of one night in two work tables, one row per room and one per bed, and supplies
 * the queries and captions for listing it. GECODAHES reads rooms and stays from the main
 * connection, matches them through stayKey and fills both tables in one transaction on the work
 * connection. It also remembers the matched stays in m_stored, from which storedStay answers, so
 * it has to run before the lists or storedStay reflect a night. BedRows takes its column order
 * from stayToBed, and BedView reads a bed row back with its amounts and payment type.
 */
#include "ortavi/core/NightBoard.h"

#include "ortavi/core/GuestCopy.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableDataset.h"

#include <QHash>
#include <QStringList>

namespace ortavi {

namespace {

using Kind = GuestColumnName::Kind;

// Rows go to the server a few hundred at a time.
constexpr int RowsPerInsert = 250;

// The bed rows' dates are TIMESTAMP columns, which hold nothing before 1970:
// the zero date and older dates are written as the zero timestamp.
QString stampText(const QDate& date)
{
    // Both limits are exclusive: 1 January 1970 itself becomes the zero stamp, and so does
    // everything from 1 January 2038, the year in which TIMESTAMP ends. An invalid date fails the
    // first test and takes the same path.
    return date.isValid() && date > QDate(1970, 1, 1) && date < QDate(2038, 1, 1) ? db::sqlDate(date)
                                                                                  : QStringLiteral("'0000-00-00'");
}

QString stayKey(const QString& building, qint64 room, qint64 bed)
{
    // Upper case makes the building match whatever its spelling in ODA and KALAN. The bars keep
    // numbers apart: room 1 bed 12 is "A|1|12" and room 11 bed 2 is "A|11|2", which would
    // otherwise be equal.
    return building.toUpper() + QLatin1Char('|') + QString::number(room) + QLatin1Char('|') + QString::number(bed);
}

// Collects rows of one column list and inserts them in batches.
class RowWriter {
public:
    RowWriter(db::Connection& c, const QString& table, const QStringList& columns)
        : m_c(c), m_head(QStringLiteral("Insert into %1 (%2) values ").arg(table, columns.join(',')))
    {
    }
    void add(const QStringList& values)
    {
        // The values must already be SQL literals, quoted where needed, and in the order of the
        // column list; they are joined as they stand.
        m_rows << QLatin1Char('(') + values.join(',') + QLatin1Char(')');
        if (m_rows.size() >= RowsPerInsert)
            flush();
    }
    // Has to be called after the last add, since nothing else sends an incomplete batch. With no
    // rows waiting it sends no statement.
    void flush()
    {
        if (!m_rows.isEmpty())
            m_c.exec(m_head + m_rows.join(','));
        m_rows.clear();
    }

private:
    db::Connection& m_c;
    QString m_head;
    QStringList m_rows;
};

// The columns of a bed row: place and dates, then what the stay gives; the
// values of a free bed, and of a bed with the stay of a row.
struct BedRows {
    // The number of place and date columns that lead each row. Copied columns follow from index 7
    // in the order of stayToBed, so columns, empty and from must grow together.
    static constexpr int Fixed = 7;
    QStringList columns{QStringLiteral("WINC"), QStringLiteral("WTAR"), QStringLiteral("WBINA"), QStringLiteral("WODA"),
                        QStringLiteral("WSIRA"), QStringLiteral("WGIRTAR"), QStringLiteral("WCIKTAR")};
    QStringList empty;
    // The stay's columns each copied column reads, and the stay's amounts.
    QVector<int> from;
    // Column indexes in the stays result, not positions in the bed row; at() converts them.
    int fee, paid, balance, guestType;

    // Only a reference to the stays is kept, so the result set must outlive this object.
    explicit BedRows(const db::ResultSet& stays) : m_stays(stays)
    {
        static const QHash<QString, QString> emptyValues{
            {QStringLiteral("WMISTIP"), QStringLiteral("1")},   {QStringLiteral("WCINS"), QStringLiteral("1")},
            {QStringLiteral("WNTIP"), QStringLiteral("1")},     {QStringLiteral("WNDINI"), QStringLiteral("1")},
            {QStringLiteral("WODTIP"), QStringLiteral("NULL")}, {QStringLiteral("WAD"), db::sqlText(NightBoard::EmptyBed)}};
        // Slots 0 to 5 are left blank here and must be filled by the caller for each bed before
        // the row is written.
        empty = QStringList(Fixed);
        empty[6] = stampText({}); // a free bed has no departure
        for (const ColumnCopy& c : stayToBed()) {
            columns << c.to;
            from << stays.requireColumn(c.from);
            // A free bed's value follows the column's kind unless emptyValues names a special one,
            // such as the free-bed text in WAD.
            const QString none = c.kind == Kind::Text ? QStringLiteral("''") : c.kind == Kind::Date ? stampText({}) : QStringLiteral("0");
            empty << emptyValues.value(c.to, none);
        }
        fee = stays.requireColumn(QStringLiteral("KALBORC"));
        paid = stays.requireColumn(QStringLiteral("KALALC"));
        balance = stays.requireColumn(QStringLiteral("KALBAK"));
        guestType = stays.requireColumn(QStringLiteral("KMISTIP"));
    }
    // Where the value read from a stay column goes in a row.
    int at(int stayColumn) const { return Fixed + int(from.indexOf(stayColumn)); }

    QStringList occupied(int stay, const QString& night) const
    {
        // Starts from the free-bed values, then overwrites the departure with the night and each
        // copied column with the stay's value, turned into a literal by its kind.
        QStringList values = empty;
        values[6] = night;
        const QList<ColumnCopy>& copy = stayToBed();
        for (int c = 0; c < copy.size(); ++c) {
            QString& v = values[Fixed + c];
            switch (copy[c].kind) {
            case Kind::Integer: v = QString::number(m_stays.integer(stay, from[c])); break;
            case Kind::Amount: v = db::sqlMoney(m_stays.money(stay, from[c])); break;
            case Kind::Text: v = db::sqlText(m_stays.text(stay, from[c])); break;
            case Kind::Date: v = stampText(m_stays.date(stay, from[c])); break;
            }
        }
        return values;
    }

private:
    const db::ResultSet& m_stays;
};

// The room columns the snapshot copies, snapshot name from room name.
const char* const roomCopy[][2] = {{"GBANYO", "OBANYO"}, {"GTUV", "OTUV"}, {"GTEL", "OTEL"}, {"GSUIT", "OSUIT"},
                                   {"GTV", "OTV"},       {"GKLIMA", "OKLIMA"}, {"GVANTIL", "OVANTIL"},
                                   {"GKATNO", "OKATNO"}};
constexpr int RateCount = 10;

} // namespace

const QString NightBoard::EmptyBed = QStringLiteral("  <<  BOŞ  >>");

// The suffix in both table names gives each user a separate snapshot, so one user's rebuild does
// not replace another's.
NightBoard::NightBoard(db::Connection& main, db::Connection& work, const QString& userSuffix)
    : m_main(main), m_work(work), m_rooms(QStringLiteral("GECODA") + userSuffix),
      m_beds(QStringLiteral("GUNKALAN") + userSuffix)
{
}

// The snapshot.

void NightBoard::GECODAHES(const QDate& night)
{
    const db::ResultSet rooms = m_main.select(QStringLiteral("Select * from ODA order by OBINA,ODNO"));
    const db::ResultSet stays = m_main.select(QStringLiteral("Select * from KALAN where KTAR=%1 order by KBINA,KODA,KSIRA,KINC")
                                                  .arg(db::sqlDate(night)));

    // The first stay of each bed.
    QHash<QString, int> stayOf;
    {
        const int b = stays.requireColumn(QStringLiteral("KBINA")), r = stays.requireColumn(QStringLiteral("KODA")),
                  s = stays.requireColumn(QStringLiteral("KSIRA"));
        // Walking backwards lets the first row win, because insert replaces an existing entry: if
        // rows 4 and 5 share a bed, 5 goes in and 4 then replaces it. The KINC order above makes
        // that the stay with the lowest KINC.
        for (int row = stays.rowCount() - 1; row >= 0; --row)
            stayOf.insert(stayKey(stays.text(row, b), stays.integer(row, r), stays.integer(row, s)), row);
    }

    const BedRows bedLayout(stays);
    // The order here must match roomValues below: eight fixed columns, eight copied ones and ten
    // rates.
    QStringList roomColumns{QStringLiteral("GINC"), QStringLiteral("GBINA"), QStringLiteral("GODNO"), QStringLiteral("GYATAK"),
                            QStringLiteral("GEKYATAK"), QStringLiteral("GTYATAK"), QStringLiteral("GKALAN"), QStringLiteral("GBOS")};
    for (const auto& pair : roomCopy)
        roomColumns << QLatin1String(pair[0]);
    for (int n = 1; n <= RateCount; ++n)
        roomColumns << QStringLiteral("GUCRET%1").arg(n);

    const auto roomField = [&rooms](const char* name) { return rooms.requireColumn(QLatin1String(name)); };
    const int obina = roomField("OBINA"), odno = roomField("ODNO"), oyatak = roomField("OYATAK"), oek = roomField("OEKYATAK");
    QVector<int> roomFrom;
    for (const auto& pair : roomCopy)
        roomFrom << roomField(pair[1]);
    QVector<int> rateFrom;
    for (int n = 1; n <= RateCount; ++n)
        rateFrom << rooms.requireColumn(QStringLiteral("OUCRET%1").arg(n));
    const int kmisno = stays.requireColumn(QStringLiteral("KMISNO"));
    const int kinc = stays.requireColumn(QStringLiteral("KINC")), kodtip = stays.requireColumn(QStringLiteral("KODTIP"));
    QHash<QString, StoredStay> stored;

    // The deletes and inserts commit together, so an emptied or half-filled snapshot is never
    // committed.
    db::Transaction transaction(m_work);
    m_work.exec(QStringLiteral("Delete From ") + m_rooms);
    m_work.exec(QStringLiteral("Delete from ") + m_beds);
    RowWriter roomRows(m_work, m_rooms, roomColumns);
    RowWriter bedRows(m_work, m_beds, bedLayout.columns);
    const QString nightText = stampText(night);
    // Runs on across rooms, so each bed row has its own number within the snapshot.
    int winc = 0;
    for (int r = 0; r < rooms.rowCount(); ++r) {
        const QString building = rooms.text(r, obina);
        const qint64 room = rooms.integer(r, odno);
        // Regular and extra beds are numbered in one run: 2 and 1 give beds 1 to 3. A stay with a
        // bed number above that finds no row and is left out.
        const qint64 beds = rooms.integer(r, oyatak) + rooms.integer(r, oek);
        int occupied = 0;
        for (qint64 bed = 1; bed <= beds; ++bed) {
            // The default is -1 because 0 is a valid row.
            const int stay = stayOf.value(stayKey(building, room, bed), -1);
            if (stay >= 0)
                stored.insert(stayKey(building, room, bed),
                              {stays.integer(stay, kinc), int(stays.integer(stay, kmisno)), stays.money(stay, bedLayout.fee),
                               stays.money(stay, bedLayout.paid), stays.money(stay, bedLayout.balance),
                               int(stays.integer(stay, kodtip))});
            // A stay without a guest number is remembered in stored above, but its bed is shown
            // and counted as free.
            const bool taken = stay >= 0 && stays.integer(stay, kmisno) > 0;
            QStringList values = taken ? bedLayout.occupied(stay, nightText) : bedLayout.empty;
            values[0] = QString::number(++winc);
            values[1] = values[5] = nightText;
            values[2] = db::sqlText(building);
            values[3] = QString::number(room);
            values[4] = QString::number(bed);
            if (taken) {
                ++occupied;
                // A stay without a fee shows the room's rate for its guest type.
                const qint64 type = stays.integer(stay, bedLayout.guestType);
                // For type 2 the rate comes from OUCRET2, at index 1. With a rate of 500 and 200
                // paid, the row shows a fee of 500 and a balance of 300. Just the snapshot row
                // changes: stored keeps the fee as it was read.
                if (stays.money(stay, bedLayout.fee).isZero() && type >= 1 && type <= 5) {
                    const fmt::Money rate = rooms.money(r, rateFrom[int(type) - 1]);
                    // The column given to at() must be one that stayToBed copies; for any other,
                    // indexOf's -1 would lead to slot 6, the departure.
                    values[bedLayout.at(bedLayout.fee)] = db::sqlMoney(rate);
                    values[bedLayout.at(bedLayout.balance)] = db::sqlMoney(rate - stays.money(stay, bedLayout.paid));
                }
            }
            bedRows.add(values);
        }
        // With 3 beds of which 2 are taken, GKALAN is 2 and GBOS is 1; the room filters in
        // ODA_GOSTER rest on these two counts.
        QStringList roomValues{QString::number(r + 1), db::sqlText(building), QString::number(room),
                               QString::number(rooms.integer(r, oyatak)), QString::number(rooms.integer(r, oek)),
                               QString::number(beds), QString::number(occupied), QString::number(beds - occupied)};
        for (int column : roomFrom)
            roomValues << QString::number(rooms.integer(r, column));
        for (int column : rateFrom)
            roomValues << db::sqlMoney(rooms.money(r, column));
        roomRows.add(roomValues);
    }
    // Sends what remains below a full batch: of 260 rows, the last 10 go out here.
    roomRows.flush();
    bedRows.flush();
    transaction.commit();
    // Replaced only after the commit, so a failed rebuild leaves the stays of the previous
    // snapshot in place.
    m_stored = stored;
}

std::optional<StoredStay> NightBoard::storedStay(const BedPlace& bed) const
{
    // Answers from memory with the amounts read from the stay, before any room rate was filled in.
    // A bed that had no stay, or any bed before the first snapshot, gives nothing.
    const auto it = m_stored.constFind(stayKey(bed.building, bed.room, bed.bed));
    if (it == m_stored.constEnd())
        return std::nullopt;
    return *it;
}

// The lists.

QString NightBoard::filterCaption(int filter)
{
    switch (filter) {
    case FreeRooms: return QStringLiteral("Boş ODA Kayıtları");
    case PartlyFreeRooms: return QStringLiteral("Kısmen BOŞ ODA Kayıtları");
    case FullRooms: return QStringLiteral("Dolu ODA Kayıtları");
    default: return QStringLiteral("Tüm ODA Kayıtları");
    }
}

QString NightBoard::ODA_GOSTER(int filter) const
{
    QString condition;
    // The three conditions exclude each other. A room with no beds has both counts at 0, so it
    // appears only in the unfiltered list.
    switch (filter) {
    case FreeRooms: condition = QStringLiteral(" where GBOS>0 and GKALAN=0 "); break;
    case PartlyFreeRooms: condition = QStringLiteral(" where GBOS>0 and GKALAN>0 "); break;
    case FullRooms: condition = QStringLiteral(" where GKALAN>0 and GBOS=0 "); break;
    default: break;
    }
    return QStringLiteral("Select * from ") + m_rooms + condition + QStringLiteral(" order by GBINA,GODNO");
}

QString NightBoard::WKALLISTE(const QString& building, int room) const
{
    // Passing all three texts in one arg call replaces them in a single pass, so a percent sign in
    // a building name is not taken for a placeholder.
    return QStringLiteral("Select * from %1 where  WBINA=%2 and WODA=%3 order by WBINA, WODA, WSIRA ")
        .arg(m_beds, db::sqlText(building), QString::number(room));
}

QString NightBoard::roomCaption(const QString& building, int room)
{
    return QStringLiteral("ODA NO :  ") + building + QStringLiteral(" - ") + QString::number(room);
}

// A bed on the payment panel.

BedView BedView::of(const db::TableDataset& beds)
{
    // Reads the row the dataset currently stands on, so the caller has to position it first.
    BedView v;
    v.WINC = int(beds.integer(QStringLiteral("WINC")));
    v.WMISNO = int(beds.integer(QStringLiteral("WMISNO")));
    v.WSIRA = int(beds.integer(QStringLiteral("WSIRA")));
    v.LODA = beds.text(QStringLiteral("WBINA")) + QLatin1Char(' ') + beds.text(QStringLiteral("WODA"))
             + QStringLiteral("  ref: ") + QString::number(v.WINC);
    v.LMUS = beds.text(QStringLiteral("WAD")) + QLatin1Char(' ') + beds.text(QStringLiteral("WSOYAD"));
    const auto amount = [&beds](const char* field) {
        return fmt::Money::fromDouble(beds.value(QLatin1String(field)).toDouble());
    };
    v.fee = amount("WALBORC");
    v.paid = amount("WALALC");
    v.balance = amount("WALBAK");
    // Comes after the paid amount, which decides whether the stored type counts at all.
    v.type = paymentType(beds.integer(QStringLiteral("WODTIP")), v.paid);
    return v;
}

int BedView::paymentType(qint64 stored, const fmt::Money& paid)
{
    // Nothing paid gives 9 whatever is stored. With something paid, a stored 0 or 1 gives 1, 2 and
    // 3 stay as they are, and 4 or more gives 9.
    if (paid.isZero())
        return 9;
    if (stored < 2)
        return 1;
    return stored == 2 || stored == 3 ? int(stored) : 9;
}

} // namespace ortavi
