/*
 * Supplies the class table MSINIF to the shared form and maps its single type box to S2TP. The
 * reload reads SINIF.TXT and hands the base a callback that stores each record by S2NO, so the
 * base decides whether and when rows are written.
 */
#include "vardos/accounts/TF4TAN1.h"

#include "vardos/core/ProgramState.h"

#include <QComboBox>

namespace vardos {

namespace {

ClassGroupLayout classLayout()
{
    return {QStringLiteral("F4tan1"), QStringLiteral("HESAP  SINIFLARI  TANITIMI"), QStringLiteral("MSINIF"),
            QStringLiteral("S2NO"), QStringLiteral("S2AD"), 1, QStringLiteral("Sınıf Kodu"), QStringLiteral("Sınıf Adı"),
            QStringLiteral(" Sınıf  ADI"), QStringLiteral("select * from MSINIF order By S1NO, S2NO"), 416,
            "SINOLUS", QStringLiteral("Sınıf Oluştur")};
}

} // namespace

TF4TAN1::TF4TAN1(QWidget* parent) : ClassGroupForm(classLayout(), parent) {}

// Stored types start at 1 and box positions at 0, so 3 selects index 2, Aktif/Pasif. A stored 0
// gives index -1, which leaves the box without a selection, and writeBoxes turns that back into 0.
void TF4TAN1::showBoxes() { CB1->setCurrentIndex(int(Tb.integer(QStringLiteral("S2TP"))) - 1); }

void TF4TAN1::writeBoxes() { Tb.setValue(QStringLiteral("S2TP"), CB1->currentIndex() + 1); }

void TF4TAN1::reloadClick()
{
    const SeedFile<AccountClass> file = readClasses(seedFilePath(seedFolder(state().SUNUCU_YOLU), QStringLiteral("SINIF.TXT")));
    reload(file.path, file.found, file.bad, [&] {
        for (const AccountClass& c : file.records)
            storeRow(c.S2NO, [&] {
                Tb.setValue(QStringLiteral("S1NO"), c.S1NO);
                Tb.setValue(QStringLiteral("S2NO"), c.S2NO);
                Tb.setValue(QStringLiteral("S2AD"), c.S2AD);
                Tb.setValue(QStringLiteral("S2TP"), c.S2TP);
            });
    });
}

} // namespace vardos
