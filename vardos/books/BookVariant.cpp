/*
 * Turns a book variant into its caption and journal template name, steps to the next variant, and
 * stores the chosen one in PARAM1.
 */
#include "vardos/books/BookVariant.h"

#include "platform/db/Connection.h"
#include "vardos/core/CompanyWrite.h"

namespace vardos {

QString bookTypeCaption(int variant)
{
    static const char* const kinds[] = {"K E B İ R", "KEBİR + MUAVİN", "KEBİR + DETAY", "KEBİR + MUAVİN + DETAY",
                                        "DETAY"};
    // Checked before the lookup, since the array is indexed by variant - 1; a variant outside 1 to
    // 5 gets an empty caption.
    if (variant < FIRST_BOOK_VARIANT || variant > LAST_BOOK_VARIANT)
        return {};
    return QStringLiteral("Resmi Defter Tipi  :     [   %1   ]").arg(QString::fromUtf8(kinds[variant - 1]));
}

QString journalDesignTemplate(int variant, int printerRoute)
{
    return (printerRoute == 1 ? QStringLiteral("Rapor_TxYevmiye%1.fr3") : QStringLiteral("Rapor_Yevmiye%1.fr3"))
        .arg(variant);
}

// A value above 5 also returns to 1.
int nextBookVariant(int variant) { return variant >= LAST_BOOK_VARIANT ? FIRST_BOOK_VARIANT : variant + 1; }

void storeBookVariant(db::Connection& company, int variant)
{
    companyWrite(company, [&](const CompanyTransaction&) {
        company.exec(QStringLiteral("Update PARAM1 set PRDEFTIP=%1 where PRKEY=1").arg(variant));
    });
}

} // namespace vardos
