#include "vardos/vouchers/TF4FIS1.h"

#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/NumberFormat.h"
#include "platform/sys/Paths.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/ResultGrid.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/core/UZEVRA.h"
#include "vardos/vouchers/VoucherLineGrid.h"
#include "vardos/vouchers/VoucherNumber.h"
#include "vardos/vouchers/VoucherSidePanels.h"
#include "vardos/vouchers/VoucherPrint.h"
#include "vardos/vouchers/VoucherStore.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace vardos {

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QPoint panelPlace(2, 621);

QFrame* panel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    f->setGeometry(geometry);
    return f;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromLatin1(name));
    r->setGeometry(geometry);
    return r;
}

// A date text of the state (dd.mm.yyyy with the date separator).
QDate stateDate(const QString& text)
{
    const QString sep = state().TARIH_AYRACI;
    return QDate::fromString(text, QStringLiteral("dd") + sep + QStringLiteral("MM") + sep + QStringLiteral("yyyy"));
}

QString kindName(int kind)
{
    return kind == Tahsil ? QStringLiteral("Tahsil") : kind == Tediye ? QStringLiteral("Tediye") : QStringLiteral("Mahsup");
}

} // namespace

TF4FIS1::TF4FIS1(QWidget* parent) : ui::FormBase(parent)
{
    setObjectName(QStringLiteral("F4fis1"));
    resize(1012, 690);
    TDM& dm = DM();
    grid = new VoucherLineGrid(this, dm.Mcn1, dm.Mcn3, LineGridOptions::entry());
    buildHeader();
    grid->Lhkod->setGeometry(2, 84, 160, 20);
    grid->Lhad->setGeometry(165, 84, 330, 20);
    grid->LBS->setGeometry(500, 84, 500, 20);
    grid->headings->move(2, 108);
    grid->DG->setGeometry(2, 128, 1008, 488);
    buildPanels();
    sidePanels = new VoucherSidePanels(this, *grid,
                                       {{PNU1, PNU2, BUTKDV, EXTRE, grid->headings, grid->Lhkod, grid->Lhad, grid->LBS,
                                         PENTOP, PENA, grid->DG},
                                        {PSATIP, PFISIP, PKAYIT, PBOS}},
                                       true);
    connect(EXTRE, &QPushButton::clicked, sidePanels, ui::guard(sidePanels, &VoucherSidePanels::EXTREClick));
    connect(HMAK, &QPushButton::clicked, sidePanels, ui::guard(sidePanels, &VoucherSidePanels::HMAKClick));

    grid->unitShown = [this] { return CBR->currentText(); };
    grid->voucherDateText = [this] { return ME1->text(); };
    grid->onTotals = [this] { TOPLAM(); };
    grid->onSaveRequest = [this] { BUTKAYClick(); };
    grid->onLineDeleteRequest = [this] { BUTSIPClick(); };
    grid->onCancelRequest = [this] { BUTFIPClick(); };
    grid->onSidePanelsHide = [this] { PENSIL(); };
    grid->onNotReady = [this] { ME1->setFocus(); };
    grid->onDocumentCheck = [this] { BELGE_KONTROL(); };
    grid->onPanelKey = [this](int key) { return MTBAKKeyDown(key); };
    print = VoucherPrint::attach({this, grid, CBR, ME1, MNO, LFIR, BUTYAZ, this, QPoint(762, 42),
                                  [this] { return m_cashSide; }, [this] { PENSIL(); },
                                  [this] { TOPLAM(); return m_totals; }, [this] { Update_KUL(); }});
}

