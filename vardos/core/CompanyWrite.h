#pragma once

#include "platform/db/ConflictRetry.h"
#include "vardos/core/CompanyTransaction.h"

#include <type_traits>

namespace vardos {

// A write of rows that the company's locked writers also write (the
// parameter row above all, account rows, voucher rows): `write` runs in a
// CompanyTransaction, which is committed when it returns, and runs again
// whole after a conflict. It reads what it depends on itself, under the
// lock, as each try must see the other terminals' work. A throw from
// `write` refuses: nothing of it is stored. It never waits on a person.
template <class Write>
auto companyWrite(db::Connection& company, Write&& write)
{
    return db::retryingWrite([&] {
        CompanyTransaction transaction(company);
        if constexpr (std::is_void_v<decltype(write(transaction))>) {
            write(transaction);
            transaction.commitChecked();
        } else {
            auto result = write(transaction);
            transaction.commitChecked();
            return result;
        }
    });
}

} // namespace vardos
