/*
 * Runs the main window from start to end. FormCreate fills the shared program state, FormShow then
 * takes the user through login and company selection, and after that buttons and keys lead to the
 * same handlers, most of which open a form by its registered name. GIRIS_DURUM steers the start
 * and the end: 0 means nobody is logged in, 2 marks the first show, 100 a wish to leave and 999999
 * a company selection left without a company. Between actions the focus rests in EDUR, whose key
 * presses the event filter turns into actions through runKey.
 */
#include "vardos/shell/TF4MEN.h"

#include "platform/format/NumberFormat.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Calculator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Widgets.h"
#include "vardos/shell/AccessBox.h"
#include "vardos/shell/CompanySelection.h"
#include "platform/db/DailyBackup.h"
#include "platform/ui/FormRegistry.h"
#include "vardos/shell/MenuButtons.h"
#include "vardos/core/PeriodDates.h"
#include "vardos/core/ProgramState.h"
#include "platform/sys/ConfigFiles.h"
#include "vardos/core/TDM.h"
#include "vardos/shell/TF4FIR.h"
#include "vardos/shell/TF4GIR.h"
#include "vardos/shell/WebLinks.h"

#include <QDate>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace vardos {

TF4MEN::TF4MEN(QWidget* parent) : ui::MainFormBase(parent), m_backup(std::make_unique<db::DailyBackup>())
{
    setObjectName(QStringLiteral("F4MEN"));
    auto* central = new QWidget(this);
    setCentralWidget(central);
    resize(1024, 700);

    LBASLIK = ui::label(central, "LBASLIK", QStringLiteral("MUHASEBE UYGULAMASI V.2.0."), {40, 20, 500, 30});
    HPL = ui::button(central, "HPL", QStringLiteral("1- HESAP PLANI"), {40, 120, 300, 50});
    FISX = ui::button(central, "FISX", QStringLiteral("2 - FİŞ İŞLEMİ"), {40, 180, 300, 50});
    LISX = ui::button(central, "LISX", QStringLiteral("3 - LİSTELER"), {40, 240, 300, 50});
    CIKIS = ui::button(central, "CIKIS", QStringLiteral("ÇIKIŞ"), {40, 320, 300, 40});

    KUT1 = new QFrame(central);
    KUT1->setObjectName(QStringLiteral("KUT1"));
    KUT1->setFrameShape(QFrame::StyledPanel);
    KUT1->setGeometry(380, 120, 240, 180);
    FF4 = ui::button(KUT1, "FF4", QStringLiteral(" F4- Firma Seçim"), {10, 10, 220, 36});
    FF5 = ui::button(KUT1, "FF5", QStringLiteral(" F5 - Servis         "), {10, 52, 220, 36});
    WEB = ui::button(KUT1, "WEB", QStringLiteral(" Web Link                  "), {10, 94, 220, 36});
    HMAK = ui::button(KUT1, "HMAK", QStringLiteral(" Hesap makinesi       "), {10, 136, 220, 36});
    for (QPushButton* b : {HPL, FISX, LISX, CIKIS, FF4, FF5, WEB, HMAK})
        b->setStyleSheet(QStringLiteral("text-align: left"));

    VL1P = ui::label(central, "VL1P", {}, {40, 400, 600, 20});
    VL2 = ui::label(central, "VL2", {}, {40, 430, 120, 20});
    VL3 = ui::label(central, "VL3", {}, {170, 430, 120, 20});
    VL4 = ui::label(central, "VL4", {}, {40, 460, 200, 20});
    VL5 = ui::label(central, "VL5", {}, {250, 460, 200, 20});
    LFIR = ui::label(central, "LFIR", {}, {40, 70, 600, 30});
    LIP = ui::label(central, "LIP", {}, {40, 490, 300, 20});
    LB3 = ui::label(central, "LB3", QStringLiteral("ZEVRA BİLGİSAYAR  -  www.zevra.com.tr"), {40, 640, 600, 20});

    EDUR = ui::keyCatcher(central, "EDUR");

    YETKI = new AccessBox(central, yearEndCodes(), AccessBox::Letters::Capitals);
    YETKI->setGeometry(380, 320, 240, 30);

    HESAP = new QFrame(central);
    HESAP->setObjectName(QStringLiteral("HESAP"));
    HESAP->setFrameShape(QFrame::StyledPanel);
    HESAP->setGeometry(640, 120, 260, 330);
    auto* calculatorColumn = new QVBoxLayout(HESAP);
    calculatorColumn->addWidget(new QLabel(QStringLiteral("        Hesap Makinesi"), HESAP));
    HESMAK = new ui::Calculator(HESAP);
    HESMAK->setObjectName(QStringLiteral("HESMAK"));
    calculatorColumn->addWidget(HESMAK, 1);
    CIKHES = ui::button(HESAP, "CIKHES", QStringLiteral("Kapat"));
    calculatorColumn->addWidget(CIKHES);

    PANWEB = new QFrame(central);
    PANWEB->setObjectName(QStringLiteral("PANWEB"));
    PANWEB->setFrameShape(QFrame::StyledPanel);
    auto* webColumn = new QVBoxLayout(PANWEB);
    webColumn->addWidget(new QLabel(QStringLiteral("                   WEB  LİNK    "), PANWEB));
    // Buttons are numbered from 1 but stored from 0: WEB1 is WEBLINK[0] and WEB11 is WEBLINK[10].
    // WEBEGIR and WEBClick rely on this order.
    for (int i = 1; i <= 11; ++i) {
        QPushButton* b = ui::button(PANWEB, QStringLiteral("WEB%1").arg(i).toLatin1().constData(), {});
        b->setStyleSheet(QStringLiteral("text-align: left"));
        webColumn->addWidget(b);
        WEBLINK << b;
        // The number is captured by value because the loop variable is gone when the click comes;
        // the inner reference capture is fine, as it refers to the closure's own copy.
        connect(b, &QPushButton::clicked, this, [this, i] { ui::runGuarded([&] { WEBEGIR(i); }); });
    }
    PANWEB->setGeometry(773, 120, 240, 420);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TF4MEN::Timer1Timer);
    Timer1->start();

    connect(HPL, &QPushButton::clicked, this, ui::guard(this, &TF4MEN::HPLClick));
    connect(FISX, &QPushButton::clicked, this, ui::guard(this, &TF4MEN::FISXClick));
    connect(LISX, &QPushButton::clicked, this, ui::guard(this, &TF4MEN::LISXClick));
    connect(CIKIS, &QPushButton::clicked, this, ui::guard(this, &TF4MEN::CIKISClick));
    connect(FF4, &QPushButton::clicked, this, ui::guard(this, &TF4MEN::FIRMA_SECIMI));
    connect(FF5, &QPushButton::clicked, this, ui::guard(this, &TF4MEN::FF5Click));
    connect(WEB, &QPushButton::clicked, this, ui::guard(this, &TF4MEN::WEBClick));
    connect(HMAK, &QPushButton::clicked, this, ui::guard(this, &TF4MEN::HMAKClick));
    connect(CIKHES, &QPushButton::clicked, this, ui::guard(this, &TF4MEN::CIKHESClick));
    // A right code leads straight to the carry-forward; this signal is the one way to
    // YILSONU_DEVIR here.
    connect(YETKI, &AccessBox::accepted, this, ui::guard(this, &TF4MEN::YILSONU_DEVIR));
    connect(YETKI, &AccessBox::cancelled, this, [this] {
        hidePanels();
        EDUR->setFocus();
    });
    // Success stays silent; only a failed backup interrupts the user.
    connect(m_backup.get(), &db::DailyBackup::finished, this, [](bool ok, const QString&, const QString& message) {
        if (!ok)
            ui::Dialogs::error(message);
    });
    // FISX is watched as well as EDUR because FormShow leaves the focus on it, so the first key
    // after the start arrives there.
    for (QWidget* w : {static_cast<QWidget*>(EDUR), static_cast<QWidget*>(FISX)})
        w->installEventFilter(this);
    for (QLabel* l : {LB3, VL1P})
        l->installEventFilter(this);
    hidePanels();
    // Fills the clock labels now; the timer's first tick comes a second later.
    Timer1Timer();
}

