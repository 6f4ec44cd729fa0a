/*
 * Runs three kinds of year-end work from one form: the carry and its single steps through YearEnd,
 * the database rename through DatabaseRename and the balance transfer through OldYearTransfer. The
 * panels PANDEV, PANDIR and PANTRN share one place on the form, and RBUTClick stores the step set
 * and swaps in the panel for sets 6 and 7. Each job's handler reads its own edits, checks them
 * before any work starts, shows progress through showStatus and gathers its messages for one
 * dialog at the end. Keys typed in the edits pass from eventFilter to editKey, which follows the
 * moves table filled by the constructor.
 */
#include "vardos/periodend/TF4YARDV.h"

#include "platform/db/Connection.h"
#include "platform/format/NumberFormat.h"
#include "platform/sys/ProblemList.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/periodend/DatabaseNames.h"
#include "vardos/periodend/DatabaseRename.h"
#include "vardos/periodend/OldYearTransfer.h"
#include "vardos/periodend/YearEnd.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

namespace vardos {

namespace {

const QString WARNING = QStringLiteral("[  Not :  işlemi Başlatmadan Önce Mutlaka Yedek Alınız ]");
// The common corner of the three panels, which lets one replace another without moving anything
// else.
const QPoint PANEL_PLACE(7, 112);
constexpr int PANEL_WIDTH = 600;

// The numbers of two boxes; a message and the focus on the first box that
// is not a whole number.
std::optional<std::pair<int, int>> numbers(QLineEdit* first, QLineEdit* second, const QString& message)
{
    for (QLineEdit* box : {first, second}) {
        if (!fmt::wholeNumber(box->text())) {
            ui::Dialogs::message(message);
            box->setFocus();
            return std::nullopt;
        }
    }
    // The loop has already returned for a box that did not parse, so both values exist here. The
    // order is not checked: 9 and 3 come back as (9, 3), and the callers compare them.
    return std::pair{*fmt::wholeNumber(first->text()), *fmt::wholeNumber(second->text())};
}

const QString BAD_COMPANY = QStringLiteral("!!  Firma numarası geçersiz ....");

QLabel* redLabel(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    QLabel* l = ui::label(parent, name, text, place);
    l->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    return l;
}

} // namespace

// Builds every panel but decides neither which one shows nor what the edits hold; FormShow does
// that through TEMIZX.
TF4YARDV::TF4YARDV(QWidget* parent) : ui::FormBase(parent)
{
    setObjectName(QStringLiteral("F4yardv"));
    setWindowState(Qt::WindowMaximized);
    resize(880, 520);

    QFrame* top = ui::panel(this, "PANUST");
    top->setGeometry(7, 7, 840, 96);
    LFIR = ui::label(top, "LFIR", {}, QRect(10, 8, 420, 24));
    AKTIFDB = ui::label(top, "AKTIFDB", {}, QRect(440, 8, 240, 24));
    CIKX = ui::button(top, "CIKX", QStringLiteral("G E R İ"), QRect(720, 6, 110, 30));
    QLabel* title = ui::label(top, "LBASLIK", QStringLiteral("[  YILSONU   DEVİR  İŞLEMLERİ  ]"), QRect(10, 38, 600, 24));
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    redLabel(top, "LNOT", WARNING, QRect(10, 64, 600, 24));

    // The carry panel and the step sets beside it.
    PANDEV = ui::panel(this, "PANDEV");
    PANDEV->setGeometry(QRect(PANEL_PLACE, QSize(PANEL_WIDTH, 330)));
    DBAD = addEdit(PANDEV, "DBAD", QStringLiteral("DB adı  : "), 20, QRect(200, 16, 160, 24));
    ESYIL = addEdit(PANDEV, "ESYIL", QStringLiteral("Aktif YIL :"), 4, QRect(200, 56, 70, 24));
    YNYIL = addEdit(PANDEV, "YNYIL", QStringLiteral("Yeni YIL :"), 4, QRect(200, 96, 70, 24));
    BNO = addEdit(PANDEV, "BNO", QStringLiteral("Başlangıç Firma No :"), 3, QRect(200, 136, 70, 24));
    ENO = addEdit(PANDEV, "ENO", QStringLiteral("Bitiş Firma No :"), 3, QRect(200, 176, 70, 24));
    // Made without addEdit, so it gets no event filter, and without focus, so neither Tab nor a
    // click stops on it.
    E1 = ui::field(PANDEV, "E1");
    E1->setGeometry(16, 230, PANEL_WIDTH - 32, 24);
    E1->setReadOnly(true);
    E1->setFocusPolicy(Qt::NoFocus);

    PANSAG = ui::panel(this, "PANSAG");
    // The left edge is 7 + 600 + 10 = 617, clear of the panels, so the step sets stay reachable
    // whichever panel is shown.
    PANSAG->setGeometry(PANEL_PLACE.x() + PANEL_WIDTH + 10, PANEL_PLACE.y(), 230, 330);
    ISLEM = ui::button(PANSAG, "ISLEM", QStringLiteral("İŞLEM"), QRect(16, 12, 198, 36));
    // The order is significant: caption i becomes step set i + 1, and ISLEMClick casts sets 1-5 to
    // YearEndSteps.
    const QString captions[] = {QStringLiteral("Devir ( Normal ) "), QStringLiteral("Mizan Sıfırla"),
                                QStringLiteral("Har Sıfırla"),       QStringLiteral("Parametre Yeni yıl"),
                                QStringLiteral("Firma Ekranı Yeni yıl"), QStringLiteral("DBASE  rename"),
                                QStringLiteral("Eski yerden Transfer")};
    for (int i = 0; i < 7; ++i) {
        RBUT[i] = ui::radio(PANSAG, QStringLiteral("RBUT%1").arg(i + 1).toLatin1().constData(), captions[i]);
        // The seventh button starts at 64 + 36 * 6 = 280 and ends at 304, inside the panel's
        // height of 330.
        RBUT[i]->setGeometry(16, 64 + 36 * i, 198, 24);
        // The index is captured by value because the loop variable is gone by the time a button is
        // clicked.
        connect(RBUT[i], &QRadioButton::clicked, this, [this, i] { ui::runGuarded([&] { RBUTClick(i + 1); }); });
    }

    // The rename panel.
    PANDIR = addPanel("PANDIR", QStringLiteral("[    DATABASE   RENAME   İŞLEMİ      ]"), 330);
    // Sixty characters leave room for a folder path such as the defaults RBUTClick writes;
    // DBISLEMClick reduces it with folderStem.
    ESDB = addEdit(PANDIR, "ESDB", QStringLiteral("Eski DBASE adı :"), 60, QRect(200, 72, 300, 24));
    YNDB = addEdit(PANDIR, "YNDB", QStringLiteral("Yeni  DBASE  adı : "), 60, QRect(200, 108, 300, 24));
    BNOX = addEdit(PANDIR, "BNOX", QStringLiteral("Başlangıç Firma No :"), 3, QRect(200, 144, 70, 24));
    ENOX = addEdit(PANDIR, "ENOX", QStringLiteral("Bitiş Firma No :"), 3, QRect(200, 180, 70, 24));
    E11 = addStatus(PANDIR, "E11", QStringLiteral("Okunan"), QRect(200, 224, 90, 24));
    E12 = addStatus(PANDIR, "E12", QStringLiteral("İşlem"), QRect(360, 224, 90, 24));
    DBISLEM = ui::button(PANDIR, "DBISLEM", QStringLiteral("İŞLEM"), QRect(200, 270, 160, 34));

    // The transfer panel.
    PANTRN = addPanel("PANTRN", QStringLiteral("[    Eski Yerden  KAPANIŞ  Transfer    ]"), 380);
    ui::label(PANTRN, "LCYER", QStringLiteral("Db yeri :"), QRect(16, 72, 180, 24));
    // C to Z without Q makes 23 entries, and index 0, which RBUTClick selects, is C.
    QStringList drives;
    for (char d = 'C'; d <= 'Z'; ++d)
        if (d != 'Q')
            drives << QString(QLatin1Char(d));
    CYER = ui::combo(PANTRN, "CYER", drives);
    CYER->setGeometry(200, 72, 60, 24);
    TESDB = addEdit(PANTRN, "TESDB", QStringLiteral("Eski DBASE adı :"), 20, QRect(200, 108, 160, 24));
    TESYL = addEdit(PANTRN, "TESYL", QStringLiteral("YIL :"), 4, QRect(440, 108, 70, 24));
    TYNDB = addEdit(PANTRN, "TYNDB", QStringLiteral("Yeni  DBASE  adı : "), 20, QRect(200, 144, 160, 24));
    TYNYL = addEdit(PANTRN, "TYNYL", QStringLiteral("YIL :"), 4, QRect(440, 144, 70, 24));
    TBNOX = addEdit(PANTRN, "TBNOX", QStringLiteral("Başlangıç Firma No :"), 3, QRect(200, 180, 70, 24));
    TENOX = addEdit(PANTRN, "TENOX", QStringLiteral("Bitiş Firma No :"), 3, QRect(200, 216, 70, 24));
    TE11 = addStatus(PANTRN, "TE11", QStringLiteral("Okunan"), QRect(200, 256, 260, 24));
    TE12 = addStatus(PANTRN, "TE12", QStringLiteral("İşlem"), QRect(200, 288, 260, 24));
    // TRN_ISLEMClick reuses this text as the heading of its message, so a change here changes that
    // message too.
    KODYOK = redLabel(PANTRN, "KODYOK", QStringLiteral("[  !!    bu kod yeni  DBase de tanımlı degil   ]"),
                      QRect(16, 316, 560, 24));
    TRN_ISLEM = ui::button(PANTRN, "TRN_ISLEM", QStringLiteral("İŞLEM"), QRect(200, 340, 160, 34));

    // Where Enter (and Down) and Up move from each edit.
    const struct {
        // Read a row as edit, target of Enter and Down, target of Up: TESYL goes down to TYNDB and
        // up to TESDB. An edit without a row, such as DBAD, is left alone by these keys.
        QLineEdit* edit;
        Moves moves;
    } moves[] = {{BNO, {ENO, ENO}},       {ESYIL, {ENO, ENO}},    {YNYIL, {ENO, ENO}},    {ENO, {BNO, BNO}},
                 {ESDB, {YNDB, ENOX}},    {YNDB, {BNOX, ESDB}},   {BNOX, {ENOX, YNDB}},   {ENOX, {ESDB, BNOX}},
                 {TESDB, {TESYL, TENOX}}, {TESYL, {TYNDB, TESDB}}, {TYNDB, {TYNYL, TESDB}}, {TYNYL, {TBNOX, TYNDB}},
                 {TBNOX, {TENOX, TYNDB}}, {TENOX, {TESDB, TBNOX}}};
    for (const auto& m : moves)
        m_moves.insert(m.edit, m.moves);

    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4YARDV::CIKXClick));
    connect(ISLEM, &QPushButton::clicked, this, ui::guard(this, &TF4YARDV::ISLEMClick));
    connect(DBISLEM, &QPushButton::clicked, this, ui::guard(this, &TF4YARDV::DBISLEMClick));
    connect(TRN_ISLEM, &QPushButton::clicked, this, ui::guard(this, &TF4YARDV::TRN_ISLEMClick));
}

