#pragma once

#include "platform/format/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace db { class Connection; }

namespace vardos {

struct WorkingMonth;

// The vouchers of one month, one row per date and number with the "TL"
// debit and credit totals (every voucher class), written into the user's
// list table GECFLIS<nn> for the voucher forms' month lists.
struct MonthVoucher {
    QDate date;
    int number = 0;
    fmt::Money debit, credit;
};

// The two forms write the list in their own shapes: the update form's
// (FSIR 60 on the total row, the date in FACX2, amounts only when not 0,
// the label "T O P L A M  :") and the copy panel's (the date in FACX1,
// "Toplam :", amounts always).
enum class MonthListShape { UpdateForm, CopyPanel };

// The month's vouchers in date and number order.
QVector<MonthVoucher> monthVouchers(db::Connection& company, int year, int month);

// FISPENAC: empties GECFLIS<ek> and writes the month's vouchers into it,
// with a blank row and the total row when there is more than one; " ??"
// marks a voucher (or the month) whose debit and credit differ. Returns
// how many vouchers were listed; with none the table is left as it was.
int FISPENAC(db::Connection& company, db::Connection& list, const QString& ek, int year, int month,
             MonthListShape shape);

// The items "mm.yyyy" of the forms' month boxes: from the period start
// to the working month (PRSAY months, twelve more in the year after).
QStringList monthItems(const WorkingMonth& month);

} // namespace vardos
