/*
 * Turns typed texts and line amounts into the values the voucher grid shows, working on what is
 * passed in and keeping no state apart from the macro slots. KDVHES settles the mode through
 * vatMode and rewrites the line's amounts in place, while both numbering functions build on
 * leadingNumber. MacroTable answers forKey with empty texts until FONKTUS has loaded it; withMacro
 * then joins such a text to a description.
 */
#include "vardos/vouchers/LineRules.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/ui/KeyMap.h"
#include "vardos/core/UZEVRA.h"
#include "vardos/vouchers/PostingRule.h"

namespace vardos {

namespace {

// The leading digits of a text and what follows them.
struct LeadingNumber {
    qint64 n = 0;
    QString rest;
};
LeadingNumber leadingNumber(const QString& text)
{
    int digits = 0;
    // Stopping at 18 digits keeps the value within qint64, and the ASCII test shuts out digits of
    // other scripts that isDigit accepts. Without a leading digit n is 0, which callers read as
    // "no number".
    while (digits < text.size() && digits < 18 && text[digits].isDigit() && text[digits].unicode() < 128)
        ++digits;
    return {text.left(digits).toLongLong(), text.mid(digits, 50)};
}

fmt::Money money(double value) { return fmt::Money::fromDouble(value); }

} // namespace

// VAT.

QString vatMode(const QString& typed, const QString& defaultMode)
{
    const QString t = typed.trimmed().toUpper();
    return t == QLatin1String("H") || t == QLatin1String("D") ? t : defaultMode;
}

void KDVHES(LineVat& v, const QString& defaultMode)
{
    const QString mode = vatMode(v.GKHDX, defaultMode);
    const fmt::Money amount = !v.GMAT.isZero() ? v.GMAT : v.GTUT;
    const double a = amount.toDouble();
    const double r = v.GKOR;
    // VAT is derived just here, while it is still zero. At 18 percent, "H" with 100 gives VAT 18;
    // "D" with 118 gives net 118 / 1.18 = 100 and VAT 18.
    if (r != 0 && !amount.isZero() && v.GKDVT.isZero()) {
        if (mode == QLatin1String("H")) {
            v.GTUT = amount;
            v.GMAT = amount;
            v.GKDVT = money(YUV2(a * r / 100));
        } else {
            const fmt::Money net = money(YUV2(a / (r / 100 + 1)));
            v.GTUT = net;
            v.GMAT = amount;
            // Taking the VAT as the difference makes net plus VAT equal the entered amount
            // exactly.
            v.GKDVT = amount - net;
        }
    } else {
        const fmt::Money net = mode == QLatin1String("D") ? amount - v.GKDVT : amount;
        v.GTUT = net;
        if (!net.isZero()) {
            // Only a side that already holds an amount receives the net, so the line keeps its
            // debit or credit side.
            if (!v.GBORC.isZero())
                v.GBORC = net;
            if (!v.GALCK.isZero())
                v.GALCK = net;
        }
    }
    v.GKHDX = mode;
}

// Numbering and descriptions.

QString stepFromAbove(const QString& typed, const QString& above)
{
    if (!typed.startsWith(QLatin1Char('+')) && !typed.startsWith(QLatin1Char('-')))
        return typed;
    const LeadingNumber lead = leadingNumber(above.trimmed() + QStringLiteral("    "));
    if (lead.n <= 0)
        return typed;
    return QString::number(typed.startsWith(QLatin1Char('+')) ? lead.n + 1 : lead.n - 1) + lead.rest;
}

QString nextDocumentNumber(const QString& above, const QString& current)
{
    const LeadingNumber lead = leadingNumber(above);
    return lead.n > 0 ? QString::number(lead.n + 1) + lead.rest : current;
}

QString nameSuffix(const QString& description, const QString& accountName)
{
    const QString t = description.trimmed();
    if (!t.endsWith(QLatin1Char('*')))
        return description;
    // Cuts at the last star, so earlier stars stay and blanks after it go: "Kira *" becomes "Kira
    // ", a further blank and the name.
    return description.left(description.lastIndexOf(QLatin1Char('*'))) + QLatin1Char(' ') + accountName;
}

QString completeDescription(const QString& typed, const QString& above)
{
    // Completion goes by position, without comparing the typed part; mid yields nothing when the
    // text above is shorter.
    return typed + above.mid(typed.size());
}

// Macros.

void MacroTable::FONKTUS(db::Connection& company)
{
    const db::ResultSet rs = company.select(QStringLiteral("Select * from FONKTUS order by FONKEY"));
    const int column = rs.requireColumn(QStringLiteral("FONKAD"));
    m_slots.clear();
    m_count = 0;
    for (int r = 0; r < rs.rowCount(); ++r) {
        // Blank rows still take a slot, otherwise later texts would slide to other keys; the count
        // leaves them out.
        m_slots << rs.text(r, column).left(40);
        if (!m_slots.last().trimmed().isEmpty())
            ++m_count;
    }
}

QString MacroTable::forKey(int key, Qt::KeyboardModifiers modifiers) const
{
    if (key < ui::vk::F1 || key > ui::vk::F12)
        return {};
    const int n = key - ui::vk::F1 + 1;
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
    const auto text = [&](int s) { return slot(s).trimmed().isEmpty() ? QString() : slot(s); };
    // Shift+F5 has n = 5 and reads slot 17; if that is blank, control falls through to plain slot
    // 5.
    if (mods == Qt::ShiftModifier && !text(12 + n).isEmpty())
        return text(12 + n);
    if (mods == Qt::AltModifier && !text(24 + n).isEmpty())
        return text(24 + n);
    return n >= 2 ? text(n) : QString();
}

QString withMacro(const QString& description, const QString& macro)
{
    return description.isEmpty() ? macro : description + QLatin1Char(' ') + macro;
}

// Totals.

LineTotals TOPLAM(const QVector<VoucherLine>& lines, const QString& unit, int cashSide)
{
    LineTotals t;
    for (const VoucherLine& l : lines) {
        if (l.GMTL != unit)
            continue;
        t.debit += l.GBORC;
        t.credit += l.GALCK;
    }
    // Copying the other side makes a cash voucher's balance zero.
    if (cashSide == Tahsil)
        t.debit = t.credit;
    else if (cashSide == Tediye)
        t.credit = t.debit;
    t.balance = t.debit > t.credit ? t.debit - t.credit : t.credit - t.debit;
    return t;
}

} // namespace vardos
