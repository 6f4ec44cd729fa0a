/*
 * Copies the typed values of one work-table line into a voucher row, settling the counterparty and
 * the document date on the way.
 */
#include "vardos/vouchers/VoucherLine.h"

#include "platform/format/DateText.h"
#include "vardos/vouchers/DocumentClass.h"
#include "vardos/vouchers/VoucherRow.h"

namespace vardos {

void fillRow(VoucherRow& row, const VoucherLine& line)
{
    row.HESKOD = line.GHESKOD;
    row.HESREF = line.GHESREF;
    row.HMTL = line.GMTL;
    row.HM11 = line.GM11;
    row.HM12 = line.GM12;
    row.HM13 = line.GM13;
    row.HAC = line.GAC;
    row.HBORC = line.GBORC;
    row.HALCK = line.GALCK;
    row.HTUT = line.GTUT;
    row.HMAT = line.GMAT;
    row.HKDVT = line.GKDVT;
    row.HKOR = line.GKOR;
    row.HKHD = line.GKHD;
    row.HKHDX = line.GKHDX;
    row.HBELNO = line.GBELNO;
    // The else branch resets all three card fields, so a row filled before does not keep an old
    // counterparty.
    if (line.GBELREF > 0) {
        row.HBELREF = line.GBELREF;
        row.HBELTIP = ALIS_SATIS(line.GM11, line.GM12).documentClass();
        row.HBELVNO = line.GBELVNO;
    } else {
        row.HBELREF = 0;
        row.HBELTIP = NoDocument;
        row.HBELVNO.clear();
    }
    // An empty document date is stored as the "no date" 31.12.1899.
    const QString typed = line.GBELTARX.trimmed();
    const QDate date = fmt::parseDateText(typed);
    row.HBELTARX = typed.isEmpty() ? QStringLiteral("31.12.1899") : typed;
    // Text that does not parse stays as typed in HBELTARX, while HBELTAR takes the no-date value.
    row.HBELTAR = date.isValid() ? date : noDocumentDate();
}

} // namespace vardos
