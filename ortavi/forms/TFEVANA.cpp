/*
 * Builds the main menu window, runs the login and turns keys and clicks into opened forms.
 * FormCreate has to run before the first show, as it claims the single running copy and fills the
 * program state FormShow relies on. FormShow runs the login while GIRIS_DURUM is 0 and then starts
 * the daily backup. After that the menu's mode is simply which of KUTF and Kut1 is hidden:
 * EDURKeyDown reads it to decide what a key means. Values for an opened form travel in the shared
 * ProgramState.
 */
#include "ortavi/forms/TFEVANA.h"

#include "ortavi/core/FirmaFat.h"
#include "ortavi/core/ProgramState.h"
#include "platform/sys/ConfigFiles.h"
#include "ortavi/core/TDM.h"
#include "platform/ui/FormRegistry.h"
#include "ortavi/forms/TFEVGIR.h"
#include "platform/db/DailyBackup.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/Calculator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Widgets.h"

#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace ortavi {

namespace {

// The front-desk forms by button number (ABUT2-ABUT8, keys 1-7); the guest
// card of button 2 is chosen when it opens.
const char* const frontDeskForms[9] = {nullptr, nullptr, nullptr, "TFEVYAT", "TFEVMAK",
                                       "TFEVLS4", "TFEVLS1", "TFEVLS2", "TFEVLS3"};
// The definition forms by button number (TBUT1-TBUT7, keys F1-F7).
const char* const definitionForms[8] = {nullptr, "TFEVTAN7", "TFEVTAN1", "TFEVTAN2", "TFEVTAN3",
                                        "TFEVTAN6", "TFEVTAN5", "TFEVTAN8"};

// Buttons `from` to `to` of a numbered row (named stem + number), each with
// its caption; a click hands the button's number to `click` inside the
// handler boundary.
template <std::size_t N, class Click>
void numberedButtons(std::array<QPushButton*, N>& buttons, const char* stem, const char16_t* const* captions,
                     int from, int to, QWidget* parent, QLayout* layout, QObject* owner, Click click)
{
    // Captions are indexed by button number, like the form tables above, so they need null entries
    // below `from`, and N must be greater than `to`. The lambda copies `click` and n because both
    // are gone before the first click.
    for (int n = from; n <= to; ++n) {
        const QByteArray name = QByteArray(stem) + QByteArray::number(n);
        buttons[n] = ui::speedButton(parent, name.constData(), QString::fromUtf16(captions[n]));
        layout->addWidget(buttons[n]);
        QObject::connect(buttons[n], &QPushButton::clicked, owner, [click, n] { ui::runGuarded([&] { click(n); }); });
    }
}

// Hands the new panel's layout back through `layout` so the caller can add buttons under the
// title; an empty title adds no label. The background is filled because the panels overlap, and
// what lies underneath would otherwise show through.
QWidget* panel(QWidget* parent, const QString& title, QVBoxLayout*& layout)
{
    auto* p = new QWidget(parent);
    p->setAutoFillBackground(true);
    layout = new QVBoxLayout(p);
    if (!title.isEmpty()) {
        auto* label = new QLabel(title, p);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    return p;
}

void setRed(QPushButton* b, bool red) { b->setStyleSheet(red ? QStringLiteral("color: red") : QString()); }

} // namespace

TFEVANA::TFEVANA(QWidget* parent) : ui::MainFormBase(parent), m_backup(std::make_unique<db::DailyBackup>())
{
    setObjectName(QStringLiteral("FEVANA"));
    setWindowTitle(ui::formCaption(QStringLiteral("FEVANA"), QStringLiteral("   "),
                                   QStringLiteral("ZEVRA  KONAKLAMA / ANA MENÜ ")));
    auto* central = new QWidget(this);
    setCentralWidget(central);

    Panel13 = new QWidget(central);
    auto* top = new QHBoxLayout(Panel13);
    static const char16_t* const frontDesk[9] = {nullptr, nullptr, u"1- Misafir Kartı", u"2- Kayıt",
                                                 u"3- Makbuz", u"4- Mak.Hasılat", u"5- Oda Hasılat",
                                                 u"6- Kalanlar", u"7- Önce Kalan"};
    // Slot 1 is left out because button 1 belongs to KUTF below; slot 0 stays null. A button's
    // number is one above the digit in its caption: slot 2 carries "1- Misafir Kartı".
    numberedButtons(ABUT, "ABUT", frontDesk, 2, 8, Panel13, top, this, [this](int n) { FrontDeskClick(n); });
    CIKIS = ui::speedButton(Panel13, "CIKIS", QStringLiteral("Ç I K I Ş"));
    top->addWidget(CIKIS);
    connect(CIKIS, &QPushButton::clicked, this, ui::guard(this, &TFEVANA::CIKISClick));
    Panel13->setGeometry(0, 0, 1000, 50);

    // One pointer serves all four panels. Each panel() call points it at the new layout, so a
    // panel's widgets must be added before the next call.
    QVBoxLayout* l = nullptr;
    KUTF = panel(central, {}, l);
    ABUT[1] = ui::speedButton(KUTF, "ABUT1", QStringLiteral(" f 1 - Tanıtımlar             "));
    FF5 = ui::speedButton(KUTF, "FF5", QStringLiteral(" f 5 - Yardımcı İşlemler"));
    WEB = ui::speedButton(KUTF, "WEB", QStringLiteral(" Web Link                  "));
    HMAK = ui::speedButton(KUTF, "HMAK", QStringLiteral(" Hesap makinesi     "));
    for (QPushButton* b : {ABUT[1], FF5, WEB, HMAK})
        l->addWidget(b);
    KUTF->setGeometry(786, 118, 230, 180);
    connect(ABUT[1], &QPushButton::clicked, this, ui::guard(this, &TFEVANA::ABUT1Click));
    connect(FF5, &QPushButton::clicked, this, ui::guard(this, &TFEVANA::FF5Click));
    connect(WEB, &QPushButton::clicked, this, ui::guard(this, &TFEVANA::WEBClick));
    connect(HMAK, &QPushButton::clicked, this, ui::guard(this, &TFEVANA::HMAKClick));

    Kut1 = panel(central, QStringLiteral("TANITIMLAR"), l);
    static const char16_t* const definitions[8] = {nullptr,
                                                   u"F1- İşyeri Tanıtım         ",
                                                   u"F2- Reseps. Görevlileri ",
                                                   u"F3- Hizmet Birimleri     ",
                                                   u"F4- Hizmet Sınıfları      ",
                                                   u"F5- Oda Fiyatları          ",
                                                   u"F6- Oda Tanıtım           ",
                                                   u"F7- Kullanıcı Tanıtım   "};
    numberedButtons(TBUT, "TBUT", definitions, 1, 7, Kut1, l, this, [this](int n) { TBUTClick(n); });
    // Nearly the same corner as KUTF at (786, 118), so the two would cover each other; KUTSIL
    // hides the one before the other is shown.
    Kut1->setGeometry(787, 119, 230, 300);

    PanWeb = panel(central, QStringLiteral("WEB LİNK"), l);
    static const char16_t* const links[11] = {nullptr,
                                              u"Maliye  ( GIB ) ",
                                              u"Plaka Sorgu      ",
                                              u"Vergi Kimlik      ",
                                              u"TC Kimlik          ",
                                              u"MTV  sorgu      ",
                                              u"MB kur bugün   ",
                                              u"MB kur bu yıl   ",
                                              u"Serbest Kur      ",
                                              u"Arama Motoru     ",
                                              u"Web Gezinti     "};
    numberedButtons(WBUTON, "WBUTON", links, 1, 10, PanWeb, l, this, [this](int n) { WBUTONClick(n); });
    PanWeb->setGeometry(787, 119, 230, 400);

    HESAP = panel(central, {}, l);
    Hesap = new ui::Calculator(HESAP);
    l->addWidget(Hesap);
    HESKAPAT = ui::speedButton(HESAP, "HESKAPAT", QStringLiteral("KAPAT"));
    l->addWidget(HESKAPAT);
    connect(HESKAPAT, &QPushButton::clicked, this, ui::guard(this, &TFEVANA::HESKAPATClick));
    HESAP->setGeometry(539, 176, 240, 280);

    Edur = ui::keyCatcher(central, "Edur");
    Edur->installEventFilter(this);
    Label1 = new QLabel(QStringLiteral("KONAKLAMA  V-2.0"), central);
    Label1->setGeometry(40, 80, 300, 30);
    LIP = new QLabel(central);
    LIP->setGeometry(40, 110, 300, 20);

    VL1P = new QLabel(this);
    VL2 = new QLabel(this);
    VL3 = new QLabel(this);
    VL4 = new QLabel(this);
    VL5 = new QLabel(this);
    Label12 = new QLabel(QStringLiteral("My_SQL"), this);
    for (QLabel* s : {VL1P, VL2, VL3, VL4, VL5, Label12})
        statusBar()->addWidget(s, s == VL1P ? 1 : 0);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFEVANA::Timer1Timer);
    // A failed backup is told and the menu goes on; the next login tries again.
    connect(m_backup.get(), &db::DailyBackup::finished, this, [](bool ok, const QString&, const QString& message) {
        if (!ok)
            ui::Dialogs::error(message);
    });
    resize(1040, 720);
}

