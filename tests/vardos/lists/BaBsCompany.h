#pragma once

#include "tests/vardos/lists/VoucherBook.h"
#include "vardos/lists/WorkTableWriter.h"

// A company with a sales account and counterparty cards whose document rows
// carry a document class, as the voucher forms leave them for the BA/BS lists.
class BaBsCompany : public VoucherBook {
protected:
    void SetUp() override
    {
        VoucherBook::SetUp();
        sales = account("TL", 600, 1, 1, QStringLiteral("Yurt İçi Satışlar"));
    }

    // A counterparty card with its BA/BS code and tax number.
    qint64 counterparty(const QString& code, const QString& name, const QString& taxNumber = QStringLiteral("1234567890"))
    {
        const qint64 ref = card(120, name);
        module.Mcn1.exec(QStringLiteral("Update MASTER1 set MBAKOD=%1, MVERNO=%2 where MREF=%3")
                             .arg(db::sqlText(code), db::sqlText(taxNumber))
                             .arg(ref));
        return ref;
    }

    // A document row of a card (0: none) on the sales account: debit plus
    // credit is `amount`; the net base, VAT and rate are for the detailed
    // amount source. Returns its HINC.
    qint64 document(qint64 card, const QDate& date, double amount, const QString& number, int documentClass = 101,
                    double base = 0, double vat = 0, double rate = 0, int voucher = 10301)
    {
        line(sales, date, voucher, 0, amount, QStringLiteral("Satış"), 1, number, date, card);
        const qint64 inc = scalar(database, QStringLiteral("Select Max(HINC) from MASHAR"));
        module.Mcn1.exec(QStringLiteral("Update MASHAR set HBELTIP=%1, HTUT=%2, HKDVT=%3, HKOR=%4 where HINC=%5")
                             .arg(documentClass)
                             .arg(base, 0, 'f', 2)
                             .arg(vat, 0, 'f', 2)
                             .arg(rate, 0, 'f', 2)
                             .arg(inc));
        return inc;
    }

    QString listTable() const { return vardos::workTableName(QStringLiteral("GECMIZL"), vardos::state().KULLANICI_EK); }

    // KSIR|KIN5|KHESKOD|KHESAD|KACX4|KIN1|KDB1|KDB2|KDB3 of the list.
    QStringList summaryRows()
    {
        return workRows(QStringLiteral("Select KSIR,KIN5,KHESKOD,KHESAD,KACX4,KIN1,KDB1,KDB2,KDB3 from ") + listTable()
                        + QStringLiteral(" order by KSIR"));
    }

    qint64 sales = 0;
};
