/*
 * Runs the entry of a new voucher: the date is judged, a kind brings a proposed number, and
 * confirming the number opens the line grid, whose rows are saved through VoucherStore. Much of
 * the control follows the focus, since the event filter judges the date when the number field is
 * entered. The grid's ready flag tells the header routines whether a voucher is open. GIRIS
 * empties the form between vouchers, or at the first reset after a show rebuilds an interrupted
 * voucher from the marker that FISVAR_UPDATE wrote.
 */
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
#include "vardos/core/PeriodDates.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/core/UZEVRA.h"
#include "vardos/vouchers/VoucherCopyPanel.h"
#include "vardos/vouchers/VoucherLineGrid.h"
#include "vardos/vouchers/VoucherNumber.h"
#include "vardos/vouchers/VoucherSidePanels.h"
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

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromLatin1(name));
    r->setGeometry(geometry);
    return r;
}

} // namespace

// buildHeader must run first: the side panels, the copy callback and the print attachment below
// use PNU1, PNU2, FIS_KOPYE, ME1, MNO and LFIR, which are null until it creates them.
TF4FIS1::TF4FIS1(QWidget* parent) : VoucherForm(parent, LineGridOptions::entry(), panelPlace)
{
    setObjectName(QStringLiteral("F4fis1"));
    resize(1012, 690);
    buildHeader();
    grid->Lhkod->setGeometry(2, 84, 160, 20);
    grid->Lhad->setGeometry(165, 84, 330, 20);
    grid->LBS->setGeometry(500, 84, 500, 20);
    grid->headings->move(2, 108);
    grid->DG->setGeometry(2, 128, 1008, 488);
    attachSidePanels({{PNU1, PNU2, BUTKDV, EXTRE, grid->headings, grid->Lhkod, grid->Lhad, grid->LBS, PENTOP, PENA, grid->DG},
                      {PSATIP, PFISIP, PKAYIT, PBOS}},
                     true);

    PanEfis = panel(this, "PanEfis", QRect(2, 2, 700, 300));
    DGMUH1 = new ui::ResultGrid(PanEfis);
    DGMUH1->setObjectName(QStringLiteral("DGMUH1"));
    DGMUH1->setGeometry(4, 4, 692, 170);
    DGMUH2 = new ui::ResultGrid(PanEfis);
    DGMUH2->setObjectName(QStringLiteral("DGMUH2"));
    DGMUH2->setGeometry(4, 178, 692, 118);
    addSidePanel(PanEfis);
    copyPanel = new VoucherCopyPanel(this, *grid, DM().Mcn1);
    copyPanel->setGeometry(QRect(560, 128, 450, 488));
    for (QWidget* w : copyPanel->widgets())
        addSidePanel(w);
    copyPanel->onClose = [this] {
        PENSIL();
        grid->DG->setFocus();
    };

    // Through these callbacks the grid reaches the header. The date is read from ME1 at each call,
    // so a later change of the text is seen.
    grid->voucherDateText = [this] { return ME1->text(); };
    grid->onNotReady = [this] { ME1->setFocus(); };
    grid->onDocumentCheck = [this] { BELGE_KONTROL(); };
    grid->onCopyPanel = [this] { FIS_KOPYEClick(); };
    grid->onCopyButton = [this](bool shown) { FIS_KOPYE->setVisible(shown); };
    attachPrint(ME1, MNO, LFIR, QPoint(762, 42), [this] { Update_KUL(); });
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
    // Spaces are let in beside digits, so numberConfirmed trims before converting. A space between
    // digits, as in "1 2", passes here but converts to 0 and is turned away there.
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
    BUTKDV->setGeometry(885, 3, 120, 36);
    EXTRE->setGeometry(885, 42, 120, 36);
    FIS_KOPYE = ui::button(this, "FIS_KOPYE", QStringLiteral("f4 - Kopye"), QRect(885, 84, 120, 22));

    for (QWidget* w : std::initializer_list<QWidget*>{ME1, MNO, RBUT1, RBUT2, RBUT3})
        w->installEventFilter(this);
    // Any change of the date text withdraws its acceptance: the date shown is
    // judged again before a voucher opens, and only it is saved.
    connect(ME1, &QLineEdit::textChanged, this, [this] {
        m_dateAccepted = false;
        m_date = QDate();
    });
    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4FIS1::CIKXClick));
    connect(GUNCX, &QPushButton::clicked, this, ui::guard(this, &TF4FIS1::GUNCXClick));
    connect(FIS_KOPYE, &QPushButton::clicked, this, ui::guard(this, &TF4FIS1::FIS_KOPYEClick));
    // clicked is emitted for the user's clicks but not for setChecked, so code that checks a kind
    // itself must also call its handler or kindClick.
    connect(RBUT1, &QRadioButton::clicked, this, ui::guard(this, &TF4FIS1::RBUT1Click));
    connect(RBUT2, &QRadioButton::clicked, this, ui::guard(this, &TF4FIS1::RBUT2Click));
    connect(RBUT3, &QRadioButton::clicked, this, ui::guard(this, &TF4FIS1::RBUT3Click));
}