TFEVANA::~TFEVANA()
{
    // A copy still running is let to complete and its outcome reported.
    m_backup->waitForFinished(5 * 60 * 1000);
}

// False is returned before the configuration is read and the clock started; by then only the
// panels, YIL and the program title are set.
bool TFEVANA::FormCreate()
{
    ProgramState& s = state();
    KUTSIL();
    KUTF->show();
    YIL = QString::number(QDate::currentDate().year());
    s.PROGRAM_BASLIK = QStringLiteral("KONAKLAMA  OTOMASYONU  V-2.0.");

    if (!takeSingleCopy(QStringLiteral("ORTAVI")))
        return false;
    LIP->setText(hostAddressText());

    // The directory comes first: the configuration is read from it, and it becomes the server path
    // when the configuration names no host.
    s.PROGRAM_DIZINI = QDir::currentPath();
    const sys::ConfigFiles config = sys::ConfigFiles::read(s.PROGRAM_DIZINI);
    s.DB_ONEK = config.prefix;
    s.DB_KOK = mainDatabase(config.prefix);
    s.setServerLogin(db::ServerLogin::fromConfig(config));
    s.SUNUCU_YOLU = config.host.value_or(s.PROGRAM_DIZINI);
    // Judged on the path just settled, fallback included. A terminal path gives 0, shown as "Ter"
    // in the status bar; otherwise 1, shown as "Ana".
    s.ANA_TERMINAL = sys::isTerminalPath(s.SUNUCU_YOLU) ? 0 : 1;

    s.GIRIS_DURUM = 0;
    s.KART_MODU = 0;
    s.KULLANICI_NO = 1;
    s.KULLANICI_ADI.clear();
    s.KULLANICI_EK = QStringLiteral("01");

    // Amounts are shown by the program's one number format; its thousands
    // mark is the one typed amounts drop.
    s.BINLIK_AYRACI = fmt::thousandsMark();

    // Fills the clock at once; the timer's first tick comes only a second later.
    Timer1Timer();
    Timer1->start();
    return true;
}

