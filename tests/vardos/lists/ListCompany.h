#pragma once

#include "platform/db/SqlText.h"
#include "platform/ui/DataGrid.h"
#include "tests/vardos/ShellFixture.h"
#include "vardos/core/AccountRows.h"
#include "vardos/core/CompanySchema.h"
#include "vardos/core/WorkTables.h"

#include <QDate>

// A started program with company 7 selected (working year 2008, period
// January to March), the user's work tables, and a folder for drive C.
// Accounts and voucher rows are written straight into the tables, as the
// voucher forms leave them.
class ListCompany : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        qputenv("ZEVRA_DRIVE_C", folder().toUtf8());
        vardos::ProgramState& s = vardos::state();
        s.FIRMA_NO = 7;
        s.FIRMA_ADI = QStringLiteral("Deneme Ltd.");
        s.CALISMA_YILI = 2008;
        s.FIRMA_SECILDI = 1;
        s.DONEM_BASI = QStringLiteral("01.01.2008");
        s.AY_SONU = QStringLiteral("31.03.2008");
        database = prefix + QStringLiteral("MUH007");
        admin().exec(QStringLiteral("Create Database ") + database);
        module.reconnect(module.Mcn1, database);
        vardos::createCompanyTables(module.Mcn1);
        vardos::writeCompanyDefaults(module.Mcn1, s);
        vardos::createWorkTables(module.Mcn3, s.KULLANICI_EK);
    }
    void TearDown() override
    {
        vardos::setDM(nullptr);
        qunsetenv("ZEVRA_DRIVE_C");
        ShellTest::TearDown();
    }

    // An account of the chart; level K, M, N or D (D: a posting account).
    qint64 account(const QString& unit, int m11, int m12, int m13, const QString& name, const QString& level = "D",
                   double devb = 0, double deva = 0, int baref = 0)
    {
        const int tip9 = level == "K" ? 1 : level == "M" ? 2 : level == "N" ? 3 : 30;
        const qint64 ref = vardos::nextAccountRef(module.Mcn1);
        module.Mcn1.exec(QStringLiteral("Insert Into MASTER1 (MREF,MTL,M11,M12,M13,M1KEY,MAD,MTIP,MTIPX,MTIP9,DEVB,"
                                        "DEVA,MBAREF) values (%1,%2,%3,%4,%5,%6,%7,%8,%8,%9,%10,%11,%12)")
                             .arg(ref).arg(db::sqlText(unit)).arg(m11).arg(m12).arg(m13)
                             .arg(db::sqlText(vardos::accountKey(unit, m11, m12, m13)), db::sqlText(name),
                                  db::sqlText(level))
                             .arg(tip9).arg(devb, 0, 'f', 2).arg(deva, 0, 'f', 2).arg(baref));
        return ref;
    }

    // One voucher row; class 1 ordinary, 101 opening, 102 closing.
    void row(qint64 ref, const QDate& date, int voucher, double debit, double credit, const QString& text = {},
             int kind = 1, const QString& docNo = {}, const QDate& docDate = {})
    {
        const qint64 inc = scalar(database, QStringLiteral("Select IFNULL(Max(HINC),0)+1 from MASHAR"));
        module.Mcn1.exec(QStringLiteral("Insert Into MASHAR (HINC,HTAR,HFIS,HESREF,HTIP1,HTIP2,HBORC,HALCK,HAC,HBELNO,"
                                        "HBELTAR) values (%1,%2,%3,%4,3,%5,%6,%7,%8,%9,%10)")
                             .arg(inc).arg(db::sqlDate(date)).arg(voucher).arg(ref).arg(kind)
                             .arg(debit, 0, 'f', 2).arg(credit, 0, 'f', 2)
                             .arg(db::sqlText(text), db::sqlText(docNo), db::sqlDate(docDate)));
    }

    // Shows a form through the modal runner and runs the script on it.
    template <class Form>
    void runForm(const QString& className, const std::function<void(Form&)>& script)
    {
        scripts.on(className, [script](QDialog& d) { script(static_cast<Form&>(d)); });
        Form form;
        ui::runModal(form);
    }

    // The texts of one grid column as shown.
    static QStringList column(ui::DataGrid* grid, int c)
    {
        QStringList texts;
        for (int r = 0; r < grid->datasetModel()->rowCount(); ++r)
            texts << grid->datasetModel()->displayText(r, c);
        return texts;
    }

    QString database;
};