void TF4FIS1::buildHeader()
{
    PNU1 = panel(this, "PNU1", QRect(2, 3, 750, 76));
    LFIR = ui::label(PNU1, "LFIR", {}, QRect(8, 4, 400, 20));
    ui::label(PNU1, nullptr, QStringLiteral("Tarih"), QRect(8, 28, 40, 20));
    ME1 = ui::field(PNU1, "ME1", 10);
    ME1->setGeometry(50, 28, 90, 22);
    ui::label(PNU1, nullptr, QStringLiteral("Fiş No"), QRect(150, 28, 45, 20));
    MNO = ui::field(PNU1, "MNO", 5);
    MNO->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,5}")), MNO));
    MNO->setGeometry(198, 28, 70, 22);
    RBUT1 = radio(PNU1, "RBUT1", QStringLiteral("Mahsup"), QRect(285, 8, 80, 20));
    RBUT2 = radio(PNU1, "RBUT2", QStringLiteral("Tahsil"), QRect(285, 28, 80, 20));
    RBUT3 = radio(PNU1, "RBUT3", QStringLiteral("Tediye"), QRect(285, 48, 80, 20));
    ui::label(PNU1, nullptr, QStringLiteral("[ F1 ]  - Fiş Tipi"), QRect(370, 28, 110, 20));
    ui::label(PNU1, nullptr, QStringLiteral("Ay / Yıl "), QRect(8, 52, 55, 20));
    MAYYIL = ui::label(PNU1, "MAYYIL", {}, QRect(64, 52, 100, 20));
    CIKX = ui::button(PNU1, "CIKX", QStringLiteral("G E R İ"), QRect(490, 8, 110, 60));
    GUNCX = ui::button(PNU1, "GUNCX", QStringLiteral("[ f10. Eski fişe geçiş ]"), QRect(605, 8, 140, 60));

    PNU2 = panel(this, "PNU2", QRect(760, 3, 120, 36));
    LFTIP = ui::label(PNU2, "LFTIP", {}, QRect(6, 8, 110, 20));
    BUTKDV = ui::button(this, "BUTKDV", QStringLiteral("Kdv Özet"), QRect(885, 3, 120, 36));
    EXTRE = ui::button(this, "EXTRE", QStringLiteral("Hesap Ekstresi"), QRect(885, 42, 120, 36));

    for (QWidget* w : std::initializer_list<QWidget*>{ME1, MNO, RBUT1, RBUT2, RBUT3})
        w->installEventFilter(this);
    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4FIS1::CIKXClick));
    connect(GUNCX, &QPushButton::clicked, this, ui::guard(this, &TF4FIS1::GUNCXClick));
    connect(RBUT1, &QRadioButton::clicked, this, ui::guard(this, &TF4FIS1::RBUT1Click));
    connect(RBUT2, &QRadioButton::clicked, this, ui::guard(this, &TF4FIS1::RBUT2Click));
    connect(RBUT3, &QRadioButton::clicked, this, ui::guard(this, &TF4FIS1::RBUT3Click));
}

