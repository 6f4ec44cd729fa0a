#pragma once

#include <QString>
#include <map>
#include <tuple>

namespace db { class ResultSet; }

namespace vardos {

// The account-name lookup of the books (HESAPOKU): the rows of the form's
// name query Q11, read once per preparation into a table, so a journal or
// ledger line costs no query. Variant 1 reads ledger-level rows only and
// matches the main code alone.
class AccountNames {
public:
    // The name query of a variant.
    static QString Q11Statement(int variant);

    AccountNames() = default;
    AccountNames(const db::ResultSet& q11Rows, int variant);

    struct Found {
        bool found = false;
        QString name;
    };
    // The name of the account with these codes; not found: an empty name.
    Found HESAPOKU(int m11, int m12, int m13) const;

private:
    using Key = std::tuple<int, int, int>;
    bool m_mainCodeOnly = false;
    std::map<Key, QString> m_names;
};

} // namespace vardos
