/*
 * Edits the HGRUP service units in one grid: the constructor sets the table, its write lock and
 * its check, then builds the columns, and the check turns away a row whose HGNO is null.
 */
#include "ortavi/forms/TFEVTAN2.h"

#include "ortavi/core/HouseLock.h"
#include "ortavi/core/TDM.h"
#include "platform/db/DbError.h"
#include "platform/ui/Widgets.h"

#include <QVBoxLayout>

namespace ortavi {

// The base is built before TbGRUP and gets only a reference to it, so the table is set up here, in
// the body.
TFEVTAN2::TFEVTAN2(QWidget* parent) : GridForm(parent, TbGRUP), TbGRUP(DM().MCN1)
{
    setWindowTitle(ui::formCaption(QStringLiteral("FEVTAN2"), QStringLiteral("   "),
                                   QStringLiteral("ZEVRA - KONAKLAMA /  HİZMET  BİRİMLERİ")));
    resize(720, 440);
    TbGRUP.setTable(QStringLiteral("HGRUP"), QStringLiteral("HGNO"));
    // A receipt moves its unit's number (HGMAK) under the receipts' lock.
    TbGRUP.setWriteLock(houseLock(HouseRecords::Receipts));
    TbGRUP.beforePost = [this] { TbGRUPBeforePost(); };
    // Same order as the Column enum: No, Name, LastReceipt, Person.
    buildGrid(new QVBoxLayout(this), {{QStringLiteral("HGNO"), QStringLiteral("Birim No"), {}, 70},
                                      {QStringLiteral("HGAD"), QStringLiteral("        BİRİM ADI"), {}, 300, false, 40},
                                      {QStringLiteral("HGMAK"), QStringLiteral("Makbuz No"), {}, 90},
                                      {QStringLiteral("HGSOR1"), QStringLiteral("  Birim SORUMLUSU"), {}, 220, false, 30}});
}

void TFEVTAN2::TbGRUPBeforePost()
{
    if (TbGRUP.value(QStringLiteral("HGNO")).isNull())
        throw db::DbError(QStringLiteral("BİRİM NO GİRİLMEDİ ..."));
}

} // namespace ortavi