// Showing: the login at the first show, then the user's labels.

void TFEVANA::FormShow()
{
    ProgramState& s = state();
    Kut1->hide();
    HESAP->hide();
    VL1P->setText(QStringLiteral("Pr : ") + QDir::currentPath());
    // GIRIS_DURUM, not the result of runModal, tells whether somebody logged in: the login form
    // sets it to 0 when it shows and to 1 once a user is let in.
    if (s.GIRIS_DURUM == 0) {
        TFEVGIR login(this);
        ui::runModal(login);
        if (s.GIRIS_DURUM == 0) {
            // Nobody logged in: the program ends once the loop runs.
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
            return;
        }
        YEDEK_KONTROL();
    }
    // The login leaves 1 and this makes it 2. Each later show adds one more, so the value stays
    // above 0 and the login is not asked for again.
    ++s.GIRIS_DURUM;
    VL4->setText(QString::number(s.KULLANICI_NO) + QStringLiteral(" - ")
                 + (s.ANA_TERMINAL == 1 ? QStringLiteral("Ana") : QStringLiteral("Ter")));
    VL5->setText(s.KULLANICI_ADI);
    s.KULLANICI_EK = userSuffix(s.KULLANICI_NO);
    Edur->setFocus();
}

// Returns without a result: the outcome arrives through the finished signal connected in the
// constructor.
void TFEVANA::YEDEK_KONTROL()
{
    m_backup->YEDEK_KONTROL(DM().MCN1, state().serverLogin(), QDate::currentDate(), TDM::databases());
}

