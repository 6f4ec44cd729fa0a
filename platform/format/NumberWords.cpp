#include "platform/format/NumberWords.h"

namespace fmt {

namespace {

const char16_t* const BIRLER[9] = {u"Bir", u"İki", u"Üç", u"Dört", u"Beş", u"Altı", u"Yedi", u"Sekiz", u"Dokuz"};
const char16_t* const ONLAR[9] = {u"On", u"Yirmi", u"Otuz", u"Kırk", u"Elli", u"Altmış", u"Yetmiş", u"Seksen",
                                  u"Doksan"};
// The word after the group n+1 places left of the last group of three.
const char16_t* const BOLUKLER[7] = {u"Bin", u"Milyon", u"Milyar", u"Trilyon", u"Katrilyon", u"Trilyar",
                                     u"Katrilyar"};

// The word of a digit from one of the tables; nothing for "0".
QString word(const char16_t* const table[], QChar digit)
{
    const int d = digit.unicode() - '0';
    return d == 0 ? QString() : QString::fromUtf16(table[d - 1]);
}

QString groupWords(const QString& group)
{
    QString words;
    if (group.at(0) == QLatin1Char('1'))
        words += QStringLiteral("Yüz");
    else if (group.at(0) != QLatin1Char('0'))
        words += word(BIRLER, group.at(0)) + QStringLiteral("Yüz");
    return words + word(ONLAR, group.at(1)) + word(BIRLER, group.at(2));
}

} // namespace

QString numberWords(const QString& digits)
{
    QString words;
    QString rest = digits;
    if (rest.size() == 4 && rest.at(0) == QLatin1Char('1')) {
        words = QStringLiteral("Bin");
        rest.remove(0, 1);
    }
    // Groups of three from the right; the leftmost one padded with zeros.
    const int groups = (int(rest.size()) + 2) / 3;
    rest = rest.rightJustified(groups * 3, QLatin1Char('0'));
    for (int k = groups; k >= 1; --k) {
        const QString group = rest.mid((groups - k) * 3, 3);
        words += groupWords(group);
        if (k > 1 && group != QLatin1String("000"))
            words += QString::fromUtf16(BOLUKLER[k - 2]);
    }
    return words;
}

} // namespace fmt