// Showing.

void TF4FIS1::FormShow()
{
    ProgramState& s = state();
    m_lastSavedDate.clear();
    // Must be 0 before GIRIS below, because only the first reset after a show looks for an
    // interrupted voucher.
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
    // Without a program directory the current one is searched. Either file being present switches
    // the document-number check on; its content is not read here.
    const QString program = s.PROGRAM_DIZINI.isEmpty() ? QDir::currentPath() : s.PROGRAM_DIZINI;
    m_documentCheck = sys::existsNoCase(program + QStringLiteral("/Fisvy.txt"))
        || sys::existsNoCase(program + QStringLiteral("/Fisvarmi.txt"));
    // The table has to be open before GIRIS, which either empties it or counts its rows to resume
    // them.
    grid->openTable(QStringLiteral("GECFGIR") + s.KULLANICI_EK);
    GIRIS();
    // A resumed voucher leaves the grid ready and focused; otherwise entry starts at the date.
    if (!grid->ready())
        ME1->setFocus();
}

// The working month.

void TF4FIS1::TARPAR()
{
    m_month = WorkingMonth::read(DM().Mcn1);
    FISTAR();
}

void TF4FIS1::FISTAR()
{
    // Shows the month held in m_month without reading it again. March 2024 with "." as the
    // separator gives "03.2024" after two spaces.
    MAYYIL->setText(QStringLiteral("  ") + twoDigits(m_month.PRSAY) + state().TARIH_AYRACI + QString::number(m_month.PRSYIL));
}

// The period end moves with the working month, as a company selection
// sets it, so the lists take the month just opened at once.
void TF4FIS1::YENITARIH()
{
    m_month.advance(DM().Mcn1);
    computePeriodDates(DM().Mcn1, state());
    TARPAR();
}

// Date acceptance: the typed date within the period, at most one month
// ahead of the working month, which it may advance.
void TF4FIS1::MNOEnter()
{
    // Counted before any return, so that ME1Key can tell whether moving the focus has already run
    // this routine.
    ++m_dateChecks;
    if (grid->ready() && m_dateAccepted) {
        grid->DG->setFocus();
        return;
    }
    // An accepted date is not judged twice, so coming back to the number field keeps the number
    // and kind already chosen.
    if (m_dateAccepted)
        return;
    const ProgramState& s = state();
    const QString sep = s.TARIH_AYRACI;
    const QDate last = stateDate(m_lastSavedDate);
    // The typed text is completed with the month and year of the last saved or dropped voucher,
    // else with the working month. After a voucher of 15 March 2024 these are 03 and 2024.
    const QString month = last.isValid() ? twoDigits(last.month()) : twoDigits(m_month.PRSAY);
    const QString year = last.isValid() ? QString::number(last.year()) : QString::number(m_month.PRSYIL);
    QString text = NTARCEV(ME1->text(), month, year);
    // An empty result becomes the first day of the working month, for example 01.03.2024.
    if (text.isEmpty())
        text = QStringLiteral("01") + sep + twoDigits(m_month.PRSAY) + sep + QString::number(m_month.PRSYIL);
    // If this changes the text, the textChanged handler clears m_date and m_dateAccepted, so both
    // can be set only after this point.
    ME1->setText(text);
    const QDate date = stateDate(text);
    const DateJudgement judged = judgeDate(date, stateDate(s.DONEM_BASI), stateDate(s.GIRIS_SINIRI), m_month, s.CALISMA_YILI);
    // A refusal reads the working month again and returns to the date field. The date stays
    // unaccepted, so numberConfirmed and dateReady still turn the voucher away.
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
        // Only a yes advances the working month; a no leaves both the month and the date's
        // acceptance as they were.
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
    // A new voucher starts as a journal: 3 is both the counter's place and the kind of RBUT1. The
    // explicit call then proposes the number.
    m_f1Counter = 3;
    RBUT1->setChecked(true);
    RBUT1Click();
}

// Kind and proposed number.

void TF4FIS1::kindClick(int kind)
{
    // The kind is fixed while a voucher is open, because its cash side and header label were
    // already derived from it.
    if (grid->ready())
        return;
    if (ME1->text().trimmed().isEmpty()) {
        const QString sep = state().TARIH_AYRACI;
        // Setting the text clears m_date through the handler, so the date is assigned afterwards.
        // It is not yet accepted: confirming the number leads back to ME1 to have it judged.
        ME1->setText(QStringLiteral("01") + sep + twoDigits(m_month.PRSAY) + sep + QString::number(m_month.PRSYIL));
        m_date = stateDate(ME1->text());
    }
    m_kind = kind;
    YENIFIS();
}