// Building the panels.

QFrame* TF4YARDV::addPanel(const char* name, const QString& title, int height)
{
    QFrame* p = ui::panel(this, name);
    p->setGeometry(QRect(PANEL_PLACE, QSize(PANEL_WIDTH, height)));
    // The object names derive from the panel's: PANDIR gets PANDIR_BASLIK for the title and
    // PANDIR_NOT for the warning.
    QLabel* t = ui::label(p, (QByteArray(name) + "_BASLIK").constData(), title, QRect(16, 10, 560, 24));
    t->setStyleSheet(QStringLiteral("font-weight: bold"));
    redLabel(p, (QByteArray(name) + "_NOT").constData(), WARNING, QRect(16, 36, 560, 24));
    return p;
}

QLineEdit* TF4YARDV::addEdit(QFrame* panel, const char* name, const QString& caption, int maxLength, const QRect& place)
{
    // A caption beside an edit right of the first column is short ("YIL :").
    const int left = place.x() > 300 ? place.x() - 60 : 16;
    auto* l = new QLabel(caption, panel);
    // An edit at x 200 has its caption at 16, 180 wide; TESYL at 440 has it at 380, 56 wide, which
    // clears TESDB ending at 360.
    l->setGeometry(left, place.y(), place.x() - left - 4, place.height());
    QLineEdit* e = ui::field(panel, name, maxLength);
    e->setGeometry(place);
    // Without the filter the edit would lose Esc, the Enter and arrow moves and, in ENO, F1.
    e->installEventFilter(this);
    return e;
}