void TF4FIS1::buildPanels()
{
    const QRect place(panelPlace, QSize(500, 60));
    PBOS = panel(this, "PBOS", place);
    PENA = panel(this, "PENA", place);
    BUTKAY = ui::button(PENA, "BUTKAY", QStringLiteral("f 5 - Kaydet"));
    BUTYAZ = ui::button(PENA, "BUTYAZ", QStringLiteral("f 2 - Fiş Yaz"));
    BUTSIP = ui::button(PENA, "BUTSIP", QStringLiteral("f 8 - Satır İptal"));
    BUTFIP = ui::button(PENA, "BUTFIP", QStringLiteral("f 9 - Fiş İptal"));
    int x = 6;
    for (QPushButton* b : {BUTKAY, BUTYAZ, BUTSIP, BUTFIP}) {
        b->setGeometry(x, 10, 115, 40);
        x += 122;
    }
    connect(BUTKAY, &QPushButton::clicked, this, ui::guard(this, &TF4FIS1::BUTKAYClick));
    connect(BUTSIP, &QPushButton::clicked, this, ui::guard(this, &TF4FIS1::BUTSIPClick));
    connect(BUTFIP, &QPushButton::clicked, this, ui::guard(this, &TF4FIS1::BUTFIPClick));

    // The three confirmation panels: a title, "&EVET" and "&HAYIR".
    const auto question = [&](const char* name, const QString& title, void (TF4FIS1::*yes)(), void (TF4FIS1::*no)(),
                              QPushButton** yesButton = nullptr, QPushButton** noButton = nullptr) {
        QFrame* p = panel(this, name, place);
        ui::label(p, nullptr, title, QRect(10, 18, 150, 24));
        QPushButton* e = ui::button(p, nullptr, QStringLiteral("&EVET"));
        QPushButton* h = ui::button(p, nullptr, QStringLiteral("&HAYIR"));
        e->setGeometry(170, 10, 100, 40);
        h->setGeometry(280, 10, 100, 40);
        connect(e, &QPushButton::clicked, this, ui::guard(this, yes));
        connect(h, &QPushButton::clicked, this, ui::guard(this, no));
        if (yesButton)
            *yesButton = e;
        if (noButton)
            *noButton = h;
        return p;
    };
    PKAYIT = question("PKAYIT", QStringLiteral("FİŞ  KAYIT"), &TF4FIS1::FKAYEVETClick, &TF4FIS1::FKAYHAYIRClick);
    PSATIP = question("PSATIP", QStringLiteral("SATIR  İPTAL"), &TF4FIS1::SATIPEVETClick, &TF4FIS1::SATIPHAYIRClick);
    PFISIP = question("PFISIP", QStringLiteral("FİŞ  İPTAL"), &TF4FIS1::FISIPEVETClick, &TF4FIS1::FISIPHAYIRClick,
                      &FISIPEVET, &FISIPHAYIR);
    LIPYET = ui::label(PFISIP, "LIPYET", QStringLiteral("İptal Yetki"), QRect(170, 18, 80, 24));
    EIPYET = ui::field(PFISIP, "EIPYET", 10);
    EIPYET->setEchoMode(QLineEdit::Password);
    EIPYET->setGeometry(255, 18, 120, 24);
    EIPYET->installEventFilter(this);

    PENTOP = panel(this, "PENTOP", QRect(505, 621, 505, 66));
    const auto total = [&](const char* name, const QString& caption, int x) {
        ui::label(PENTOP, nullptr, caption, QRect(x, 4, 100, 18));
        QLineEdit* e = ui::field(PENTOP, name);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setGeometry(x, 22, 110, 24);
        return e;
    };
    MTB = total("MTB", QStringLiteral("Toplam Borç"), 6);
    MTA = total("MTA", QStringLiteral("Alacak"), 120);
    MTBAK = total("MTBAK", QStringLiteral("Bakiye"), 234);
    MTBAK->installEventFilter(this);
    CBR = new QComboBox(PENTOP);
    CBR->setObjectName(QStringLiteral("CBR"));
    CBR->setGeometry(350, 22, 55, 24);
    Lbkdv = ui::label(PENTOP, "Lbkdv", {}, QRect(350, 48, 60, 16));
    Lbkdv->installEventFilter(this);
    RIPTAL = ui::button(PENTOP, "RIPTAL", QStringLiteral("Sil"), QRect(410, 4, 90, 28));
    HMAK = ui::button(PENTOP, "HMAK", QStringLiteral("Hesap Mak."), QRect(410, 34, 90, 28));
    connect(CBR, &QComboBox::currentIndexChanged, this, [this] { ui::runGuarded([this] { CBRChange(); }); });
    connect(RIPTAL, &QPushButton::clicked, this, ui::guard(this, &TF4FIS1::RIPTALClick));

    PanEfis = panel(this, "PanEfis", QRect(2, 2, 700, 300));
    DGMUH1 = new ui::ResultGrid(PanEfis);
    DGMUH1->setObjectName(QStringLiteral("DGMUH1"));
    DGMUH1->setGeometry(4, 4, 692, 170);
    DGMUH2 = new ui::ResultGrid(PanEfis);
    DGMUH2->setObjectName(QStringLiteral("DGMUH2"));
    DGMUH2->setGeometry(4, 178, 692, 118);
}

bool TF4FIS1::active() const { return grid->ready(); }

// Showing.

void TF4FIS1::FormShow()
{
    ProgramState& s = state();
    m_lastSavedDate.clear();
    m_resetCount = 0;
    m_leaving = false;
    grid->rememberFirstAccount(std::nullopt);
    s.HESAP_SIRALAMA = 1;
    setWindowTitle(ui::formCaption(QStringLiteral("F4fis1"), QStringLiteral("     "),
                                   s.BASLIK_METNI + QStringLiteral("   -   MUHASEBE PROGRAMI  /   FİŞ  GİRİŞ")));
    PanEfis->hide();
    showVatMode();
    TARPAR();
    fillUnits();
    LFIR->setText(s.companyLabel());
    sidePanels->FONKTUS();
    const QString program = s.PROGRAM_DIZINI.isEmpty() ? QDir::currentPath() : s.PROGRAM_DIZINI;
    m_documentCheck = sys::existsNoCase(program + QStringLiteral("/Fisvy.txt"))
        || sys::existsNoCase(program + QStringLiteral("/Fisvarmi.txt"));
    grid->openTable(QStringLiteral("GECFGIR") + s.KULLANICI_EK);
    GIRIS();
    if (!grid->ready())
        ME1->setFocus();
}