void TF4FIS1::YENIFIS()
{
    // A typed date that has not been accepted leaves m_date invalid, and no number can be proposed
    // without a date.
    if (!m_date.isValid())
        return;
    MNO->setText(numberText(proposeNumber(DM().Mcn1, m_date, m_kind)));
    // The flag keeps the event filter from judging the date on this focus change. For a date just
    // filled in by kindClick, that would run RBUT1Click and turn a chosen receipt or payment back
    // into a journal.
    m_proposing = true;
    MNO->setFocus();
    m_proposing = false;
}

void TF4FIS1::BUTILERI()
{
    // From journal (3) F1 steps to receipt (1), then payment (2), then journal again. The
    // counter's value is itself the kind passed to kindClick.
    m_f1Counter = m_f1Counter >= 3 ? 1 : m_f1Counter + 1;
    QRadioButton* button = m_f1Counter == 3 ? RBUT1 : m_f1Counter == 1 ? RBUT2 : RBUT3;
    button->setChecked(true);
    kindClick(m_f1Counter);
    MNO->setFocus();
}

void TF4FIS1::numberConfirmed()
{
    // An empty or unreadable number converts to 0, which like an unaccepted date sends the user
    // back to the date field.
    const int number = MNO->text().trimmed().toInt();
    MNO->setText(numberText(number));
    if (number == 0 || !m_dateAccepted) {
        ME1->setFocus();
        return;
    }
    // This empties the work table, so it has to come before the first line is started.
    USTKAPAT();
    m_cashSide = vardos::cashSide(m_kind, m_cash);
    grid->setCashSide(m_cashSide);
    grid->setReady(true);
    grid->setLineCounter(0);
    grid->startFirstLine();
    // Written once the number, kind and cash side are settled. From here an interruption leaves a
    // marker with a number above 0, which the next show takes up.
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
    LFTIP->setText(kindLabel(m_kind));
    PNU2->show();
    grid->Lhad->clear();
    grid->Lhkod->clear();
    // During a resume the table holds the interrupted voucher's lines, which emptying would lose.
    if (!m_resuming)
        grid->emptyTable();
}

void TF4FIS1::USTAC()
{
    // To kindClick, MNOEnter and the header keys, a grid that is not ready means no voucher is
    // open, so this goes together with showing the exit buttons again.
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

// Reset: at show (resuming an interrupted voucher once), after a save, a
// drop and the update form.
void TF4FIS1::GIRIS(bool savedClean)
{
    const QString ek = state().KULLANICI_EK;
    ++m_resetCount;
    ResumeMarker marker;
    m_resuming = false;
    if (m_resetCount == 1) {
        marker = ResumeMarker::read(DM().Mcn3, ek);
        m_resuming = marker.FISNO > 0;
    }
    // The marker is deleted unless it is about to be resumed or the save's own transaction has
    // already cleared it.
    if (!m_resuming && !savedClean)
        FISVAR_SIL();
    USTAC();
    {
        // The box is set back without its index signals, so no handler runs while the form is only
        // half reset. The block ends with this scope.
        const QSignalBlocker quiet(CBR);
        CBR->setCurrentIndex(0);
    }
    grid->setCashSide(0);
    if (savedClean)
        grid->Tg.openEmptied();
    else if (!m_resuming)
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
    // After a save m_month already came from the store and is only shown; the other resets read it
    // again.
    if (savedClean)
        FISTAR();
    else
        TARPAR();
    MNO->clear();
    MTB->clear();
    MTA->clear();
    MTBAK->clear();
    grid->LBS->clear();
    if (!m_resuming)
        return;

    // The stored date is judged like a typed one. Accepting it also selects the journal kind and
    // proposes a number, so the stored number and kind are put back after it.
    ME1->setText(marker.FTAR);
    MNOEnter();
    MNO->setText(numberText(marker.FISNO));
    m_cashSide = marker.FKASSW;
    // A stored kind outside 1 to 3, such as 0, is resumed as a journal.
    m_kind = marker.FBUTSW >= Tahsil && marker.FBUTSW <= Mahsup ? marker.FBUTSW : Mahsup;
    // Called after m_kind is restored, since the label is made from it, and while m_resuming is
    // still set, so that the lines are kept.
    USTKAPAT();
    grid->setCashSide(m_cashSide);
    QRadioButton* button = m_kind == Tahsil ? RBUT2 : m_kind == Tediye ? RBUT3 : RBUT1;
    // Checking a kind that was not checked runs its click: a receipt or
    // payment is proposed its kind's next number again, since the stored
    // one may have been taken meanwhile.
    if (!button->isChecked()) {
        button->setChecked(true);
        kindClick(m_kind);
    }
    // Set only now, because kindClick above does nothing once the grid is ready.
    grid->setReady(true);
    // Three stored lines start the counter at 53, whereas a new voucher starts it at 0.
    grid->setLineCounter(grid->Tg.recordCount() + 50);
    // The interruption may have come before any line was stored, and then a first line is started
    // as for a new voucher.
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
    // The date is kept as the text shown, so that a resume can put it back into ME1 and have it
    // judged again.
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
    // Trimming only decides whether there is a number at all; the queries below compare the text
    // as it was typed.
    const QString number = grid->Tg.isEmpty() ? QString() : grid->Tg.text(QStringLiteral("GBELNO")).trimmed();
    if (!m_documentCheck || number.isEmpty()) {
        PanEfis->hide();
        return;
    }
    const QString typed = grid->Tg.text(QStringLiteral("GBELNO"));
    // The first query leaves out the saved row whose HINC is the line's EINC, the second the
    // current line by its GSIR, which would otherwise match its own number.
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
    // The result sets are moved into the grids, so their row counts have to be tested before this.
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
    // When the update form leaves 99999 in FIS_MODU, this form closes as well. Otherwise entry
    // starts afresh; as this is a later reset, GIRIS deletes the marker and empties the table
    // instead of resuming.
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
    // Set before close() so that closeEvent does not ask for confirmation.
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
        // The key counts as taken even with a voucher open. Passed on, Esc would reach reject()
        // and ask to close the form.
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
        });
        if (taken)
            return true;
    }
    // Entering the number field judges the date. Entering ME1 with a voucher open and its date
    // accepted leads back to the grid; with the date unaccepted the focus stays, so that a new one
    // can be typed.
    if (event->type() == QEvent::FocusIn && !m_proposing) {
        if (watched == MNO)
            ui::runGuarded([this] { MNOEnter(); });
        else if (watched == ME1 && grid->ready() && m_dateAccepted)
            grid->DG->setFocus();
    }
    return VoucherForm::eventFilter(watched, event);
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

