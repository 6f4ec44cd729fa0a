/*
 * Edits the rooms of the ODA table one record at a time, with their equipment and five rates. A
 * record binder links the fields to TbODA; the buttons and function keys close the room list and
 * then hand the work to the binder. The list is a second dataset, QODA, in a grid laid over the
 * form, and choosing a row there moves TbODA to the same OINC. The default rates must be read
 * before a new record is begun, because each new room starts with them.
 */
#include "ortavi/forms/TFEVTAN5.h"

#include "ortavi/core/TDM.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FocusChain.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/RecordBinder.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ortavi {

namespace {

// The key both datasets share; the list finds its room in TbODA by it.
const QString Key = QStringLiteral("OINC");

QComboBox* combo(QWidget* parent, const QString& name, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    c->setMaximumWidth(120);
    return c;
}

// Both ends are included, so an item's position equals its number: numbers(30) gives 31 items, 0
// to 30.
QStringList numbers(int last)
{
    QStringList items;
    for (int n = 0; n <= last; ++n)
        items << QString::number(n);
    return items;
}

// CB5 to CB11: label and column; the telephone, suite and television lists
// carry a third, empty item.
struct Equipment {
    const char16_t* label;
    const char* column;
    bool third;
};
// Indexed by the field number less 5, so the order is fixed: CB5 is Banyo, CB7 is Telefon, CB11 is
// Vantilatör.
const Equipment equipment[7] = {
    {u"Banyo", "OBANYO", false}, {u"Tuvalet", "OTUV", false},  {u"Telefon", "OTEL", true},
    {u"Suit", "OSUIT", true},    {u"Televizyon", "OTV", true}, {u"Klima", "OKLIMA", false},
    {u"Vantilatör", "OVANTIL", false},
};
// In the order of OUCRET1 to OUCRET5, shown in DE2 to DE6.
const char16_t* const rateLabels[5] = {u"Üye", u"Kamu Görevlisi", u"Bakanlık Müf.", u"Diğer", u"Kapsam Dışı"};

} // namespace