void TF4FIS1::fillUnits()
{
    const db::ResultSet rs = DM().Mcn1.select(QStringLiteral("Select PKSIR,PKHTL,PKHESKOD,PKHESREF from PKASA order by PKSIR"));
    m_units.clear();
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString unit = rs.text(r, 1).trimmed();
        if (unit.isEmpty())
            continue;
        m_units << (m_units.isEmpty() ? QStringLiteral("TL") : unit);
    }
    if (m_units.isEmpty())
        m_units << QStringLiteral("TL");
    const QSignalBlocker quiet(CBR);
    CBR->clear();
    CBR->addItems(m_units);
    CBR->setCurrentIndex(0);
    m_cash = CashAccount::read(DM().Mcn1);
    grid->setUnits(m_units.mid(0, 20), m_cash);
}

void TF4FIS1::showVatMode()
{
    const bool excludes = state().KDV_MODU == 1;
    Lbkdv->setText(excludes ? QStringLiteral("Kdv :  H ") : QStringLiteral("Kdv :  D "));
    grid->setDefaultVatMode(excludes ? QStringLiteral("H") : QStringLiteral("D"));
}

void TF4FIS1::LbkdvDblClick()
{
    ProgramState& s = state();
    s.KDV_MODU = s.KDV_MODU == 1 ? 2 : 1;
    showVatMode();
    Update_KUL();
}

void TF4FIS1::Update_KUL()
{
    const ProgramState& s = state();
    DM().Mcn2.exec(QStringLiteral("Update PARKUL set PKULPRN=%1,PKULVY6=%2 where PKULNO=%3")
                       .arg(s.YAZICI_TIPI).arg(s.KDV_MODU).arg(s.KULLANICI_EK.toInt()));
}

// The working month.

void TF4FIS1::TARPAR()
{
    m_month = WorkingMonth::read(DM().Mcn1);
    FISTAR();
}

void TF4FIS1::FISTAR()
{
    MAYYIL->setText(QStringLiteral("  ") + twoDigits(m_month.PRSAY) + state().TARIH_AYRACI + QString::number(m_month.PRSYIL));
}

void TF4FIS1::YENITARIH()
{
    m_month.advance(DM().Mcn1);
    TARPAR();
}

// Date acceptance: the typed date within the period, at most one month
// ahead of the working month, which it may advance.
void TF4FIS1::MNOEnter()
{
    ++m_dateChecks;
    if (grid->ready() && m_dateAccepted) {
        grid->DG->setFocus();
        return;
    }
    if (m_dateAccepted)
        return;
    const ProgramState& s = state();
    const QString sep = s.TARIH_AYRACI;
    const QDate last = stateDate(m_lastSavedDate);
    const QString month = last.isValid() ? twoDigits(last.month()) : twoDigits(m_month.PRSAY);
    const QString year = last.isValid() ? QString::number(last.year()) : QString::number(m_month.PRSYIL);
    QString text = NTARCEV(ME1->text(), month, year);
    if (text.isEmpty())
        text = QStringLiteral("01") + sep + twoDigits(m_month.PRSAY) + sep + QString::number(m_month.PRSYIL);
    ME1->setText(text);
    const QDate date = stateDate(text);
    const DateJudgement judged = judgeDate(date, stateDate(s.DONEM_BASI), stateDate(s.GIRIS_SINIRI), m_month, s.CALISMA_YILI);
    const auto refuse = [this] {
        TARPAR();
        ME1->setFocus();
    };
    if (judged.verdict == DateVerdict::OutOfPeriod || judged.verdict == DateVerdict::TooFar) {
        ui::Dialogs::message(judged.message);
        refuse();
        return;
    }
    if (judged.verdict == DateVerdict::NewMonth) {
        if (!ui::Dialogs::question(judged.message, QStringLiteral("Yeni Tarih ONAY"))) {
            refuse();
            return;
        }
        YENITARIH();
    }
    m_date = date;
    m_dateAccepted = true;
    if (grid->ready()) {
        // A resumed voucher takes a new date and keeps its number and kind.
        FISVAR_UPDATE();
        grid->DG->setFocus();
        return;
    }
    m_f1Counter = 3;
    RBUT1->setChecked(true);
    RBUT1Click();
}