TF4MEN::~TF4MEN()
{
    // A copy still running is let to complete and its outcome reported.
    m_backup->waitForFinished(5 * 60 * 1000);
}

// Creation: formats, the single running copy, the host address and the
// start values of the program state.
bool TF4MEN::FormCreate()
{
    ProgramState& s = state();

    // "," decimal mark, "." thousands mark, dd.mm.yyyy, whatever the system says.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QString shortDateFormat = QStringLiteral("dd.MM.yyyy");

    // Fixed at the start, so the web links keep this year even if the program runs past New Year.
    YIL = QString::number(QDate::currentDate().year());
    s.BASLIK_METNI = QStringLiteral("ZEVRA BİLGİSAYAR");
    setWindowTitle(ui::formCaption(QStringLiteral("F4MEN"), QStringLiteral("   "),
                                   QStringLiteral("ZEVRA BİLGİSAYAR  /  MUHASEBE ANA MENU")));

    // Stops before the configuration is read and the program state is filled, so a second copy
    // gets no further than its caption.
    if (!takeSingleCopy(QStringLiteral("Vardos")))
        return false;
    LIP->setText(hostAddressText());

    // This is the working directory of the process, not the place of the executable. The
    // configuration and Fonk.txt are looked for here, so starting from another directory changes
    // both.
    s.PROGRAM_DIZINI = QDir::currentPath();
    const sys::ConfigFiles config = sys::ConfigFiles::read(s.PROGRAM_DIZINI);
    // The prefix must be known before DB_KOK is derived from it below.
    s.DB_ONEK = config.prefix;

    s.FIRMA_SECILDI = 0;
    s.YAZICI_TIPI = 0;
    s.ALTER_GOSTER = 0;
    s.KDV_MODU = 2;
    s.HESAP_SIRALAMA = 1;
    s.DB_KOK = baseDatabase(s.DB_ONEK);
    s.setServerLogin(db::ServerLogin::fromConfig(config));
    // Without a host in the configuration the program directory serves as the server path.
    // ANA_TERMINAL is judged from this result, so it has to come after it.
    s.SUNUCU_YOLU = config.host.value_or(s.PROGRAM_DIZINI);
    s.FONK_DOSYASI = sys::existsNoCase(s.PROGRAM_DIZINI + QStringLiteral("/Fonk.txt")) ? 1 : 0;
    s.ANA_TERMINAL = sys::isTerminalPath(s.SUNUCU_YOLU) ? 0 : 1;

    // 0 makes FormShow run the login. The other fields start without a company, a hand-over or a
    // name; user 1 with the suffix "01" is just a starting value until FormShow derives the suffix
    // anew.
    s.GIRIS_DURUM = 0;
    s.GECIS_KODU = 0;
    s.MOD_SECIM = 0;
    s.FIS_MODU = 0;
    s.FIRMA_NO = 0;
    s.GECIS_FIS_NO = 0;
    s.KULLANICI_NO = 1;
    s.FIRMA_ADI.clear();
    s.KULLANICI_ADI.clear();
    s.KULLANICI_EK = QStringLiteral("01");

    s.TARIH_AYRACI = QDate::currentDate().toString(shortDateFormat).contains('.') ? QStringLiteral(".")
                                                                                  : QStringLiteral("/");
    // An empty mark would wipe the value already in the state, so it is not taken over.
    if (const QString mark = fmt::thousandsMark(); !mark.isEmpty())
        s.BINLIK_AYRACI = mark;
    return true;
}

