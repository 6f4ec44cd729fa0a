#include "platform/db/ConflictRetry.h"

#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <mysqld_error.h>

namespace db {

bool isConflict(const DbError& e) { return e.code() == ER_LOCK_DEADLOCK || e.code() == ER_DUP_ENTRY; }

unsigned duplicateKeyCode() { return ER_DUP_ENTRY; }

void pauseAfterConflict(int tried)
{
    // The lock's own wait orders the writers; the pause only keeps two
    // that met from meeting again at once: 2 ms at first, up to 32 ms.
    const int longest = 2 << std::min(tried - 1, 4);
    QThread::msleep(1 + QRandomGenerator::global()->bounded(longest));
}

DbError conflictsRanOut(const DbError& last, int tried)
{
    return DbError(QStringLiteral("Kayıt, aynı anda çalışan diğer terminallerin kayıtlarıyla çakıştı ve %1 denemede "
                                  "yapılamadı; hiçbir değişiklik kaydedilmedi. Biraz sonra yeniden deneyiniz.")
                       .arg(tried),
                   0, last.statement());
}

} // namespace db
