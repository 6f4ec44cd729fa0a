#pragma once

#include "platform/db/ResultSet.h"
#include "tests/vardos/lists/ListCompany.h"

// Voucher rows as the voucher forms leave them: besides what ListCompany
// writes, each row carries its account's unit, code parts and key, its
// counterparty card, and amounts with more than two decimals when asked.
class VoucherBook : public ListCompany {
protected:
    void line(qint64 ref, const QDate& date, int voucher, double debit, double credit, const QString& text = {},
              int kind = 1, const QString& docNo = {}, const QDate& docDate = {}, qint64 card = 0)
    {
        row(ref, date, voucher, debit, credit, text, kind, docNo, docDate);
        const qint64 inc = scalar(database, QStringLiteral("Select Max(HINC) from MASHAR"));
        module.Mcn1.exec(QStringLiteral("Update MASHAR h, MASTER1 m set h.HMTL=m.MTL, h.HM11=m.M11, h.HM12=m.M12, "
                                        "h.HM13=m.M13, h.HESKOD=m.M1KEY, h.HBELREF=%1, h.HBORC=%2, h.HALCK=%3 "
                                        "where h.HESREF=m.MREF and h.HINC=%4")
                             .arg(card).arg(debit, 0, 'f', 3).arg(credit, 0, 'f', 3).arg(inc));
    }

    // A counterparty card: its BA/BS reference is its own.
    qint64 card(int m11, const QString& name)
    {
        const qint64 ref = account("TL", m11, 1, 1, name);
        module.Mcn1.exec(QStringLiteral("Update MASTER1 set MBAREF=MREF where MREF=%1").arg(ref));
        return ref;
    }

    // The cash account every company starts with, "Kasa Hesabı".
    qint64 cashAccount() { return scalar(database, QStringLiteral("Select MREF from MASTER1 where M1KEY='TL.100.00001.000001'")); }

    // The rows of a work table of the list database, one text per row: the
    // columns joined by "|", NULL as empty.
    QStringList workRows(const QString& sql)
    {
        const db::ResultSet rs = module.Mcn3.select(sql);
        QStringList texts;
        for (int r = 0; r < rs.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs.columnCount(); ++c)
                cells << rs.text(r, c);
            texts << cells.join(QLatin1Char('|'));
        }
        return texts;
    }
};