// Kind and proposed number.

void TF4FIS1::kindClick(int kind)
{
    if (grid->ready())
        return;
    if (ME1->text().trimmed().isEmpty()) {
        const QString sep = state().TARIH_AYRACI;
        ME1->setText(QStringLiteral("01") + sep + twoDigits(m_month.PRSAY) + sep + QString::number(m_month.PRSYIL));
        m_date = stateDate(ME1->text());
    }
    m_kind = kind;
    YENIFIS();
}

void TF4FIS1::YENIFIS()
{
    if (!m_date.isValid())
        return;
    MNO->setText(numberText(proposeNumber(DM().Mcn1, m_date, m_kind)));
    m_proposing = true;
    MNO->setFocus();
    m_proposing = false;
}

void TF4FIS1::BUTILERI()
{
    m_f1Counter = m_f1Counter >= 3 ? 1 : m_f1Counter + 1;
    QRadioButton* button = m_f1Counter == 3 ? RBUT1 : m_f1Counter == 1 ? RBUT2 : RBUT3;
    button->setChecked(true);
    kindClick(m_f1Counter);
    MNO->setFocus();
}

void TF4FIS1::numberConfirmed()
{
    const int number = MNO->text().trimmed().toInt();
    MNO->setText(numberText(number));
    if (number == 0 || !m_dateAccepted) {
        ME1->setFocus();
        return;
    }
    USTKAPAT();
    m_cashSide = vardos::cashSide(m_kind, m_cash);
    grid->setCashSide(m_cashSide);
    grid->setReady(true);
    grid->setLineCounter(0);
    grid->startFirstLine();
    FISVAR_UPDATE();
}

// The header of an open voucher and of none.

void TF4FIS1::USTKAPAT()
{
    CIKX->hide();
    GUNCX->hide();
    BUTKDV->show();
    EXTRE->show();
    BUTKAPAT();
    LFTIP->setText(QStringLiteral("[ ") + kindName(m_kind) + QStringLiteral(" ]"));
    PNU2->show();
    grid->Lhad->clear();
    grid->Lhkod->clear();
    if (!m_resuming)
        grid->emptyTable();
}

void TF4FIS1::USTAC()
{
    grid->setReady(false);
    CIKX->show();
    GUNCX->show();
    PNU2->hide();
    BUTKDV->hide();
    EXTRE->hide();
}

void TF4FIS1::ISLEM_SIFIR()
{
    grid->setReady(false);
    grid->LBS->clear();
    grid->Lhad->clear();
    grid->Lhkod->clear();
}

void TF4FIS1::PENSIL()
{
    PanEfis->hide();
    sidePanels->PENSIL();
}

