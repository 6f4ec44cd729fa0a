#include "vardos/lists/DocumentExtractor.h"

#include <array>

namespace vardos {

namespace {

// One keyword spelling: its characters from the scan position ("·" is not
// examined) and where the name starts relative to that position. Rows 1-2
// also need a digit at the scan position itself, before their characters.
struct Keyword {
    const char16_t* text;
    int nameOffset;
    bool afterDigit = false;
};

// Table order matters: at each position the first spelling that fits wins.
const std::array<Keyword, 44> keywords{{
    {u"OLU·FATURA", 12, true}, {u"U·FATURA", 10, true}, {u"FAT", 4}, {u"U·FAT", 6}, {u"LU·FATURA", 10},
    {u"OLU·FATURA", 11}, {u"NOLU·FT", 8}, {u"NOPLU·FAT", 10}, {u"OLU·FAT", 8}, {u"ONLU·FAT", 9},
    {u"NOL·FAT", 8}, {u"NLU·FAT", 8}, {u"NOUL·FQAT", 10}, {u"NOLU·FAT", 9}, {u"NOLU·FAAT", 10},
    {u"NOLU·AT", 8}, {u"NOLU·FAZT", 10}, {u"NOLU·FTA", 9}, {u"NOLU·FA·T", 10}, {u"NOLU··FAT", 10},
    {u"N·OLU·FAT", 10}, {u"NOLU··ADE·FAT", 14}, {u"NOLU··ADE·FT", 13}, {u"NOU·FAT", 8}, {u"N0LU·FATURA", 12},
    {u"NOLU·FİŞ", 9}, {u"NOLU·FA.", 8}, {u"NOUL·FAT", 9}, {u"NOLŞ··FAT", 10}, {u"NOLUFAT", 8},
    {u"NOLUF·AT", 9}, {u"NOLUFA·T", 9}, {u"NO·FAT", 7}, {u"NOLU·İAD·FAT", 13}, {u"NOLU·İAD·EFAT", 13},
    {u"NOLU·İAE·FAT", 13}, {u"NOLU·İADE·FAT", 14}, {u"NOLU·İADE·FA.T", 15}, {u"NOLU·İADE·AT", 13},
    {u"NOLU·İADEF·AT", 14}, {u"NOLU·İAE·AT", 12}, {u"NOLUİADE·FAT", 13}, {u"NOLU··İADE·FAT", 15},
    {u"NOU·İADE·FAT", 13},
}};

constexpr char16_t anyChar = u'·';

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Only a-z are raised: a typed "i" compares as "I", never as "İ", and
// Turkish letters outside a-z stay as typed.
QChar raised(QChar c) { return c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c; }

// Whether the spelling fits at index i (0-based); nothing beyond the text fits.
bool fits(const QString& text, qsizetype i, const Keyword& k)
{
    if (k.afterDigit) {
        if (!isDigit(text[i]))
            return false;
        ++i;
    }
    const QStringView spelling(k.text);
    if (i + spelling.size() > text.size())
        return false;
    for (qsizetype j = 0; j < spelling.size(); ++j)
        if (spelling[j] != anyChar && raised(text[i + j]) != spelling[j])
            return false;
    return true;
}

// Characters from..to, 1-based and inclusive; empty where out of the text.
QString span(const QString& text, int from, int to)
{
    from = std::max(from, 1);
    to = std::min<int>(to, text.size());
    return from > to ? QString() : text.mid(from - 1, to - from + 1);
}

QString withoutTrailingBlanks(QString s)
{
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return s;
}

} // namespace

std::optional<ExtractedDocument> extractDocument(const QString& explanation, const QString& existingNumber)
{
    const QString text = explanation.trimmed();
    ExtractedDocument found;
    int firstBlank = 0;
    for (int i = 1; i <= text.size(); ++i) {
        if (firstBlank == 0 && i >= 2 && text[i - 1].unicode() <= u' ')
            firstBlank = i;
        for (std::size_t k = 0; found.keyword == 0 && k < keywords.size(); ++k)
            if (fits(text, i - 1, keywords[k])) {
                found.pattern = int(k) + 1;
                found.keyword = i;
                found.nameStart = i + keywords[k].nameOffset;
            }
    }
    if (found.keyword == 0)
        return std::nullopt;

    // A leading word before the number ("SATIŞ 567 NOLU FAT") is skipped.
    const int start = firstBlank > 1 && found.keyword - 2 > firstBlank ? firstBlank + 1 : 1;
    const QString existing = existingNumber.trimmed();
    found.number = existing.isEmpty() ? withoutTrailingBlanks(span(text, start, found.keyword - 1)) : existing;
    found.name = span(text, found.nameStart, text.size()).trimmed();
    if (found.name.startsWith(u'.') || found.name.startsWith(u'-'))
        found.name.remove(0, 1);
    return found;
}

} // namespace vardos
