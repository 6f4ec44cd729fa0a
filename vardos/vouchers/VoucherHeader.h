#pragma once

#include <QDate>
#include <QString>

namespace db { class Connection; class ResultSet; }

namespace vardos {

// The header rules of the voucher entry form, free of any window: the
// working month and its advance, the judgement of a typed voucher date, and
// the resume marker of an unfinished voucher.

// The working month of PARAM1 and the month a new date may advance to.
struct WorkingMonth {
    int PRSYIL = 0, PRSAY = 1;   // working month; a month outside 1-12 is taken as the nearest
    int PRBYIL = 0, PRBAY = 1;   // period start
    int nextYear = 0, nextMonth = 1; // the month after it, uncapped

    // "2009.03"
    QString current() const;
    // The next month, capped at June of the year after the working year.
    QString next(int CALISMA_YILI) const;

    // TARPAR: the first PARAM1 row.
    static WorkingMonth read(db::Connection& company);
    // From the first row of PARAM1 columns read elsewhere.
    static WorkingMonth fromRow(const db::ResultSet& parameters);
    // YENITARIH: stores the next month as the working month, unless the
    // stored one already is that month or a later one.
    void advance(db::Connection& company) const;
};

// "yyyy.mm" of a date.
QString monthText(const QDate& date);

// What a typed voucher date comes to.
enum class DateVerdict {
    Accepted,
    OutOfPeriod,   // before the period start or after the entry limit
    TooFar,        // later than the next month
    NewMonth,      // the next month: accepted after the question
};
struct DateJudgement {
    DateVerdict verdict = DateVerdict::Accepted;
    QString message;   // the refusal or the question
};
DateJudgement judgeDate(const QDate& date, const QDate& DONEM_BASI, const QDate& GIRIS_SINIRI,
                        const WorkingMonth& month, int CALISMA_YILI);

// Row 1 of the user's GECFVAR<nn>: the voucher being typed, FISNO 0 when none.
struct ResumeMarker {
    QString FTAR;
    int FISNO = 0;
    int FKASSW = 0;
    int FBUTSW = 0;

    static ResumeMarker read(db::Connection& list, const QString& ek);
    // FISVAR_UPDATE
    void write(db::Connection& list, const QString& ek) const;
    // FISVAR_SIL.
    static void clear(db::Connection& list, const QString& ek);
    // The statement of the clearing, for a connection to another database
    // of the server (`listsDatabase`) to run in its transaction.
    static QString clearing(const QString& ek, const QString& listsDatabase);
};

} // namespace vardos
