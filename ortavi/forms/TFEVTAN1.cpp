/*
 * Edits staff records one at a time through fields bound to TbGOREVLI, with a search list over the
 * form. The search works on a second dataset, QGOREVLI, so moving in the list leaves the record
 * being edited alone until a row is accepted and located by its number. Opening the search first
 * saves or drops the current record, and closing it either shows the chosen row or starts a new
 * one. A new record gets its number as it is created.
 */
#include "ortavi/forms/TFEVTAN1.h"

#include "ortavi/core/TDM.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FocusChain.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/RecordBinder.h"
#include "platform/ui/Widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ortavi {

namespace {

// The key column: it numbers new records and carries the choice from the search list to the edited
// table.
const QString Number = QStringLiteral("GORNO");
const QString Name = QStringLiteral("GORAD");

// DE2 to DE10: column, width and the label of the row a field starts.
struct StaffField {
    const char* column;
    int width;
    // Null for a field that continues the one above, such as the second and third address lines.
    const char16_t* label;
};
// The order is fixed: entry n - 2 describes DE[n], so the first name has to stay first, as DE[2]
// is the field that is checked and focused.
const StaffField staffFields[9] = {
    {"GORAD", 25, u"Görevli Adı"}, {"GORSOYAD", 25, u"Görevli Soyadı"}, {"ADRES1", 50, u"Adres"},
    {"ADRES2", 50, nullptr},       {"ADRES3", 50, nullptr},            {"EVTEL1", 30, u"Ev Telefon"},
    {"EVTEL2", 30, nullptr},       {"CEPTEL1", 30, u"Cep Telefon"},    {"CEPTEL2", 30, nullptr},
};

} // namespace

