#include "platform/db/ConflictRetry.h"

#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <mysqld_error.h>

namespace db {

bool isConflict(const DbError& e) { return e.code() == ER_LOCK_DEADLOCK || e.code() == ER_DUP_ENTRY; }

void pauseAfterConflict(int tried)
{
    // 5 ms at first, doubling up to 320 ms: about two seconds in all.
    const int longest = 5 << std::min(tried - 1, 6);
    QThread::msleep(1 + QRandomGenerator::global()->bounded(longest));
}

DbError conflictsRanOut(const DbError& last)
{
    return DbError(QStringLiteral("Kayıt, aynı anda çalışan diğer terminallerin kayıtlarıyla %1 kez çakıştı; "
                                  "hiçbir değişiklik kaydedilmedi. Biraz sonra yeniden deneyiniz.")
                       .arg(CONFLICT_TRIES),
                   0, last.statement());
}

} // namespace db
