/*
 * Names the tables and columns that hold the lines and contents of a balance sheet or an income
 * statement, and edits a line together with its contents. Both edits open a transaction, ask
 * contentsGoingWith which contents belong to the line alone, change the line, then change those
 * contents by key and commit. The contents have to be looked up before the line is changed, since
 * the match uses its old code.
 */
#include "vardos/lists/StatementLayout.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"

#include <QStringList>

namespace vardos {

namespace {

QString number(FinancialLayout layout) { return layout == FinancialLayout::Detailed ? "02" : "01"; }

// The side column as a value to select, 0 for a layout without sides.
QString sideOf(const QString& column) { return column.isEmpty() ? QStringLiteral("0") : column; }

} // namespace

StatementLayout StatementLayout::balanceSheet(FinancialLayout layout)
{
    const QString n = number(layout);
    return {QStringLiteral("BILSAB") + n,  QStringLiteral("BT1INC"), QStringLiteral("BTAKPAS"),  QStringLiteral("BTKOD"),
            QStringLiteral("BILSAB2") + n, QStringLiteral("BT2INC"), QStringLiteral("BT2AKPAS"), QStringLiteral("BT2KOD")};
}

StatementLayout StatementLayout::incomeStatement(FinancialLayout layout)
{
    const QString n = number(layout);
    return {QStringLiteral("GELSAB") + n,  QStringLiteral("GL1INC"), {}, QStringLiteral("GLKOD"),
            QStringLiteral("GELSAB2") + n, QStringLiteral("GL2INC"), {}, QStringLiteral("GL2KOD")};
}

// A line's code, trimmed, and the keys of the contents that go with it:
// those of its side and code, unless another line of that side and code
// still shows them. Nothing when the line is not there (another terminal
// deleted it).
std::optional<StatementLayout::LineContents> StatementLayout::contentsGoingWith(db::Connection& general,
                                                                                qint64 key) const
{
    // The whole table is read and compared here because codes match trimmed: "A1 " and "A1" are
    // the same code. Without a side column the constant 0 is selected, so the side comparison
    // holds for every row.
    const db::ResultSet rows = general.select(QStringLiteral("Select %1, %2, %3 from %4")
                                                  .arg(lineKey, sideOf(lineSide), lineCode, lines));
    int line = -1;
    for (int r = 0; r < rows.rowCount() && line < 0; ++r)
        if (rows.integer(r, 0) == key)
            line = r;
    if (line < 0)
        return std::nullopt;
    const qint64 side = rows.integer(line, 1);
    const QString code = rows.text(line, 2).trimmed();
    // Another line still shows these contents, so the code is returned with an empty key list,
    // which makes both callers leave the contents alone.
    for (int r = 0; r < rows.rowCount(); ++r)
        if (r != line && rows.integer(r, 1) == side && rows.text(r, 2).trimmed() == code)
            return LineContents{code, {}};
    const db::ResultSet items = general.select(QStringLiteral("Select %1, %2, %3 from %4")
                                                   .arg(contentKey, sideOf(contentSide), contentCode, contents));
    QStringList keys;
    for (int r = 0; r < items.rowCount(); ++r)
        if (items.integer(r, 1) == side && items.text(r, 2).trimmed() == code)
            keys << QString::number(items.integer(r, 0));
    return LineContents{code, keys};
}

void StatementLayout::deleteLine(db::Connection& general, qint64 key) const
{
    db::Transaction transaction(general);
    const std::optional<LineContents> going = contentsGoingWith(general, key);
    // Returns without a commit; nothing has been written yet.
    if (!going)
        return;
    general.exec(QStringLiteral("Delete from %1 where %2=%3").arg(lines, lineKey).arg(key));
    // An empty key list would make "In ()", which is not valid SQL.
    if (!going->keys.isEmpty())
        general.exec(QStringLiteral("Delete from %1 where %2 In (%3)").arg(contents, contentKey, going->keys.join(',')));
    transaction.commit();
}

void StatementLayout::changeLineCode(db::Connection& general, qint64 key, const QString& code) const
{
    db::Transaction transaction(general);
    const std::optional<LineContents> going = contentsGoingWith(general, key);
    // The codes are compared trimmed, so adding only blanks changes nothing, while a real change
    // stores `code` as given.
    if (!going || going->code == code.trimmed())
        return;
    general.exec(QStringLiteral("Update %1 set %2=%3 where %4=%5")
                     .arg(lines, lineCode, db::sqlText(code), lineKey, QString::number(key)));
    if (!going->keys.isEmpty())
        general.exec(QStringLiteral("Update %1 set %2=%3 where %4 In (%5)")
                         .arg(contents, contentCode, db::sqlText(code), contentKey, going->keys.join(',')));
    transaction.commit();
}

} // namespace vardos
