/*
 * Shows one row of FIRMA and one of FIRMA_FAT as a single page of text fields and stores them
 * together. The constructor builds the fields, most of them from a table, and ties each to its
 * column through one of two record binders; FormShow makes sure the data exists, opens both tables
 * and puts them in edit. Both buttons, Esc and closing the window all lead to KAYDETClick, which
 * posts the two tables in one transaction and closes the form only after the commit.
 */
#include "ortavi/forms/TFEVTAN7.h"

#include "ortavi/core/Schema.h"
#include "ortavi/core/HouseLock.h"
#include "ortavi/core/TDM.h"
#include "platform/db/Connection.h"
#include "platform/ui/FocusChain.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/RecordBinder.h"
#include "platform/ui/Widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ortavi {

namespace {

// The text fields over FIRMA in the order of the key chain after DENO: the
// label of the row a field starts (none: below the one before), its column
// and width.
struct FirmaField {
    const char16_t* label;
    const char* column;
    int width;
};
// Entry n - 1 fills DE[n]: n = 1 takes FIRAD, n = 21 takes FIRMAIL3. An entry put in or moved
// renumbers the fields after it, and with them DE[21], which the Up key names directly.
const FirmaField firmaFields[21] = {
    {u"Kurum Adı", "FIRAD", 80},     {u"Ünvanı", "FIRAD1", 80},     {u"Adres", "FIRADR1", 80},
    {nullptr, "FIRADR2", 80},        {nullptr, "FIRADR3", 80},      {u"İlçe", "FIRILCE", 30},
    {u"İl", "FIRIL", 30},            {u"Vergi Dairesi", "FIRVDA", 30}, {u"Vergi no", "FIRVNO", 20},
    {u"Yetkililer", "FIRYET1", 30},  {nullptr, "FIRYET2", 30},      {nullptr, "FIRYET3", 30},
    {nullptr, "FIRYET4", 30},        {nullptr, "FIRYET5", 30},      {u"Telefon - 1", "FIRTEL1", 40},
    {u"Tel 2", "FIRTEL2", 40},       {u"Telefon - 3", "FIRTEL3", 40}, {u"Fax", "FIRFAX", 54},
    {u"E-Mail", "FIRMAIL1", 50},     {nullptr, "FIRMAIL2", 50},     {nullptr, "FIRMAIL3", 50},
};

} // namespace

