/*
 * Runs one piece of work over a list of company databases, one after another, on a single shared
 * connection. The run overloads form a chain: a number range becomes a list read from PARFIR, a
 * plain step becomes a prepare that returns that same step, and the last overload does the
 * looping. There each company goes through prepare, the switch of database, the locked transaction
 * and the commit, and the first failure ends the loop.
 */
#include "vardos/periodend/CompanyRange.h"

#include "platform/db/ConflictRetry.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/LongRun.h"
#include "platform/db/ResultSet.h"
#include "vardos/core/CompanyTransaction.h"
#include "vardos/core/ProgramState.h"

#include <QScopeGuard>

namespace vardos {

QString RangeCompany::line(const QString& text) const
{
    return QStringLiteral("Firma  -  ") + number + QStringLiteral(" :  ") + text;
}

CompanyRange::CompanyRange(db::Connection& general, db::Connection& company, QString DB_KOK, db::ServerLogin login)
    : m_general(general), m_company(company), m_base(std::move(DB_KOK)), m_login(std::move(login))
{
}

RangeResult CompanyRange::run(int BNO, int ENO, const Step& step, const sys::Progress& progress)
{
    if (ENO < BNO)
        return {};
    const db::ResultSet firms = m_general.select(QStringLiteral("SELECT PFNO, PFYIL From PARFIR Order By PFNO "));
    QVector<RangeCompany> companies;
    for (int r = 0; r < firms.rowCount(); ++r) {
        const int no = int(firms.integer(r, 0));
        if (no >= BNO && no <= ENO)
            companies << RangeCompany{no, int(firms.integer(r, 1)), threeDigits(no)};
    }
    return run(companies, step, progress);
}

RangeResult CompanyRange::run(const QVector<RangeCompany>& companies, const Step& step, const sys::Progress& progress)
{
    // The reference to step stays valid because the run below finishes before this call returns.
    return run(companies, Prepare([&step](const RangeCompany&) { return step; }), progress);
}

RangeResult CompanyRange::run(const QVector<RangeCompany>& companies, const Prepare& prepare, const sys::Progress& progress)
{
    RangeResult result;
    // The connection goes back on every path, before the caller can show
    // anything; it connects again at its next use.
    const QString previous = m_company.database();
    const auto restore = qScopeGuard([&] { m_company.pointAt(previous, m_login); });

    for (int i = 0; i < companies.size(); ++i) {
        const RangeCompany& c = companies[i];
        if (progress)
            progress(i + 1, int(companies.size()), c.number);
        try {
            // Outside the retry, so it runs once per company, while the step it returns may run
            // several times and must reset whatever it keeps outside the database.
            const Step step = prepare(c);
            // Company 7 is reached as the base name followed by 007.
            m_company.pointAt(m_base + c.number, m_login);
            // The company's other terminals wait for its work whole.
            const db::LongRun announced(m_company);
            db::retryingWrite([&] {
                CompanyTransaction transaction(m_company);
                // A year-end that finished while this run waited has moved
                // the year: the step goes by the locked row.
                RangeCompany locked = c;
                locked.PRBYIL = int(transaction.parameters().integer(0, 1));
                step(m_company, locked);
                transaction.commitChecked();
            });
            // Counted only after the commit, so on a failure done is also the index of the company
            // that failed.
            ++result.done;
        } catch (const db::CommitUnknown& e) {
            // This company stays out of done, although its work may be stored.
            result.message = QStringLiteral("İŞLEMİN KAYDEDİLİP KAYDEDİLMEDİĞİ ANLAŞILAMADI ....  Sunucu bağlantısı "
                                            "kayıt sırasında koptu; firmayı kontrol edip işlemi yeniden çalıştırınız.");
        } catch (const db::DbError& e) {
            result.message = e.message();
        } catch (const RangeRefusal& r) {
            result.message = r.message();
        }
        if (!result.message.isEmpty()) {
            result.ok = false;
            // With five companies and a refusal at the third, done is 2 and the last two are not
            // visited.
            result.message = c.line(result.message);
            break;
        }
    }
    return result;
}

} // namespace vardos