// Showing: the login while nobody is logged in, the company selection after
// the first login, then the user's settings.
void TF4MEN::FormShow()
{
    ProgramState& s = state();
    VL1P->setText(QStringLiteral("Pr : ") + s.PROGRAM_DIZINI);
    hidePanels();
    if (s.GIRIS_DURUM == 0) {
        TF4GIR login(this);
        ui::runModal(login);
    }
    // Asked again because the login may have closed without a user. The program then ends before a
    // user's settings are read.
    if (s.GIRIS_DURUM == 0) {
        endProgram();
        return;
    }
    // Counts the shows after the login: 1 becomes 2 on the first one, which brings up the company
    // selection, and 3 on the next, which doesn't. The login therefore has to leave exactly 1
    // here.
    ++s.GIRIS_DURUM;
    VL4->setText(QString::number(s.KULLANICI_NO) + QStringLiteral(" - ")
                 + (s.ANA_TERMINAL == 1 ? QStringLiteral("Ana") : QStringLiteral("Ter")));
    VL5->setText(s.KULLANICI_ADI);
    // Must precede PRN_OKU, which builds its query from this suffix.
    s.KULLANICI_EK = twoDigits(s.KULLANICI_NO);
    if (s.GIRIS_DURUM == 2)
        FIRMA_SECIMI();
    // FIRMA_SECIMI can end in a confirmed exit. The close is merely queued then, so this method is
    // still running and has to stop by itself.
    if (m_ending)
        return;
    PRN_OKU();
    FISX->setFocus();
}

