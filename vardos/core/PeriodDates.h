#pragma once

#include <QDate>
#include <QString>

namespace db { class Connection; }

namespace vardos {

struct ProgramState;

// The dates of the working period, as texts joined by the date separator:
// the first day of the working year, the last day of the working month and
// the upper limit of voucher dates (30 June of the next year).
struct PeriodDates {
    QString DONEM_BASI;
    QString AY_SONU;
    QString GIRIS_SINIRI;
};

// `month` and `monthYear` are the working month and its year (PARAM1.PRSAY,
// PRSYIL). A month outside 1-12 is taken as the nearest of them.
PeriodDates periodDates(int workingYear, int month, int monthYear, const QString& separator);

// Reads the working month from the company's parameter row and sets the
// three dates of the state.
void computePeriodDates(db::Connection& company, ProgramState& state);

// One of those dates read back: it is written with the date separator, so
// only its digits count, as ddMMyyyy.
QDate periodDate(const QString& text);

} // namespace vardos
