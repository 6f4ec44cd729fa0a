#pragma once

#include "platform/format/Money.h"
#include "vardos/vouchers/VoucherLine.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <Qt>

namespace db { class Connection; }

namespace vardos {

// The rules the voucher line grid applies to a line's values, free of any
// window: per-line VAT, numbering from the line above, the description's
// account-name suffix and completion, macro texts, and the totals.

// Per-line VAT (KDVHES) of a line with a VAT link. The mode letter "H" says
// the amount excludes VAT, "D" that it includes it; any other letter takes
// the default. The VAT is computed once, while the VAT amount is 0.
struct LineVat {
    QString GKHDX;
    fmt::Money GTUT, GMAT, GKDVT;
    double GKOR = 0;
    fmt::Money GBORC, GALCK;
};
void KDVHES(LineVat& vat, const QString& defaultMode);
// The mode letter a typed one stands for: "h"/"H", "d"/"D", else the default.
QString vatMode(const QString& typed, const QString& defaultMode);

// "+" or "-" typed at the start of a document number or description: the
// text above with its leading number one up or down and what followed it
// (four blanks appended first, up to 50 characters kept). Without a leading
// number above, the typed text stays.
QString stepFromAbove(const QString& typed, const QString& above);
// F10 in the document-number column: the number above plus one with what
// followed it ("12/A" gives "13/A"); `current` stays when the text above
// does not begin with a digit.
QString nextDocumentNumber(const QString& above, const QString& current);
// A description ending in "*": the text before it, a blank and the account name.
QString nameSuffix(const QString& description, const QString& accountName);
// F1 in the description: what was typed, then the description above beyond
// the typed length.
QString completeDescription(const QString& typed, const QString& above);

// The macro texts of FONKTUS (at most 40 characters each), by slot from 1,
// as many as the table holds. F1-F12 read slots 1-12, Shift+F1-F12 13-24,
// Alt+F1-F12 25-36.
class MacroTable {
public:
    void FONKTUS(db::Connection& company);
    QString slot(int n) const { return m_slots.value(n - 1); }
    int count() const { return m_count; }
    // The text a function key puts into the description, empty for none:
    // Shift alone and Alt alone look at their own slots first, then any
    // F2-F12 at its plain slot; F1 is never a plain macro key.
    QString forKey(int virtualKey, Qt::KeyboardModifiers modifiers) const;

private:
    QStringList m_slots;
    int m_count = 0;
};
// The description with a macro text added after a blank.
QString withMacro(const QString& description, const QString& macro);

// The totals of one unit (TOPLAM): every line of the unit counts; a cash
// receipt's debit and a cash payment's credit are taken from the other side,
// which the cash line will balance.
struct LineTotals {
    fmt::Money debit, credit, balance;
};
LineTotals TOPLAM(const QVector<VoucherLine>& lines, const QString& unit, int cashSide);

} // namespace vardos