TFEVTAN5::TFEVTAN5(QWidget* parent) : ui::FormBase(parent), TbODA(DM().MCN1), QODA(DM().MCN1)
{
    setWindowTitle(ui::formCaption(QStringLiteral("FEVTAN5"), QStringLiteral("   "),
                                   QStringLiteral("ZEVRA - KONAKLAMA  / ODA TANITIM ")));
    setWindowState(Qt::WindowMaximized);
    TbODA.setTable(QStringLiteral("ODA"), Key);
    TbODA.onNewRecord = [this] { TbODANewRecord(); };
    TbODA.beforePost = [this] { TbODABeforePost(); };
    // Another terminal may have stored a room under the key taken at start.
    TbODA.renewKey = [this] { return SONINC(); };
    m_binder = new ui::RecordBinder(this, TbODA);

    // The room.
    auto* room = new QGridLayout;
    CB1 = ui::typedCombo(this, "CB1", {"A", "B", "C", "D"});
    CB1->setMaximumWidth(120);
    // The building is typed text with A to D as suggestions, so its length is limited to one
    // character.
    CB1->lineEdit()->setMaxLength(1);
    DE1 = ui::field(this, "DE1", 9);
    DE1->setMaximumWidth(80);
    ARA2 = ui::button(this, "ARA2", QStringLiteral("Ara"));
    auto* number = new QHBoxLayout;
    number->addWidget(CB1);
    number->addWidget(DE1);
    number->addWidget(ARA2);
    number->addStretch();
    room->addWidget(new QLabel(QStringLiteral("Oda No"), this), 0, 0);
    room->addLayout(number, 0, 1);
    m_binder->bindText(CB1, QStringLiteral("OBINA"));
    m_binder->bindNumber(DE1, QStringLiteral("ODNO"), QStringLiteral("Oda No"));

    const QList<std::tuple<const char16_t*, const char*, int>> counts{
        {u"Kat No", "OKATNO", 50}, {u"Yatak Sayısı", "OYATAK", 30}, {u"Ek Yatak", "OEKYATAK", 30}};
    for (int n = 2; n <= 4; ++n) {
        // CB2 takes the first entry: CB2 is OKATNO from 0 to 50, CB4 is OEKYATAK from 0 to 30.
        const auto& [label, column, last] = counts[n - 2];
        QStringList items = numbers(last);
        // Only the floor list ends with an empty item.
        if (n == 2)
            items << QString();
        CB[n] = combo(this, QStringLiteral("CB%1").arg(n), items);
        m_binder->bindNumber(CB[n], QLatin1String(column), QString::fromUtf16(label));
        room->addWidget(new QLabel(QString::fromUtf16(label), this), n - 1, 0);
        room->addWidget(CB[n], n - 1, 1);
    }
    DETEL = ui::field(this, "DETEL", 30);
    DETEL->setMaximumWidth(240);
    m_binder->bindText(DETEL, QStringLiteral("OTELNO"));
    room->addWidget(new QLabel(QStringLiteral("Telefon No"), this), 4, 0);
    room->addWidget(DETEL, 4, 1);
    for (int n = 5; n <= 11; ++n) {
        const Equipment& e = equipment[n - 5];
        // These lists are bound by position, not by text: 0-YOK must stay first and 1-VAR second,
        // or stored rooms would read differently.
        QStringList items{QStringLiteral("0-YOK"), QStringLiteral("1-VAR")};
        if (e.third)
            items << QString();
        CB[n] = combo(this, QStringLiteral("CB%1").arg(n), items);
        m_binder->bindPosition(CB[n], QLatin1String(e.column));
        // The field number is also the grid row; rows 0 to 4 are taken by the room number, the
        // three counts and the telephone.
        room->addWidget(new QLabel(QString::fromUtf16(e.label), this), n, 0);
        room->addWidget(CB[n], n, 1);
    }

    // The rates.
    auto* prices = new QGroupBox(QStringLiteral("Fiyatlar"), this);
    auto* rates = new QGridLayout(prices);
    // Three offsets meet here: DE2 has label 0 and column OUCRET1, DE6 has label 4 and column
    // OUCRET5.
    for (int n = 2; n <= 6; ++n) {
        const QString label = QString::fromUtf16(rateLabels[n - 2]);
        DE[n] = ui::field(prices, QStringLiteral("DE%1").arg(n).toLatin1().constData(), 14);
        DE[n]->setAlignment(Qt::AlignRight);
        m_binder->bindAmount(DE[n], QStringLiteral("OUCRET%1").arg(n - 1), label);
        rates->addWidget(new QLabel(label, prices), n - 2, 0);
        rates->addWidget(DE[n], n - 2, 1);
    }

    // The buttons.
    auto* buttons = new QHBoxLayout;
    CIKIS = ui::button(this, "CIKIS", QStringLiteral("GERİ"));
    KAYDET = ui::button(this, "KAYDET", QStringLiteral("Kayıt     "));
    YENI = ui::button(this, "YENI", QStringLiteral("Yeni     "));
    IPTAL = ui::button(this, "IPTAL", QStringLiteral("Sil       "));
    VAZGEC = ui::button(this, "VAZGEC", QStringLiteral("Vazgeç "));
    NAV = new ui::Navigator(this, "NAV", TbODA, false);
    NAV->afterClick = [this] { CB[2]->setFocus(); };
    for (QWidget* w : std::initializer_list<QWidget*>{CIKIS, KAYDET, YENI, IPTAL, VAZGEC, NAV})
        buttons->addWidget(w);
    buttons->addStretch();
    connect(CIKIS, &QPushButton::clicked, this, ui::guard(this, &TFEVTAN5::CIKISClick));
    connect(KAYDET, &QPushButton::clicked, this, ui::guard(this, &TFEVTAN5::KAYDETClick));
    connect(YENI, &QPushButton::clicked, this, ui::guard(this, &TFEVTAN5::KAYDETClick));
    connect(IPTAL, &QPushButton::clicked, this, ui::guard(this, &TFEVTAN5::IPTALClick));
    connect(VAZGEC, &QPushButton::clicked, this, ui::guard(this, &TFEVTAN5::VAZGECClick));
    connect(ARA2, &QPushButton::clicked, this, ui::guard(this, &TFEVTAN5::PENAC));

    // The room list stands in their place.
    ui::keepPlaceWhenHidden(ARA2);
    ui::keepPlaceWhenHidden(NAV);
    resize(920, 600);

    auto* columns = new QHBoxLayout;
    columns->addLayout(room);
    columns->addSpacing(24);
    columns->addWidget(prices, 0, Qt::AlignTop);
    columns->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addStretch();
    layout->addLayout(buttons);

    // The room list, over the form when asked for.
    DG = new ui::DataGrid(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setDataset(QODA, {{QStringLiteral("OBINA"), QStringLiteral("Bina"), {}, 50},
                          {QStringLiteral("ODNO"), QStringLiteral("OdaNo"), {}, 60},
                          {QStringLiteral("OYATAK"), QStringLiteral("Yatak"), {}, 60},
                          {QStringLiteral("OEKYATAK"), QStringLiteral(" Ek"), {}, 50},
                          {QStringLiteral("OTYATAK"), QStringLiteral("Toplam"), {}, 60},
                          {QStringLiteral("OKATNO"), QStringLiteral("KatNo"), {}, 60}});
    // The grid belongs to no layout, so it keeps this fixed place and covers what lies beneath it.
    DG->setGeometry(352, 25, 360, 320);
    DG->onDoubleClick = [this] { DGDblClick(); };
    // True means the key is used up. Enter takes the room under the cursor; Escape closes only the
    // list, not the form.
    DG->onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key == ui::vk::Enter) {
            DGDblClick();
        } else if (key == ui::vk::Escape) {
            PENSIL();
            CB1->setFocus();
        } else {
            return false;
        }
        return true;
    };

    // The key chain.
    QList<QWidget*> chain{CB1, DE1, CB[2], CB[3], CB[4], DETEL};
    for (int n = 5; n <= 11; ++n)
        chain << CB[n];
    for (int n = 2; n <= 6; ++n)
        chain << DE[n];
    // Entering a room field closes the list.
    for (int i = 2; i <= 12; ++i)
        chain[i]->installEventFilter(this);
    m_binder->firstField = CB1;
    m_binder->missingField = [this] { return missingRoom(); };
    auto* keys = new ui::FocusChain(this, chain, true);
    // The chain is captured by value, as the local list is gone when a key arrives.
    keys->onKey = [this, chain](QWidget* field, int key) {
        if (key == ui::vk::Escape) {
            CIKISClick();
            return true;
        }
        const int at = int(chain.indexOf(field));
        // The room list opens by key only from the building and the number.
        if (at <= 1 && key == ui::vk::F(3)) {
            PENAC();
            return true;
        }
        // Saving, dropping and deleting by key work from CB2 to CB11 only; in the building, the
        // number and the rates these keys are passed on.
        if (at < 2 || at > 12)
            return false;
        switch (key) {
        case ui::vk::F(5): KAYDETClick(); return true;
        case ui::vk::F(4): VAZGECClick(); return true;
        case ui::vk::F(9): IPTALClick(); return true;
        default: return false;
        }
    };
}

