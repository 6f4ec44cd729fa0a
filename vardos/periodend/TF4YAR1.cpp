/*
 * Zeroes the trial balance totals for the companies and slots chosen on a range form. The base
 * class supplies the range and the progress display; this class adds a unit box, a starting
 * selection and the work on one company, which is a single MIZ_SIFIR call.
 */
#include "vardos/periodend/TF4YAR1.h"

#include "vardos/periodend/PeriodReset.h"

#include <QComboBox>

namespace vardos {

namespace {

QComboBox* unitCombo()
{
    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("CBR"));
    combo->addItems({QStringLiteral("TL"), QStringLiteral("AD"), QStringLiteral("KG"), QStringLiteral("CV"),
                     QStringLiteral("LT")});
    return combo;
}

} // namespace

TF4YAR1::TF4YAR1(QWidget* parent)
    : PeriodRangeForm(parent,
                      {QStringLiteral("F4yar1"), QStringLiteral("MİZAN  SAHALARI  SIFIRLAMA  İŞLEMİ"),
                       QStringLiteral("Bu işlem  Mizan Aylık sahalarını  Sıfırlamak için Kullanılır")},
                      0, unitCombo(), QStringLiteral("Birim"))
{
    // The box was made before the form existed and handed to the base, so it is found again by its
    // object name.
    CBR = findChild<QComboBox*>(QStringLiteral("CBR"));
}

void TF4YAR1::presetSlots()
{
    CBR->setCurrentIndex(0);
    CBAY->setCurrentIndex(1);
    CEAY->setCurrentIndex(1);
}

void TF4YAR1::companyWork(db::Connection& company, const RangeCompany& current)
{
    MIZ_SIFIR(company, firstSlot(), lastSlot(), [&](int, int, const QString& key) {
        showProgress(QStringLiteral(" Firma  -  ") + current.number + QStringLiteral(" :  ") + key);
    });
}

} // namespace vardos