void TF4FIS1::FKAYEVETClick()
{
    BUTKAPAT();
    if (!dateReady())
        return;
    // The line still being edited is posted first, or the totals and the saved lines could miss
    // what was just typed.
    if (!grid->Tg.isEmpty())
        grid->postCurrent();
    CBR->setCurrentIndex(0);
    TOPLAM();
    const QVector<VoucherLine> lines = grid->lines();
    VoucherStore store(DM().Mcn1, PostingPeriod::current(state(), m_month.PRBYIL));
    // The typed lines and the resume marker end in the save's transaction:
    // a voucher in the books is never offered for resuming, and a durable
    // server writes its log once. Both go in one round trip.
    const QStringList ending = {ResumeMarker::clearing(state().KULLANICI_EK, DM().Mcn3.database()), grid->emptying()};
    // The callback runs both statements on the company connection, which is why the marker's
    // clearing was built with the database name of Mcn3.
    const StoreResult saved = store.saveNew(m_date, MNO->text().trimmed().toInt(), m_kind, lines,
                                            [&](db::Connection& company) { company.execTogether(ending); });
    if (!saved.ok) {
        // Nothing was stored: the lines and the resume marker stay for another try.
        ui::Dialogs::message(saved.message);
        grid->DG->setFocus();
        return;
    }
    m_month = store.workingMonth();
    ISLEM_SIFIR();
    if (!saved.message.isEmpty())
        ui::Dialogs::message(saved.message);
    // The first line with an account is remembered, and lines without one are passed over. If none
    // has an account, nothing new is remembered.
    for (const VoucherLine& l : lines) {
        if (l.hasAccount()) {
            grid->rememberFirstAccount(LineCode{l.GMTL, l.GM11, l.GM12, l.GM13});
            break;
        }
    }
    m_lastSavedDate = ME1->text();
    GIRIS(true);
    ME1->setFocus();
}

void TF4FIS1::voucherCancelled(int)
{
    // A dropped voucher's date also serves to complete the next typed one. The reset that follows
    // deletes the marker and empties the lines, so the voucher is not offered for resuming.
    m_lastSavedDate = ME1->text();
    GIRIS();
    ME1->setFocus();
}

void TF4FIS1::FIS_KOPYEClick()
{
    // Copying needs an open voucher, so F4's handler does nothing before the number is confirmed.
    if (!grid->ready())
        return;
    PENSIL();
    copyPanel->FIS_KOPYEClick(m_month);
}

} // namespace vardos