// The form has a fixed size because the search panel and its list are placed by coordinates,
// outside the layout.
TFEVTAN1::TFEVTAN1(QWidget* parent) : ui::FormBase(parent), TbGOREVLI(DM().MCN1), QGOREVLI(DM().MCN1)
{
    setWindowTitle(ui::formCaption(QStringLiteral("FEVTAN1"), QStringLiteral("   "),
                                   QStringLiteral("ZEVRA KONAKLAMA / GÖREVLİLER")));
    setFixedSize(760, 420);
    TbGOREVLI.setTable(QStringLiteral("GOREVLI"), Number);
    TbGOREVLI.onNewRecord = [this] { BUYUKKAYIT(); };
    // Another terminal may have stored the number this one showed.
    TbGOREVLI.renewKey = [] { return DM().SONNO(QStringLiteral("GOREVLI"), Number); };
    m_binder = new ui::RecordBinder(this, TbGOREVLI);

    // The fields.
    auto* fields = new QGridLayout;
    DE[1] = ui::field(this, "DE1");
    DE[1]->setReadOnly(true);
    DE[1]->setMaximumWidth(80);
    m_binder->bindNumber(DE[1], Number, QStringLiteral("Görev No"));
    fields->addWidget(new QLabel(QStringLiteral("Görev No"), this), 0, 0);
    fields->addWidget(DE[1], 0, 1);
    PBUL = ui::button(this, "PBUL", QStringLiteral("Bul"));
    fields->addWidget(PBUL, 0, 2, Qt::AlignLeft);
    fields->setColumnStretch(3, 1);
    QList<QWidget*> chain{DE[1]};
    // DE1 holds the number and sits in grid row 0, so DE[n] goes to row n - 1: DE[5], the second
    // address line, reads entry 3 and lands in row 4.
    for (int n = 2; n <= 10; ++n) {
        const StaffField& f = staffFields[n - 2];
        DE[n] = ui::field(this, QStringLiteral("DE%1").arg(n).toLatin1().constData(), f.width);
        m_binder->bindText(DE[n], QLatin1String(f.column));
        DE[n]->setMaximumWidth(220);
        if (f.label)
            fields->addWidget(new QLabel(QString::fromUtf16(f.label), this), n - 1, 0);
        fields->addWidget(DE[n], n - 1, 1, 1, 2);
        chain << DE[n];
    }
    m_binder->firstField = DE[2];
    // Applies to new records only. Both gaps lead to DE[2], since the number in DE[1] is read only
    // and cannot be typed.
    m_binder->missingField = [this]() -> QWidget* {
        const bool isNew = TbGOREVLI.state() == db::TableDataset::State::Insert;
        return isNew && (DE[1]->text().isEmpty() || DE[2]->text().isEmpty()) ? DE[2] : nullptr;
    };

    // The buttons.
    PAN11 = new QFrame(this);
    auto* buttons = new QHBoxLayout(PAN11);
    CIKIS = ui::button(PAN11, "CIKIS", QStringLiteral("GERİ"));
    YENI = ui::button(PAN11, "YENI", QStringLiteral("Yeni       "));
    KAYDET = ui::button(PAN11, "KAYDET", QStringLiteral("Kaydet    "));
    VAZGEC = ui::button(PAN11, "VAZGEC", QStringLiteral("Vazgeç   "));
    SIL = ui::button(PAN11, "SIL", QStringLiteral("Sil          "));
    NAV = new ui::Navigator(PAN11, "NAV", TbGOREVLI, false);
    // Moving through the records puts the cursor back in the first field that can be edited.
    NAV->afterClick = [this] { DE[2]->setFocus(); };
    for (QWidget* w : {static_cast<QWidget*>(CIKIS), static_cast<QWidget*>(YENI), static_cast<QWidget*>(KAYDET),
                       static_cast<QWidget*>(VAZGEC), static_cast<QWidget*>(SIL), static_cast<QWidget*>(NAV)})
        buttons->addWidget(w);
    connect(CIKIS, &QPushButton::clicked, this, ui::guard(this, &TFEVTAN1::CIKISClick));
    connect(YENI, &QPushButton::clicked, this, ui::guard(this, &TFEVTAN1::KAYDETClick));
    connect(KAYDET, &QPushButton::clicked, this, ui::guard(this, &TFEVTAN1::KAYDETClick));
    connect(VAZGEC, &QPushButton::clicked, this, ui::guard(this, &TFEVTAN1::VAZGECClick));
    connect(SIL, &QPushButton::clicked, this, ui::guard(this, &TFEVTAN1::SILClick));
    connect(PBUL, &QPushButton::clicked, this, ui::guard(this, &TFEVTAN1::PBULClick));

    // The search stands in their place.
    ui::keepPlaceWhenHidden(PBUL);
    ui::keepPlaceWhenHidden(PAN11);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addWidget(PAN11);

    // The search panel and its list, over the right of the form.
    PN2 = new QFrame(this);
    PN2->setFrameShape(QFrame::StyledPanel);
    auto* search = new QHBoxLayout(PN2);
    search->setContentsMargins(2, 2, 2, 2);
    EA2 = ui::field(PN2, "EA2", 25);
    TAM2 = ui::button(PN2, "TAM2", QStringLiteral("Tamam"));
    CIK2 = ui::button(PN2, "CIK2", QStringLiteral("Kapat"));
    search->addWidget(EA2, 1);
    search->addWidget(TAM2);
    search->addWidget(CIK2);
    // The panel ends at 24 + 44 = 68 and the list starts at 71; both are 410 wide from 336, so
    // they end at 746 inside the 760 of the form.
    PN2->setGeometry(336, 24, 410, 44);
    DG2 = new ui::DataGrid(this);
    DG2->setObjectName(QStringLiteral("DG2"));
    DG2->setDataset(QGOREVLI, {{Name, QStringLiteral("  ADI"), {}, 130},
                               {QStringLiteral("GORSOYAD"), QStringLiteral(" SOYADI"), {}, 130},
                               {QStringLiteral("CEPTEL1"), QStringLiteral(" Cep TEL"), {}, 120}});
    DG2->setGeometry(336, 71, 410, 280);
    // textEdited reports typing only, so clearing the field in PEN2AC does not start a search.
    connect(EA2, &QLineEdit::textEdited, this, ui::guard(this, &TFEVTAN1::EA2Change));
    connect(TAM2, &QPushButton::clicked, this, ui::guard(this, &TFEVTAN1::TAM2Click));
    connect(CIK2, &QPushButton::clicked, this, ui::guard(this, &TFEVTAN1::CIK2Click));
    DG2->onDoubleClick = [this] { TAM2Click(); };
    DG2->onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key == ui::vk::Enter)
            TAM2Click();
        else if (key == ui::vk::Escape)
            CIK2Click();
        else
            return false;
        return true;
    };
    // The search field has a chain of its own, so that Escape there closes the search and not the
    // form.
    auto* searchKeys = new ui::FocusChain(this, {EA2});
    searchKeys->onKey = [this](QWidget*, int key) {
        if (key != ui::vk::Escape)
            return false;
        CIK2Click();
        return true;
    };

    auto* keys = new ui::FocusChain(this, chain, true);
    // These keys work from the record's fields: Escape leaves, F5 and the page keys save, F9
    // deletes.
    keys->onKey = [this](QWidget*, int key) {
        switch (key) {
        case ui::vk::Escape: CIKISClick(); return true;
        case ui::vk::F(5): case ui::vk::PageUp: case ui::vk::PageDown: KAYDETClick(); return true;
        case ui::vk::F(9): SILClick(); return true;
        default: return false;
        }
    };
}