TFEVTAN7::TFEVTAN7(QWidget* parent) : ui::FormBase(parent), TbFIRMA(DM().MCN1), TbFAT(DM().MCN1)
{
    setWindowTitle(ui::formCaption(QStringLiteral("FEVTAN7"), QStringLiteral("   "),
                                   QStringLiteral("ZEVRA - KONAKLAMA  / İŞYERİ TANITIM")));
    setWindowState(Qt::WindowMaximized);
    TbFIRMA.setTable(QStringLiteral("FIRMA"), QStringLiteral("FIRNO"));
    TbFAT.setTable(QStringLiteral("FIRMA_FAT"), QStringLiteral("FINC"));
    // An invoice moves the number (FIRFATNO) under the invoice numbers' lock.
    TbFAT.setWriteLock(houseLock(HouseRecords::InvoiceNumbers));
    m_firma = new ui::RecordBinder(this, TbFIRMA);
    m_fat = new ui::RecordBinder(this, TbFAT);

    auto* layout = new QGridLayout(this);
    int row = 0;
    // Puts a field on the next free row and moves row on. The field spans columns 1 and 2, which
    // DFN1 and DFN2 later share between them.
    const auto place = [&](const QString& label, QWidget* field) {
        if (!label.isEmpty())
            layout->addWidget(new QLabel(label, this), row, 0);
        layout->addWidget(field, row++, 1, 1, 2);
    };
    DENO = ui::field(this, "DENO", 30);
    m_firma->bindText(DENO, QStringLiteral("FIRTESNO"));
    place(QStringLiteral("Tesis No"), DENO);
    QList<QWidget*> chain{DENO};
    for (int n = 1; n <= 21; ++n) {
        const FirmaField& f = firmaFields[n - 1];
        DE[n] = ui::field(this, QStringLiteral("DE%1").arg(n).toLatin1().constData(), f.width);
        m_firma->bindText(DE[n], QLatin1String(f.column));
        place(f.label ? QString::fromUtf16(f.label) : QString(), DE[n]);
        chain << DE[n];
    }
    DFNO = ui::field(this, "DFNO", 9);
    DFN1 = ui::field(this, "DFN1", 9);
    DFN2 = ui::field(this, "DFN2", 9);
    m_fat->bindNumber(DFNO, QStringLiteral("FIRMAKNO"), QStringLiteral("Fatura No"));
    m_fat->bindNumber(DFN1, QStringLiteral("FIRFATN1"), QStringLiteral("Fatura form No 1"));
    m_fat->bindNumber(DFN2, QStringLiteral("FIRFATN2"), QStringLiteral("Fatura form No 2"));
    place(QStringLiteral("Fatura No"), DFNO);
    layout->addWidget(new QLabel(QStringLiteral("Fatura form No 1,2 :"), this), row, 0);
    // row moves on only with DFN2, so both numbers stand on row 23: DENO has row 0, the 21 table
    // fields rows 1 to 21 and DFNO row 22.
    layout->addWidget(DFN1, row, 1);
    layout->addWidget(DFN2, row++, 2);
    chain << DFNO << DFN1 << DFN2;

    auto* bar = new QHBoxLayout;
    CIKIS = ui::button(this, "CIKIS", QStringLiteral("GERİ"));
    KAYDET = ui::button(this, "KAYDET", QStringLiteral("Kaydet"));
    bar->addWidget(CIKIS);
    bar->addWidget(KAYDET);
    bar->addStretch();
    layout->addLayout(bar, row, 0, 1, 3);
    layout->setColumnStretch(3, 1);
    layout->setRowStretch(row + 1, 1);
    connect(CIKIS, &QPushButton::clicked, this, ui::guard(this, &TFEVTAN7::KAYDETClick));
    connect(KAYDET, &QPushButton::clicked, this, ui::guard(this, &TFEVTAN7::KAYDETClick));

    auto* keys = new ui::FocusChain(this, chain, true);
    keys->onKey = [this](QWidget* field, int key) {
        if (key == ui::vk::Escape) {
            KAYDETClick();
            return true;
        }
        // Up from the first field goes to the last e-mail, not round the chain.
        if (key == ui::vk::Up && field == DENO) {
            DE[21]->setFocus();
            return true;
        }
        return false;
    };
}

void TFEVTAN7::FormShow()
{
    // A missing row 1 is created with its seed values.
    Schema(DM()).seedWorkplace();
    // Opened after the seeding, so that there is a row to edit; both tables then stay in edit
    // until KAYDETClick posts them.
    TbFIRMA.open();
    TbFIRMA.edit();
    TbFAT.open();
    TbFAT.edit();
    DENO->setFocus();
}

void TFEVTAN7::KAYDETClick()
{
    try {
        // Declared inside the try, so after a failed post it is destroyed, and its work undone,
        // before the catch block runs.
        db::Transaction work(DM().MCN1);
        TbFIRMA.post();
        TbFAT.post();
        work.commit();
    } catch (...) {
        // Rolled back: both rows go back into edit with all that was typed.
        for (auto [table, binder] : {std::pair{&TbFIRMA, m_firma}, std::pair{&TbFAT, m_fat}}) {
            // A table that posted before the other one failed has left edit although its values
            // were undone. markChanged has the binder count the fields as changed, so the next
            // KAYDETClick writes them again.
            if (!table->isEditing()) {
                table->edit();
                binder->markChanged();
            }
        }
        // Thrown on to the guard around the handler; the closing below is skipped and the form
        // stays open.
        throw;
    }
    TbFIRMA.close();
    TbFAT.close();
    // Must stay qualified: a plain reject() is this class's override, which calls KAYDETClick
    // again and would never end.
    ui::FormBase::reject();
}

void TFEVTAN7::reject()
{
    ui::runGuarded([this] { KAYDETClick(); });
}

} // namespace ortavi