// Reset: at show (resuming an interrupted voucher once), after a save, a
// drop and the update form.
void TF4FIS1::GIRIS()
{
    const QString ek = state().KULLANICI_EK;
    ++m_resetCount;
    ResumeMarker marker;
    m_resuming = false;
    if (m_resetCount == 1) {
        marker = ResumeMarker::read(DM().Mcn3, ek);
        m_resuming = marker.FISNO > 0;
    }
    if (!m_resuming)
        FISVAR_SIL();
    USTAC();
    {
        const QSignalBlocker quiet(CBR);
        CBR->setCurrentIndex(0);
    }
    grid->setCashSide(0);
    if (!m_resuming)
        grid->emptyTable();
    grid->resetDocumentSide();
    m_f1Counter = 3;
    PNU2->hide();
    PENA->hide();
    PKAYIT->hide();
    PFISIP->hide();
    PSATIP->hide();
    PENSIL();
    BUTKDV->hide();
    EXTRE->hide();
    PBOS->show();
    m_panelMode = 0;
    m_cashSide = 0;
    m_dateAccepted = false;
    m_date = QDate();
    TARPAR();
    MNO->clear();
    MTB->clear();
    MTA->clear();
    MTBAK->clear();
    grid->LBS->clear();
    if (!m_resuming)
        return;

    ME1->setText(marker.FTAR);
    MNOEnter();
    MNO->setText(numberText(marker.FISNO));
    m_cashSide = marker.FKASSW;
    m_kind = marker.FBUTSW >= Tahsil && marker.FBUTSW <= Mahsup ? marker.FBUTSW : Mahsup;
    USTKAPAT();
    grid->setCashSide(m_cashSide);
    QRadioButton* button = m_kind == Tahsil ? RBUT2 : m_kind == Tediye ? RBUT3 : RBUT1;
    {
        // The stored number stays: checking the kind proposes nothing.
        const QSignalBlocker quiet(button);
        button->setChecked(true);
    }
    grid->setReady(true);
    grid->setLineCounter(grid->Tg.recordCount() + 50);
    if (grid->Tg.isEmpty())
        grid->startFirstLine();
    grid->Tg.last();
    grid->DG->setFocus();
    ui::Dialogs::message(QStringLiteral(" !! .... UYARI  : ") + CRLF + CRLF + QStringLiteral("TARİH  : ") + marker.FTAR
                         + QStringLiteral("    Fiş No : ") + numberText(marker.FISNO) + CRLF + CRLF
                         + QStringLiteral("FİŞ YARIM KALMIŞTIR. LÜTFEN DEVAM EDİNİZ ..."));
    m_resuming = false;
    if (!grid->Tg.isEmpty()) {
        CBR->setCurrentIndex(0);
        TOPLAM();
    }
}

// The resume marker.

void TF4FIS1::FISVAR_UPDATE()
{
    ResumeMarker marker;
    marker.FTAR = ME1->text();
    marker.FISNO = MNO->text().trimmed().toInt();
    marker.FKASSW = m_cashSide;
    marker.FBUTSW = m_kind;
    marker.write(DM().Mcn3, state().KULLANICI_EK);
}

void TF4FIS1::FISVAR_SIL() { ResumeMarker::clear(DM().Mcn3, state().KULLANICI_EK); }

// Document-number check: other rows carrying the current line's document
// number, saved or typed; a warning only.
void TF4FIS1::BELGE_KONTROL()
{
    const QString number = grid->Tg.isEmpty() ? QString() : grid->Tg.text(QStringLiteral("GBELNO")).trimmed();
    if (!m_documentCheck || number.isEmpty()) {
        PanEfis->hide();
        return;
    }
    const QString typed = grid->Tg.text(QStringLiteral("GBELNO"));
    TDM& dm = DM();
    db::ResultSet saved = dm.Mcn1.select(
        QStringLiteral("Select HTAR as Tarih,HFIS as `FişNo`,HAC as `Açıklama`,HBORC as `Borç`,HALCK as Alacak from MASHAR  where HINC<>")
        + QString::number(grid->Tg.integer(QStringLiteral("EINC"))) + QStringLiteral(" and HBELNO=") + db::sqlText(typed));
    db::ResultSet others = dm.Mcn3.select(
        QStringLiteral("Select GAC as `AÇIKLAMA`,GBORC as `Borç`,GALCK as Alacak from GECFGIR") + state().KULLANICI_EK
        + QStringLiteral(" where GSIR<>") + QString::number(grid->Tg.integer(QStringLiteral("GSIR")))
        + QStringLiteral(" and GBELNO=") + db::sqlText(typed));
    if (saved.rowCount() == 0 && others.rowCount() == 0)
        return;
    DGMUH1->setRows(std::move(saved));
    DGMUH2->setRows(std::move(others));
    PanEfis->move(2, 2);
    PanEfis->show();
    PanEfis->raise();
}

// Leaving and the update form.

void TF4FIS1::GUNCXClick()
{
    ProgramState& s = state();
    s.FIS_MODU = 2;
    ui::FormRegistry::open(QStringLiteral("TF4FIS2"), this);
    if (s.FIS_MODU == 99999) {
        s.FIS_MODU = 0;
        leaveForm();
        return;
    }
    grid->openTable(QStringLiteral("GECFGIR") + s.KULLANICI_EK);
    GIRIS();
    ME1->setFocus();
}

void TF4FIS1::CIKXClick()
{
    state().FIS_MODU = 0;
    leaveForm();
}