// The actions of the buttons and keys.
void TF4MEN::runAction(QAbstractButton* used, const std::function<void()>& action)
{
    // The captions are reset before the action and the used one is marked after it, so that the
    // mark outlives the reset. The focus goes back to EDUR last, as a form opened by the action
    // will have taken it; otherwise the digit keys would no longer be caught there.
    hidePanels();
    markUnused({HPL, FISX, LISX, FF4, FF5});
    action();
    markUsed(used);
    EDUR->setFocus();
}

// Also the resting state of the window: the three pop-ups closed and the side panel back. The
// handlers that open a panel call this first, so two pop-ups don't stand open together.
void TF4MEN::hidePanels()
{
    HESAP->hide();
    PANWEB->hide();
    YETKI->hide();
    KUT1->show();
}

// Company work waits for a company: there is none before the first choice
// and after the current one was deleted, and Mcn1 then reaches the base
// database, which no form may write as if it were a company's.
bool TF4MEN::companyChosen()
{
    if (state().FIRMA_SECILDI == 1)
        return true;
    hidePanels();
    ui::Dialogs::message(noCompanyMessage());
    EDUR->setFocus();
    return false;
}

void TF4MEN::HPLClick()
{
    // Checked before runAction, so a refused click leaves the marked caption as it was.
    if (!companyChosen())
        return;
    runAction(HPL, [] { ui::FormRegistry::open(QStringLiteral("TF4HPL")); });
}

void TF4MEN::FISXClick()
{
    if (!companyChosen())
        return;
    runAction(FISX, [] {
        ui::FormRegistry::open(QStringLiteral("TF4FIS1"), nullptr, [] {
            state().FIS_MODU = 1;
            state().GECIS_KODU = 0;
        });
    });
}

void TF4MEN::LISXClick()
{
    if (!companyChosen())
        return;
    runAction(LISX, [] { ui::FormRegistry::open(QStringLiteral("TF4LIS")); });
}

void TF4MEN::FF5Click()
{
    if (!companyChosen())
        return;
    runAction(FF5, [this] {
        ui::FormRegistry::open(QStringLiteral("TF4YRD"));
        // Read again once the form has returned, so that a change made there to the user's PARKUL
        // row counts at once.
        PRN_OKU();
    });
}

// Company selection, then the period dates and the daily backup. False
// when the selection was left without a company.
bool TF4MEN::FF4Click()
{
    ProgramState& s = state();
    runAction(FF4, [this] {
        TF4FIR form(this);
        ui::runModal(form);
    });
    // Left without a company (the current one deleted) shows none.
    LFIR->setText(s.FIRMA_SECILDI == 1 ? s.companyLabel() : QString());
    // The selection form reports through GIRIS_DURUM that it was left without a company.
    // FIRMA_SECIMI then calls CIKISClick, which overwrites the mark with 100, so answering "no"
    // doesn't leave it behind for the next selection.
    if (s.GIRIS_DURUM == 999999)
        return false;
    // Closed by the window (no choice, no "ÇIKIŞ") before any company was
    // chosen: there is no company to date or to back up yet.
    if (s.FIRMA_SECILDI == 0)
        return true;
    // From here on a company is chosen, so the period dates and the backup work on its database.
    computePeriodDates(DM().Mcn1, s);
    // 0 counts as not set and becomes 1, the value FormCreate starts with.
    if (s.HESAP_SIRALAMA == 0)
        s.HESAP_SIRALAMA = 1;
    YEDEK_KONTROL();
    EDUR->setFocus();
    return true;
}

