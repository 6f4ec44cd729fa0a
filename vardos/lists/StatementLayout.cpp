#include "vardos/lists/StatementLayout.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"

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

void StatementLayout::deleteLine(db::Connection& general, qint64 key) const
{
    db::Transaction transaction(general);
    // Every line of the layout, to find the deleted one's side and code and
    // whether another line shares them.
    const db::ResultSet rows = general.select(QStringLiteral("Select %1, %2, %3 from %4")
                                                  .arg(lineKey, sideOf(lineSide), lineCode, lines));
    int deleted = -1;
    for (int r = 0; r < rows.rowCount() && deleted < 0; ++r)
        if (rows.integer(r, 0) == key)
            deleted = r;
    if (deleted < 0)
        return;
    const qint64 side = rows.integer(deleted, 1);
    const QString code = rows.text(deleted, 2).trimmed();
    bool shared = false;
    for (int r = 0; r < rows.rowCount() && !shared; ++r)
        shared = r != deleted && rows.integer(r, 1) == side && rows.text(r, 2).trimmed() == code;

    general.exec(QStringLiteral("Delete from %1 where %2=%3").arg(lines, lineKey).arg(key));
    if (!shared) {
        const db::ResultSet items = general.select(QStringLiteral("Select %1, %2, %3 from %4")
                                                       .arg(contentKey, sideOf(contentSide), contentCode, contents));
        QStringList keys;
        for (int r = 0; r < items.rowCount(); ++r)
            if (items.integer(r, 1) == side && items.text(r, 2).trimmed() == code)
                keys << QString::number(items.integer(r, 0));
        if (!keys.isEmpty())
            general.exec(QStringLiteral("Delete from %1 where %2 In (%3)").arg(contents, contentKey, keys.join(',')));
    }
    transaction.commit();
}

} // namespace vardos
