/*
 * Keeps the nightly stays in KALAN and turns unpaid earlier nights into one previous balance.
 * Check-in, cancel and payment each pass a lambda to onShownBed, which takes the stays' lock,
 * reads the bed again through stayOn and calls the lambda only if guest and stay still equal what
 * the desk saw. The lambda writes and commits itself, so a return before its commit leaves nothing
 * committed. ONCEKI_BORC and a direct call of stayOn are plain reads that take no lock here.
 */
#include "ortavi/core/StayStore.h"

#include "ortavi/core/AmountText.h"
#include "ortavi/core/GuestCopy.h"
#include "ortavi/core/HouseLock.h"
#include "platform/db/ConflictRetry.h"
#include "platform/db/DbError.h"
#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"

#include <QStringList>

namespace ortavi {

namespace {

// Shared by the read in stayOn and the delete in KALYATIPTAL, so both address the same rows. It
// can match more than one row, which is why stayOn orders and limits its result.
QString bedCondition(const QDate& night, const BedPlace& bed)
{
    // The four values go in through one arg call, which replaces all markers in a single pass; a
    // building text that itself contained "%3" would stay as it is.
    return QStringLiteral("KTAR=%1 and KBINA=%2 and KODA=%3 and KSIRA=%4")
        .arg(db::sqlDate(night), db::sqlText(bed.building), QString::number(bed.room), QString::number(bed.bed));
}

} // namespace

QString bedChangedMessage()
{
    return QStringLiteral("ODA KAYDI  EKRANA  GELDİKTEN  SONRA  DEĞİŞMİŞ .....!  İşlem yapılmadı; yatağın son hali gösteriliyor.");
}

std::optional<StoredStay> StayStore::stayOn(const QDate& night, const BedPlace& bed)
{
    // The lowest KINC wins when a bed has several rows for the night, so repeated reads settle on
    // the same stay and the comparison in onShownBed is stable. The column order here fixes the
    // indexes used below.
    const db::ResultSet rs = m_main.select(QStringLiteral("Select KINC,KMISNO,KALBORC,KALALC,KALBAK,KODTIP from KALAN where %1 "
                                                          "order by KINC Limit 1")
                                               .arg(bedCondition(night, bed)));
    if (rs.rowCount() == 0)
        return std::nullopt;
    return StoredStay{rs.integer(0, 0), int(rs.integer(0, 1)), rs.money(0, 2), rs.money(0, 3), rs.money(0, 4),
                      int(rs.integer(0, 5))};
}

StayWrite StayStore::onShownBed(const QDate& night, const ShownBed& bed, const QString& unknownTitle,
                                const std::function<StayWrite(db::LockedTransaction&, const std::optional<Found>&)>& write)
{
    try {
        // Lock, read and comparison all sit inside the retried lambda, so a repeated attempt
        // judges the bed by a new read and not by what the failed attempt saw.
        return db::retryingWrite([&] {
            db::LockedTransaction transaction(m_main, houseLock(HouseRecords::Stays));
            const std::optional<Found> stay = stayOn(night, bed.place);
            // A bed is occupied only by a guest number above 0, as the board shows it.
            const int guestNow = stay && stay->guest > 0 ? stay->guest : 0;
            // A payment taken on another desk changes the stay, not its guest.
            if (guestNow != bed.guest || stay != bed.stay)
                return StayWrite::BedChanged;
            return write(transaction, stay);
        });
    } catch (const db::CommitUnknown& e) {
        // The bed and the night are what the desk looks at before doing it
        // again; no other desk's work can stand in for them.
        throw db::DbError(unknownTitle
                              + QStringLiteral("  Gece : %1  Bina : %2  Oda : %3  Yatak : %4  Yatağın bu gecesini ekranda "
                                               "kontrol etmeden işlemi yeniden yapmayınız.")
                                    .arg(night.toString(QStringLiteral("dd.MM.yyyy")), bed.place.building.trimmed())
                                    .arg(bed.place.room)
                                    .arg(bed.place.bed)
                              + QStringLiteral("\r\n\r\n") + e.message(),
                          e.code(), e.statement());
    }
}

// Check-in.

StayWrite StayStore::KALYATIR(const QDate& night, const ShownBed& bed, int guest, const RoomRates& rates)
{
    // Turned away before the lock is taken. Guest 0 stands for a free bed, so writing it would
    // make a stay that onShownBed counts as unoccupied.
    if (bed.place.bed <= 0 || guest <= 0)
        return StayWrite::NotWritten;
    return onShownBed(night, bed, QStringLiteral("ODA KAYDININ YAPILIP YAPILMADIĞI ANLAŞILAMADI .....!"),
                      [&](db::LockedTransaction& transaction, const std::optional<Found>& found) {
        // A derived table of at most one row, the lowest MISINC of that card number. Duplicate
        // cards therefore cannot multiply the inserted row or make the update's source ambiguous.
        // Its alias m is what the copied columns below refer to.
        const QString card = QStringLiteral("(Select * from MISKAY where MISNO=%1 order by MISINC Limit 1) m").arg(guest);
        const db::ResultSet types = m_main.select(QStringLiteral("Select MISTIP from ") + card);
        if (types.rowCount() == 0)
            return StayWrite::NotWritten;
        const qint64 type = types.integer(0, 0);
        // Guest type 1 reads rates[0] and type 5 reads rates[4]; another type, such as 0 or 6,
        // gives a zero rate instead of an index out of range.
        const fmt::Money rate = type >= 1 && type <= 5 ? rates[std::size_t(type - 1)] : fmt::Money();

        // A stored fee of 400 stays 400 even if the room's rate is now 500; a stored fee of 0
        // becomes 500.
        const fmt::Money fee = found && !found->fee.isZero() ? found->fee : rate;
        const fmt::Money paid = found ? found->paid : fmt::Money();
        // Without a stay paid is zero, so found is dereferenced only when it holds one.
        const int kodtip = paid.isZero() ? 9 : found->type;
        const QString nightText = db::sqlDate(night);
        // One list feeds both the update and the insert, so the two paths cannot drift apart.
        // Arrival and departure both take this night, as a row covers a single night; a fee of 500
        // with 200 paid stores a balance of 300.
        QList<QPair<QString, QString>> values{{QStringLiteral("KMISNO"), QString::number(guest)},
                                              {QStringLiteral("KGIRTAR"), nightText},
                                              {QStringLiteral("KCIKTAR"), nightText},
                                              {QStringLiteral("KALBORC"), NCEV(fee)},
                                              {QStringLiteral("KALALC"), NCEV(paid)},
                                              {QStringLiteral("KALBAK"), NCEV(fee - paid)},
                                              {QStringLiteral("KODTIP"), QString::number(kodtip)}};
        // These values are column expressions, not literals: the database copies them from the
        // card row within the same statement.
        for (const ColumnCopy& c : cardToStay())
            values.push_back({c.to, QStringLiteral("m.") + c.from});

        // A row whose guest is 0 also counts as found, so it is reused and the bed gets no second
        // row for the night.
        if (found) {
            QStringList set;
            for (const auto& [column, value] : values)
                set << QStringLiteral("k.") + column + QLatin1Char('=') + value;
            m_main.exec(QStringLiteral("Update KALAN k join %1 set %2 where k.KINC=%3").arg(card, set.join(',')).arg(found->key));
        } else {
            // The next key is the highest plus one, 41 giving 42. Reading it and inserting under
            // the same lock keeps two desks from getting the same key.
            const db::ResultSet last = m_main.select(QStringLiteral("Select MAX(KINC) as SONNO from KALAN"));
            QStringList columns{QStringLiteral("KINC"), QStringLiteral("KTAR"), QStringLiteral("KBINA"), QStringLiteral("KODA"),
                                QStringLiteral("KSIRA")};
            QStringList selected{QString::number(last.integer(0, 0) + 1), nightText, db::sqlText(bed.place.building),
                                 QString::number(bed.place.room), QString::number(bed.place.bed)};
            // Column and value are appended together because the insert matches them by position
            // alone.
            for (const auto& [column, value] : values) {
                columns << column;
                selected << value;
            }
            m_main.exec(QStringLiteral("Insert into KALAN (%1) Select %2 from %3").arg(columns.join(','), selected.join(','), card));
        }
        transaction.commit();
        return StayWrite::Written;
    });
}

// Cancel and payment.

StayWrite StayStore::KALYATIPTAL(const QDate& night, const ShownBed& bed)
{
    return onShownBed(night, bed, QStringLiteral("ODA KAYDININ SİLİNİP SİLİNMEDİĞİ ANLAŞILAMADI .....!"),
                      [&](db::LockedTransaction& transaction, const std::optional<Found>&) {
        // Deletes by night and place, not by key, so duplicate rows of the bed for that night go
        // too.
        m_main.exec(QStringLiteral("Delete from KALAN where ") + bedCondition(night, bed.place));
        transaction.commit();
        return StayWrite::Written;
    });
}

StayWrite StayStore::ODEME_DUZENLE(const QDate& night, const ShownBed& bed, const StayPayment& payment)
{
    return onShownBed(night, bed, QStringLiteral("ÖDEMENİN KAYDEDİLİP KAYDEDİLMEDİĞİ ANLAŞILAMADI .....!"),
                      [&](db::LockedTransaction& transaction, const std::optional<Found>& found) {
        // The shown and stored stays have already been found equal, so none here means the desk
        // saw none either.
        if (!found)
            return StayWrite::NotWritten;
        m_main.exec(QStringLiteral("Update KALAN set KALBORC=%1, KALALC=%2,KALBAK=%3, KODTIP=%4 where KINC=%5")
                        .arg(NCEV(payment.fee), NCEV(payment.paid), NCEV(payment.balance()))
                        .arg(payment.type)
                        .arg(found->key));
        transaction.commit();
        return StayWrite::Written;
    });
}

// The previous balance.

std::optional<fmt::Money> StayStore::ONCEKI_BORC(int guest, const QDate& night)
{
    // Newest night first, with the higher key first within a night; the given night itself is left
    // out.
    const db::ResultSet rs = m_main.select(QStringLiteral("Select KALBORC, KALALC from KALAN  where KMISNO=%1 and KTAR<%2 "
                                                          "order by KTAR desc, KINC desc Limit 50 ")
                                               .arg(guest)
                                               .arg(db::sqlDate(night)));
    // Three nights at 100, the oldest with 40 paid, give 200: the two unpaid nights add up and the
    // paid one stops the walk before its own 60 is added.
    fmt::Money total;
    for (int row = 0; row < rs.rowCount(); ++row) {
        const fmt::Money fee = rs.money(row, 0), paid = rs.money(row, 1);
        // A night with a payment ends the walk, unless nothing was owed
        // after it yet; a payment on the night just before means none.
        if (!paid.isZero()) {
            if (row == 0)
                return std::nullopt;
            // With a newest night of fee 0 and paid 0, the total is still zero when a night of 100
            // with 60 paid follows, so its 40 is added and the walk goes on to older nights.
            if (!total.isZero())
                break;
        }
        total += fee - paid;
    }
    // Only an exact zero counts as no balance; a negative total, from a night paid above its fee,
    // is returned as it is.
    if (total.isZero())
        return std::nullopt;
    return total;
}

} // namespace ortavi
