/*
 * Empties single tables out of a fixed list, addressed by position. Entries without writers are
 * deleted by one plain statement through Qkom; the others run on MCN1 inside a locked transaction
 * that is retried as a whole.
 */
#include "ortavi/core/TableReset.h"

#include "ortavi/core/TDM.h"
#include "platform/db/ConflictRetry.h"

namespace ortavi {

const std::array<ResettableTable, 7>& resettableTables()
{
    static const std::array<ResettableTable, 7> tables{{
        {u"Görevliler  Tablosu", u"GÖREVLİLER", "GOREVLI"},
        {u"Oda  Bilgileri", u"ODA SİCİL BİLGİLERİ", "ODA"},
        {u"Makbuz  Tablosu", u"MAKBUZ TABLOSU", "MAKBUZ", HouseRecords::Receipts},
        {u"Misafir Kimlik Bilgileri ", u"MİSAFİR KİMLİK BİLGİLERİ", "MISKAY", HouseRecords::Receipts},
        {u"Yatış  Bilgileri", u"YATIŞ BİLGİLERİ", "KALAN", HouseRecords::Stays},
        {u"Hizmet  Birimleri", u"HİZMET BİRİMLERİ", "HGRUP", HouseRecords::Receipts},
        {u"Hizmet  Sınıfları", u"HİZMET SINIFLARI", "HSINIF"},
    }};
    return tables;
}

void emptyTable(TDM& module, int n)
{
    // at() throws for an index outside 0-6, so a wrong n never reaches a delete.
    const ResettableTable& t = resettableTables().at(n);
    const QString statement = QStringLiteral("Delete From ") + QLatin1String(t.table);
    if (!t.writers) {
        module.Qkom.execSql(statement);
        return;
    }
    // The lock is taken before the delete and commit comes last, so each retry starts a new
    // transaction.
    db::retryingWrite([&] {
        db::LockedTransaction transaction(module.MCN1, houseLock(*t.writers));
        module.MCN1.exec(statement);
        transaction.commit();
    });
}

} // namespace ortavi
