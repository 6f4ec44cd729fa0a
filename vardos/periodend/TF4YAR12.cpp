/*
 * Copies a company's data out to a drive or back in, and imports accounts and vouchers from text
 * files or a workbook. The form has three panels, of which showPanel leaves one visible: KOMUT1
 * and KOMUT2 switch between the two copy panels, and F2 in either company number box opens the
 * import panel. Both copy buttons end in copy(), which differs only by direction. ISLEMClick
 * chooses the kind of import from m_sourceKind and the position of CTIP. FormShow sets
 * m_sourceKind and m_shownDatabase, so it has to run before an import.
 */
#include "vardos/periodend/TF4YAR12.h"

#include "platform/format/NumberFormat.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/ProgressLine.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/periodend/CompanyCopy.h"
#include "vardos/periodend/CompanyHeader.h"
#include "vardos/periodend/DataImport.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vardos {

namespace {

// The boxes of one copy panel; both panels have the same shape.
struct CopyBoxes {
    QFrame* panel;
    QLineEdit* number;
    QComboBox* drive;
    QPushButton* run;
    QPushButton* other;
    QLineEdit* progress;
};

// The first six members are object names, the last four visible texts. The constructor fills them
// by position, so a member added or moved here must be moved in both calls as well.
struct CopyTexts {
    const char* panel;
    const char* number;
    const char* drive;
    const char* run;
    const char* other;
    const char* progress;
    QString heading, driveCaption, otherCaption, note;
};

// Builds one panel and returns plain pointers to its boxes. The widgets belong to their Qt
// parents, so the returned struct can be dropped once the form has copied the pointers.
CopyBoxes copyPanel(QWidget* parent, const CopyTexts& t)
{
    CopyBoxes b;
    b.panel = ui::panel(parent, t.panel);
    auto* grid = new QGridLayout(b.panel);
    grid->addWidget(ui::label(b.panel, "", t.heading), 0, 0, 1, 3);
    b.number = ui::field(b.panel, t.number, 4);
    b.number->setFixedWidth(70);
    QStringList drives;
    // D to P gives thirteen entries; they are suggestions, as copy() reads the text of the box and
    // not the chosen position.
    for (char d = 'D'; d <= 'P'; ++d)
        drives << QString(QLatin1Char(d));
    b.drive = ui::typedCombo(b.panel, t.drive, drives);
    b.drive->setFixedWidth(70);
    grid->addWidget(new QLabel(QStringLiteral("Firma No : "), b.panel), 1, 0);
    grid->addWidget(b.number, 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(t.driveCaption, b.panel), 2, 0);
    grid->addWidget(b.drive, 2, 1, Qt::AlignLeft);
    b.run = ui::button(b.panel, t.run, QStringLiteral("İŞLEM"));
    b.other = ui::button(b.panel, t.other, t.otherCaption);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(b.run);
    buttons->addWidget(b.other);
    buttons->addStretch();
    grid->addLayout(buttons, 3, 0, 1, 3);
    // Without a note row 4 stays empty, and the progress box is in row 5 on both panels.
    if (!t.note.isEmpty())
        grid->addWidget(ui::label(b.panel, "", t.note), 4, 0, 1, 3);
    b.progress = ui::field(b.panel, t.progress);
    b.progress->setReadOnly(true);
    b.progress->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(b.progress, 5, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    return b;
}

} // namespace

TF4YAR12::TF4YAR12(QWidget* parent) : ui::FormBase(parent)
{
    setObjectName(QStringLiteral("F4yar12"));
    setWindowState(Qt::WindowMaximized);
    auto* outer = new QVBoxLayout(this);

    outer->addWidget(companyHeader(this, LFIR, CIKX, QStringLiteral("G E R İ")));

    const CopyBoxes out = copyPanel(
        this, {"PANIS1", "FIRNO1", "NTIP1", "ISLEM1", "KOMUT1", "EISLEM1",
               QStringLiteral("Bu işlem ANA Bilgisayardaki Muhasebe Bilgilerini  Dışarıya Kopye Yapar."),
               QStringLiteral("Nereye  : "), QStringLiteral("İçeriye Kopye"), {}});
    PANIS1 = out.panel, FIRNO1 = out.number, NTIP1 = out.drive, ISLEM1 = out.run, KOMUT1 = out.other, EISLEM1 = out.progress;
    const CopyBoxes in = copyPanel(
        this, {"PANIS2", "FIRNO2", "NTIP2", "ISLEM2", "KOMUT2", "EISLEM2",
               QStringLiteral("!!  Bu işlem Dışarıdaki Muhasebe Bilgilerini  >>  ANA bilgisayara kopye eder. "),
               QStringLiteral("Nereden  : "), QStringLiteral("Dışarıya Kopye"),
               QStringLiteral("[  f 2 -  Dos,  Excel   den transfer  ]")});
    PANIS2 = in.panel, FIRNO2 = in.number, NTIP2 = in.drive, ISLEM2 = in.run, KOMUT2 = in.other, EISLEM2 = in.progress;

    PANTRN = ui::panel(this, "PANTRN");
    auto* grid = new QGridLayout(PANTRN);
    // The folder the text import reads, as this computer names it.
    grid->addWidget(ui::label(PANTRN, "LNOT",
                              QStringLiteral("Not :  Export Dosya    ") + QDir::toNativeSeparators(DataImport::defaultFolder())
                                  + QStringLiteral("      MASxxx.TXT,  HARxxx.TXT  ")),
                    0, 0, 1, 3);
    BNO = ui::field(PANTRN, "BNO", 3);
    ENO = ui::field(PANTRN, "ENO", 3);
    // The positions matter: ISLEMClick treats 2 as the company list and uses the others as an
    // index into its table of kinds, and TEMIZX preselects 3.
    CTIP = ui::combo(PANTRN, "CTIP", {QStringLiteral("Hesap Planı"), QStringLiteral("Fiş Hareket"), QStringLiteral("Firma"),
                                      QStringLiteral("Karma")});
    EXL = ui::field(PANTRN, "EXL");
    E11 = ui::field(PANTRN, "E11", 3);
    E12 = ui::field(PANTRN, "E12", 5);
    RTIP1 = ui::radio(PANTRN, "RTIP1", QStringLiteral("Text"));
    RTIP2 = ui::radio(PANTRN, "RTIP2", QStringLiteral("Excell"));
    ISLEM = ui::button(PANTRN, "ISLEM", QStringLiteral("İŞLEM"));
    E1 = ui::field(PANTRN, "E1");
    E1->setReadOnly(true);
    E1->setFocusPolicy(Qt::NoFocus);
    for (QLineEdit* box : {BNO, ENO, E11, E12})
        box->setFixedWidth(70);
    int row = 1;
    // Each call takes the next grid row, starting at 1 under the folder note: BNO gets row 1 and
    // E12 row 6, which leaves 7 to 9 for the radio buttons, the run button and the progress box.
    const auto addRow = [&](const QString& caption, QWidget* widget) {
        grid->addWidget(new QLabel(caption, PANTRN), row, 0);
        grid->addWidget(widget, row++, 1, Qt::AlignLeft);
    };
    addRow(QStringLiteral("Başlangıç Firma No : "), BNO);
    addRow(QStringLiteral("Bitiş Firma No : "), ENO);
    addRow(QStringLiteral("Dosya Tipi : "), CTIP);
    addRow(QStringLiteral("EXCEL dosya :"), EXL);
    EXL->setMinimumWidth(300);
    addRow(QStringLiteral("M11 :"), E11);
    addRow(QStringLiteral("M12 :"), E12);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(RTIP1);
    kinds->addWidget(RTIP2);
    grid->addLayout(kinds, row++, 1, Qt::AlignLeft);
    grid->addWidget(ISLEM, row++, 1, Qt::AlignLeft);
    grid->addWidget(E1, row++, 0, 1, 3);
    grid->setColumnStretch(2, 1);

    for (QFrame* panel : {PANIS1, PANIS2, PANTRN})
        outer->addWidget(panel);
    outer->addStretch();

    // Keys typed into a drive box reach its edit line, not the box.
    for (QWidget* w : std::initializer_list<QWidget*>{FIRNO1, FIRNO2, NTIP1->lineEdit(), NTIP2->lineEdit(), BNO, ENO, CTIP, E1})
        w->installEventFilter(this);
    connect(CIKX, &QPushButton::clicked, this, &TF4YAR12::CIKXClick);
    connect(KOMUT1, &QPushButton::clicked, this, ui::guard(this, &TF4YAR12::KOMUT1Click));
    connect(KOMUT2, &QPushButton::clicked, this, ui::guard(this, &TF4YAR12::KOMUT2Click));
    connect(ISLEM1, &QPushButton::clicked, this, ui::guard(this, &TF4YAR12::ISLEM1Click));
    connect(ISLEM2, &QPushButton::clicked, this, ui::guard(this, &TF4YAR12::ISLEM2Click));
    connect(ISLEM, &QPushButton::clicked, this, ui::guard(this, &TF4YAR12::ISLEMClick));
    // 1 stands for text files and 2 for a workbook. ISLEMClick reads this number and not the
    // buttons, and clicked() comes only from a click, so FormShow sets the starting value itself.
    connect(RTIP1, &QRadioButton::clicked, this, [this] { m_sourceKind = 1; });
    connect(RTIP2, &QRadioButton::clicked, this, [this] { m_sourceKind = 2; });
}

void TF4YAR12::FormShow()
{
    const ProgramState& s = state();
    m_sourceKind = 1;
    EXL->clear();
    E11->clear();
    E12->clear();
    // Remembered because the company connection may point elsewhere by the time a workbook is
    // imported; importSheet compares against this name.
    m_shownDatabase = DM().Mcn1.database();
    setWindowTitle(ui::formCaption(QStringLiteral("F4yar12"), QStringLiteral("    "),
                                   s.BASLIK_METNI
                                       + QStringLiteral("   -   MUHASEBE PROGRAMI  /    DIŞARIDAN   Veri   TRANSFERİ")));
    LFIR->setText(s.companyLabel(QStringLiteral("  ")));
    showPanel(PANIS1);
    TEMIZX1();
    FIRNO1->setFocus();
}

// The panels.

void TF4YAR12::showPanel(QFrame* panel)
{
    // Hiding the others in the same loop keeps exactly one panel on screen, and the hidden ones
    // take no room in the layout.
    for (QFrame* p : {PANIS1, PANIS2, PANTRN})
        p->setVisible(p == panel);
}

// Puts the copy-out panel on the current company and the first drive of the list. The progress box
// stays hidden until copy() shows it.
void TF4YAR12::TEMIZX1()
{
    FIRNO1->setText(QString::number(state().FIRMA_NO));
    NTIP1->setCurrentIndex(0);
    EISLEM1->hide();
}

void TF4YAR12::TEMIZX2()
{
    FIRNO2->setText(QString::number(state().FIRMA_NO));
    NTIP2->setCurrentIndex(0);
    EISLEM2->hide();
}

// Sets the widest range, 1 to 999, and the mixed kind. It runs when the panel opens and again
// after an import, so a narrower range has to be typed anew for each run.
void TF4YAR12::TEMIZX()
{
    BNO->setText(QStringLiteral("1"));
    ENO->setText(QStringLiteral("999"));
    CTIP->setCurrentIndex(3);
    E1->hide();
}

void TF4YAR12::KOMUT1Click()
{
    showPanel(PANIS2);
    TEMIZX2();
    FIRNO2->setFocus();
}

void TF4YAR12::KOMUT2Click()
{
    showPanel(PANIS1);
    TEMIZX1();
    FIRNO1->setFocus();
}

void TF4YAR12::showImportPanel()
{
    showPanel(PANTRN);
    TEMIZX();
    BNO->setFocus();
}

// Repaints at once, because the copies and imports run inside a click handler and the event loop
// gets no turn to paint the box.
void TF4YAR12::showProgress(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->repaint();
}

// The copies: through the server, which keeps running; the end is reported.

void TF4YAR12::ISLEM1Click() { copy(FIRNO1, NTIP1, EISLEM1, true); }

void TF4YAR12::ISLEM2Click() { copy(FIRNO2, NTIP2, EISLEM2, false); }

// Shared by both directions: `out` selects the copy function and the closing message, and the
// boxes passed in decide which panel is read. Nothing is copied unless the number and drive give a
// valid place.
void TF4YAR12::copy(QLineEdit* number, QComboBox* drive, QLineEdit* progress, bool out)
{
    const std::optional<CopyPlace> place = copyPlace(number->text(), drive->currentText());
    // Rewritten even when the place was refused, so the user sees the drive as a trimmed capital:
    // " d " turns into "D".
    drive->setEditText(drive->currentText().trimmed().toUpper());
    if (!place) {
        ui::Dialogs::message(QStringLiteral("İŞLEM BAŞARISIZ ......."));
        return;
    }
    const ProgramState& s = state();
    // The company's database name is the common root followed by the number part of the place.
    const QString database = s.DB_KOK + place->nnn;
    showProgress(progress, {});
    progress->show();
    const sys::Progress shown = [&](int, int, const QString& file) {
        showProgress(progress, QStringLiteral(" Dosya :    ") + file);
    };
    // Both functions return an empty text for success and the error otherwise. Only copying in is
    // also given the second connection, Mcn2.
    const QString error = out ? copyOut(s.serverLogin(), database, *place, shown)
                              : copyIn(DM().Mcn2, s.serverLogin(), database, *place, shown);
    // The progress box goes away before the outcome is reported, so it does not stand behind an
    // open message.
    progress->clear();
    progress->hide();
    if (!error.isEmpty())
        ui::Dialogs::error(error);
    else if (out)
        ui::Dialogs::message(QStringLiteral("Dışarıya kopye tamamlandı :  ") + place->folder());
    else
        ui::Dialogs::message(QStringLiteral("İçeriye kopye tamamlandı :  Firma ") + place->nnn);
}

// The import run. The company connection ends where it was; a company that
// cannot be read is named with its file and lines, and nothing of it stays.

void TF4YAR12::ISLEMClick()
{
    // Both limits must be numbers for every kind of import, even for the company list and the
    // workbook, which do not use them. If both are wrong, the focus goes to the first box.
    const std::optional<int> first = fmt::wholeNumber(BNO->text()), last = fmt::wholeNumber(ENO->text());
    if (!first || !last) {
        ui::Dialogs::message(QStringLiteral("!!  Firma numarası geçersiz ...."));
        (first ? ENO : BNO)->setFocus();
        return;
    }
    showProgress(E1, {});
    E1->show();
    const ProgramState& s = state();
    DataImport import(DM().Mcn2, DM().Mcn1, s.DB_KOK, s.serverLogin(), s.TARIH_AYRACI, DataImport::defaultFolder());
    // The record at hand, repainted a few times a second: a file holds a
    // year of rows, and painting each would slow the run.
    ui::RepaintThrottle paint;
    const sys::Progress shown = [this, &paint](int, int, const QString& item) {
        // An item that arrives too soon is skipped altogether, text included, so the box may never
        // show the last one.
        if (!paint.due())
            return;
        E1->setText(item);
        paint.repaint(E1);
    };
    RangeResult result;
    // The source kind is decided first: with a workbook, CTIP is not consulted. importSheet
    // reports its own errors and leaves `result` as it was constructed.
    if (m_sourceKind == 2) {
        importSheet();
    } else if (CTIP->currentIndex() == 2) {
        result = import.companyList(shown);
    } else {
        // Indexed by the position in CTIP: 0 is the chart, 1 the vouchers, 3 the mix. Position 2
        // was handled in the branch above; its entry keeps the later one in place.
        static const ImportKind kinds[] = {ImportKind::Chart, ImportKind::Vouchers, ImportKind::Companies, ImportKind::Mixed};
        result = import.companies(*first, *last, kinds[CTIP->currentIndex()], shown);
    }
    // The form is back at its defaults before any message opens.
    TEMIZX();
    BNO->setFocus();
    if (!result.ok)
        ui::Dialogs::error(result.message);
    // The vouchers moved off a generated voucher's number.
    else if (!result.message.isEmpty())
        ui::Dialogs::message(result.message);
}

// The spreadsheet goes into the company that was current when the form was
// shown.
void TF4YAR12::importSheet()
{
    QString name = EXL->text().trimmed();
    EXL->setText(name);
    // A name typed without its ending is a workbook of today's format.
    const QString ending = name.right(5).toUpper();
    // Five characters are enough for both endings: "liste.xls" gives "E.XLS" and is kept, "liste"
    // becomes "liste.xlsx", and "rapor.v2" becomes "rapor.v2.xlsx".
    if (!ending.endsWith(QLatin1String(".XLS")) && ending != QLatin1String(".XLSX"))
        name += QStringLiteral(".xlsx");
    // The name as typed is first turned into a path of this computer; the test below and the
    // import both use the result.
    const QString path = sys::findNoCase(sys::mapWindowsPath(name));
    if (!QFileInfo(path).isFile()) {
        ui::Dialogs::message(QStringLiteral(" !!.  BELİRTİLEN  EXCEL  DOSYASI  BULUNAMADI ......   "));
        return;
    }
    db::Connection& company = DM().Mcn1;
    // Database names are compared without regard to case, so the connection is moved only when it
    // really stands on another company.
    if (company.database().compare(m_shownDatabase, Qt::CaseInsensitive) != 0)
        company.pointAt(m_shownDatabase, state().serverLogin());
    showProgress(E1, QStringLiteral("  Sıra  :  ") + QFileInfo(path).fileName());
    // The qualifier is needed: inside the class the plain name finds the member function, which
    // takes no arguments.
    if (const QString error = vardos::importSheet(company, path, E11->text(), E12->text()); !error.isEmpty())
        ui::Dialogs::error(error);
}

bool TF4YAR12::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return ui::FormBase::eventFilter(watched, event);
    const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
    // Returning true consumes the key, so the box that had the focus does not act on it as well.
    const auto focus = [](QWidget* w) {
        w->setFocus();
        return true;
    };
    // Checked before the individual boxes, so Esc closes the form from any watched widget.
    if (key == ui::vk::Escape) {
        reject();
        return true;
    }
    if (watched == FIRNO1 || watched == FIRNO2) {
        const bool outPanel = watched == FIRNO1;
        if (key == ui::vk::Enter)
            return focus(outPanel ? NTIP1 : NTIP2);
        if (key == ui::vk::F(5)) {
            // Wrapped in the same guard as the button's connection, so F5 and a click handle
            // errors alike.
            ui::guard(this, outPanel ? &TF4YAR12::ISLEM1Click : &TF4YAR12::ISLEM2Click)();
            return true;
        }
        if (key == ui::vk::F(2)) {
            showImportPanel();
            return true;
        }
    }
    // Enter and Down go round BNO, ENO, CTIP and back to BNO, and Up goes the other way. None of
    // them starts the import.
    const bool forward = key == ui::vk::Enter || key == ui::vk::Down;
    if (watched == BNO || watched == E1) {
        if (forward)
            return focus(ENO);
        if (key == ui::vk::Up)
            return focus(CTIP);
    }
    if (watched == ENO) {
        if (forward)
            return focus(CTIP);
        if (key == ui::vk::Up)
            return focus(BNO);
    }
    // As the arrows are consumed here, they move the focus and do not change the chosen file type.
    if (watched == CTIP) {
        if (forward)
            return focus(BNO);
        if (key == ui::vk::Up)
            return focus(ENO);
    }
    // Keys without a rule above keep their normal effect; for the edit lines of the drive boxes
    // that means everything except Esc.
    return ui::FormBase::eventFilter(watched, event);
}

} // namespace vardos
