/*
 * Runs the guest card screen: it binds input fields to the card's dataset, turns buttons and keys
 * into record commands and swaps the button panel for a search list. Text and date fields go
 * through the record binder, while the coded combos go through card.codes. A layout first makes
 * its fields with the makers and then calls finish(), which looks some of them up by name.
 * FormShow() opens the card. The mode the card was built with decides whether leaving hands a
 * guest back through the program state.
 */
#include "ortavi/forms/GuestCardForm.h"

#include "ortavi/core/ProgramState.h"
#include "ortavi/core/TDM.h"
#include "platform/ui/FocusChain.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/PickList.h"
#include "platform/ui/RecordBinder.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ortavi {

// KART_MODU and SECILI_MISAFIR are read here, once, so the caller must set them before it builds
// the form. The fields are not made here; a layout adds them afterwards.
GuestCardForm::GuestCardForm(QWidget* parent, const QString& shortName)
    : ui::FormBase(parent), card(DM().MCN1, state().KART_MODU, state().SECILI_MISAFIR)
{
    setWindowTitle(ui::formCaption(shortName, QStringLiteral("   "), QStringLiteral("ZEVRA - KONAKLAMA /  MİSAFİR KAYIT")));
    setWindowState(Qt::WindowMaximized);
    m_binder = new ui::RecordBinder(this, card.TbMISAFIR);
    // The card calls this back when the combos have to follow its codes.
    card.showCodes = [this] { showCodes(); };

    PAN1 = new QWidget(this);
    PAN1->setObjectName(QStringLiteral("PAN1"));
    CIKIS = ui::button(PAN1, "CIKIS", QStringLiteral("GERİ"));
    YATIS = ui::button(PAN1, "YATIS", QStringLiteral("Yatış Onay"));
    KAYDET = ui::button(PAN1, "KAYDET", QStringLiteral(" Kaydet    "));
    YENI = ui::button(PAN1, "YENI", QStringLiteral(" Yeni       "));
    VAZGEC = ui::button(PAN1, "VAZGEC", QStringLiteral("Vazgeç    "));
    BUT_TCKIM = ui::button(PAN1, "BUT_TCKIM", QStringLiteral("Tc.kimlik "));
    NAV = new ui::Navigator(PAN1, "NAV", card.TbMISAFIR, false);
    IPTAL = ui::button(PAN1, "IPTAL", QStringLiteral("Sil          "));
    auto* buttons = new QHBoxLayout(PAN1);
    // This list sets the order of the buttons from left to right, not the order in which they were
    // made.
    for (QWidget* w : std::initializer_list<QWidget*>{CIKIS, YATIS, KAYDET, YENI, VAZGEC, BUT_TCKIM, NAV, IPTAL})
        buttons->addWidget(w);
    buttons->addStretch();
    BUL = ui::button(this, "BUL", QStringLiteral("Bul"));
    connect(CIKIS, &QPushButton::clicked, this, ui::guard(this, &GuestCardForm::CIKISClick));
    connect(YATIS, &QPushButton::clicked, this, ui::guard(this, &GuestCardForm::YATISClick));
    connect(KAYDET, &QPushButton::clicked, this, ui::guard(this, &GuestCardForm::KAYDETClick));
    // YENI shares the handler of KAYDET, so both run the binder's save().
    connect(YENI, &QPushButton::clicked, this, ui::guard(this, &GuestCardForm::KAYDETClick));
    connect(VAZGEC, &QPushButton::clicked, this, ui::guard(this, &GuestCardForm::VAZGECClick));
    connect(IPTAL, &QPushButton::clicked, this, ui::guard(this, &GuestCardForm::IPTALClick));
    connect(BUT_TCKIM, &QPushButton::clicked, this, ui::guard(this, &GuestCardForm::BUT_TCKIMClick));
    connect(BUL, &QPushButton::clicked, this, ui::guard(this, &GuestCardForm::BULClick));

    // The search: cards of kind 1 with a name, by name or by surname.
    PN3 = new ui::PickList(this, DM().MCN1,
                           {{QStringLiteral("Ad sıralı"), QStringLiteral("Ad "), QStringLiteral("MISAD")},
                            {QStringLiteral("Soyad sıralı"), QStringLiteral("Soyad "), QStringLiteral("MISOYAD")}});
    PN3->setObjectName(QStringLiteral("PN3"));
    PN3->setColumns({{QStringLiteral("MISAD"), QStringLiteral("ADI"), {}, 160},
                     {QStringLiteral("MISOYAD"), QStringLiteral("SOYADI"), {}, 160},
                     {QStringLiteral("MISNO"), QStringLiteral("No"), {}, 60}});
    // The list asks for its statement through this hook, so SQL2() has to fit the two orders given
    // above.
    PN3->query = [this](int order) { return SQL2(order); };
    PN3->nameField = QStringLiteral("MISAD");
    PN3->onTake = [this] { TAM3Click(); };
    PN3->onCancel = [this] { CIK3Click(); };
    PN3->setGeometry(532, 8, 420, 460);
    PN3->hide();
}

// Field makers.