// Opening and leaving.

void TFEVTAN5::FormShow()
{
    PENSIL();
    // Before the open and startNew: TbODANewRecord copies these rates into the new room.
    m_rates = defaultRoomRates(DM().MCN1);
    TbODA.open();
    // An empty table opens on a new record, which is stored only when saved.
    if (TbODA.isEmpty())
        m_binder->startNew();
    else
        CB[2]->setFocus();
}

void TFEVTAN5::CIKISClick()
{
    // Unlike TFEVTAN3, nothing is stored first: leaving is not saving.
    TbODA.close();
    // Removes rooms still numbered 0, which stand for placeholders; TbODABeforePost keeps real
    // rooms out of its reach.
    DM().Qkom.execSql(QStringLiteral("Delete from ODA where ODNO=0"));
    DM().reconnectMain();
    ui::FormBase::reject();
}

void TFEVTAN5::reject()
{
    // Closing by Escape or the window goes through the same steps as the button, with exceptions
    // held back from Qt.
    ui::runGuarded([this] { CIKISClick(); });
}

// The room record.

int TFEVTAN5::SONINC() { return DM().SONNO(QStringLiteral("ODA"), Key); }

void TFEVTAN5::TbODANewRecord()
{
    // Must come first, since it would wipe the defaults set below. ODNO gets no default, so the
    // user has to give it.
    TbODA.clearValues();
    TbODA.setValue(Key, SONINC());
    TbODA.setValue(QStringLiteral("OBINA"), QStringLiteral("A"));
    // OUCRET1 takes m_rates[0], OUCRET5 takes m_rates[4]; later changes to the defaults do not
    // reach rooms already begun.
    for (int n = 1; n <= 5; ++n)
        TbODA.setValue(QStringLiteral("OUCRET%1").arg(n), m_rates[n - 1].toDouble());
}

