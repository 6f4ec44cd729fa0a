/*
 * Keeps the working month in PARAM1, judges dates against it and stores a one-row marker with a
 * voucher's date, number and switches. Months are compared as text of the form YYYY.MM, which
 * yearMonth makes for judgeDate and WorkingMonth alike. judgeDate only gives a verdict; the month
 * moves when advance is called.
 */
#include "vardos/vouchers/VoucherHeader.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/DateText.h"
#include "vardos/core/CompanyWrite.h"
#include "vardos/core/ProgramState.h"

#include <algorithm>

namespace vardos {

namespace {

// The year comes first and the month has two digits, so text order is time order for four-digit
// years: 2024.09 sorts before 2024.10.
QString yearMonth(int year, int month) { return QString::number(year) + QLatin1Char('.') + twoDigits(month); }

} // namespace

QString monthText(const QDate& date) { return yearMonth(date.year(), date.month()); }

QString WorkingMonth::current() const { return yearMonth(PRSYIL, PRSAY); }

QString WorkingMonth::next(int CALISMA_YILI) const
{
    // The step stops at June of the year after the working year: for 2024 the cap is 2025.06, so a
    // next month of 2025.07 comes back as 2025.06.
    const QString cap = QString::number(CALISMA_YILI + 1) + QStringLiteral(".06");
    const QString n = yearMonth(nextYear, nextMonth);
    return n > cap ? cap : n;
}

WorkingMonth WorkingMonth::read(db::Connection& company)
{
    return fromRow(
        company.select(QStringLiteral("Select PRSYIL, PRSAY, PRBYIL, PRBAY from PARAM1 Order By PRKEY limit 1")));
}

WorkingMonth WorkingMonth::fromRow(const db::ResultSet& rs)
{
    WorkingMonth m;
    if (rs.rowCount() == 0)
        return m;
    const auto field = [&](const char* name) { return int(rs.integer(0, rs.requireColumn(QLatin1String(name)))); };
    m.PRSYIL = field("PRSYIL");
    // A month outside 1 to 12 is pulled to the nearer end, so 0 becomes 1. That keeps the step
    // below valid: December 2024 is followed by month 1 of 2025.
    m.PRSAY = std::clamp(field("PRSAY"), 1, 12);
    m.PRBYIL = field("PRBYIL");
    m.PRBAY = std::clamp(field("PRBAY"), 1, 12);
    m.nextMonth = m.PRSAY == 12 ? 1 : m.PRSAY + 1;
    m.nextYear = m.PRSAY == 12 ? m.PRSYIL + 1 : m.PRSYIL;
    return m;
}

// The month is the lock row's: it moves under the lock, and only forward.
// Another terminal may have moved it as far or further meanwhile (its own
// advance, a year-end), and that stays.
void WorkingMonth::advance(db::Connection& company) const
{
    companyWrite(company, [&](const CompanyTransaction& transaction) {
        const WorkingMonth stored = fromRow(transaction.parameters());
        // Counting in months carries the comparison over the year end: a stored December 2024 is
        // 24300, below 24301 for January 2025, so it is moved.
        if (stored.PRSYIL * 12 + stored.PRSAY >= nextYear * 12 + nextMonth)
            return;
        company.exec(QStringLiteral("Update PARAM1 set PRSAY=%1, PRSYIL=%2 where PRKEY=1")
                         .arg(twoDigits(nextMonth)).arg(nextYear));
    });
}

DateJudgement judgeDate(const QDate& date, const QDate& DONEM_BASI, const QDate& GIRIS_SINIRI,
                        const WorkingMonth& month, int CALISMA_YILI)
{
    if (!date.isValid() || date < DONEM_BASI || date > GIRIS_SINIRI)
        return {DateVerdict::OutOfPeriod, QStringLiteral("TARİH,  Dönem Limiti Dışındadır ....")};
    const QString m = monthText(date);
    const QString next = month.next(CALISMA_YILI);
    // With a working month of 2024.03, a date in May is too far, one in April asks for the new
    // month, and an earlier one inside the period gets the default judgement.
    if (m > next)
        return {DateVerdict::TooFar, QStringLiteral("Sonraki Tarihlere Kademeli Geçiniz .....  İşlem Tarih: ") + m
                                         + QStringLiteral("    Artı Tarih: ") + next};
    if (m == next)
        return {DateVerdict::NewMonth, QStringLiteral("Yeni Aya Geçiyorsunuz. Onaylıyormusunuz   ?")};
    return {};
}

ResumeMarker ResumeMarker::read(db::Connection& list, const QString& ek)
{
    const db::ResultSet rs =
        list.select(QStringLiteral("Select * from GECFVAR") + ek + QStringLiteral(" where FSIR=1 order By FSIR"));
    ResumeMarker r;
    if (rs.rowCount() == 0)
        return r;
    r.FTAR = rs.text(0, rs.requireColumn(QStringLiteral("FTAR")));
    r.FISNO = int(rs.integer(0, rs.requireColumn(QStringLiteral("FISNO"))));
    r.FKASSW = int(rs.integer(0, rs.requireColumn(QStringLiteral("FKASSW"))));
    r.FBUTSW = int(rs.integer(0, rs.requireColumn(QStringLiteral("FBUTSW"))));
    return r;
}

void ResumeMarker::write(db::Connection& list, const QString& ek) const
{
    // A text that cannot be parsed is still kept in FTAR, while the day, month and year parts
    // become empty. Being an update, this needs the FSIR=1 row to exist.
    const QDate d = fmt::parseDateText(FTAR);
    list.exec(QStringLiteral("Update GECFVAR") + ek + QStringLiteral(" set F12=1, FTAR=") + db::sqlText(FTAR)
              + QStringLiteral(", FISNO=") + QString::number(FISNO) + QStringLiteral(", FXGN=")
              + db::sqlText(d.isValid() ? twoDigits(d.day()) : QString()) + QStringLiteral(", FXAY=")
              + db::sqlText(d.isValid() ? twoDigits(d.month()) : QString()) + QStringLiteral(", FXYL=")
              + db::sqlText(d.isValid() ? QString::number(d.year()) : QString()) + QStringLiteral(", FKASSW=")
              + QString::number(FKASSW) + QStringLiteral(", FBUTSW=") + QString::number(FBUTSW)
              + QStringLiteral(" where FSIR=1"));
}

namespace {

// The row is blanked, not deleted, because write updates it in place.
QString clearingOf(const QString& table)
{
    return QStringLiteral("Update ") + table
        + QStringLiteral(" set F12=1, FTAR=\"\", FISNO=0, FXGN=\"\", FXAY=\"\", FXYL=\"\", FKASSW=0, FBUTSW=0  where FSIR=1");
}

} // namespace

void ResumeMarker::clear(db::Connection& list, const QString& ek) { list.exec(clearingOf(QStringLiteral("GECFVAR") + ek)); }

QString ResumeMarker::clearing(const QString& ek, const QString& listsDatabase)
{
    // Only the statement is returned, with the table qualified by its database, and running it is
    // left to the caller.
    return clearingOf(db::sqlName(listsDatabase, QStringLiteral("GECFVAR") + ek));
}

} // namespace vardos
