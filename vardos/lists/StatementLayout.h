#pragma once

#include "vardos/lists/FinancialStatement.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace db { class Connection; }

namespace vardos {

// The layout of a statement in the general database: its lines, and the
// contents of each line (account ranges, lines totalled), which belong to
// the line by its side (balance sheet only) and its code, trimmed, as the
// statement reads them.
struct StatementLayout {
    QString lines, lineKey, lineSide, lineCode;
    QString contents, contentKey, contentSide, contentCode;

    static StatementLayout balanceSheet(FinancialLayout layout);
    static StatementLayout incomeStatement(FinancialLayout layout);

    // Deletes the line and its contents in one transaction, so a line typed
    // later with the same code starts empty. Contents that another line of
    // the same side and code still shows stay with that line.
    void deleteLine(db::Connection& general, qint64 key) const;
    // Gives the line a new code and moves its contents with it, in one
    // transaction: they follow the line, not the old code. Contents another
    // line of the old side and code still shows stay with that line.
    void changeLineCode(db::Connection& general, qint64 key, const QString& code) const;

private:
    struct LineContents {
        QString code;
        QStringList keys;
    };
    std::optional<LineContents> contentsGoingWith(db::Connection& general, qint64 key) const;
};

} // namespace vardos
