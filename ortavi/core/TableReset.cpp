#include "ortavi/core/TableReset.h"

#include "ortavi/core/TDM.h"

namespace ortavi {

const std::array<ResettableTable, 7>& resettableTables()
{
    static const std::array<ResettableTable, 7> tables{{
        {u"Görevliler  Tablosu", u"GÖREVLİLER", "GOREVLI"},
        {u"Oda  Bilgileri", u"ODA SİCİL BİLGİLERİ", "ODA"},
        {u"Makbuz  Tablosu", u"MAKBUZ TABLOSU", "MAKBUZ"},
        {u"Misafir Kimlik Bilgileri ", u"MİSAFİR KİMLİK BİLGİLERİ", "MISKAY"},
        {u"Yatış  Bilgileri", u"YATIŞ BİLGİLERİ", "KALAN"},
        {u"Hizmet  Birimleri", u"HİZMET BİRİMLERİ", "HGRUP"},
        {u"Hizmet  Sınıfları", u"HİZMET SINIFLARI", "HSINIF"},
    }};
    return tables;
}

void emptyTable(TDM& module, int n)
{
    module.Qkom.execSql(QStringLiteral("Delete From ") + QLatin1String(resettableTables().at(n).table));
}

} // namespace ortavi
