#pragma once

#include "platform/db/ResultSet.h"
#include "tests/vardos/lists/ListCompany.h"

// The list company with period totals written straight into MASTER2, and
// the trial-balance rows read back as the grid lists them.
class TrialCompany : public ListCompany {
protected:
    // A posting account and its slot totals (slot, debit, credit).
    qint64 posting(int m11, int m12, int m13, const QString& name, const QList<std::tuple<int, double, double>>& periods = {})
    {
        const qint64 ref = account(QStringLiteral("TL"), m11, m12, m13, name);
        for (const auto& [s, debit, credit] : periods)
            slot(ref, s, debit, credit);
        return ref;
    }
    void slot(qint64 ref, int s, double debit, double credit)
    {
        const qint64 key = scalar(database, QStringLiteral("Select IFNULL(Max(M2INC),0)+1 from MASTER2"));
        module.Mcn1.exec(QStringLiteral("Insert Into MASTER2 (M2INC,M2REF,M2SIR,MBORC,MALCK) values (%1,%2,%3,%4,%5)")
                             .arg(key).arg(ref).arg(s).arg(debit, 0, 'f', 2).arg(credit, 0, 'f', 2));
    }

    // Each row of GECMLIS01 as "kind|code|name|debit|credit|debit bal.|credit bal.|balance|letter",
    // amounts as stored ("" for none).
    QStringList trialRows()
    {
        const db::ResultSet rows = module.Mcn3.select(QStringLiteral(
            "Select FIN5,FHESKOD,FHESA,FBORC,FALCK,FBBAK,FABAK,FGBAK,FGBAKX from GECMLIS01 order by FKNO"));
        QStringList texts;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rows.columnCount(); ++c)
                cells << (rows.isNull(r, c) ? QString()
                          : c >= 3 && c <= 7 ? QString::number(rows.real(r, c), 'f', 2)
                                             : rows.text(r, c));
            texts << cells.join(QLatin1Char('|'));
        }
        return texts;
    }
};
