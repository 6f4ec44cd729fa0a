#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace db { class Connection; }

namespace vardos {

// Rows of the chart of accounts that every creator of accounts shares: the
// key check before an insert, the next reference, and the 21 period rows
// (slots 0-20) a posting account needs before anything is posted to it.

constexpr int PERIOD_SLOTS = 21;

// True when an account with this key exists in MASTER1; asked right before
// every insert, so no two accounts share a key.
bool accountKeyExists(db::Connection& connection, const QString& key);
// The same for many keys at once, each compared as the server compares
// keys, in one statement per few hundred: for each key, whether it exists.
QVector<bool> accountKeysExist(db::Connection& connection, const QStringList& keys);

// The largest MREF plus one (1 for an empty chart).
qint64 nextAccountRef(db::Connection& connection);

// The key of an account: "TL.100.00001.000001".
QString accountKey(const QString& unit, int main, int sub1, int sub2);

// Inserts the period slots 0-20 the account lacks, numbered from the
// largest M2INC plus two; returns how many were inserted.
int addPeriodRows(db::Connection& connection, qint64 accountRef);
// Where the keys of new period rows start: the largest M2INC plus two (a
// counter set to the next key and raised before each insert, as the account
// forms and period runs number) or plus one (the chart copy).
enum class PeriodKeyStart { AfterGap, Next };

// Inserts the slots firstSlot-lastSlot each account lacks, account by
// account in the given order, with zero totals, keys counting up from start.
int addPeriodRows(db::Connection& connection, const QVector<qint64>& accountRefs, int firstSlot, int lastSlot,
                  PeriodKeyStart start = PeriodKeyStart::AfterGap);

} // namespace vardos