QLineEdit* TF4YARDV::addStatus(QFrame* panel, const char* name, const QString& caption, const QRect& place)
{
    auto* l = new QLabel(caption, panel);
    // The caption takes the 60 pixels left of the field: E12 at 360 has it from 300 to 356, past
    // the end of E11 at 290.
    l->setGeometry(place.x() - 60, place.y(), 56, place.height());
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLineEdit* e = ui::field(panel, name);
    e->setGeometry(place);
    e->setReadOnly(true);
    return e;
}

// Showing and clearing.

void TF4YARDV::FormShow()
{
    const ProgramState& s = state();
    setWindowTitle(ui::formCaption(QStringLiteral("F4yardv"), QStringLiteral("  "),
                                   s.BASLIK_METNI
                                       + QStringLiteral("   -   MUHASEBE PROGRAMI  /   YILSONU  DEVİR  İŞLEMLERİ")));
    LFIR->setText(s.companyLabel());
    AKTIFDB->setText(QStringLiteral("Aktif db  :  ") + s.DB_KOK);
    // The years and the name stem are set here and not in TEMIZX, which also follows a run, so
    // what the user typed survives it. A working year of 2008 gives 2008 and 2009.
    ESYIL->setText(QString::number(s.CALISMA_YILI));
    YNYIL->setText(QString::number(s.CALISMA_YILI + 1));
    DBAD->setText(s.DB_KOK);
    TEMIZX();
    BNO->setFocus();
}