// Panels.

void TFEVANA::KUTSIL()
{
    // KUTF is hidden too, so the caller has to show the panel it wants; with KUTF and Kut1 both
    // hidden, EDURKeyDown answers to Escape alone.
    for (QWidget* p : {Kut1, PanWeb, HESAP, KUTF})
        p->hide();
    for (int n = 1; n <= 8; ++n)
        setRed(ABUT[n], false);
    setRed(FF5, false);
}

void TFEVANA::ABUT1Click()
{
    KUTSIL();
    Kut1->move(787, 119);
    Kut1->show();
    setRed(ABUT[1], true);
}

// The links have no keys of their own: while PanWeb is up, KUTF and Kut1 are hidden and Edur takes
// only Escape, which leads back to the menu.
void TFEVANA::WEBClick()
{
    KUTSIL();
    PanWeb->move(787, 119);
    PanWeb->show();
}

// Works as a toggle: a second press closes the calculator. KUTSIL is not called, so the panel
// already open stays, and with it the meaning of the menu keys.
void TFEVANA::HMAKClick()
{
    if (!HESAP->isHidden()) {
        HESKAPATClick();
        return;
    }
    HESAP->move(539, 176);
    HESAP->show();
    Hesap->setFocus();
}

// The calculator held the focus; unless Edur gets it back, the menu keys do not arrive.
void TFEVANA::HESKAPATClick()
{
    HESAP->hide();
    Edur->setFocus();
}

// Forms.

void TFEVANA::FATPAR_OKU() { FIRFATN1 = FirmaFat::read(DM().MCN1).FIRFATN1; }

// Returns to KUTF whatever panel was open, then marks button n. The red has to be set after
// KUTSIL, which clears it on the whole row, and it lasts until KUTSIL runs again.
void TFEVANA::openFrontDesk(int n, const QString& className, const std::function<void()>& handOver)
{
    KUTSIL();
    KUTF->show();
    ui::FormRegistry::open(className, this, handOver);
    setRed(ABUT[n], true);
    Edur->setFocus();
}

// Buttons 3 to 8 find their form in the table, whose entries up to 2 are null. Button 2 picks
// between two guest cards by FIRFATN1, which is why FATPAR_OKU runs first.
void TFEVANA::FrontDeskClick(int n)
{
    if (n != 2) {
        openFrontDesk(n, QLatin1String(frontDeskForms[n]));
        return;
    }
    FATPAR_OKU();
    openFrontDesk(n, FIRFATN1 == FirmaFat::ShortGuestCard ? QStringLiteral("TFEVTAN427") : QStringLiteral("TFEVTAN4"), [] {
        ProgramState& s = state();
        s.SECILI_MISAFIR = 0;
        s.KART_MODU = 0;
    });
}

void TFEVANA::FF5Click()
{
    Kut1->hide();
    ui::FormRegistry::open(QStringLiteral("TFEVYRD"), this);
    setRed(FF5, true);
}

// Kut1 stays open and Edur has the focus again, so F1 to F7 go on choosing definitions.
void TFEVANA::TBUTClick(int n)
{
    ui::FormRegistry::open(QLatin1String(definitionForms[n]), this);
    Edur->setFocus();
}