QWidget* TFEVTAN5::missingRoom() const
{
    // Tells a typed zero from text that is no number: "0" leads to DE1, "12" passes, and an empty
    // field fails to convert and passes too, which is why KAYDETClick fills in "0" first. A
    // missing building also leads to DE1.
    bool number = false;
    const qint64 room = DE1->text().trimmed().toLongLong(&number);
    return CB1->currentText().trimmed().isEmpty() || (number && room == 0) ? DE1 : nullptr;
}

void TFEVTAN5::TbODABeforePost()
{
    // A room without building or number would be taken for a placeholder
    // and deleted when the form is left.
    if (TbODA.text(QStringLiteral("OBINA")).trimmed().isEmpty() || TbODA.integer(QStringLiteral("ODNO")) == 0) {
        DE1->setFocus();
        throw db::DbError(QStringLiteral("BİNA VE ODA NO GİRİLMELİDİR ..."));
    }
    // The total is worked out again at each post, so it follows both counts: 2 beds and 1 extra
    // give 3. The room list shows it as Toplam.
    TbODA.setValue(QStringLiteral("OTYATAK"),
                   TbODA.integer(QStringLiteral("OYATAK")) + TbODA.integer(QStringLiteral("OEKYATAK")));
}

void TFEVTAN5::KAYDETClick()
{
    PENSIL();
    // An empty number becomes 0, the value missingRoom reports as missing.
    if (DE1->text().trimmed().isEmpty())
        DE1->setText(QStringLiteral("0"));
    m_binder->save();
}

void TFEVTAN5::VAZGECClick()
{
    PENSIL();
    m_binder->drop();
}

void TFEVTAN5::IPTALClick()
{
    PENSIL();
    m_binder->remove(CB[2]);
}

// The room list.

void TFEVTAN5::PENAC()
{
    // Queried anew at each opening, so rooms stored since the last time appear; the order is by
    // building, then number.
    QODA.setSql(QStringLiteral("Select * from ODA ORDER BY OBINA, ODNO"));
    QODA.open();
    DG->show();
    DG->raise();
    NAV->hide();
    ARA2->hide();
    // Enter and Escape must reach the grid's own key handler.
    DG->setFocus();
}

void TFEVTAN5::PENSIL()
{
    // May be called with the list already closed, as most callers do without asking. It leaves the
    // focus alone; callers that need it elsewhere move it afterwards.
    DG->hide();
    ARA2->show();
    // The navigator comes back too, however the list was left.
    NAV->show();
}

void TFEVTAN5::DGDblClick()
{
    // With no rooms there is no key to look for, so the list just closes and the record stays as
    // it is.
    if (!QODA.isEmpty())
        TbODA.locate(Key, QODA.value(Key));
    // Closed before the focus moves, so eventFilter finds the list hidden when CB2 is entered.
    PENSIL();
    CB[2]->setFocus();
}

bool TFEVTAN5::eventFilter(QObject* watched, QEvent* event)
{
    // Installed on CB2 to CB11 after DG is made, so the pointer is set when events arrive.
    // Clicking into one of these fields closes an open list.
    if (event->type() == QEvent::FocusIn && DG->isVisible())
        PENSIL();
    // The event is only watched; the field still receives its focus.
    return ui::FormBase::eventFilter(watched, event);
}

} // namespace ortavi