void TF4YARDV::placePanels()
{
    // Changes panels only; the step set and its button are reset by TEMIZX.
    for (QFrame* p : {PANDIR, PANTRN}) {
        p->move(PANEL_PLACE);
        p->hide();
    }
    PANDEV->show();
}

void TF4YARDV::TEMIZX()
{
    for (QLineEdit* e : {BNO, ENO, E1})
        e->clear();
    placePanels();
    // The sort makes the first row the smallest number and the last the largest: companies 1, 4
    // and 12 give the range 1-12. With no company both boxes stay empty.
    const db::ResultSet firms = DM().Mcn2.select(QStringLiteral("SELECT PFNO From PARFIR Order By PFNO "));
    if (firms.rowCount() > 0) {
        BNO->setText(QString::number(firms.integer(0, 0)));
        ENO->setText(QString::number(firms.integer(firms.rowCount() - 1, 0)));
    }
    // Set by hand because setChecked does not emit clicked, so RBUTClick does not run for the line
    // below.
    m_stepSet = 1;
    RBUT[0]->setChecked(true);
}

void TF4YARDV::showStatus(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    // A run occupies its click handler, so the text is painted at once instead of waiting for the
    // event loop.
    edit->repaint();
}

// The step sets and the panels they show.

void TF4YARDV::RBUTClick(int stepSet)
{
    // Sets 1-5 need nothing more. A click on 6 or 7 also writes its panel's defaults again, over
    // anything typed there.
    m_stepSet = stepSet;
    if (stepSet == 6) {
        PANDEV->hide();
        PANTRN->hide();
        PANDIR->show();
        ESDB->setText(QStringLiteral("C:\\M\\Muh"));
        YNDB->setText(QStringLiteral("C:\\M\\2008_Muh"));
        BNOX->setText(QStringLiteral("1"));
        ENOX->setText(QStringLiteral("999"));
        E11->clear();
        E12->clear();
        BNOX->setFocus();
    } else if (stepSet == 7) {
        const ProgramState& s = state();
        PANDEV->hide();
        PANDIR->hide();
        PANTRN->show();
        TESDB->setText(QStringLiteral("Muh"));
        TYNDB->setText(QStringLiteral("2008_Muh"));
        // The transfer goes from the previous year into the working one: 2009 gives 2008 and 2009.
        TESYL->setText(QString::number(s.CALISMA_YILI - 1));
        TYNYL->setText(QString::number(s.CALISMA_YILI));
        KODYOK->hide();
        // The range starts as the current company alone.
        TBNOX->setText(QString::number(s.FIRMA_NO));
        TENOX->setText(QString::number(s.FIRMA_NO));
        TE11->clear();
        TE12->clear();
        CYER->setCurrentIndex(0);
        TESDB->setFocus();
    }
}

