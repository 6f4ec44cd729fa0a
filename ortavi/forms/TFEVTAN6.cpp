#include "ortavi/forms/TFEVTAN6.h"

#include "ortavi/core/TDM.h"
#include "platform/ui/Widgets.h"

#include <QVBoxLayout>

namespace ortavi {

TFEVTAN6::TFEVTAN6(QWidget* parent) : GridForm(parent, Tbfiyat), Tbfiyat(DM().MCN1)
{
    setWindowTitle(ui::formCaption(QStringLiteral("FEVTAN6"), QStringLiteral("   "),
                                   QStringLiteral("ZEVRA  -  KONAKLAMA  OTOMASYONU  /  ODA FİYATLARI")));
    resize(560, 420);
    Tbfiyat.setTable(QStringLiteral("ODFIYAT"), QStringLiteral("OFNO"));
    Tbfiyat.onNewRecord = [this] { TbfiyatNewRecord(); };
    Tbfiyat.renewKey = [] { return DM().SONNO(QStringLiteral("ODFIYAT"), QStringLiteral("OFNO")); };
    // The row number is the key the rooms take their rates by (rows 1 to 5
    // the guest types): numbered by the program, never typed over.
    buildGrid(new QVBoxLayout(this), {{QStringLiteral("OFNO"), QStringLiteral("Sıra"), {}, 50, true},
                                      {QStringLiteral("OFAD"), QStringLiteral(" Kalan Tipi"), {}, 260, false, 30},
                                      {QStringLiteral("OFIYAT"), QStringLiteral("Oda ÜCRETİ"), QStringLiteral("###,###.##"), 120}});
}

void TFEVTAN6::TbfiyatNewRecord()
{
    Tbfiyat.setValue(QStringLiteral("OFNO"), DM().SONNO(QStringLiteral("ODFIYAT"), QStringLiteral("OFNO")));
    Tbfiyat.setValue(QStringLiteral("OFAD"), QString());
    Tbfiyat.setValue(QStringLiteral("OFIYAT"), 0.0);
}

} // namespace ortavi