void TF4FIS1::leaveForm()
{
    m_leaving = true;
    close();
}

void TF4FIS1::closeEvent(QCloseEvent* event)
{
    if (!m_leaving && !ui::Dialogs::question(QStringLiteral("FİŞ  GİRİŞİ   Formundan Çıkıyorsunuz ...?"))) {
        event->ignore();
        return;
    }
    // What was typed on the current line stays for the resume.
    ui::runGuarded([this] {
        if (grid->Tg.isOpen())
            grid->Tg.checkBrowseMode();
    });
    event->accept();
    done(QDialog::Rejected);
}

void TF4FIS1::done(int result)
{
    state().FIS_MODU = 0;
    ui::FormBase::done(result);
}

// Esc reaches the form only where no field takes it: it closes with the question.
void TF4FIS1::reject() { close(); }

// Keys of the header fields.

bool TF4FIS1::ME1Key(int key)
{
    switch (key) {
    case ui::vk::Enter: {
        // The number field's entry judges the date; where the window system
        // gives no focus event (an inactive window) it is judged here.
        const int checks = m_dateChecks;
        MNO->setFocus();
        if (checks == m_dateChecks)
            MNOEnter();
        return true;
    }
    case ui::vk::Escape:
        if (!grid->ready())
            CIKXClick();
        return true;
    case ui::vk::F1 + 9: case ui::vk::PageUp: case ui::vk::PageDown:
        if (!grid->ready())
            GUNCXClick();
        return true;
    default: return false;
    }
}

bool TF4FIS1::MNOKey(int key)
{
    switch (key) {
    case ui::vk::Enter: numberConfirmed(); return true;
    case ui::vk::Escape: ME1->setFocus(); return true;
    case ui::vk::F1: BUTILERI(); return true;
    default: return false;
    }
}

bool TF4FIS1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
        bool taken = false;
        ui::runGuarded([&] {
            if (watched == ME1)
                taken = ME1Key(key);
            else if (watched == MNO)
                taken = MNOKey(key);
            else if (watched == RBUT1 || watched == RBUT2 || watched == RBUT3)
                taken = key == ui::vk::F1 && (BUTILERI(), true);
            else if (watched == MTBAK)
                taken = MTBAKKeyDown(key);
            else if (watched == EIPYET)
                taken = key == ui::vk::Escape || key == ui::vk::Enter || key == ui::vk::Down ? (EIPYETKeyDown(key), true) : false;
        });
        if (taken)
            return true;
    }
    if (event->type() == QEvent::FocusIn && !m_proposing) {
        if (watched == MNO)
            ui::runGuarded([this] { MNOEnter(); });
        else if (watched == ME1 && grid->ready() && m_dateAccepted)
            grid->DG->setFocus();
    }
    if (watched == Lbkdv && event->type() == QEvent::MouseButtonDblClick)
        ui::runGuarded([this] { LbkdvDblClick(); });
    return ui::FormBase::eventFilter(watched, event);
}

// Totals.

void TF4FIS1::TOPLAM()
{
    m_totals = vardos::TOPLAM(grid->lines(), CBR->currentText(), m_cashSide);
    const auto show = [](QLineEdit* e, fmt::Money m) {
        e->setText(m.isZero() ? QString() : fmt::formatMoney(QStringLiteral("###,##0.00"), m));
    };
    show(MTB, m_totals.debit);
    show(MTA, m_totals.credit);
    show(MTBAK, m_totals.balance);
}

// Panels.

void TF4FIS1::BUTKAPAT()
{
    for (QFrame* p : {PENA, PBOS, PKAYIT, PFISIP, PSATIP})
        p->hide();
    PENA->move(panelPlace);
    PENA->show();
    m_panelMode = 0;
}

void TF4FIS1::showPanel(QFrame* p, int mode)
{
    PENA->hide();
    p->move(panelPlace);
    p->show();
    m_panelMode = mode;
    MTBAK->setFocus();
}

void TF4FIS1::backToGrid()
{
    BUTKAPAT();
    IPKAPAT();
    grid->DG->selectColumn(VoucherLineGrid::CM11);
    grid->DG->setFocus();
}

