/*
 * Builds a started program with one company in working year 2008, then lets each test insert only
 * the rows it needs. SetUp creates the tables and defaults, empties the account tables and
 * registers the report host; TearDown unregisters it. The helpers write by direct SQL on the
 * company connection, so a test adds an account first and passes the returned reference on to its
 * slots.
 */
#pragma once

#include "platform/db/SqlText.h"
#include "tests/vardos/ShellFixture.h"
#include "vardos/core/AccountRows.h"
#include "vardos/core/CompanySchema.h"
#include "vardos/core/LoginUsers.h"
#include "vardos/core/TFM.h"

#include <QDate>

// A started program with a chosen company of the working year YEAR (no
// accounts but those the test adds), its users and the report host.
class BookTest : public ShellTest {
protected:
    static constexpr int YEAR = 2008;

    void SetUp() override
    {
        ShellTest::SetUp();
        vardos::ProgramState& s = vardos::state();
        s.FIRMA_NO = 7;
        s.FIRMA_ADI = QStringLiteral("Öztürk Ltd.");
        s.CALISMA_YILI = YEAR;
        vardos::createCompanyTables(module.Mcn1);
        vardos::writeCompanyDefaults(module.Mcn1, s);
        vardos::LoginUsers::seed(module.Mcn2);
        // The defaults bring accounts of their own, which would distort sums and row counts. Other
        // default rows stay, such as the PARAM1 row that setParam updates.
        module.Mcn1.exec(QStringLiteral("Delete from MASTER1"));
        module.Mcn1.exec(QStringLiteral("Delete from MASTER2"));
        vardos::setFM(&host);
    }
    void TearDown() override
    {
        // The host is a member of this fixture, so the global pointer is cleared before the object
        // goes away.
        vardos::setFM(nullptr);
        ShellTest::TearDown();
    }

    db::Connection& company() { return module.Mcn1; }
    qint64 companyValue(const QString& sql) { return company().select(sql).integer(0, 0); }

    // An account card of the unit with its level (1 ledger ... 30 posting).
    qint64 account(const QString& unit, int m11, int m12, int m13, int level, const QString& name = {})
    {
        const qint64 ref = vardos::nextAccountRef(company());
        company().exec(QStringLiteral("Insert into MASTER1 (MREF,MTL,M11,M12,M13,M1KEY,MAD,MTIP9) values (%1,%2,%3,%4,%5,%6,%7,%8)")
                           .arg(QString::number(ref), db::sqlText(unit), QString::number(m11), QString::number(m12),
                                QString::number(m13), db::sqlText(vardos::accountKey(unit, m11, m12, m13)),
                                db::sqlText(name), QString::number(level)));
        // The reference is what slot() stores in M2REF to tie amounts to this card.
        return ref;
    }
    // Debit and credit of an account in a period slot.
    void slot(qint64 ref, int slot, double debit, double credit)
    {
        company().exec(QStringLiteral("Insert into MASTER2 (M2INC,M2REF,M2SIR,MBORC,MALCK) values (%1,%2,%3,%4,%5)")
                           .arg(++m_key)
                           .arg(ref)
                           .arg(slot)
                           .arg(db::sqlNumber(debit), db::sqlNumber(credit)));
    }
    // A voucher row of the unit on a date.
    void voucherRow(const QDate& date, int voucher, const QString& unit = QStringLiteral("TL"))
    {
        // HYIL, HAY and HGUN are split from the same date as HTAR, so 30.04.2008 gives 2008, 4 and
        // 30. The row names no account and has a fixed debit of 10.
        company().exec(QStringLiteral("Insert into MASHAR (HINC,HTAR,HFIS,HMTL,HYIL,HAY,HGUN,HBORC) values (%1,%2,%3,%4,%5,%6,%7,10)")
                           .arg(QString::number(++m_key), db::sqlDate(date), QString::number(voucher), db::sqlText(unit),
                                QString::number(date.year()), QString::number(date.month()), QString::number(date.day())));
    }
    void setParam(const QString& assignment)
    {
        company().exec(QStringLiteral("Update PARAM1 set %1 where PRKEY=1").arg(assignment));
    }

    vardos::TFM host;

private:
    // Shared by slot() and voucherRow(): a slot followed by a voucher gets keys 1 and 2.
    int m_key = 0;
};
