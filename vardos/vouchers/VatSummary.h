#pragma once

#include "platform/format/Money.h"

#include <QString>
#include <QVariantHash>
#include <QVector>

namespace db { class Connection; }

namespace vardos {

// The VAT of a voucher's lines summed by rate and VAT account, from the
// form's work table (GECFGIR<nn> or GECFGUN<nn>) on the list connection;
// each group can become a voucher line on its VAT account. As many groups
// as the lines make.
struct VatGroup {
    double rate = 0;
    fmt::Money total;
    qint64 accountRef = 0;
    QString code;          // mmm.fffff.ssssss: the VAT account's key without "TL."
    QString accountName;
};

struct VatSummary {
    QVector<VatGroup> groups;
    int creditLines = 0;   // lines with a VAT base and a credit
    int debitLines = 0;    // lines with a VAT base and a debit

    static VatSummary build(db::Connection& list, const QString& workTable);

    // The voucher line of a group: on the VAT account, its name as the
    // description, the VAT total on the side the voucher's based lines
    // take (debit when both sides have them, none when neither). It is
    // marked for posting only when the account is a posting account.
    QVariantHash line(db::Connection& company, const VatGroup& group) const;
};

} // namespace vardos