// Opening and leaving.

void TFEVTAN1::FormShow()
{
    PEN2KAPAT();
    TbGOREVLI.open();
    if (TbGOREVLI.isEmpty())
        TbGOREVLI.append();
    DE[2]->setFocus();
}

void TFEVTAN1::CIKISClick()
{
    TbGOREVLI.close();
    // Calls the base directly; this class's reject would come back to this method.
    ui::FormBase::reject();
}

void TFEVTAN1::reject()
{
    ui::runGuarded([this] { CIKISClick(); });
}

// The record.

void TFEVTAN1::BUYUKKAYIT()
{
    TbGOREVLI.setValue(Number, DM().SONNO(QStringLiteral("GOREVLI"), Number));
}

void TFEVTAN1::KAYDETClick() { m_binder->save(); }

void TFEVTAN1::VAZGECClick() { m_binder->drop(); }

void TFEVTAN1::SILClick() { m_binder->remove(DE[2]); }

// The search.

void TFEVTAN1::PBULClick()
{
    if (TbGOREVLI.state() == db::TableDataset::State::Insert && m_binder->missingField())
        TbGOREVLI.cancel();
    else
        m_binder->save();
    PEN2AC();
}

void TFEVTAN1::PEN2AC()
{
    // Sorted by first name, the column EA2Change searches, so names with the same beginning stand
    // together.
    QGOREVLI.setSql(QStringLiteral("Select * from GOREVLI ORDER BY GORAD"));
    QGOREVLI.open();
    PBUL->hide();
    PAN11->hide();
    DG2->show();
    // The list and the panel overlap the record's fields and must be raised above them.
    DG2->raise();
    PN2->show();
    PN2->raise();
    EA2->clear();
    DG2->setFocus();
}

void TFEVTAN1::PEN2KAPAT()
{
    DG2->hide();
    PN2->hide();
    PBUL->show();
    PAN11->show();
}

// Moves the cursor in the list as a name is typed and does not filter it: the other rows stay
// visible.
void TFEVTAN1::EA2Change() { QGOREVLI.locatePrefix(Name, EA2->text()); }

void TFEVTAN1::TAM2Click()
{
    // With an empty list there is no number to look for, and the search just closes.
    if (!QGOREVLI.isEmpty())
        TbGOREVLI.locate(Number, QGOREVLI.value(Number));
    PEN2KAPAT();
    DE[2]->setFocus();
}

// Leaving without a choice does not return to the earlier record, which PBULClick has already
// saved or dropped; it starts a new one.
void TFEVTAN1::CIK2Click()
{
    PEN2KAPAT();
    m_binder->startNew();
}

} // namespace ortavi
