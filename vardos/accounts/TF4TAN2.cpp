/*
 * Supplies the group table MGRUP to the shared form and adds a second box, stored in GUAE, and a
 * read-only class name. SINIFOKU refreshes both boxes and the name from the current row and the
 * typed code, while writeBoxes carries the boxes back into the row. The class name is looked up in
 * MSINIF for display and is not written to the group.
 */
#include "vardos/accounts/TF4TAN2.h"

#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace vardos {

namespace {

ClassGroupLayout groupLayout()
{
    return {QStringLiteral("F4tan2"), QStringLiteral("HESAP  GRUPLARI  TANITIMI"), QStringLiteral("MGRUP"),
            QStringLiteral("GUNO"), QStringLiteral("GUAD"), 2, QStringLiteral("Grup Kodu"), QStringLiteral("Grup Adı"),
            QStringLiteral(" Grup  ADI"), QStringLiteral("Select * from MGRUP order by GUNO"), 425,
            "GRUPOLUS", QStringLiteral("Grup Oluştur")};
}

} // namespace

TF4TAN2::TF4TAN2(QWidget* parent) : ClassGroupForm(groupLayout(), parent), m_classes(DM().Mcn2)
{
    m_classes.setSql(QStringLiteral("select * from MSINIF order By S1NO, S2NO"));
    CB2 = ui::combo(this, "CB2", {QStringLiteral("(  + )"), QStringLiteral("(  -  )")});
    ESIN = ui::field(this, "ESIN");
    ESIN->setReadOnly(true);
    // Without focus the class name stays out of the tab order and cannot be clicked into.
    ESIN->setFocusPolicy(Qt::NoFocus);
    fields()->addWidget(ui::label(this, "LCB2", QStringLiteral("Bilgi Tipi")), 3, 0);
    fields()->addWidget(CB2, 3, 1, Qt::AlignLeft);
    fields()->addWidget(ui::label(this, "LESIN", QStringLiteral("Sınıfı")), 4, 0);
    fields()->addWidget(ESIN, 4, 1, 1, 2);
}

// The name belongs to the previous code and would be misleading beside a new one.
void TF4TAN2::newCodeEntered() { ESIN->clear(); }

void TF4TAN2::SINIFOKU()
{
    // Padding to two digits makes the first character the class: 12 belongs to class 1, while a
    // single 5 becomes 05 and is looked up as class 0. A class that is not found leaves the name
    // empty.
    const QString group = ED1->text().trimmed().rightJustified(2, QLatin1Char('0'));
    m_classes.open();
    ESIN->setText(m_classes.locate(QStringLiteral("S2NO"), group.left(1).toInt()) ? m_classes.text(QStringLiteral("S2AD"))
                                                                                   : QString());
    // Both columns count from 1, so GUAE 2 selects index 1, the minus sign.
    CB1->setCurrentIndex(int(Tb.integer(QStringLiteral("GUTP"))) - 1);
    CB2->setCurrentIndex(int(Tb.integer(QStringLiteral("GUAE"))) - 1);
}

void TF4TAN2::writeBoxes()
{
    Tb.setValue(QStringLiteral("GUTP"), CB1->currentIndex() + 1);
    Tb.setValue(QStringLiteral("GUAE"), CB2->currentIndex() + 1);
}

void TF4TAN2::reloadClick()
{
    const SeedFile<AccountGroup> file = readGroups(seedFilePath(seedFolder(state().SUNUCU_YOLU), QStringLiteral("GRUP.TXT")));
    reload(file.path, file.found, file.bad, [&] {
        for (const AccountGroup& g : file.records) {
            // A line without a group number holds no group.
            if (g.GUNO <= 0)
                continue;
            // The callback runs inside storeRow before it returns, so capturing the loop record by
            // reference holds.
            storeRow(g.GUNO, [&] {
                Tb.setValue(QStringLiteral("GUNO"), g.GUNO);
                Tb.setValue(QStringLiteral("GUAD"), g.GUAD);
                Tb.setValue(QStringLiteral("GUTP"), g.GUTP);
                Tb.setValue(QStringLiteral("GUAE"), g.GUAE);
            });
        }
    });
}

} // namespace vardos
