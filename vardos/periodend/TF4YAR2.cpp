#include "vardos/periodend/TF4YAR2.h"

#include "vardos/core/ProgramState.h"
#include "vardos/periodend/PeriodRebuild.h"
#include "vardos/vouchers/PostingRule.h"

#include <QComboBox>
#include <QLabel>

namespace vardos {

TF4YAR2::TF4YAR2(QWidget* parent)
    : PeriodRangeForm(parent,
                      {QStringLiteral("F4yar2"), QStringLiteral("BİLGİLERİ  MİZAN  SAHALARINA  İŞELENMESİ"),
                       QStringLiteral("Bu işlem  Aylık Fiş Bilgilerini Mizan Sahalarına Aktarır.  ")},
                      1)
{
}

void TF4YAR2::presetSlots()
{
    CBAY->setCurrentIndex(0);
    CEAY->setCurrentIndex(11);
}

// The months are those of the company's slot year, the one posting counts
// by: its working year, or the period start of the locked parameter row
// when a year-end moved it on meanwhile; a company without either takes
// the current company's working year.
void TF4YAR2::companyWork(db::Connection& company, const RangeCompany& current)
{
    const int year = slotYear(current.PFYIL, current.PRBYIL);
    PeriodRebuild rebuild(company, year > 0 ? year : state().CALISMA_YILI, firstSlot(), lastSlot());
    const sys::Progress rows = [this](int, int, const QString& text) { showProgress(text); };
    showStatus(PEN, QStringLiteral("İşlem"));
    if (!rebuild.zeroPass([&](int, int, const QString& key) {
            showProgress(QStringLiteral(" Firma  -  ") + current.number + QStringLiteral("  :  ") + key);
        }))
        return;
    showStatus(PEN, QStringLiteral("Okunan AY"));
    showProgress({});
    rebuild.MIZ_ISLE(rows);
    showStatus(PEN, QStringLiteral("Okunan AY  bs "));
    showProgress({});
    rebuild.MIZ_ISLE_BS(rows);
    rebuild.HESKIR();
}

} // namespace vardos
