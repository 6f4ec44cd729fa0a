/*
 * Supplies the captions and addresses of the web-link buttons: a built-in list in which the year
 * enters one address, and an optional extra link read from a text file on each call.
 */
#include "vardos/shell/WebLinks.h"

#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"

namespace vardos {

QList<WebLink> fixedWebLinks(const QString& year)
{
    // The last entry has no address and sets mode 1; the others keep the default mode 0.
    return {
        {QStringLiteral(" Maliye  ( Gib )   "), QStringLiteral("www.gib.gov.tr")},
        {QStringLiteral(" Plaka Sorgu       "), QStringLiteral("www.egm.gov.tr/IAS/IAS/wfAracBilgSorgulama.aspx")},
        {QStringLiteral(" MTV sorgu       "), QStringLiteral("www.gib.gov.tr/index.php?id=40")},
        {QStringLiteral(" TC Kimlik          "), QStringLiteral("tckimlik.nvi.gov.tr/Web/QueryIdentityNumber.aspx")},
        {QStringLiteral(" Vergi Kimlik      "), QStringLiteral("ivd.gib.gov.tr")},
        {QStringLiteral(" MB kur bugün   "), QStringLiteral("www.tcmb.gov.tr/kurlar/today.html")},
        {QStringLiteral(" MB kur bu yıl   "), QStringLiteral("www.tcmb.gov.tr/kurlar/kur") + year + QStringLiteral(".html")},
        {QStringLiteral(" Serbest Kur      "), QStringLiteral("www.doviz.com/ekofinans/spdoviz.asp")},
        {QStringLiteral(" ZEVRA Bilgisayar - İstanbul "), QStringLiteral("www.zevra.com.tr")},
        {QStringLiteral(" Web Gezinti     "), QString(), 1},
    };
}

std::optional<WebLink> customWebLink()
{
    const std::optional<QStringList> lines = sys::readLines(sys::currentDirFile(QStringLiteral("WEB.TXT")));
    // The list is tested for emptiness before its first line is read, so an empty file cannot
    // index past the end.
    if (!lines || lines->isEmpty() || lines->at(0).trimmed().isEmpty())
        return std::nullopt;
    // One line is enough for a button; its address is then empty. Lines after the second are
    // ignored.
    return WebLink{lines->at(0).trimmed(), lines->size() > 1 ? lines->at(1).trimmed() : QString()};
}

} // namespace vardos
