#pragma once

#include "platform/format/Money.h"

#include <QString>

namespace vardos {

struct VoucherRow;

// One line of a voucher as the forms hold it in their work table
// (GECFGIR / GECFGUN): the current values, and for a line read from a saved
// voucher its line number and row key as read.
struct VoucherLine {
    QString GMTL;
    int GM11 = 0, GM12 = 0, GM13 = 0;
    qint64 GHESREF = 0;
    QString GHESKOD;
    int GHVY = 0;              // 1 when the account was found among the posting accounts
    QString GAC;
    fmt::Money GBORC, GALCK;
    fmt::Money GTUT, GMAT, GKDVT;
    double GKOR = 0;
    int GKHD = 1;
    QString GKHDX;
    qint64 GBELREF = 0;        // counterparty card (its MBAREF)
    QString GBELVNO, GBELNO, GBELTARX;
    int ESIR = 0;              // HSIR as read; 0 for a new line
    qint64 EINC = 0;           // HINC as read

    bool hasAccount() const { return GHVY > 0 && GHESREF > 0; }
    bool hasAmount() const { return !GBORC.isZero() || !GALCK.isZero(); }
    bool isRead() const { return ESIR > 0; }
    bool isTL() const { return GMTL == QLatin1String("TL"); }
};

// Writes the line's typed values into a row: account, text, amounts, VAT,
// counterparty with its document class and document fields. The voucher's
// date, number, kind and class are the row's own.
void fillRow(VoucherRow& row, const VoucherLine& line);

} // namespace vardos