void TF4YARDV::CIKXClick()
{
    // Leaving takes two steps from the rename or transfer panel: first back to the carry panel,
    // then out of the form. Esc in an edit takes the same path through editKey.
    if (PANDIR->isVisible() || PANTRN->isVisible()) {
        placePanels();
        BNO->setFocus();
        return;
    }
    reject();
}

// The carry-forward run over the companies BNO-ENO; the step sets 6 and 7
// work on their own panels.
void TF4YARDV::ISLEMClick()
{
    // ISLEM stays on screen beside the other panels, so this keeps 6 and 7 from being cast to
    // YearEndSteps.
    if (m_stepSet > 5)
        return;
    const auto range = numbers(BNO, ENO, BAD_COMPANY);
    if (!range)
        return;
    // A year that is not a number is passed on as 0, which YearEnd::refusal rejects because it
    // wants 1000 to 9999.
    const auto Y = fmt::wholeNumber(ESYIL->text()), N = fmt::wholeNumber(YNYIL->text());
    const ProgramState& s = state();
    YearEnd run(DM().Mcn2, DM().Mcn1, s.serverLogin(),
                {DBAD->text().trimmed(), Y.value_or(0), N.value_or(0), s.TARIH_AYRACI});
    const auto steps = YearEndSteps(m_stepSet);
    if (const QString why = run.refusal(steps); !why.isEmpty()) {
        // The focus follows what failed to parse: ESYIL if the current year did, else YNYIL if the
        // new year did. When both are numbers it goes to DBAD.
        ui::Dialogs::message(why);
        (Y && N ? DBAD : (Y ? YNYIL : ESYIL))->setFocus();
        return;
    }
    // A reversed range runs nothing and leaves the boxes as typed; equal numbers run a single
    // company.
    if (range->second < range->first)
        return;
    const YearEndResult result =
        run.run(steps, range->first, range->second, {}, [this](const QString& text) { showStatus(E1, text); });
    // Empties E1, restores the full company range and returns to step set 1. The outcome is
    // already held in result, so the report below does not depend on the form.
    TEMIZX();
    BNO->setFocus();
    // The run's own refusal ends the message, whatever the list above it.
    QStringList report;
    // Refused companies come first, then the vouchers that were given new numbers.
    if (!result.refused.isEmpty() || !result.renumbered.isEmpty())
        report << sys::ProblemList(result.refused + result.renumbered).text();
    if (!result.range.ok)
        report << result.range.message;
    // Only a failed range is shown as an error; refused companies alone give an ordinary message,
    // and a run with nothing to report ends silently.
    if (!result.range.ok)
        ui::Dialogs::error(report.join(QLatin1Char('\n')));
    else if (!report.isEmpty())
        ui::Dialogs::message(report.join(QLatin1Char('\n')));
}

