/*
 * Holds a lock file named after the program, in the user's runtime folder or else the temporary
 * one.
 */
#include "platform/sys/SingleCopy.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace sys {

SingleCopy::SingleCopy(const QString& programName)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    m_lock = std::make_unique<QLockFile>(dir + '/' + programName + QStringLiteral(".lock"));
    // With 0 a lock never goes stale by age, so a copy left running for days still keeps others
    // out.
    m_lock->setStaleLockTime(0);
    m_acquired = m_lock->tryLock(0);
}

SingleCopy::~SingleCopy() = default;

} // namespace sys
