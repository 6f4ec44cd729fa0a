#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace sys {

// Refuses a second running copy of a program on this computer. The lock is
// held while the object lives and is released by the system if the process dies.
class SingleCopy {
public:
    explicit SingleCopy(const QString& programName);
    ~SingleCopy();
    // False when another copy holds the lock.
    bool acquired() const { return m_acquired; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_acquired = false;
};

} // namespace sys
