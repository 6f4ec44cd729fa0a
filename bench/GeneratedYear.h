#pragma once

#include "tests/vardos/vouchers/VoucherCompany.h"

#include <QString>
#include <QVector>
#include <functional>

// A company year as the journal and the long runs beside the terminals are
// measured on: posting accounts under the ledgers 100, 120, 320, 600 and
// 770 (ten sub-ledgers of twenty accounts each), `vouchers` vouchers of 2
// to 6 "TL" rows balanced to the cent, spread evenly over the months and
// numbered within each, loaded with one load of the server's bulk loader.
// Each row's explanation is `text` of its voucher's number.
struct GeneratedAccount {
    qint64 ref;
    int m11, m12, m13;
};

QVector<GeneratedAccount> fillYear(VoucherCompany& c, int vouchers, const std::function<QString(int number)>& text);

// The general database of the companies `base`nnn, which an import reads
// the working years from: it lists `company` in VoucherCompany::YEAR, and
// `general` is pointed at it.
void listForImport(db::Connection& general, const QString& base, int company);
