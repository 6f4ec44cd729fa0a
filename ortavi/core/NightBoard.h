#pragma once

#include "ortavi/core/StayStore.h"
#include "platform/format/Money.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>

namespace db {
class Connection;
class TableDataset;
} // namespace db

namespace ortavi {

// One night of the house as the stays form shows it: every room with its
// beds offered, occupied and free (GECODA<nn>) and every bed with the stay
// on it or the empty-bed row (GUNKALAN<nn>), in the user's work tables.
class NightBoard {
public:
    // The rooms of the main database; the work tables with the user's suffix.
    NightBoard(db::Connection& main, db::Connection& work, const QString& userSuffix);

    const QString& GECODA() const { return m_rooms; }
    const QString& GUNKALAN() const { return m_beds; }

    // Rebuilds both work tables for the night in one transaction: a bed
    // counts as occupied when a stay of the night with a guest above 0 is
    // on it; a stay with fee 0 shows the room's rate for its guest type.
    void GECODAHES(const QDate& night);
    // The bed's stay as it was stored when the work tables were last built
    // (before any rate was filled in), for a write to compare with the row
    // under the lock; none for a bed without a stay.
    std::optional<StoredStay> storedStay(const BedPlace& bed) const;

    // The room filters and the statements of the two lists.
    enum Filter { AllRooms = 1, FreeRooms = 2, PartlyFreeRooms = 3, FullRooms = 4 };
    static QString filterCaption(int filter);
    QString ODA_GOSTER(int filter) const;
    QString WKALLISTE(const QString& building, int room) const;
    // The beds list's caption: "ODA NO :  A - 101".
    static QString roomCaption(const QString& building, int room);

    // What a free bed shows in place of a name.
    static const QString EmptyBed;

private:
    db::Connection& m_main;
    db::Connection& m_work;
    QString m_rooms;
    QString m_beds;
    QHash<QString, StoredStay> m_stored;
};

// A bed of the list as the payment panel shows it (BAKGOSTER).
struct BedView {
    int WINC = 0;
    int WMISNO = 0;
    int WSIRA = 0;
    QString LODA;
    QString LMUS;
    fmt::Money fee;
    fmt::Money paid;
    fmt::Money balance;
    int type = 9; // the panel's payment type

    // The current row of the bed list.
    static BedView of(const db::TableDataset& beds);
    // The panel's payment type: 9 open, 1 cash (also a stored 0), 2 card,
    // 3 bank; nothing paid is open whatever the type says.
    static int paymentType(qint64 stored, const fmt::Money& paid);
};

} // namespace ortavi
