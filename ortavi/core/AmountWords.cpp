#include "ortavi/core/AmountWords.h"

#include "platform/format/Money.h"
#include "platform/format/NumberFormat.h"

#include <QStringList>
#include <cmath>

namespace ortavi {

namespace {

const char16_t* const BIRLER[9] = {u"Bir", u"İki", u"Üç", u"Dört", u"Beş", u"Altı", u"Yedi", u"Sekiz", u"Dokuz"};
const char16_t* const ONLAR[9] = {u"On", u"Yirmi", u"Otuz", u"Kırk", u"Elli", u"Altmış", u"Yetmiş", u"Seksen",
                                  u"Doksan"};
// Entry n names the group n places left of the last group of three.
const char16_t* const BOLUKLER[7] = {u"Bin", u"Milyon", u"Milyar", u"Trilyon", u"Katrilyon", u"Trilyar",
                                     u"Katrilyar"};
constexpr int GroupCount = 7;

QString word(const char16_t* const table[], QChar digit) { return QString::fromUtf16(table[digit.unicode() - '1']); }

} // namespace

QString RAKAM_YAZI(const QString& digits)
{
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    QString work = digits;
    QString result;
    if (work.size() == 4 && work.at(0) == QLatin1Char('1')) {
        result = QStringLiteral("Bin");
        work.remove(0, 1);
    }
    if (work.size() > GroupCount * 3)
        return digits;

    // Groups of three from the right; the leftmost one padded with zeros.
    QStringList groups; // groups[0] is the last group
    while (!work.isEmpty()) {
        groups << work.right(3).rightJustified(3, QLatin1Char('0'));
        work.chop(qMin<qsizetype>(3, work.size()));
    }
    for (int g = int(groups.size()) - 1; g >= 0; --g) {
        const QString& group = groups.at(g);
        if (group.at(0) == QLatin1Char('1'))
            result += QStringLiteral("Yüz");
        else if (group.at(0) != QLatin1Char('0'))
            result += word(BIRLER, group.at(0)) + QStringLiteral("Yüz");
        if (group.at(1) != QLatin1Char('0'))
            result += word(ONLAR, group.at(1));
        if (group.at(2) != QLatin1Char('0'))
            result += word(BIRLER, group.at(2));
        if (g > 0 && group != QLatin1String("000"))
            result += QString::fromUtf16(BOLUKLER[g - 1]);
    }
    return result;
}

QString TUTAR_YAZIYLA(double amount)
{
    const QString sign = amount < 0 && fmt::roundDecimal(amount, 2) != 0 ? QStringLiteral("Eksi") : QString();
    const double size = std::fabs(amount);
    // No decimals when both rounded decimals are zero: 12.999 is "13".
    const QString text = fmt::formatFloat(QStringLiteral("############.##"), size);
    const int comma = int(text.indexOf(QLatin1Char(',')));
    const QString lira = (comma < 0 ? text : text.left(comma)).trimmed();
    const QString liraWords = lira.isEmpty() ? QString() : RAKAM_YAZI(lira);
    QString kurusWords;
    if (comma >= 0) {
        const QString exact = fmt::formatFloat(QStringLiteral("############.00"), size);
        kurusWords = RAKAM_YAZI(exact.mid(exact.indexOf(QLatin1Char(',')) + 1, 2));
    }
    if (kurusWords.isEmpty())
        kurusWords = QStringLiteral("sıfır");
    return QStringLiteral("Yalnız= ") + sign + liraWords + QStringLiteral(" YTL= ") + kurusWords
        + QStringLiteral(" YeniKuruş");
}

} // namespace ortavi
