#pragma once

#include <QDate>
#include <QString>
#include <QVector>

namespace db { class Connection; }

namespace vardos {

// Voucher numbers (HFIS): the day of the month followed by three digits of
// the kind's range (receipt 101-199, payment 201-299, journal 301-399); 1
// and 99999 are typed by hand for the opening and closing vouchers. A
// number is unique within the month of its date.

struct NumberRange {
    int low = 0;
    int high = 0;
};
// Day 5, journal: 5301 to 5399.
NumberRange numberRange(int day, int kind);

// The number as the forms show it, with leading zeros to five digits: 05301.
QString numberText(int number);

// The proposal for a new voucher of that day and kind: the largest number
// used in the range this month plus one (it may pass the top of the range),
// else the low end.
int proposeNumber(db::Connection& company, const QDate& date, int kind);

// The first number from `typed` upwards that no row of the month uses.
// Called inside the writer's CompanyTransaction: it reads the month's runs
// of taken numbers (MASHARNO), building them from the rows the first time,
// and checks its answer against the rows, so runs that missed a number
// written elsewhere are built again rather than giving a taken number.
int freeNumber(db::Connection& company, int year, int month, int typed);

// The bookkeeping of the runs, inside the writer's transaction: a number a
// new voucher took, a number whose last row was deleted, and, after rows
// were written or deleted in bulk (imports, year-end, generated vouchers),
// every month forgotten, to be built again at its next use.
void numberTaken(db::Connection& company, int year, int month, int number);
void numberReleased(db::Connection& company, int year, int month, int number);
void forgetNumberRuns(db::Connection& company);

// A voucher moved off the number of a generated opening or closing voucher.
struct MovedVoucher {
    QDate date;
    int from = 0;
    int to = 0;
    int generatedClass = 0;
    // "15.01.2008 tarihli 1 nolu fiş  2  nolu oldu  -  1 nolu fiş açılış fişidir"
    QString text() const;
};

// Gives a generated voucher (the opening voucher, number 1, or the closing
// voucher, 99999, of `date`) its number in the month alone, before it is
// written: a voucher typed or imported under that number on another day,
// or stored on its day under another class, would share its identity, and
// a correction or deletion of one would touch the other. Each such date
// moves to the next free number of the month, as saving moves a typed
// number that is taken; its rows keep their class and slots. Inside the
// writer's transaction; the moves in date order.
QVector<MovedVoucher> moveOffGeneratedNumber(db::Connection& company, const QDate& date, int number, int generatedClass);
// The same for every opening and closing voucher the rows hold, after rows
// were written in bulk (an import): a voucher of the file may share the
// number of one the company holds, or the other way round.
QVector<MovedVoucher> moveOffGeneratedNumbers(db::Connection& company);

} // namespace vardos
