/*
 * Converts between the programs' code pages and QString, with UTF-8 as the step between. decode
 * and encode let Qt handle UTF-8 itself and send the other pages through convert, which runs iconv
 * piece by piece and puts a "?" for what cannot be converted. canEncode relies on that replacement
 * to notice a loss.
 */
#include "platform/sys/TextCodec.h"

#include <iconv.h>
#include <cerrno>
#include <vector>

namespace sys {

namespace {

const char* iconvName(CodePage page)
{
    switch (page) {
    case CodePage::Windows1254: return "CP1254";
    case CodePage::Iso8859_9: return "ISO-8859-9";
    case CodePage::Dos857: return "CP857";
    case CodePage::Utf8: return "UTF-8";
    }
    return "UTF-8";
}

QByteArray convert(const QByteArray& input, const char* to, const char* from, char replacement)
{
    iconv_t cd = iconv_open(to, from);
    // When iconv does not know the pair of code pages, the bytes come back unconverted.
    if (cd == iconv_t(-1))
        return input;
    QByteArray out;
    std::vector<char> buffer(4096);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = size_t(input.size());
    while (inLeft > 0) {
        char* o = buffer.data();
        size_t oLeft = buffer.size();
        const size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buffer.data(), int(buffer.size() - oLeft));
        if (r == size_t(-1)) {
            // The buffer is full but nothing is wrong: iconv has moved `in` and `inLeft` past what
            // it converted, so the next round goes on from there.
            if (errno == E2BIG)
                continue;
            // A character the target lacks, or a broken input byte: one
            // replacement, then go on (skip a whole UTF-8 sequence).
            out.append(replacement);
            const unsigned char lead = static_cast<unsigned char>(*in);
            size_t skip = 1;
            // The lead byte tells the length of the sequence. "€" going to ISO-8859-9 starts with
            // 0xE2, so 3 bytes are skipped and one "?" stands for it, not three.
            if (std::string_view(from) == "UTF-8")
                skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            // A sequence cut off at the end of the input must not take the unsigned inLeft below
            // zero.
            skip = std::min(skip, inLeft);
            in += skip;
            inLeft -= skip;
        }
    }
    iconv_close(cd);
    return out;
}

} // namespace

QString decode(const QByteArray& bytes, CodePage page)
{
    if (page == CodePage::Utf8)
        return QString::fromUtf8(bytes);
    return QString::fromUtf8(convert(bytes, "UTF-8", iconvName(page), '?'));
}

QByteArray encode(const QString& text, CodePage page)
{
    const QByteArray utf8 = text.toUtf8();
    if (page == CodePage::Utf8)
        return utf8;
    return convert(utf8, iconvName(page), "UTF-8", '?');
}

// A lost character comes back as "?" and differs from the original, while a real "?" in the text
// comes back as itself and passes.
bool canEncode(const QString& text, CodePage page) { return decode(encode(text, page), page) == text; }

} // namespace sys