// The rename of the databases ESDB + nnn to YNDB + nnn, through the server.
void TF4YARDV::DBISLEMClick()
{
    const auto range = numbers(BNOX, ENOX, BAD_COMPANY);
    if (!range || range->second < range->first)
        return;
    // Both stems are checked before the loop, so a bad pair is turned down before the first
    // database is renamed.
    const QString from = folderStem(ESDB->text()), to = folderStem(YNDB->text());
    if (!isPlainDatabaseName(from) || !isPlainDatabaseName(to) || sameDatabase(from, to)) {
        ui::Dialogs::message(QStringLiteral("!!  DBase adı geçersiz ( harf, rakam ve _ ; eski ve yeni farklı ) ...."));
        ESDB->setFocus();
        return;
    }
    DatabaseRename rename(DM().Mcn2, DM().Mcn1.database());
    QStringList report;
    // A message from one number does not stop the loop; the following numbers are still tried.
    for (int n = range->first; n <= range->second; ++n) {
        E11->clear();
        E12->clear();
        // E11 shows the number being tried and E12 repeats it only after a rename, so an empty E12
        // means that number was not renamed.
        showStatus(E11, QStringLiteral("  ") + threeDigits(n));
        const RenameOutcome outcome = rename.rename(stemDatabase(from, n), stemDatabase(to, n));
        if (outcome.kind == RenameOutcome::Renamed)
            showStatus(E12, QStringLiteral("  ") + threeDigits(n));
        if (!outcome.message.isEmpty())
            report << outcome.message;
    }
    BNOX->setFocus();
    if (!report.isEmpty())
        ui::Dialogs::message(sys::ProblemList(report).text());
}

// The transfer of the old year's balances; the drive stays on the screen
// only, the server is asked for both databases.
void TF4YARDV::TRN_ISLEMClick()
{
    const auto range = numbers(TBNOX, TENOX, BAD_COMPANY);
    if (!range || range->second < range->first)
        return;
    const QString from = TESDB->text().trimmed(), to = TYNDB->text().trimmed();
    if (const QString why = OldYearTransfer::refusal(from, to); !why.isEmpty()) {
        ui::Dialogs::message(why);
        TESDB->setFocus();
        return;
    }
    const ProgramState& s = state();
    OldYearTransfer transfer(DM().Mcn1, DM().Mcn3, s.KULLANICI_EK, s.serverLogin());
    const TransferResult result = transfer.run(from, to, range->first, range->second, [this](const QString& number, bool found) {
        // Both fields are emptied for every account; otherwise TE12 would still show the last one
        // found beside an account that was not.
        TE11->clear();
        TE12->clear();
        showStatus(TE11, QStringLiteral("  ") + number);
        if (found)
            showStatus(TE12, QStringLiteral("  ") + number);
    });
    TE11->clear();
    TE12->clear();
    KODYOK->hide();
    TBNOX->setFocus();
    if (!result.missing.isEmpty())
        ui::Dialogs::message(KODYOK->text() + QStringLiteral("\n\n") + sys::ProblemList(result.missing).text());
}

// Keys of the edits: Esc goes back, Enter and the arrows follow each
// edit's moves, F1 in ENO copies BNO.

bool TF4YARDV::editKey(QLineEdit* edit, int key)
{
    // Tested before the moves lookup, so Esc also works in an edit that has no moves.
    if (key == ui::vk::Escape) {
        CIKXClick();
        return true;
    }
    // Gives a range of one company: with 12 in BNO, F1 makes it 12-12.
    if (edit == ENO && key == ui::vk::F1) {
        ENO->setText(BNO->text());
        return true;
    }
    const auto moves = m_moves.constFind(edit);
    // False hands the key back to eventFilter, which passes it to the base class.
    if (moves == m_moves.constEnd())
        return false;
    if (key == ui::vk::Enter || key == ui::vk::Down) {
        moves->down->setFocus();
        return true;
    }
    if (key == ui::vk::Up) {
        moves->up->setFocus();
        return true;
    }
    return false;
}

bool TF4YARDV::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
        bool taken = false;
        const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
        // The left side runs first, so taken is set before it is read. A false from runGuarded
        // also ends the key here, whatever taken holds.
        if (!ui::runGuarded([&] { taken = editKey(edit, key); }) || taken)
            return true;
    }
    return ui::FormBase::eventFilter(watched, event);
}

} // namespace vardos
