#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A test against the real server. It works in a fresh program folder (the
// current directory) whose DBGRUP.TXT names a prefix of its own, and drops
// every database under that prefix at the end.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program folder and files in it.
    QString folder() const { return m_folder->path(); }
    void writeFile(const QString& name, const QByteArray& content) const;

    // A connection to the server's "Test" database, for checking.
    db::Connection& admin() { return m_admin; }
    // Rows of a query on a database of this test, e.g. count("TMUHGEN", "PARKUL").
    qint64 scalar(const QString& database, const QString& sql);
    // Loads a dump file into a new, empty database of this test; the
    // client's message when the load failed, else empty.
    QString loadDump(const QString& file, const QString& database);
    // The number of characters a text column holds, as the server says.
    int columnWidth(const QString& database, const QString& table, const QString& column);
    // Makes the connection drop at that moment of its next commits, as a
    // network cut would: before COMMIT is sent, or after it was carried
    // out (the client then hears only that the connection was lost).
    static void cutCommitAt(db::Connection& connection, db::Connection::CommitMoment moment);
    // Makes the connection drop right after its next commits were carried
    // out, with the server out of reach when it connects again at once: the
    // outcome cannot be told. Its later connects reach the server again.
    static void cutCommitUnheard(db::Connection& connection);
    // A text of `length` characters with Turkish letters and no blanks, for
    // typing more than a field may take.
    static QString longText(int length);

    QString prefix;

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_previousDir;
    db::Connection m_admin;
};
