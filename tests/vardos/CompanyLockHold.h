#pragma once

#include "platform/db/Connection.h"
#include "vardos/core/CompanyTransaction.h"

#include <chrono>
#include <future>
#include <optional>

// Whether `write`, run on a thread of its own, waits while another
// terminal holds the lock of the company `database`, and finishes once it
// is let go: a writer outside the lock writes around it at once. An error
// of the write is thrown on.
template <class Write>
bool waitsForCompanyLock(const QString& database, Write write)
{
    db::Connection holder;
    holder.setDatabase(database);
    std::optional<vardos::CompanyTransaction> lock(std::in_place, holder);
    auto done = std::async(std::launch::async, std::move(write));
    const bool waited = done.wait_for(std::chrono::milliseconds(500)) == std::future_status::timeout;
    lock->commit();
    done.get();
    return waited;
}