bool TF4FIS1::MTBAKKeyDown(int key)
{
    if (m_panelMode == 0)
        return false;
    const bool yes = key == 'E';
    const bool no = key == 'H' || key == ui::vk::Escape;
    if (!yes && !no)
        return false;
    switch (m_panelMode) {
    case 1: yes ? FKAYEVETClick() : FKAYHAYIRClick(); break;
    case 3: yes ? SATIPEVETClick() : SATIPHAYIRClick(); break;
    case 4: yes ? FISIPEVETClick() : FISIPHAYIRClick(); break;
    }
    return true;
}

bool TF4FIS1::dateReady()
{
    if (m_dateAccepted && m_date.isValid())
        return true;
    ui::Dialogs::message(QStringLiteral("FİŞ  TARİHİ  KABUL  EDİLMEDİ  ....") + CRLF + CRLF
                         + QStringLiteral("Lütfen fiş tarihini yeniden giriniz."));
    ME1->setFocus();
    return false;
}

// The balance check of the rows as they will be stored, then the save panel.
void TF4FIS1::BUTKAYClick()
{
    if (!grid->ready())
        return;
    PENSIL();
    CBR->setCurrentIndex(0);
    if (!grid->Tg.isEmpty())
        grid->postCurrent();
    TOPLAM();
    if (!dateReady())
        return;
    const QString refused = VoucherStore::checkBalance(grid->lines(), m_cashSide);
    if (!refused.isEmpty()) {
        ui::Dialogs::message(refused);
        grid->DG->setFocus();
        return;
    }
    showPanel(PKAYIT, 1);
}

void TF4FIS1::FKAYEVETClick()
{
    BUTKAPAT();
    if (!dateReady())
        return;
    if (!grid->Tg.isEmpty())
        grid->postCurrent();
    CBR->setCurrentIndex(0);
    TOPLAM();
    const QVector<VoucherLine> lines = grid->lines();
    VoucherStore store(DM().Mcn1, PostingPeriod::current(DM().Mcn1, state()));
    const StoreResult saved = store.saveNew(m_date, MNO->text().trimmed().toInt(), m_kind, lines);
    if (!saved.ok) {
        // Nothing was stored: the lines and the resume marker stay for another try.
        ui::Dialogs::message(saved.message);
        grid->DG->setFocus();
        return;
    }
    ISLEM_SIFIR();
    if (!saved.message.isEmpty())
        ui::Dialogs::message(saved.message);
    for (const VoucherLine& l : lines) {
        if (l.hasAccount()) {
            grid->rememberFirstAccount(LineCode{l.GMTL, l.GM11, l.GM12, l.GM13});
            break;
        }
    }
    m_lastSavedDate = ME1->text();
    GIRIS();
    ME1->setFocus();
}

void TF4FIS1::BUTSIPClick()
{
    if (grid->ready())
        showPanel(PSATIP, 3);
}

void TF4FIS1::SATIPEVETClick()
{
    BUTKAPAT();
    grid->deleteCurrentLine();
    TOPLAM();
}

void TF4FIS1::BUTFIPClick()
{
    if (!grid->ready())
        return;
    IPKAPAT();
    showPanel(PFISIP, 4);
}

void TF4FIS1::FISIPEVETClick()
{
    FISIPEVET->hide();
    FISIPHAYIR->hide();
    LIPYET->show();
    EIPYET->clear();
    EIPYET->show();
    EIPYET->setFocus();
}

void TF4FIS1::IPKAPAT()
{
    LIPYET->hide();
    EIPYET->hide();
    FISIPEVET->show();
    FISIPHAYIR->show();
}

// The cancel code: any entry whose first two characters are equal.
void TF4FIS1::EIPYETKeyDown(int key)
{
    if (key == ui::vk::Escape) {
        IPKAPAT();
        MTBAK->setFocus();
        return;
    }
    const QString code = EIPYET->text().trimmed();
    if (code.size() < 2 || code[0] != code[1]) {
        IPKAPAT();
        MTBAK->setFocus();
        return;
    }
    BUTKAPAT();
    IPKAPAT();
    m_lastSavedDate = ME1->text();
    GIRIS();
    ME1->setFocus();
}

void TF4FIS1::RIPTALClick()
{
    if (!grid->ready())
        return;
    grid->clearPart(grid->DG->currentColumn());
}

} // namespace vardos