// F4, "5" and the first show: leaving the selection without a company asks
// whether to leave the program.
void TF4MEN::FIRMA_SECIMI()
{
    if (!FF4Click())
        CIKISClick();
}

void TF4MEN::endProgram()
{
    // Queued, so that it also ends the program when the menu is shown
    // before the message loop runs.
    m_ending = true;
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TF4MEN::CIKISClick()
{
    // Set before the question, so it stays even after a "no". Being neither 0 nor 1, it keeps a
    // later FormShow from asking for the login or the company again: 100 would become 101 there.
    state().GIRIS_DURUM = 100;
    // With the web links open, leaving closes just that panel; a second Escape or click then asks
    // about the exit. isHidden looks at the panel's own state, whereas isVisible would also depend
    // on the window being shown.
    if (!PANWEB->isHidden()) {
        hidePanels();
        EDUR->setFocus();
        return;
    }
    if (ui::Dialogs::question(QStringLiteral("PROGRAMDAN ÇIKIYORSUNUZ  ?"), QStringLiteral(" Ç I K I Ş ")))
        endProgram();
    else
        EDUR->setFocus();
}

// The year-end carry-forward behind its access code.
void TF4MEN::YETKI_AC()
{
    hidePanels();
    YETKI->open();
}

void TF4MEN::YILSONU_DEVIR()
{
    // The box goes first, so it isn't left standing open once the carry-forward form has closed.
    YETKI->hide();
    ui::FormRegistry::open(QStringLiteral("TF4YARDV"));
    EDUR->setFocus();
}

void TF4MEN::LB3DblClick()
{
    ui::FormRegistry::open(QStringLiteral("TF4BOS"));
    EDUR->setFocus();
}

// The calculator panel.
void TF4MEN::HMAKClick()
{
    // The button works as a switch: a second click closes the panel.
    if (!HESAP->isHidden()) {
        HESAP->hide();
        EDUR->setFocus();
        return;
    }
    hidePanels();
    HESAP->show();
    HESMAK->press(QLatin1Char('C'));
    // The focus goes to the calculator and not to EDUR, because digits typed into EDUR would open
    // menu areas.
    HESMAK->setFocus();
}

void TF4MEN::CIKHESClick()
{
    hidePanels();
    EDUR->setFocus();
}

// The web-link panel: ten fixed links and one from "WEB.TXT".
void TF4MEN::WEBClick()
{
    // Captions and the custom link are read afresh on each opening, so an edited link file counts
    // without a restart. There must not be more fixed links than buttons, or the index runs past
    // WEBLINK.
    const QList<WebLink> links = fixedWebLinks(YIL);
    for (int i = 0; i < links.size(); ++i)
        WEBLINK[i]->setText(links[i].caption);
    // Hidden and cleared first, so a custom link that has since been removed leaves neither its
    // button nor its old address behind.
    WEBLINK[10]->hide();
    m_customAddress.clear();
    if (const std::optional<WebLink> custom = customWebLink()) {
        WEBLINK[10]->setText(custom->caption);
        WEBLINK[10]->show();
        m_customAddress = custom->address;
    }
    hidePanels();
    PANWEB->move(773, 120);
    PANWEB->show();
}

void TF4MEN::WEBEGIR(int button)
{
    // Hands the address and the mode to TF4WEB through the program state, so both must be set
    // before the form opens. Button 3 takes the link at index 2; button 11 has no fixed link and
    // uses the address WEBClick kept, with mode 0.
    runAction(WEBLINK[button - 1], [this, button] {
        ProgramState& s = state();
        s.MOD_SECIM = 0;
        s.WEB_ADRES.clear();
        if (button == 11) {
            s.WEB_ADRES = m_customAddress;
        } else {
            const WebLink link = fixedWebLinks(YIL).at(button - 1);
            s.WEB_ADRES = link.address;
            s.MOD_SECIM = link.mode;
        }
        ui::FormRegistry::open(QStringLiteral("TF4WEB"));
    });
}

void TF4MEN::Timer1Timer() { showClock(VL2, VL3); }

void TF4MEN::PRN_OKU()
{
    ProgramState& s = state();
    db::Query& q = DM().Q2;
    // The suffix has two digits, so user 7 is asked for as PKULNO=07, which compares as the number
    // 7.
    q.open(QStringLiteral("Select * from PARKUL where PKULNO=") + s.KULLANICI_EK);
    q.first();
    s.YAZICI_TIPI = int(q.integer(QStringLiteral("PKULPRN")));
    const int vat = int(q.integer(QStringLiteral("PKULVY6")));
    // Modes 1 and 2 are taken as they are; everything else falls back to 2, so a stored 0 or 3
    // gives 2.
    s.KDV_MODU = vat < 1 || vat > 2 ? 2 : vat;
}

void TF4MEN::YEDEK_KONTROL()
{
    // The outcome is not returned here: it arrives with the finished signal connected in the
    // constructor.
    m_backup->YEDEK_KONTROL(DM().Mcn1, state().serverLogin(), QDate::currentDate());
}

// Keys: the same action may be reached from EDUR, from FISX or from the
// form itself, each key from the places its row names.
bool TF4MEN::runKey(int key, Place place)
{
    struct Binding {
        int key;
        int places;
        void (TF4MEN::*action)();
    };
    constexpr int all = InEdur | OnFisx | OnForm;
    // The numbers cross over: '4' goes with F5 and '5' with F4, so changing one row means looking
    // at its partner. '4' and '5' have no row for EDUR, where they do nothing, while 97 to 99
    // repeat '1' to '3' there and on FISX.
    static const Binding bindings[] = {
        {ui::vk::Escape, all, &TF4MEN::CIKISClick},
        {'1', all, &TF4MEN::HPLClick},     {97, InEdur | OnFisx, &TF4MEN::HPLClick},
        {ui::vk::F(1), InEdur | OnForm, &TF4MEN::HPLClick},
        {'2', all, &TF4MEN::FISXClick},    {98, InEdur | OnFisx, &TF4MEN::FISXClick},
        {ui::vk::F(2), InEdur | OnForm, &TF4MEN::FISXClick},
        {'3', all, &TF4MEN::LISXClick},    {99, InEdur | OnFisx, &TF4MEN::LISXClick},
        {ui::vk::F(3), InEdur | OnForm, &TF4MEN::LISXClick},
        {'4', OnFisx | OnForm, &TF4MEN::FF5Click},
        {ui::vk::F(5), all, &TF4MEN::FF5Click},
        {'5', OnFisx | OnForm, &TF4MEN::FIRMA_SECIMI},
        {ui::vk::F(4), all, &TF4MEN::FIRMA_SECIMI},
        {ui::vk::F(7), all, &TF4MEN::YETKI_AC},
    };
    // Places are bits: InEdur | OnForm is 1 + 4 = 5, and 5 & 2 is 0, so F1 pressed on FISX finds
    // no row. The first row that fits wins.
    for (const Binding& b : bindings)
        if (b.key == key && (b.places & place)) {
            ui::runGuarded([&] { (this->*b.action)(); });
            // The key counts as used even if the action refused to work, for example without a
            // company, so it isn't passed on to a control as well.
            return true;
        }
    return false;
}

void TF4MEN::keyPressEvent(QKeyEvent* event)
{
    // The form's own keys count only when no control has the focus.
    QWidget* focus = focusWidget();
    if ((focus && focus != this) || !runKey(ui::virtualKey(event), OnForm))
        ui::MainFormBase::keyPressEvent(event);
}

bool TF4MEN::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == EDUR || watched == FISX)) {
        const bool used = runKey(ui::virtualKey(static_cast<QKeyEvent*>(event)), watched == EDUR ? InEdur : OnFisx);
        // EDUR only catches keys: nothing is typed into it.
        return used || (watched == EDUR && static_cast<QKeyEvent*>(event)->key() != Qt::Key_Tab);
    }
    // A QLabel has no click signal, so double clicks on the two labels are caught here.
    if (event->type() == QEvent::MouseButtonDblClick && watched == LB3) {
        ui::runGuarded([this] { LB3DblClick(); });
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == VL1P) {
        YETKI_AC();
        return true;
    }
    return ui::MainFormBase::eventFilter(watched, event);
}

} // namespace vardos
