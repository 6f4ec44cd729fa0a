#include "vardos/periodend/YearEnd.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "vardos/core/UZEVRA.h"
#include "vardos/periodend/DatabaseNames.h"
#include "vardos/periodend/PeriodReset.h"
#include "vardos/periodend/YearBalances.h"
#include "vardos/vouchers/PostingRule.h"
#include "vardos/vouchers/VoucherRow.h"
#include "vardos/vouchers/VoucherNumber.h"
#include "vardos/vouchers/VoucherStore.h"

#include <map>

namespace vardos {

namespace {

// The accounts of the two vouchers: posting accounts of unit TL.
const QString VOUCHER_ACCOUNTS = QStringLiteral("MTL='TL' and MTIP9=30 and M11>50");

// The accounts of the carry, as a list for the period-row statements.
QString carried() { return QStringLiteral("(Select MREF from MASTER1 where ") + YEAR_ACCOUNTS + QLatin1Char(')'); }

bool isYear(int year) { return year >= 1000 && year <= 9999; }

} // namespace

YearEnd::YearEnd(db::Connection& general, db::Connection& company, db::ServerLogin login, YearEndInput input)
    : m_general(general), m_company(company), m_login(std::move(login)), m_in(std::move(input))
{
}

// Checks made before anything starts: a refused input changes nothing.

QString YearEnd::refusal(YearEndSteps steps) const
{
    if (!isPlainDatabaseName(m_in.stem))
        return QStringLiteral("!!  DB adı yalnız harf, rakam ve _ içerebilir ....");
    if (!isYear(m_in.Y) || !isYear(m_in.N))
        return QStringLiteral("!!  Yıl dört haneli olmalı ....");
    if (steps == YearEndSteps::Carry && m_in.N != m_in.Y + 1)
        return QStringLiteral("!!  Yeni YIL, Aktif YIL'ın bir sonraki yılı olmalı ....");
    return {};
}

// The run: every company in its own transaction through the company range.

YearEndResult YearEnd::run(YearEndSteps steps, int BNO, int ENO, const sys::Progress& progress, Show show)
{
    YearEndResult result;
    if (!refusal(steps).isEmpty())
        return result;
    m_show = std::move(show);
    CompanyRange range(m_general, m_company, m_in.stem, m_login);
    // By company, as its last try left them: a company run again after a
    // conflict, or rolled back, lists nothing twice or of its own.
    std::map<int, QStringList> renumbered;
    int last = 0;
    result.range = range.run(
        BNO, ENO,
        [&](db::Connection&, const RangeCompany& c) {
            last = c.PFNO;
            renumbered[c.PFNO] = companyWork(steps, c, result.refused);
        },
        progress);
    if (!result.range.ok)
        renumbered.erase(last);
    for (const auto& [company, lines] : renumbered)
        result.renumbered << lines;
    m_show = {};
    return result;
}

QStringList YearEnd::companyWork(YearEndSteps steps, const RangeCompany& c, QStringList& refused)
{
    switch (steps) {
    case YearEndSteps::Carry: {
        const QString why = companyRefusal(c);
        if (!why.isEmpty()) {
            refused << why;
            return {};
        }
        KAPANIS(c);
        MIZ_SIFIR(c);
        const QStringList renumbered = ACILIS(c);
        forgetNumberRuns(m_company);
        TARIH_DEGISTIR();
        FIRMA_TARIH_DEGISTIR(c);
        return renumbered;
    }
    case YearEndSteps::ClearTotals:
        m_company.exec(QStringLiteral("Update MASTER1 set DEVB=0, DEVA=0"));
        m_company.exec(QStringLiteral("Update MASTER2 set MBORC=0, MALCK=0"));
        return {};
    case YearEndSteps::DeleteVouchers:
        m_company.exec(QStringLiteral("Delete from MASHAR"));
        forgetNumberRuns(m_company);
        return {};
    case YearEndSteps::Parameters:
        TARIH_DEGISTIR();
        return {};
    case YearEndSteps::WorkingYear:
        FIRMA_TARIH_DEGISTIR(c);
        return {};
    }
    return {};
}

// A company is carried only from year Y, both by its PARFIR row and by its
// parameters: a second run of the same years refuses it instead of
// carrying the carried balances again.
QString YearEnd::companyRefusal(const RangeCompany& c)
{
    const int PFYIL = int(m_company
                              .select(QStringLiteral("Select PFYIL from %1.PARFIR where PFNO=%2 for update")
                                          .arg(db::sqlName(m_general.database()), QString::number(c.PFNO)))
                              .integer(0, 0));
    const db::ResultSet par = m_company.select(QStringLiteral("Select PRYIL from PARAM1 where PRKEY=1 for update"));
    const int PRYIL = par.rowCount() > 0 ? int(par.integer(0, 0)) : 0;
    const int year = PFYIL != m_in.Y ? PFYIL : PRYIL;
    if (year == m_in.Y)
        return {};
    return c.line(QStringLiteral("çalışma yılı %1 , %2 değil  -  devir yapılmadı").arg(year).arg(m_in.Y));
}

void YearEnd::say(const QString& text) const
{
    if (m_show)
        m_show(text);
}

// The steps of the carry, in the order they run.

// The closing voucher of year Y: each TL account's year balance on the
// opposite side, so that the account closes at zero.
void YearEnd::KAPANIS(const RangeCompany& c)
{
    say({});
    const QDate closing(m_in.Y, 12, 31);
    m_company.exec(QStringLiteral("Delete from MASHAR where HTAR>=%1 and HTAR<%2 and HFIS=%3")
                       .arg(db::sqlDate(closing), db::sqlDate(closing.addDays(1)))
                       .arg(CLOSING_NUMBER));
    VoucherRow voucher;
    voucher.HTAR = closing;
    voucher.HTARX = voucherDateText(closing, m_in.TARIH_AYRACI);
    voucher.HFIS = CLOSING_NUMBER;
    voucher.HTIP1 = 6;
    voucher.HTIP2 = ClosingVoucher;
    voucher.HAC = QString::number(m_in.Y) + QStringLiteral(" Kapanış Maddesi");
    writeVoucher(voucher, QStringLiteral(" KAPANIŞ FİŞİ  =  ") + c.number, [](const AccountBalance& a) {
        return OpeningBalance{a.net.credit, a.net.debit};
    });
}

// Rows of a generated voucher, one per TL account with an amount, keys and
// line numbers following the largest ones.
void YearEnd::writeVoucher(const VoucherRow& voucher, const QString& progress,
                           const std::function<OpeningBalance(const AccountBalance&)>& amounts)
{
    db::Query Qsonno(m_company);
    qint64 key = SONINC(Qsonno, KeyKind::MASHAR) - 1;
    int line = 19;
    QVector<VoucherRow> rows;
    for (const AccountBalance& a : yearBalances(m_company, VOUCHER_ACCOUNTS)) {
        say(progress + QStringLiteral("   :    ") + a.key);
        const OpeningBalance amount = amounts(a);
        if (amount.isZero())
            continue;
        VoucherRow row = voucher;
        row.HINC = ++key;
        row.HSIR = ++line;
        row.HESKOD = a.key;
        row.HESREF = a.MREF;
        row.HMTL = a.MTL;
        row.HM11 = a.M11;
        row.HM12 = a.M12;
        row.HM13 = a.M13;
        row.HBORC = amount.debit;
        row.HALCK = amount.credit;
        rows << row;
    }
    if (!rows.isEmpty())
        insertRows(m_company, rows);
}

// The carry: the year's net balance becomes the opening amounts and slot
// 0, the months of year N already posted (slots 13-20) move to slots 1-8
// and slots 9-20 are cleared. The sales and purchase sums move with their
// months on every period row, counterparty cards included, so the totals
// stay what a rebuild from the remaining vouchers gives.
void YearEnd::MIZ_SIFIR(const RangeCompany& c)
{
    const QVector<AccountBalance> balances = yearBalances(m_company);
    // Rows the moves write to must exist, or their amounts would be lost.
    addMissingSlots(m_company, YEAR_ACCOUNTS, 0, 20);
    addMissingSlots(m_company, QStringLiteral("MREF in (Select M2REF from MASTER2 where M2SIR>12 and M2SIR<21 and (MDO1<>0 or MDO2<>0))"),
                    1, 8);
    for (const AccountBalance& a : balances) {
        m_company.exec(QStringLiteral("Update MASTER1 Set DEVB=%1,DEVA=%2 Where MREF=%3")
                           .arg(db::sqlMoney(a.net.debit), db::sqlMoney(a.net.credit))
                           .arg(a.MREF));
        say(QStringLiteral(" MiZAN DEVİR   =  ") + c.number + QStringLiteral("   :    ") + a.key);
    }
    const auto move = [this](const QString& debit, const QString& credit, bool carriedOnly) {
        const QString only = QStringLiteral(" and %1M2REF in ") + carried();
        m_company.exec(QStringLiteral("Update MASTER2 d left join MASTER2 s on s.M2REF=d.M2REF and s.M2SIR=d.M2SIR+12 "
                                      "Set d.%1=coalesce(s.%1,0), d.%2=coalesce(s.%2,0) "
                                      "Where d.M2SIR>=1 and d.M2SIR<=8")
                           .arg(debit, credit)
                       + (carriedOnly ? only.arg(QStringLiteral("d.")) : QString()));
        m_company.exec(QStringLiteral("Update MASTER2 Set %1=0, %2=0 Where M2SIR>=9 and M2SIR<=20").arg(debit, credit)
                       + (carriedOnly ? only.arg(QString()) : QString()));
    };
    move(QStringLiteral("MBORC"), QStringLiteral("MALCK"), true);
    move(QStringLiteral("MDO1"), QStringLiteral("MDO2"), false);
    m_company.exec(QStringLiteral("Update MASTER2 d join MASTER1 m on m.MREF=d.M2REF Set d.MBORC=m.DEVB, d.MALCK=m.DEVA "
                                  "Where d.M2SIR=0 and m.MTIP9=30 and m.M11>50"));
}

// Number 1 of January N becomes the carry's opening voucher alone. A
// voucher typed or imported under it before the number was kept for the
// carry (an ordinary voucher by its class or its date) moves to the next
// free number of the month, as every writer of a generated voucher moves
// one; an opening voucher of N written earlier gives way to the carry's.
// The next year's opening voucher posted nothing, so it goes without a
// reversal.
QStringList YearEnd::freeOpeningNumber(const RangeCompany& c)
{
    QStringList renumbered;
    for (const MovedVoucher& moved : moveOffGeneratedNumber(m_company, QDate(m_in.N, 1, 1), OPENING_NUMBER, OpeningVoucher))
        renumbered << c.line(moved.text());
    m_company.exec(QStringLiteral("Delete from MASHAR where HYIL=%1 and HAY=1 and HFIS=%2").arg(m_in.N).arg(OPENING_NUMBER));
    return renumbered;
}

// The opening voucher of year N, after every voucher of year Y is gone:
// each TL account's opening amounts as they are.
QStringList YearEnd::ACILIS(const RangeCompany& c)
{
    say({});
    m_company.exec(QStringLiteral("Delete from MASHAR Where HTAR>=%1 and HTAR<%2")
                       .arg(db::sqlDate(QDate(m_in.Y, 1, 1)), db::sqlDate(QDate(m_in.Y + 1, 1, 1))));
    const QStringList renumbered = freeOpeningNumber(c);
    VoucherRow voucher;
    voucher.HTAR = QDate(m_in.N, 1, 1);
    voucher.HTARX = voucherDateText(voucher.HTAR, m_in.TARIH_AYRACI);
    voucher.HFIS = OPENING_NUMBER;
    voucher.HTIP1 = 5;
    voucher.HTIP2 = OpeningVoucher;
    voucher.HAC = QString::number(m_in.N - 1) + QStringLiteral(" Yılından Devir");
    writeVoucher(voucher, QStringLiteral(" AÇILIŞ FİŞİ   =  ") + c.number, [](const AccountBalance& a) {
        return OpeningBalance{a.DEVB, a.DEVA};
    });
    return renumbered;
}

// The period of year N; the working month moves to January N only when it
// is still in year Y. The official period is reset.
void YearEnd::TARIH_DEGISTIR()
{
    const db::ResultSet par = m_company.select(QStringLiteral("select PRSAY,PRSYIL from PARAM1  where PRKEY=1"));
    int month = par.rowCount() > 0 ? int(par.integer(0, 0)) : 1;
    int year = par.rowCount() > 0 ? int(par.integer(0, 1)) : m_in.N;
    if (year == m_in.Y) {
        month = 1;
        year = m_in.N;
    }
    m_company.exec(QStringLiteral("Update PARAM1 Set PRYIL=%1,PRBAY=1,PRBYIL=%1,PRSAY=%2,PRSYIL=%3,PRESBAY=0, PRESBYIL=0, "
                                  "PRESSAY=0, PRESSYIL=0  where PRKEY=1")
                       .arg(m_in.N)
                       .arg(month)
                       .arg(year));
}

// The working year of the company's PARFIR row, on the company connection
// so that it is part of the company's transaction.
void YearEnd::FIRMA_TARIH_DEGISTIR(const RangeCompany& c)
{
    m_company.exec(QStringLiteral("Update %1.PARFIR Set PFYIL=%2 where PFNO=%3")
                       .arg(db::sqlName(m_general.database()), QString::number(m_in.N), QString::number(c.PFNO)));
}

} // namespace vardos
