/*
 * Runs the check-in screen in two stages: a date is chosen, then the rooms and beds of that night
 * are shown in two linked grids. Moving in the room grid loads the beds of the room (WKALLISTE),
 * and moving in the bed grid fills the payment panel (BAKGOSTER). m_board rebuilds the night and
 * supplies the SQL of both lists, while m_store carries out check-ins, cancellations and payments.
 * After each of these the night is rebuilt and the lists are opened again. Two flags, m_roomsMuted
 * and m_bedsMuted, silence the scroll handlers while a query is reopened or moved by the program.
 */
#include "ortavi/forms/TFEVYAT.h"

#include "ortavi/core/AmountText.h"
#include "ortavi/core/PreviousDayCopy.h"
#include "ortavi/core/ProgramState.h"
#include "ortavi/core/TDM.h"
#include "platform/format/DateText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"

#include <QColor>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <tuple>

namespace ortavi {

namespace {

const QString Amount = QStringLiteral("###,###.##");

QLineEdit* readOnlyField(QWidget* parent, const char* name)
{
    QLineEdit* e = ui::field(parent, name);
    e->setReadOnly(true);
    return e;
}

} // namespace

// The SQL from m_board is run by Qgecoda and Qgeckal, so all three share MCN3; m_store works on
// MCN1 alone.
TFEVYAT::TFEVYAT(QWidget* parent)
    : ui::FormBase(parent), Qgecoda(DM().MCN3), Qgeckal(DM().MCN3),
      m_board(DM().MCN1, DM().MCN3, state().KULLANICI_EK), m_store(DM().MCN1)
{
    setWindowTitle(ui::formCaption(QStringLiteral("FEVYAT"), QStringLiteral("   "),
                                   QStringLiteral("ZEVRA - KONAKLAMA / YATIŞ İŞLEMLERİ")));
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    buildDateStage();
    buildOccupancyStage();
    place(layout);
    // MUC3 is read-only but still takes the focus and belongs to the key chain of paymentKey, so
    // its events are needed too.
    for (QWidget* w : std::initializer_list<QWidget*>{ME1, Eyet, MUC1, MUC2, MUC3})
        w->installEventFilter(this);
    // Reopening or moving the room query from code can scroll it as a user does; such code raises
    // m_roomsMuted and then calls WKALLISTE itself, once.
    Qgecoda.afterScroll = [this] {
        if (!m_roomsMuted)
            ui::runGuarded([this] { WKALLISTE(); });
    };
    Qgeckal.afterScroll = [this] {
        if (!m_bedsMuted)
            ui::runGuarded([this] { BAKGOSTER(); });
    };
    resize(1040, 700);
}

// Building the screen.

void TFEVYAT::buildDateStage()
{
    ME1 = ui::dateField(this, "ME1");
    ME1->setMaximumWidth(110);
    Picker1 = ui::datePicker(this, "Picker1", ME1);
    ISLEM1 = ui::button(this, "ISLEM1", QStringLiteral("İŞLEM"));
    CIKIS1 = ui::button(this, "CIKIS1", QStringLiteral("GERİ"));
    BUT_KOPYA = ui::button(this, "BUT_KOPYA", QStringLiteral("Önceki Gün Kopye"));
    BUTCIK = ui::button(this, "BUTCIK", QStringLiteral("GERİ"));

    Panyet = ui::panel(this, "Panyet");
    Panyet->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Eyet = ui::field(Panyet, "Eyet", 10);
    Eyet->setEchoMode(QLineEdit::Password);
    Yet_Ok = ui::button(Panyet, "Yet_Ok", QStringLiteral("İŞLEM"));
    auto* access = new QHBoxLayout(Panyet);
    access->addWidget(ui::label(Panyet, "LYET", QStringLiteral("Yetki Kodu")));
    access->addWidget(Eyet);
    access->addWidget(Yet_Ok);
    E11 = readOnlyField(this, "E11");

    connect(ISLEM1, &QPushButton::clicked, this, ui::guard(this, &TFEVYAT::ISLEM1Click));
    connect(CIKIS1, &QPushButton::clicked, this, ui::guard(this, &TFEVYAT::CIKIS1Click));
    connect(BUT_KOPYA, &QPushButton::clicked, this, ui::guard(this, &TFEVYAT::BUT_KOPYAClick));
    connect(Yet_Ok, &QPushButton::clicked, this, ui::guard(this, &TFEVYAT::Yet_OkClick));
    connect(BUTCIK, &QPushButton::clicked, this, ui::guard(this, &TFEVYAT::BUTCIKClick));
}

void TFEVYAT::buildOccupancyStage()
{
    PENA = new QWidget(this);
    PENA->setObjectName(QStringLiteral("PENA"));
    LU = ui::label(PENA, "LU");
    LO = ui::label(PENA, "LO");
    for (QLabel* l : {LU, LO}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    DG2 = new ui::DataGrid(PENA);
    DG2->setObjectName(QStringLiteral("DG2"));
    // The free beds stand out: they are what the desk looks for.
    const ui::RowLook freeBeds{QColor(255, 255, 160), QColor(), true};
    DG2->setDataset(Qgecoda, {{QStringLiteral("GBINA"), QStringLiteral("Bina"), {}, 40},
                              {QStringLiteral("GODNO"), QStringLiteral("OdaNo"), {}, 60},
                              {QStringLiteral("GBOS"), QStringLiteral(" BOŞ"), {}, 50, false, 0, {}, freeBeds},
                              {QStringLiteral("GKALAN"), QStringLiteral("YATAN"), {}, 50},
                              {QStringLiteral("GTYATAK"), QStringLiteral(" TOPLAM"), {}, 60}});
    DG2->setMinimumWidth(300);
    DG1 = new ui::DataGrid(PENA);
    DG1->setObjectName(QStringLiteral("DG1"));
    DG1->setDataset(Qgeckal, {{QStringLiteral("WSIRA"), QStringLiteral("Sıra"), {}, 40},
                              {QStringLiteral("WAD"), QStringLiteral("  AD"), {}, 150},
                              {QStringLiteral("WSOYAD"), QStringLiteral("  SOYAD"), {}, 150},
                              {QStringLiteral("WALBORC"), QStringLiteral(" Oda Ücret"), Amount, 90},
                              {QStringLiteral("WALALC"), QStringLiteral(" Ödenen"), Amount, 90},
                              {QStringLiteral("WALBAK"), QStringLiteral(" KALAN"), Amount, 90},
                              {QString(), QStringLiteral("İşlem"), {}, 60, true, 0, [](int) { return QString(); }}});
    // The names share what the other columns leave: every column shows
    // without scrolling sideways.
    for (int name : {1, 2})
        DG1->horizontalHeader()->setSectionResizeMode(name, QHeaderView::Stretch);
    // Both grids share gridKey, which tells them apart by the pointer passed here.
    DG2->onKeyDown = [this](int key, Qt::KeyboardModifiers) { return gridKey(DG2, key); };
    DG1->onKeyDown = [this](int key, Qt::KeyboardModifiers) { return gridKey(DG1, key); };
    DG1->onDoubleClick = [this] { ui::runGuarded([this] { BUTISLEMClick(); }); };

    BUTTUM = ui::button(PENA, "BUTTUM", QStringLiteral("Tüm Odalar   "));
    BUTBOS = ui::button(PENA, "BUTBOS", QStringLiteral("Tam Boş Oda"));
    BUTKISMEN = ui::button(PENA, "BUTKISMEN", QStringLiteral("Kısmen Boş   "));
    BUTKAL = ui::button(PENA, "BUTKAL", QStringLiteral("Dolu Odalar   "));
    BUTISLEM = ui::button(PENA, "BUTISLEM", QStringLiteral("Yatış işlemi    "));
    BUTIPTAL = ui::button(PENA, "BUTIPTAL", QStringLiteral("Yatış İptal      "));
    const std::pair<QPushButton*, int> filters[] = {{BUTTUM, NightBoard::AllRooms},
                                                    {BUTBOS, NightBoard::FreeRooms},
                                                    {BUTKISMEN, NightBoard::PartlyFreeRooms},
                                                    {BUTKAL, NightBoard::FullRooms}};
    // The filter number is copied into the lambda, because the local table is gone by the time a
    // button is clicked.
    for (const auto& [button, filter] : filters)
        connect(button, &QPushButton::clicked, this, [this, f = filter] { ui::runGuarded([this, f] { ODA_GOSTER(f); }); });
    connect(BUTISLEM, &QPushButton::clicked, this, ui::guard(this, &TFEVYAT::BUTISLEMClick));
    connect(BUTIPTAL, &QPushButton::clicked, this, ui::guard(this, &TFEVYAT::BUTIPTALClick));

    auto* rooms = new QVBoxLayout;
    rooms->addWidget(LU);
    rooms->addWidget(DG2, 1);
    auto* side = new QVBoxLayout;
    side->addSpacing(20);
    for (QPushButton* b : {BUTTUM, BUTBOS, BUTKISMEN, BUTKAL})
        side->addWidget(b);
    side->addSpacing(30);
    side->addWidget(BUTISLEM);
    side->addWidget(BUTIPTAL);
    side->addStretch(1);
    auto* beds = new QVBoxLayout;
    beds->addWidget(LO);
    beds->addWidget(DG1, 1);
    beds->addLayout(buildPaymentPanel());
    auto* row = new QHBoxLayout(PENA);
    row->setContentsMargins(9, 0, 0, 0);
    row->addLayout(rooms, 2);
    row->addLayout(side);
    row->addLayout(beds, 5);
}

QLayout* TFEVYAT::buildPaymentPanel()
{
    PNUC = ui::panel(PENA, "PNUC");
    MUC1 = ui::field(PNUC, "MUC1");
    MUC2 = ui::field(PNUC, "MUC2");
    MUC3 = readOnlyField(PNUC, "MUC3");
    for (QLineEdit* e : {MUC1, MUC2, MUC3})
        e->setAlignment(Qt::AlignRight);
    LODA = ui::label(PNUC, "LODA");
    LMUS = ui::label(PNUC, "LMUS");
    ROD9 = ui::radio(PNUC, "ROD9", QStringLiteral("Açık"));
    ROD1 = ui::radio(PNUC, "ROD1", QStringLiteral("Nakit"));
    ROD2 = ui::radio(PNUC, "ROD2", QStringLiteral("Viza"));
    ROD3 = ui::radio(PNUC, "ROD3", QStringLiteral("Banka"));
    ODEME_KAYDET = ui::button(PNUC, "ODEME_KAYDET", QStringLiteral("Kaydet"));
    const std::pair<QRadioButton*, int> types[] = {{ROD9, 9}, {ROD1, 1}, {ROD2, 2}, {ROD3, 3}};
    for (const auto& [radio, type] : types) {
        // Choosing the type does not leave the amount being typed.
        radio->setFocusPolicy(Qt::NoFocus);
        // clicked, not toggled: it fires for the user's choice only, so the setChecked in
        // showPaymentType does not come back through RODClick.
        connect(radio, &QRadioButton::clicked, this, [this, t = type] { RODClick(t); });
    }
    connect(ODEME_KAYDET, &QPushButton::clicked, this, ui::guard(this, &TFEVYAT::ODEME_DUZENLE));

    auto* grid = new QGridLayout(PNUC);
    grid->addWidget(LODA, 0, 0, 1, 2);
    grid->addWidget(LMUS, 0, 2, 1, 3);
    const std::tuple<const char*, const char16_t*, QLineEdit*> edits[] = {
        {"LMUC1", u"Oda Ücreti", MUC1}, {"LMUC2", u"Ödenen", MUC2}, {"LMUC3", u"Kalan", MUC3}};
    int row = 1;
    for (const auto& [name, caption, edit] : edits) {
        grid->addWidget(ui::label(PNUC, name, QString::fromUtf16(caption)), row, 0);
        grid->addWidget(edit, row++, 1);
    }
    grid->addWidget(ui::label(PNUC, "LODEME", QStringLiteral("Ödeme")), 1, 2);
    // The radio buttons take rows 1 to 4 of column 3, beside the three amounts in rows 1 to 3; the
    // save button fills row 4 under the amounts.
    row = 1;
    for (QRadioButton* r : {ROD9, ROD1, ROD2, ROD3})
        grid->addWidget(r, row++, 3);
    grid->addWidget(ODEME_KAYDET, 4, 1);

    Panbak = ui::panel(PENA, "Panbak");
    mut1 = readOnlyField(Panbak, "mut1");
    Mut2 = readOnlyField(Panbak, "Mut2");
    auto* previous = new QGridLayout(Panbak);
    previous->addWidget(ui::label(Panbak, "Lmut1", QStringLiteral("Önceki ")), 0, 0);
    previous->addWidget(mut1, 1, 0);
    previous->addWidget(ui::label(Panbak, "Lmut2", QStringLiteral("Toplam Tutar")), 2, 0);
    previous->addWidget(Mut2, 3, 0);
    // Panbak is hidden and shown again as the beds are walked through; holding its place keeps the
    // panels from jumping.
    ui::keepPlaceWhenHidden(Panbak);

    auto* panels = new QHBoxLayout;
    panels->addWidget(PNUC);
    panels->addWidget(Panbak, 0, Qt::AlignTop);
    panels->addStretch(1);
    return panels;
}

void TFEVYAT::place(QVBoxLayout* layout)
{
    auto* top = new QHBoxLayout;
    QLabel* title = ui::label(this, "LBASLIK", QStringLiteral("YATIŞ   İŞLEMLERİ"));
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    title->setFont(f);
    top->addWidget(title);
    top->addSpacing(40);
    top->addWidget(ui::label(this, "LTARIH", QStringLiteral("TARİH")));
    top->addWidget(ME1);
    top->addWidget(Picker1);
    for (QPushButton* b : {ISLEM1, CIKIS1, BUT_KOPYA})
        top->addWidget(b);
    top->addStretch(1);
    top->addWidget(BUTCIK);
    auto* access = new QVBoxLayout;
    access->setContentsMargins(9, 0, 0, 0);
    access->addWidget(Panyet, 0, Qt::AlignLeft);
    access->addWidget(E11);
    E11->setMaximumWidth(500);
    layout->addLayout(top);
    layout->addLayout(access);
    layout->addWidget(PENA, 1);
    // In the date stage the space below stays empty.
    layout->addStretch(0);
}

// Showing and leaving.

void TFEVYAT::FormShow()
{
    // Puts a form that is shown again back to its start: no access panel, no remembered place, and
    // the room handler muted until enterNight has a night to show. FIRMA_FAT's values are read
    // once here and serve until the next showing.
    closeAccessPanel();
    m_firmaFat = FirmaFat::read(DM().MCN1);
    m_roomsMuted = true;
    m_rememberedFilter = 0;
    m_bedsMuted = false;
    Panbak->hide();
    showDateStage();
}

void TFEVYAT::showDateStage()
{
    PENA->hide();
    BUTCIK->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{ISLEM1, CIKIS1, Picker1, BUT_KOPYA})
        w->show();
    // enterNight locks the date for as long as the night is shown; this unlocks it. The date also
    // goes back to today, so a caller that wants another day must set ME1 afterwards, as
    // Yet_OkClick does.
    ME1->setReadOnly(false);
    const QDate today = QDate::currentDate();
    Picker1->setDate(today);
    ME1->setText(fmt::dateText(today));
    ME1->setFocus();
}

void TFEVYAT::closeAccessPanel()
{
    Eyet->clear();
    E11->clear();
    Panyet->hide();
    E11->hide();
}

void TFEVYAT::CIKIS1Click()
{
    // With the access panel open the first press only closes the panel; the form is left by the
    // next one.
    if (Panyet->isVisible()) {
        closeAccessPanel();
        ME1->setFocus();
        return;
    }
    Qgeckal.close();
    Qgecoda.close();
    // The selected guest is shared program state, so it is cleared on leaving and does not carry
    // over to the next form.
    state().SECILI_MISAFIR = 0;
    DM().reconnectMain();
    // Must stay qualified: this class's own reject() calls CIKIS1Click and would go round without
    // end.
    ui::FormBase::reject();
}

// Closing the window leaves as GERİ does, an open access panel or not.
void TFEVYAT::reject()
{
    // Closed first, because CIKIS1Click would otherwise stop after closing a visible panel and the
    // window would stay.
    closeAccessPanel();
    ui::runGuarded([this] { CIKIS1Click(); });
}

void TFEVYAT::BUTCIKClick()
{
    // Forgetting the filter makes the next night start with all rooms rather than with the view
    // last used.
    m_rememberedFilter = 0;
    showDateStage();
}

// The night.

void TFEVYAT::ISLEM1Click()
{
    // Read before anything is hidden: a text refused here by an exception leaves the date stage
    // whole and m_night unchanged.
    m_night = fmt::requireDateText(ME1->text());
    closeAccessPanel();
    for (QWidget* w : std::initializer_list<QWidget*>{BUT_KOPYA, ISLEM1, CIKIS1, Picker1, Panbak})
        w->hide();
    BUTCIK->show();
    enterNight();
}

void TFEVYAT::rebuild()
{
    // The rollback restores the flag's former value, also when the rebuilding throws: still muted
    // on the way in from the date stage, unmuted after a payment.
    const QScopedValueRollback muted(m_roomsMuted, true);
    m_board.GECODAHES(m_night);
}

void TFEVYAT::enterNight()
{
    // The board must hold the night before the lists are opened from it, and the handlers are
    // unmuted only once it does.
    rebuild();
    m_roomsMuted = false;
    m_bedsMuted = false;
    PENA->show();
    ME1->setReadOnly(true);
    // 0 means that no place was remembered, which is so after FormShow and BUTCIKClick;
    // rememberPlace sets the filter before a check-in, a cancellation or a payment.
    if (m_rememberedFilter == 0) {
        ODA_GOSTER(NightBoard::AllRooms);
        return;
    }
    ODA_GOSTER(m_rememberedFilter);
    returnToPlace();
    DG1->setFocus();
}

void TFEVYAT::ODA_GOSTER(int filter)
{
    m_filter = filter;
    LU->setText(NightBoard::filterCaption(filter));
    {
        // Muted only while the list opens; the single WKALLISTE below then loads the beds of the
        // row it stands on.
        const QScopedValueRollback muted(m_roomsMuted, true);
        Qgecoda.setSql(m_board.ODA_GOSTER(filter));
        Qgecoda.open();
    }
    WKALLISTE();
    DG2->setFocus();
}

void TFEVYAT::WKALLISTE()
{
    // Copied out of the query because currentBed and the bed list work from these members, not
    // from the room row itself.
    m_building = Qgecoda.text(QStringLiteral("GBINA"));
    m_room = int(Qgecoda.integer(QStringLiteral("GODNO")));
    m_ginc = int(Qgecoda.integer(QStringLiteral("GINC")));
    LO->setText(NightBoard::roomCaption(m_building, m_room));
    {
        const QScopedValueRollback muted(m_bedsMuted, true);
        Qgeckal.setSql(m_board.WKALLISTE(m_building, m_room));
        Qgeckal.open();
    }
    // The rollback above has ended, so this tests the caller's own setting. returnToPlace mutes
    // the beds, moves to the right one and only then fills the panel.
    if (!m_bedsMuted)
        BAKGOSTER();
}

void TFEVYAT::BAKGOSTER()
{
    const BedView bed = BedView::of(Qgeckal);
    // Without a bed row the bed number is 0. In m_bedGuest 0 means that nobody is in the bed,
    // which the check-in and the cancellation test for.
    m_bed = Qgeckal.isEmpty() ? 0 : bed.WSIRA;
    m_bedGuest = bed.WMISNO;
    LODA->setText(bed.LODA);
    LMUS->setText(bed.LMUS);
    MUC1->setText(amountText(bed.fee));
    MUC2->setText(amountText(bed.paid));
    MUC3->setText(amountText(bed.balance));
    showPaymentType(bed.type);
    // Hidden first and shown again only when the bed has a guest and ONCEKI_BORC returns an
    // amount; otherwise the figures of the bed before would remain. MUC1 must be filled by now,
    // since BAK_GOSTER takes the fee from its text.
    Panbak->hide();
    if (bed.WMISNO > 0)
        if (const std::optional<fmt::Money> previous = m_store.ONCEKI_BORC(bed.WMISNO, m_night))
            BAK_GOSTER(*previous);
}

void TFEVYAT::BAK_GOSTER(const fmt::Money& previous)
{
    mut1->clear();
    Mut2->clear();
    // Parsed before the panel is shown, so a text that cannot be read leaves it hidden. With 150
    // from before and a fee of 200, mut1 shows 150 and Mut2 350.
    const fmt::Money fee = TUTHES(MUC1->text(), state().BINLIK_AYRACI);
    Panbak->show();
    mut1->setText(amountText(previous));
    Mut2->setText(amountText(previous + fee));
}

void TFEVYAT::showPaymentType(int type)
{
    // The number is kept as given, while the button falls back to ROD9 for anything but 1, 2 and
    // 3.
    m_paymentType = type;
    // Checking one clears the other three.
    QRadioButton* chosen = type == 1 ? ROD1 : type == 2 ? ROD2 : type == 3 ? ROD3 : ROD9;
    chosen->setChecked(true);
}

void TFEVYAT::RODClick(int type) { m_paymentType = type; }

void TFEVYAT::rememberPlace()
{
    // Called before the lists are opened again, because row numbers and filter are read from what
    // is on the screen now.
    m_rememberedFilter = m_filter;
    m_roomRow = Qgecoda.recNo();
    m_bedRow = Qgeckal.recNo();
}

void TFEVYAT::returnToPlace()
{
    {
        const QScopedValueRollback muted(m_roomsMuted, true);
        // The room is looked up by its GINC first, since its row may have moved; if it is no
        // longer in the filtered list, the old row number is used.
        if (!Qgecoda.locate(QStringLiteral("GINC"), m_ginc))
            Qgecoda.moveTo(m_roomRow);
    }
    // Noted before the beds are muted below. ODEME_DUZENLE calls with the beds already muted, so
    // the panel is then left for it to fill.
    const bool showBed = !m_bedsMuted;
    {
        const QScopedValueRollback muted(m_bedsMuted, true);
        WKALLISTE();
        Qgeckal.moveTo(m_bedRow);
    }
    if (showBed)
        BAKGOSTER();
}

BedPlace TFEVYAT::currentBed() const { return {m_building, m_room, m_bed}; }

// Bundles the place, the guest on the screen and the stay read through m_board, so that m_store
// can answer BedChanged when the bed is no longer as it was shown.
ShownBed TFEVYAT::shownBed() const { return {currentBed(), m_bedGuest, m_board.storedStay(currentBed())}; }

// Check-in and cancel.

void TFEVYAT::BUTISLEMClick()
{
    rememberPlace();
    if (Qgeckal.isEmpty())
        return;
    const int previous = m_bedGuest;
    // Taken before the guest card opens, as the bed may change while the card is on the screen.
    const ShownBed bed = shownBed();
    RoomRates rates;
    // The fields count from 1 and the array from 0: GUCRET1 goes to rates[0].
    for (int n = 1; n <= int(rates.size()); ++n)
        rates[std::size_t(n - 1)] = fmt::Money::fromDouble(Qgecoda.value(QStringLiteral("GUCRET%1").arg(n)).toDouble());
    const QString card = m_firmaFat.FIRFATN1 == FirmaFat::ShortGuestCard ? QStringLiteral("TFEVTAN427") : QStringLiteral("TFEVTAN4");
    ui::FormRegistry::open(card, this, [previous] {
        state().KART_MODU = 1;
        state().SECILI_MISAFIR = previous;
    });
    // The card leaves its choice in SECILI_MISAFIR. An empty bed with no guest chosen ends here; a
    // bed that had a guest goes on to KALYATIR even if the choice comes back as 0.
    if (previous == 0 && state().SECILI_MISAFIR == 0)
        return;
    const StayWrite written = m_store.KALYATIR(m_night, bed, state().SECILI_MISAFIR, rates);
    // Done whatever the outcome, so that a message about a changed bed appears over the up-to-date
    // board.
    enterNight();
    DG1->setFocus();
    sayIfBedChanged(written);
}

void TFEVYAT::BUTIPTALClick()
{
    rememberPlace();
    // Set before the test, so on an empty bed the shared guest number becomes 0 and nothing is
    // asked or cancelled.
    state().SECILI_MISAFIR = m_bedGuest;
    if (m_bedGuest == 0)
        return;
    if (!ui::Dialogs::question(QStringLiteral("ODA KAYDI SİLİNSİN Mİ ?"), QStringLiteral("İPTAL")))
        return;
    const StayWrite written = m_store.KALYATIPTAL(m_night, shownBed());
    enterNight();
    DG1->setFocus();
    sayIfBedChanged(written);
}

// The board shows the bed as it is now; the user is told why nothing was done.
void TFEVYAT::sayIfBedChanged(StayWrite written)
{
    if (written == StayWrite::BedChanged)
        ui::Dialogs::message(bedChangedMessage());
}

// The payment.

void TFEVYAT::ODEME_DUZENLE()
{
    // m_saving stops a second run while one is under way, for instance when the focus leaves a
    // field during the save. With PENA hidden there is no bed to store for.
    if (m_saving || !PENA->isVisible())
        return;
    const QScopedValueRollback saving(m_saving, true);
    // Muted to the end of the method: scrolling through the reopened beds must not overwrite the
    // amounts just typed.
    const QScopedValueRollback muted(m_bedsMuted, true);
    // Read before anything is stored: a text that is no amount stops here.
    const StayPayment payment{TUTHES(MUC1->text(), state().BINLIK_AYRACI), TUTHES(MUC2->text(), state().BINLIK_AYRACI),
                              m_paymentType};
    rememberPlace();
    const StayWrite written = Qgeckal.isEmpty() ? StayWrite::NotWritten
                                                : m_store.ODEME_DUZENLE(m_night, shownBed(), payment);
    rebuild();
    {
        const QScopedValueRollback roomsMuted(m_roomsMuted, true);
        // Opened here without ODA_GOSTER, which would also load the beds and pull the focus to DG2
        // in the middle of typing.
        Qgecoda.setSql(m_board.ODA_GOSTER(m_filter));
        Qgecoda.open();
    }
    returnToPlace();
    // When nothing was stored, the empty bed list included, the typed amounts are replaced by
    // those of the bed row.
    if (written != StayWrite::Written) {
        BAKGOSTER();
        sayIfBedChanged(written);
        return;
    }
    // The stored amounts are written back in the standard format, and the balance is worked out
    // anew from fee and paid.
    MUC1->setText(amountText(payment.fee));
    MUC2->setText(amountText(payment.paid));
    MUC3->setText(amountText(payment.balance()));
    // The type shown and kept is what BedView makes of type and paid amount together, not simply
    // the button clicked.
    showPaymentType(BedView::paymentType(payment.type, payment.paid));
}

bool TFEVYAT::paymentKey(QLineEdit* edit, int key)
{
    const QList<QLineEdit*> chain{MUC1, MUC2, MUC3};
    const int at = int(chain.indexOf(edit));
    switch (key) {
    case ui::vk::F1:
        // F1 copies the fee into the paid amount from whichever of the three fields has the focus;
        // MUC3 follows only when the payment is stored.
        MUC2->setText(amountText(TUTHES(MUC1->text(), state().BINLIK_AYRACI)));
        return true;
    case ui::vk::Enter:
    // The chain is a ring: from MUC3 (2 + 1) % 3 = 0 leads to MUC1, and Up from MUC1 (0 + 2) % 3 =
    // 2 leads to MUC3. Leaving a field also stores the payment, through the focus-out in
    // eventFilter; Esc does so as well.
    case ui::vk::Down: chain[(at + 1) % 3]->setFocus(); return true;
    case ui::vk::Up: chain[(at + 2) % 3]->setFocus(); return true;
    case ui::vk::Escape: DG1->setFocus(); return true;
    default: return false;
    }
}

bool TFEVYAT::gridKey(ui::DataGrid* grid, int key)
{
    if (grid == DG2) {
        // In the room grid only Esc is taken, which goes back to the date stage; other keys return
        // false and remain the grid's.
        if (key != ui::vk::Escape)
            return false;
        BUTCIKClick();
        return true;
    }
    switch (key) {
    case ui::vk::Enter:
    case ui::vk::F(5): BUTISLEMClick(); return true;
    // Esc goes back one step at a time: from the beds to the rooms, and from the rooms to the
    // date.
    case ui::vk::Escape: DG2->setFocus(); return true;
    case ui::vk::F(9):
    case ui::vk::Delete: BUTIPTALClick(); return true;
    default: return false;
    }
}

// The previous-day copy.

void TFEVYAT::BUT_KOPYAClick()
{
    // The button works as a switch: pressed again, it puts the access panel away.
    if (Panyet->isVisible()) {
        closeAccessPanel();
        ME1->setFocus();
        return;
    }
    // The panel is already hidden at this point; the call empties the code and the progress line
    // left from before.
    closeAccessPanel();
    Panyet->show();
    E11->show();
    Eyet->setFocus();
}

void TFEVYAT::Yet_OkClick()
{
    if (!PreviousDayCopy::accepted(Eyet->text()))
        return;
    // Kept because BUTCIKClick below sets ME1 back to today, while ISLEM1Click must open the night
    // that was copied.
    const QString dateText = ME1->text();
    const QDate night = fmt::requireDateText(dateText);
    E11->clear();
    const std::optional<int> copied = PreviousDayCopy(DM().MCN1).ONCEKIGUN_KOPYA(night, [this](const QString& line) {
        E11->setText(line);
        // The copy runs inside this handler, so a normal update would not be drawn until it had
        // ended; repaint draws each line at once.
        E11->repaint();
    });
    // No count means no message, but the night is opened either way.
    if (copied)
        ui::Dialogs::message(PreviousDayCopy::doneMessage(*copied));
    BUTCIKClick();
    ME1->setText(dateText);
    ISLEM1Click();
}

// Keys and leaving of the fields.

bool TFEVYAT::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const bool payment = edit == MUC1 || edit == MUC2 || edit == MUC3;
    if (event->type() == QEvent::FocusOut && payment) {
        // A message box or a popup taking the focus is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !m_saving)
            ui::runGuarded([this] { ODEME_DUZENLE(); });
        // The event is passed on, as the field has its own work to do when it loses the focus.
        return false;
    }
    if (event->type() != QEvent::KeyPress || !edit)
        return false;
    const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
    // Stays false if paymentKey throws, and the key then goes on to the field.
    bool taken = false;
    ui::runGuarded([&] {
        if (payment) {
            taken = paymentKey(edit, key);
        } else if (edit == ME1) {
            // Set before the handlers run, so Enter and Esc count as used even if the date is
            // refused, and do not travel on to the dialog.
            taken = key == ui::vk::Enter || key == ui::vk::Escape;
            if (key == ui::vk::Enter)
                ISLEM1Click();
            else if (key == ui::vk::Escape)
                CIKIS1Click();
        } else if (edit == Eyet) {
            // Enter does nothing here; the code is confirmed by İŞLEM.
            taken = key == ui::vk::Enter || key == ui::vk::Escape;
            // Esc puts away the panel alone; passed on, it could close the whole form.
            if (key == ui::vk::Escape) {
                closeAccessPanel();
                ME1->setFocus();
            }
        }
    });
    return taken;
}

} // namespace ortavi