QLineEdit* GuestCardForm::text(const char* name, const char* column, int width)
{
    // A name must be unique within the form: a second field of the same name would replace the
    // first in fields, and at() would then find only the later one.
    QLineEdit* e = ui::field(this, name, width);
    m_binder->bindText(e, QLatin1String(column));
    fields.insert(QLatin1String(name), e);
    return e;
}

QLineEdit* GuestCardForm::date(const char* name, const char* column, const QString& caption)
{
    QLineEdit* e = ui::dateField(this, name);
    m_binder->bindDate(e, QLatin1String(column), caption);
    fields.insert(QLatin1String(name), e);
    return e;
}

QComboBox* GuestCardForm::code(const char* name, int GuestCodes::*which, const QStringList& items)
{
    QComboBox* c = ui::combo(this, name, items);
    // The member pointer ties the combo to one code of the card. The list serves showCodes(), the
    // connection below serves the opposite direction.
    m_codes.push_back({c, which});
    // activated is sent only when the user picks an item. Setting the index in showCodes()
    // therefore does not write back to the card. The pointer is captured by value because the
    // lambda outlives this call.
    connect(c, &QComboBox::activated, this, [this, which](int position) {
        ui::runGuarded([&] { card.setCode(which, position); });
    });
    fields.insert(QLatin1String(name), c);
    return c;
}

void GuestCardForm::place(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field)
{
    // A field takes two grid columns, the label in column and the input in column + 1, so a second
    // block of fields beside column 0 starts at column 2 or later. An empty caption leaves the
    // label cell free.
    if (!caption.isEmpty())
        grid->addWidget(new QLabel(caption, this), row, column);
    grid->addWidget(field, row, column + 1);
}

void GuestCardForm::placeHead(QGridLayout* grid, int& row)
{
    // The row is passed by reference and moves on by three, so the caller can go on placing below
    // the head. The number is read-only here.
    QLineEdit* number = text("DE1", "MISNO", 0);
    number->setReadOnly(true);
    place(grid, row++, 0, QStringLiteral("Misafir No"), number);
    place(grid, row++, 0, QStringLiteral("Misafir Tip"),
          code("CB1", &GuestCodes::type, {"1-Üye", "2-Kamu Görevlisi", "3-Bakanlık Müf.", "4-Diğer", "5-Kapsam Dışı"}));
    place(grid, row++, 0, QStringLiteral("Cinsiyeti"), code("CB2", &GuestCodes::sex, {"E-rkek", "K-adın"}));
}

void GuestCardForm::placeTexts(QGridLayout* grid, int& row, std::initializer_list<TextField> texts)
{
    for (const TextField& f : texts)
        place(grid, row++, 0, QString::fromUtf16(f.caption), text(f.name, f.column, f.width));
}

// Call once, after the fields are made: DE1, DE2, DE3 and CB1 must exist, because the hooks set
// here use them without a null check. hiddenBySearch may be null when the layout has no further
// panel.
void GuestCardForm::finish(QLayout* fieldsLayout, const QList<QWidget*>& chain, QWidget* hiddenBySearch)
{
    m_hiddenBySearch = hiddenBySearch;
    m_fieldsLayout = fieldsLayout;
    auto* top = new QHBoxLayout;
    top->addLayout(fieldsLayout);
    top->addWidget(BUL, 0, Qt::AlignTop);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch();
    layout->addWidget(PAN1);
    ui::keepPlaceWhenHidden(PAN1);
    ui::keepPlaceWhenHidden(BUL);
    // The fields keep their width while the search hides the panel beside them.
    if (hiddenBySearch)
        ui::keepPlaceWhenHidden(hiddenBySearch);
    m_binder->firstField = at("DE2");
    // Names the field to return to when a new card lacks its number or one of the two fields after
    // it. The answer is DE2 whichever is blank: with DE2 filled and DE3 empty, the focus still
    // goes to DE2. Existing cards are not checked.
    m_binder->missingField = [this]() -> QWidget* {
        if (!card.isNew())
            return nullptr;
        for (const char* name : {"DE1", "DE2", "DE3"})
            if (static_cast<QLineEdit*>(at(name))->text().trimmed().isEmpty())
                return at("DE2");
        return nullptr;
    };
    NAV->afterClick = [this] { at("CB1")->setFocus(); };
    m_chain = new ui::FocusChain(this, chain, true);
    m_chain->onKey = [this](QWidget* field, int key) { return fieldKey(field, key); };
    resize(1000, 640);
}

// Keys of the fields.

bool GuestCardForm::fieldKey(QWidget* field, int key)
{
    // True means the key was used up; false leaves it to the focus chain. F4 and F3 act only in
    // the fields named, and elsewhere they count as not handled.
    switch (key) {
    case ui::vk::Escape:
        // Esc in the first address line does nothing.
        if (field != at("DE7"))
            CIKISClick();
        return true;
    case ui::vk::F(5): case ui::vk::PageUp: case ui::vk::PageDown: KAYDETClick(); return true;
    case ui::vk::F(9): IPTALClick(); return true;
    case ui::vk::F(4):
        if (field != at("DE2") && field != at("DE3"))
            return false;
        VAZGECClick();
        return true;
    case ui::vk::F(3):
        if (field != at("CB1") && field != at("DE2"))
            return false;
        BULClick();
        return true;
    default: return false;
    }
}

