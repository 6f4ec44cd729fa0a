/*
 * Gives the statement tests short calls that write layout lines, line contents and manual ledger
 * amounts straight into the tables, and read the finished statement back as plain text to compare.
 * Layout and statement rows go through module.Mcn2, ledger rows through module.Mcn1. A line and
 * its contents are separate rows tied by the line's code, and on the balance sheet by its side
 * too. Both line writers share the private helpers for the next key and for reading a content
 * text.
 */
#pragma once

#include "platform/db/SqlText.h"
#include "tests/vardos/lists/TrialCompany.h"
#include "vardos/core/GeneralSchema.h"

// The list company with the user's statement table and empty statement
// layouts in the general database; layout lines and contents are written
// straight into the tables, as the seed loader leaves them.
class FinancialCompany : public TrialCompany {
protected:
    void SetUp() override
    {
        TrialCompany::SetUp();
        vardos::createLoginGeneralTables(module.Mcn2, vardos::state().KULLANICI_EK);
    }

    // A balance-sheet line of the summary layout and its contents: ranges
    // "bbb-eee" or line references.
    void balanceLine(int side, const QString& code, const QString& name, const QString& kind, int level,
                     const QStringList& contents = {}, const QString& layout = QStringLiteral("01"))
    {
        module.Mcn2.exec(QStringLiteral("Insert Into BILSAB%1 (BT1INC,BTAKPAS,BTKOD,BT1AD,BT1D,BT1TAB,BT1AE) values "
                                        "(%2,%3,%4,%5,%6,%7,'+')")
                             .arg(layout).arg(next("BILSAB" + layout, "BT1INC")).arg(side)
                             .arg(db::sqlText(code), db::sqlText(name), db::sqlText(kind)).arg(level));
        // The contents repeat the line's side and code and are numbered from 1 in list order, so
        // {"120-129", "130-139"} gives rows 1 and 2.
        for (int i = 0; i < contents.size(); ++i) {
            const auto [begin, end, reference] = content(contents.at(i));
            module.Mcn2.exec(QStringLiteral("Insert Into BILSAB2%1 (BT2INC,BT2AKPAS,BT2KOD,BT2SIRA,BT2BKOD,BT2EKOD,BT2TOPK) "
                                            "values (%2,%3,%4,%5,%6,%7,%8)")
                                 .arg(layout).arg(next("BILSAB2" + layout, "BT2INC")).arg(side).arg(db::sqlText(code))
                                 .arg(i + 1).arg(begin).arg(end).arg(db::sqlText(reference)));
        }
    }
    // Unlike a balance line, an income line has no side, takes its sign from the caller and is
    // stored with level 1.
    void incomeLine(const QString& code, const QString& name, const QString& kind, const QString& sign,
                    const QStringList& contents = {})
    {
        module.Mcn2.exec(QStringLiteral("Insert Into GELSAB01 (GL1INC,GLKOD,GLAD,GLT1D,GLT1TAB,GLT1AE) values "
                                        "(%1,%2,%3,%4,1,%5)")
                             .arg(next("GELSAB01", "GL1INC"))
                             .arg(db::sqlText(code), db::sqlText(name), db::sqlText(kind), db::sqlText(sign)));
        for (int i = 0; i < contents.size(); ++i) {
            const auto [begin, end, reference] = content(contents.at(i));
            module.Mcn2.exec(QStringLiteral("Insert Into GELSAB201 (GL2INC,GL2KOD,GL2SIRA,GL2BKOD,GL2EKOD,GL2TOPK) "
                                            "values (%1,%2,%3,%4,%5,%6)")
                                 .arg(next("GELSAB201", "GL2INC")).arg(db::sqlText(code)).arg(i + 1).arg(begin).arg(end)
                                 .arg(db::sqlText(reference)));
        }
    }

    // A ledger row (MTIP "K", MTIP9 1) with its manual amounts.
    void ledger(int m11, double previous, double current)
    {
        const qint64 ref = account(QStringLiteral("TL"), m11, 0, 0, QStringLiteral("Kebir"), QStringLiteral("K"));
        // The amounts are written with a decimal point and two decimals, so 700 goes in as 700.00;
        // previous fills MALB and current MALA.
        module.Mcn1.exec(QStringLiteral("Update MASTER1 set MALB=%1, MALA=%2 where MREF=%3")
                             .arg(previous, 0, 'f', 2).arg(current, 0, 'f', 2).arg(ref));
    }

    // Each statement row as "aktif name|previous|current|pasif name|previous|current|KIN1|KIN2|KIN5",
    // amounts as stored ("" for none).
    QStringList statementRows()
    {
        const db::ResultSet rows = module.Mcn2.select(QStringLiteral(
            "Select KAD1,KTUT11,KTUT12,KAD2,KTUT21,KTUT22,KIN1,KIN2,KIN5 from GBLAN01 order by KSIR"));
        QStringList texts;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList cells;
            // Null is tested before the amount columns 1, 2, 4 and 5 are formatted, so a missing
            // amount reads "" and stays distinct from a stored zero, "0.00".
            for (int c = 0; c < rows.columnCount(); ++c)
                cells << (rows.isNull(r, c) ? QString()
                          : c == 1 || c == 2 || c == 4 || c == 5 ? QString::number(rows.real(r, c), 'f', 2)
                                                                 : rows.text(r, c));
            texts << cells.join(QLatin1Char('|'));
        }
        return texts;
    }

private:
    // Gives 1 on an empty table and 4 when the highest key is 3. The number is not reserved, so it
    // must be asked for again before each insert.
    qint64 next(const QString& table, const QString& key)
    {
        return scalar(prefix + QStringLiteral("MUHGEN"), QStringLiteral("Select IFNULL(Max(%1),0)+1 from %2").arg(key, table));
    }
    // "120-129" a range, anything else a line reference.
    static std::tuple<int, int, QString> content(const QString& text)
    {
        const QStringList range = text.split(QLatin1Char('-'));
        // Exactly one dash makes a range: "120-129" gives 120, 129 and an empty reference, while
        // "004" gives 0, 0 and "004". A reference must therefore not hold a single dash, as its
        // parts would be read as numbers.
        if (range.size() == 2)
            return {range.at(0).toInt(), range.at(1).toInt(), QString()};
        return {0, 0, text};
    }
};
