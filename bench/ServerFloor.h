#pragma once

#include "platform/db/Connection.h"
#include "platform/db/LoadRows.h"

#include <QString>
#include <QVector>

// What the benchmarks share to hold the program to the server's own speed,
// measured in the same run, on the same rows.

double median(QVector<double> values);

// The rows of `table`, read in key order a slice at a time, as the loader
// takes them: only the columns some row holds apart from the column's
// default, so the floor stores what the rows carry and nothing more.
db::LoadRows capturedRows(db::Connection& c, const QString& table, const QString& keyColumn);

// The floor: seconds the server takes to store `rows` through the
// program's loader into the empty table `floorTable`, shaped like `shape`
// (columns, keys and indexes), in one transaction, committed. The table is
// made or emptied first, untimed.
double floorLoad(db::Connection& c, const QString& shape, const QString& floorTable, db::LoadRows& rows);

// The server writes its log to disk at every commit while this lives, as
// the server that keeps a user's books does; the throwaway server may not.
class DurableCommits {
public:
    explicit DurableCommits(db::Connection& c);
    ~DurableCommits();
    DurableCommits(const DurableCommits&) = delete;
    DurableCommits& operator=(const DurableCommits&) = delete;

private:
    db::Connection& m_c;
    qint64 m_before = 0;
};