// Opening and the codes.

void GuestCardForm::FormShow()
{
    // The approval button serves only the modes that hand a guest back, so it is hidden in Menu
    // mode. The search is closed before the card opens, which gives a form shown again its buttons
    // back.
    YATIS->setText(card.mode() == GuestCard::ReceiptCustomer ? QStringLiteral("işlem Onay") : QStringLiteral("Yatış Onay"));
    YATIS->setVisible(card.mode() != GuestCard::Menu);
    PEN2KAPAT();
    card.open();
    at("CB1")->setFocus();
}

void GuestCardForm::showCodes()
{
    // A code is used directly as the combo position, so the order of the items is part of the
    // stored meaning: inserting an item in the middle would shift the codes after it.
    for (const auto& [combo, which] : m_codes)
        combo->setCurrentIndex(card.codes.*which);
}

// Record commands.

void GuestCardForm::KAYDETClick() { m_binder->save(); }

void GuestCardForm::VAZGECClick() { m_binder->drop(); }

void GuestCardForm::IPTALClick() { m_binder->remove(at("DE2")); }

// Leaving and handing back.

void GuestCardForm::YATISClick()
{
    // What was typed goes into the record first, so the card approves the current values. The
    // selected guest reaches the program state before the form closes, and an exception on the way
    // leaves the form open with the state unchanged.
    m_binder->writeRecord();
    card.YATIS();
    state().SECILI_MISAFIR = card.selected();
    ui::FormBase::reject();
}

void GuestCardForm::CIKISClick()
{
    // Outside Menu mode, leaving is the same as approving, so Esc also hands the guest back. Only
    // Menu mode takes the path below.
    if (card.mode() != GuestCard::Menu) {
        YATISClick();
        return;
    }
    card.leave();
    DM().reconnectMain();
    ui::FormBase::reject();
}

// The window's close button neither stores nor hands back.
void GuestCardForm::reject()
{
    // Cancelling first drops the pending edit before the dataset closes. CIKISClick() and
    // YATISClick() call the base reject() by its full name so that they do not land here.
    card.TbMISAFIR.cancel();
    card.TbMISAFIR.close();
    ui::FormBase::reject();
}

void GuestCardForm::BUT_TCKIMClick()
{
    // Address and browsing flag are passed through the shared state, so they are set before the
    // form is opened.
    ProgramState& s = state();
    s.WEB_ADRES = QStringLiteral("tckimlik.nvi.gov.tr/Web/QueryIdentityNumber.aspx");
    s.SERBEST_GEZINTI = 0;
    ui::FormRegistry::open(QStringLiteral("TFEVWEB"), this);
}

// The search.

QString GuestCardForm::SQL2(int order) const
{
    // Order 0 sorts by MISAD, the first order given to PN3; any other value sorts by MISOYAD.
    return QStringLiteral("Select MISINC,MISNO,MISTIP,MISTIP9,MISAD,MISOYAD from MISKAY  where MISTIP9=1 and (MISAD Is Not Null) ")
           + (order == 0 ? QStringLiteral(" order by MISAD") : QStringLiteral(" order by MISOYAD"));
}

void GuestCardForm::BULClick()
{
    // The typed values are written and stored before the list opens, since taking a row or
    // cancelling puts another card in the fields.
    m_binder->writeRecord();
    card.storeBeforeSearch();
    PEN2AC();
}

// With no extra panel to cover, the list stands 16 pixels right of the fields: a right edge at 500
// puts it at x 516. It is raised because it is not part of a layout and may overlap other widgets.
void GuestCardForm::PEN2AC()
{
    BUL->hide();
    PAN1->hide();
    if (m_hiddenBySearch)
        m_hiddenBySearch->hide();
    // Beside the fields, in the place of the panels it hides.
    PN3->move(m_hiddenBySearch ? m_hiddenBySearch->x() : m_fieldsLayout->geometry().right() + 16, 8);
    PN3->show();
    PN3->raise();
    PN3->open();
}

// Undoes PEN2AC() and does no harm when the search is not open, as in FormShow().
void GuestCardForm::PEN2KAPAT()
{
    PN3->hide();
    BUL->show();
    PAN1->show();
    if (m_hiddenBySearch)
        m_hiddenBySearch->show();
}

// The number is read from the list's current row. With an empty list the search just closes and
// the card stays as it was.
void GuestCardForm::TAM3Click()
{
    db::TableDataset& rows = PN3->dataset();
    if (!rows.isEmpty())
        card.show(int(rows.integer(QStringLiteral("MISNO"))));
    PEN2KAPAT();
    at("DE2")->setFocus();
}

void GuestCardForm::CIK3Click()
{
    // Cancelling does not return to the card shown before the search; it starts a new one.
    PEN2KAPAT();
    card.startNew();
    at("DE2")->setFocus();
}

} // namespace ortavi
