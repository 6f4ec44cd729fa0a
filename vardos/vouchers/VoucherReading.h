#pragma once

#include <QString>
#include <QVariantHash>

namespace db { class Connection; }

namespace vardos {

struct VoucherRow;

// A saved row's document date as dd.mm.yyyy; empty for the "no date"
// values 31.12.1899 and 30.12.1899.
QString savedDocumentDate(const VoucherRow& row);

// The work-table line (GECFGUN<nn>) of a saved row as the update form
// reads it (FISOKU): GSIR its HSIR, the account found by its reference
// among the posting accounts (GHVY 1) or not (GHVY 0), the counterparty
// card found by its reference, amounts, VAT and document fields; every
// value also in its E twin, with EHVY 1, ESIR and EINC as read.
QVariantHash readLine(db::Connection& company, const VoucherRow& row);

} // namespace vardos