// Web links.

QString TFEVANA::webAddress(int n) const
{
    // The addresses carry no scheme. Number 10 has none and would fall to the empty default;
    // WEBEGIR handles it before asking here.
    switch (n) {
    case 1: return QStringLiteral("www.gib.gov.tr");
    case 2: return QStringLiteral("www.trafik.gov.tr/IAS/IAS/wfAracBilgSorgulama.aspx");
    case 3: return QStringLiteral("www.vergikimliknosorgula.com");
    case 4: return QStringLiteral("tckimlik.nvi.gov.tr/Web/QueryIdentityNumber.aspx");
    case 5: return QStringLiteral("www.gib.gov.tr/index.php?id=40");
    case 6: return QStringLiteral("www.tcmb.gov.tr/kurlar/today.html");
    case 7: return QStringLiteral("www.tcmb.gov.tr/kurlar/kur") + YIL + QStringLiteral(".html");
    case 8: return QStringLiteral("www.bigpara.com/ekofinans/spdoviz.asp");
    case 9: return QStringLiteral("www.google.com.tr");
    default: return {};
    }
}

void TFEVANA::WBUTONClick(int n)
{
    WEB_NO = n;
    WEBEGIR();
}

void TFEVANA::WEBEGIR()
{
    ProgramState& s = state();
    // Both fields are reset so nothing of an earlier link remains: link 9 leaves the flag at 0
    // with an address, link 10 sets the flag to 1 with no address. This must be finished before
    // the form is opened, as the call hands it nothing else.
    s.SERBEST_GEZINTI = 0;
    s.WEB_ADRES.clear();
    if (WEB_NO == 10)
        s.SERBEST_GEZINTI = 1;
    else
        s.WEB_ADRES = webAddress(WEB_NO);
    ui::FormRegistry::open(QStringLiteral("TFEVWEB"), this);
}

// Keys, the exit and the clock.

void TFEVANA::CIKISClick()
{
    // An open panel is closed first, and only the next call asks about leaving. isHidden() tests
    // the panel's own state; isVisible() would also be false while the window itself is not shown.
    if (!Kut1->isHidden() || !HESAP->isHidden() || !PanWeb->isHidden()) {
        KUTSIL();
        KUTF->show();
        Edur->setFocus();
        return;
    }
    if (ui::Dialogs::question(QStringLiteral("PROGRAMDAN ÇIKIYORSUNUZ  ?"), QStringLiteral("ÇIKIS")))
        close();
}

// The open panel decides: F5 opens TFEVYRD from KUTF but definition 5 from Kut1. A digit is turned
// into a button number one higher: '3' - '1' + 2 = 4, the slot of TFEVMAK.
void TFEVANA::EDURKeyDown(int key)
{
    if (key == ui::vk::Escape) {
        CIKISClick();
    } else if (!KUTF->isHidden()) {
        if (key == ui::vk::F(1))
            ABUT1Click();
        else if (key == ui::vk::F(5))
            FF5Click();
        else if (key >= '1' && key <= '7')
            FrontDeskClick(key - '1' + 2);
    } else if (!Kut1->isHidden()) {
        if (key >= ui::vk::F(1) && key <= ui::vk::F(7))
            TBUTClick(key - ui::vk::F(1) + 1);
    }
}

// Serves Escape when another widget has the focus and lets the key through. Edur's key presses are
// consumed in eventFilter and do not get here, so one Escape does not act twice.
void TFEVANA::keyPressEvent(QKeyEvent* event)
{
    if (ui::virtualKey(event) == ui::vk::Escape)
        ui::runGuarded([this] { CIKISClick(); });
    else
        ui::MainFormBase::keyPressEvent(event);
}

bool TFEVANA::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edur && event->type() == QEvent::KeyPress) {
        const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
        ui::runGuarded([&] { EDURKeyDown(key); });
        return true; // the key catcher never shows what is typed
    }
    return ui::MainFormBase::eventFilter(watched, event);
}

void TFEVANA::Timer1Timer() { showClock(VL2, VL3); }

} // namespace ortavi
