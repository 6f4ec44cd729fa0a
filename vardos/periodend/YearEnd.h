#pragma once

#include "platform/db/ServerLogin.h"
#include "platform/sys/Progress.h"
#include "vardos/periodend/CompanyRange.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace db { class Connection; }

namespace vardos {

struct AccountBalance;
struct OpeningBalance;
struct VoucherRow;

// The step sets of the year-end run.
enum class YearEndSteps {
    Carry = 1,        // closing voucher, carry, opening voucher, parameters, working year
    ClearTotals = 2,  // opening amounts and every period slot to zero
    DeleteVouchers = 3,
    Parameters = 4,
    WorkingYear = 5,
};

// What the run is asked: the database stem of the companies, the old year
// Y and the new year N, and the date separator of the voucher texts.
struct YearEndInput {
    QString stem;
    int Y = 0;
    int N = 0;
    QString TARIH_AYRACI = QStringLiteral(".");
};

// How a run ended: the range run's result, the companies refused, and the
// vouchers of the carried companies that gave number 1 of January N to the
// opening voucher, with their new numbers.
struct YearEndResult {
    RangeResult range;
    QStringList refused;
    QStringList renumbered;
};

// The year-end carry-forward over a range of companies, in place. Each
// company is one transaction on its own database, its PARFIR row written
// by its qualified name on the same connection, so a failure leaves that
// company wholly in the old year. A company not in year Y is refused, not
// carried again.
class YearEnd {
public:
    using Show = std::function<void(const QString&)>;

    YearEnd(db::Connection& general, db::Connection& company, db::ServerLogin login, YearEndInput input);

    // Why the typed input cannot run the step set; empty when it can.
    QString refusal(YearEndSteps steps) const;

    // The run; a refused input runs nothing. `show` hears the account at hand.
    YearEndResult run(YearEndSteps steps, int BNO, int ENO, const sys::Progress& progress = {}, Show show = {});

    // The steps on the company connection, inside the company's transaction.
    void KAPANIS(const RangeCompany& c);
    void MIZ_SIFIR(const RangeCompany& c);
    // Writes the opening voucher of year N as number 1 of January N; what
    // held that number before is listed in the lines returned.
    QStringList ACILIS(const RangeCompany& c);
    void TARIH_DEGISTIR();
    void FIRMA_TARIH_DEGISTIR(const RangeCompany& c);

private:
    // Why a company cannot be carried from Y; empty when it can.
    QString companyRefusal(const RangeCompany& c);
    // The vouchers the carry renumbered, in lines to show.
    QStringList companyWork(YearEndSteps steps, const RangeCompany& c, QStringList& refused);
    void writeVoucher(const VoucherRow& voucher, const QString& progress,
                      const std::function<OpeningBalance(const AccountBalance&)>& amounts);
    QStringList freeOpeningNumber(const RangeCompany& c);
    void say(const QString& text) const;

    db::Connection& m_general;
    db::Connection& m_company;
    db::ServerLogin m_login;
    YearEndInput m_in;
    Show m_show;
};

} // namespace vardos
