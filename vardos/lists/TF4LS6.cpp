/*
 * Lets the user choose a range of accounts and dates, fills a work table with the matching
 * movements, and shows or prints them. One window holds two views: the list view with the account
 * list and range fields, and the result view with one of two grids. HAZIRLIK fills the account
 * list and sets both ends of the account range; EKRANClick and YAZICIClick then go through build,
 * which reads the range and has the work table filled again. Both grids and both printed lists
 * read that one table, so a build must come before either is shown.
 */
#include "vardos/lists/TF4LS6.h"

#include "platform/format/ConversionError.h"
#include "platform/format/DateText.h"
#include "platform/report/Dataset.h"
#include "platform/report/PagePreview.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FocusChain.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/ProgressLine.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/lists/AccountListPanel.h"
#include "vardos/lists/AccountMovement.h"
#include "vardos/lists/DateFields.h"
#include "vardos/lists/ListReport.h"
#include "vardos/lists/ListScaffold.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace vardos {

namespace {

const QString amountPattern = QStringLiteral("###,###.##");
const QString numberPattern = QStringLiteral("######");
// Values of FIN2 that get a look of their own in resultKinds. They have to agree with what the two
// prepare functions write into the work table.
constexpr int totalKind = 50, spacerKind = 55;

// The total row red; on paper a rule under the spacer, before the total.
RowKinds resultKinds()
{
    // The two media style different rows: the grid colours kind 50, the paper draws its rule on
    // kind 55, the row printed just before the total.
    return RowKinds()
        .grid(totalKind, ui::RowLook{QColor(), QColor(255, 0, 0), false})
        .paper(spacerKind, report::RowStyle{false, false, true});
}

// Serves both the grids and the paper, so a column used by either must be named here, FIN2 for the
// row looks included. The order by FKNO is what keeps spacer and total rows in their place among
// the movements.
QString resultSql(const QString& ek)
{
    return QStringLiteral("Select FKNO,FIN2,FACX1,FACX3,FSNO,FHESKOD,FHESA,FAC,FBORC,FALCK,FGBAK,FGBAKX from ")
           + workTableName(QStringLiteral("GECFLIS"), ek) + QStringLiteral(" order by FKNO");
}

// The date of a masked date field; an empty or unreadable one is refused.
QDate fieldDate(const QLineEdit* field)
{
    const QDate date = fmt::parseDateText(field->text());
    if (!date.isValid())
        throw fmt::ConversionError::notADate(field->displayText());
    return date;
}

} // namespace

// Thar reads through Mcn3, the same connection build hands to the prepare functions along with
// Mcn1 and paper selects from. m_ek is taken once here, so the table name stays the same while the
// form lives.
TF4LS6::TF4LS6(QWidget* parent) : AccountListForm(parent), Thar(DM().Mcn3), m_ek(state().KULLANICI_EK)
{
    setObjectName(QStringLiteral("F4ls6"));
    resize(900, 650);
    auto* layout = new QVBoxLayout(this);

    // The list view: company and unit, the account list, the ranges, the buttons.
    addAccountList(layout, m_ek, [this] { HAZIRLIK(); }, amountPattern);

    LAA = ui::panel(this, "LAA");
    auto* ranges = new QGridLayout(LAA);
    // The range buttons take the account under the cursor of the list; like
    // the result buttons they leave the focus where it is.
    RHBUT1 = ui::speedButton(LAA, "RHBUT1", QStringLiteral("Başlangıç Hesap"));
    RHBUT2 = ui::speedButton(LAA, "RHBUT2", QStringLiteral("Bitiş Hesap"));
    MBHES = ui::field(LAA, "MBHES");
    MEHES = ui::field(LAA, "MEHES");
    // These two fields only display code and name. The query uses m_fromCode and m_toCode, which
    // the button handlers set together with the text; typing here would change nothing, hence
    // read-only.
    for (QLineEdit* e : {MBHES, MEHES}) {
        e->setReadOnly(true);
        e->installEventFilter(this);
    }
    MBTAR = ui::dateField(LAA, "MBTAR");
    METAR = ui::dateField(LAA, "METAR");
    Picker1 = ui::datePicker(LAA, "Picker1", MBTAR);
    Picker2 = ui::datePicker(LAA, "Picker2", METAR);
    RLIS1 = ui::radio(LAA, "RLIS1", QStringLiteral("Genel Liste"));
    RLIS2 = ui::radio(LAA, "RLIS2", QStringLiteral("Detaylı Liste"));
    ranges->addWidget(RHBUT1, 0, 0);
    ranges->addWidget(MBHES, 0, 1);
    ranges->addWidget(ui::label(LAA, "LMBTAR", QStringLiteral("Baş. Tarih")), 0, 2);
    ranges->addWidget(MBTAR, 0, 3);
    ranges->addWidget(Picker1, 0, 4);
    ranges->addWidget(RLIS1, 0, 5);
    ranges->addWidget(RHBUT2, 1, 0);
    ranges->addWidget(MEHES, 1, 1);
    ranges->addWidget(ui::label(LAA, "LMETAR", QStringLiteral("Bitiş Tarih")), 1, 2);
    ranges->addWidget(METAR, 1, 3);
    ranges->addWidget(Picker2, 1, 4);
    ranges->addWidget(RLIS2, 1, 5);
    ranges->setColumnStretch(1, 1);
    layout->addWidget(LAA);

    EKRAN = ui::speedButton(this, "EKRAN", QStringLiteral("EKRAN"));
    YAZICI = ui::speedButton(this, "YAZICI", QStringLiteral("YAZICI "));
    CIKX = ui::button(this, "CIKX", QStringLiteral("G E R İ"));
    LUY = listBar(this, "LUY", {EKRAN, YAZICI, nullptr, CIKX});
    layout->addWidget(LUY);

    // The result view.
    LFIR2 = ui::label(this, "LFIR2");
    LH2 = ui::label(this, "LH2");
    LH2->setContentsMargins(40, 0, 0, 0);
    CIKIS2 = ui::button(this, "CIKIS2", QStringLiteral("G e r i"));
    LU2 = listBar(this, "LU2", {LFIR2, LH2, nullptr, CIKIS2});
    layout->addWidget(LU2);

    Thar.setSql(resultSql(m_ek));
    const RowKinds kinds = resultKinds();
    // Both result grids sit on the single dataset Thar and differ in their columns alone, so one
    // build serves whichever is shown. The row look lambda copies kinds because it outlives this
    // constructor, where kinds is a local.
    const auto grid = [&](const char* name, QList<ui::GridColumn> columns) {
        auto* g = new ui::DataGrid(this);
        g->setObjectName(QString::fromLatin1(name));
        g->setDataset(Thar, std::move(columns));
        g->datasetModel()->setRowKind(QStringLiteral("FIN2"), [kinds](const QVariant& k) { return kinds.gridLook(k); });
        g->onKeyDown = [this](int key, Qt::KeyboardModifiers) { return resultKey(key); };
        // The cursor stays in the first column.
        g->onColumnEnter = [g](int c) {
            // The test for column 0 also ends the matter if selecting the column reports a new
            // column entry.
            if (c != 0)
                g->selectColumn(0);
        };
        layout->addWidget(g, 1);
        return g;
    };
    DGGENEL = grid("DGGENEL", {gridColumn("FACX3", QStringLiteral("."), 20),
                               gridColumn("FHESKOD", QStringLiteral(" Hesap KODU"), 130),
                               gridColumn("FHESA", QStringLiteral("  HESAP  ADI "), 260),
                               gridColumn("FBORC", QStringLiteral(" BORÇ"), 115, amountPattern),
                               gridColumn("FALCK", QStringLiteral(" ALACAK"), 115, amountPattern),
                               gridColumn("FGBAK", QStringLiteral("  BAKİYE"), 115, amountPattern),
                               gridColumn("FGBAKX", QStringLiteral("."), 24)});
    DGDETAY = grid("DGDETAY", {gridColumn("FACX3", QStringLiteral("."), 20), gridColumn("FACX1", QStringLiteral("  TARİH"), 85),
                               gridColumn("FSNO", QStringLiteral("Fiş No"), 60, numberPattern),
                               gridColumn("FHESKOD", QStringLiteral("Hes.Kodu"), 130),
                               gridColumn("FHESA", QStringLiteral(" HESAP ADI"), 170),
                               gridColumn("FAC", QStringLiteral(" AÇIKAMA"), 190),
                               gridColumn("FBORC", QStringLiteral(" BORÇ"), 100, amountPattern),
                               gridColumn("FALCK", QStringLiteral(" ALACAK"), 100, amountPattern)});

    // Enter moves between the two dates; leaving one checks it.
    new ui::FocusChain(this, {MBTAR, METAR});
    for (QLineEdit* e : {MBTAR, METAR})
        e->installEventFilter(this);
    // Picking a start date leads on to the end date, and picking an end date leads back to the
    // start, so both can be set with the pickers in one round.
    connect(Picker1, &QDateEdit::dateChanged, METAR, [this] { METAR->setFocus(); });
    connect(Picker2, &QDateEdit::dateChanged, MBTAR, [this] { MBTAR->setFocus(); });

    connect(CBR, &QComboBox::currentIndexChanged, this, ui::guard(this, &TF4LS6::CBRChange));
    connect(RHBUT1, &QPushButton::clicked, this, ui::guard(this, &TF4LS6::RHBUT1Click));
    connect(RHBUT2, &QPushButton::clicked, this, ui::guard(this, &TF4LS6::RHBUT2Click));
    connect(EKRAN, &QPushButton::clicked, this, ui::guard(this, &TF4LS6::EKRANClick));
    connect(YAZICI, &QPushButton::clicked, this, ui::guard(this, &TF4LS6::YAZICIClick));
    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4LS6::CIKXClick));
    connect(CIKIS2, &QPushButton::clicked, this, ui::guard(this, &TF4LS6::KAPAT2));
}

// Show.

void TF4LS6::FormShow()
{
    const ProgramState& s = state();
    showListHead(QStringLiteral("F4ls6"), QStringLiteral("HESAP  HAREKET  LİSTESİ"), {LFIR});
    LFIR2->setText(s.companyLabel(QStringLiteral("   ")));
    // The form may be shown again after it was left in the result view, so the list view is
    // restored before its fields are filled.
    KAPAT2();
    showUnits(CBR, readUnits(DM().Mcn1).units);
    m_fromCode.clear();
    m_toCode.clear();
    MBHES->clear();
    MEHES->clear();
    MBTAR->setText(m_periodStart);
    METAR->setText(m_periodEnd);
    RLIS1->setChecked(true);
    panel->start();
}

// The account list and the range.

void TF4LS6::HAZIRLIK()
{
    // The accounts are listed for the whole period of the form, not for the dates in MBTAR and
    // METAR. Those two narrow the result alone, so changing them does not call for a new account
    // list.
    AccountListOptions options;
    options.unit = CBR->currentText();
    options.from = fmt::parseDateText(m_periodStart);
    options.to = fmt::parseDateText(m_periodEnd);
    options.allMovements = true;
    panel->fill(DM().Mcn1, options);
    if (panel->Qtmiz.isEmpty())
        return;
    // The first listed account starts the range, the last one ends it.
    panel->Qtmiz.last();
    // The end is taken first and the start second, which leaves the list cursor on the first
    // account. Both handlers read the account under the cursor, so each needs its move just before
    // it.
    RHBUT2Click();
    panel->Qtmiz.first();
    RHBUT1Click();
}

void TF4LS6::RHBUT1Click()
{
    if (panel->Qtmiz.isEmpty())
        return;
    m_fromCode = panel->Qtmiz.text(QStringLiteral("KHESKOD"));
    MBHES->setText(m_fromCode + QLatin1Char(' ') + panel->Qtmiz.text(QStringLiteral("KHESAD")));
}

void TF4LS6::RHBUT2Click()
{
    if (panel->Qtmiz.isEmpty())
        return;
    m_toCode = panel->Qtmiz.text(QStringLiteral("KHESKOD"));
    MEHES->setText(m_toCode + QLatin1Char(' ') + panel->Qtmiz.text(QStringLiteral("KHESAD")));
}

// Focus goes back to the field before the error is passed on, so the user is returned to the date
// that has to be corrected. The period check further down runs only for a date that could be read.
void TF4LS6::dateExit(QLineEdit* field)
{
    QDate date;
    try {
        date = fieldDate(field);
    } catch (const fmt::ConversionError&) {
        field->setFocus();
        throw;
    }
    checkLeftDateField(field, date, m_periodStart, m_periodEnd);
}

bool TF4LS6::eventFilter(QObject* watched, QEvent* event)
{
    // A click on an account field takes the account as the button beside it does.
    if (event->type() == QEvent::MouseButtonPress && (watched == MBHES || watched == MEHES)) {
        ui::runGuarded([&] { watched == MBHES ? RHBUT1Click() : RHBUT2Click(); });
        // False lets the field handle the click as well; taking the account is an addition to its
        // normal mouse handling, not a replacement.
        return false;
    }
    if (event->type() == QEvent::FocusOut && (watched == MBTAR || watched == METAR)) {
        // Focus taken by a message box or a popup is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !m_switching)
            ui::runGuarded([&] { dateExit(static_cast<QLineEdit*>(watched)); });
    }
    return ui::FormBase::eventFilter(watched, event);
}

MovementRange TF4LS6::range()
{
    MovementRange r;
    r.unit = CBR->currentText();
    r.from = fieldDate(MBTAR);
    r.to = fieldDate(METAR);
    // With a start on the 10th and an end on the 5th, the end becomes the 10th and the range
    // covers that one day. METAR is rewritten too, because EKRANClick builds the result heading
    // from the field texts and it must name the dates that were used.
    if (r.to < r.from) {
        r.to = r.from;
        METAR->setText(fmt::dateText(r.to));
    }
    r.fromCode = m_fromCode;
    r.toCode = m_toCode;
    return r;
}

// The results.

void TF4LS6::build(bool detailed)
{
    // Reading the range comes before any work on the table: an unreadable date throws here and the
    // previous result stays as it was. The call needs this-> because the local variable hides the
    // method's name.
    const MovementRange range = this->range();
    panel->EFIR->run([&](const sys::Progress& progress) {
        const QString table = workTableName(QStringLiteral("GECFLIS"), m_ek);
        if (detailed)
            prepareMovementDetail(DM().Mcn1, DM().Mcn3, table, range, progress);
        else
            prepareMovementSummary(DM().Mcn1, DM().Mcn3, table, range, progress);
    });
    // The table was filled behind the dataset's back, so an open Thar has to read it again; only
    // the first build opens it.
    if (Thar.isOpen())
        Thar.refresh();
    else
        Thar.open();
    Thar.first();
}

void TF4LS6::GENELHAZIRLA() { build(false); }
void TF4LS6::DETAYHAZIRLA() { build(true); }

// The build comes first, so when it throws the list view is still complete. After that the grid is
// shown before it gets the focus, since a hidden widget cannot take it, and the list view is
// hidden last, when the focus has already left it.
void TF4LS6::EKRANClick()
{
    const bool detailed = RLIS2->isChecked();
    detailed ? DETAYHAZIRLA() : GENELHAZIRLA();
    // The date fields are left for the result, not by the user.
    const QScopedValueRollback switching(m_switching, true);
    ui::DataGrid* grid = detailed ? DGDETAY : DGGENEL;
    grid->show();
    grid->setFocus();
    for (QWidget* w : {LUU, LUY, LAA, static_cast<QWidget*>(panel)})
        w->hide();
    LH2->setText(QStringLiteral("TARİH :   ") + MBTAR->text() + QStringLiteral("   -   ") + METAR->text());
    LU2->show();
}

// Fills the same table as the screen button but leaves the list view in place. QR1 holds the
// columns of the detailed list and QR2 those of the general one, so the pair must follow the same
// radio button as the build.
void TF4LS6::YAZICIClick()
{
    const bool detailed = RLIS2->isChecked();
    detailed ? DETAYHAZIRLA() : GENELHAZIRLA();
    report::showPreview((detailed ? QR1() : QR2()).paginate(), this);
}

// Returns to the list view from the button, from Esc and on show. It hides both grids without
// asking which was open. m_switching keeps the focus changes made here from being checked as date
// exits; the rollback resets it even if something throws.
void TF4LS6::KAPAT2()
{
    const QScopedValueRollback switching(m_switching, true);
    for (QWidget* w : {LU2, static_cast<QWidget*>(DGGENEL), static_cast<QWidget*>(DGDETAY)})
        w->hide();
    for (QWidget* w : {LUU, LUY, LAA, static_cast<QWidget*>(panel)})
        w->show();
    panel->DG->setFocus();
}

bool TF4LS6::resultKey(int key)
{
    if (key != ui::vk::Escape)
        return false;
    KAPAT2();
    return true;
}

// Paper.

report::PageReport TF4LS6::paper(const QList<ListColumn>& columns, double size) const
{
    // The paper selects the rows again instead of walking Thar, so printing does not move the
    // grid's cursor. It prints whatever the last build left in the table.
    ListReport r;
    r.company = LFIR->text();
    r.title = QStringLiteral("[  Hesap Hareket ] ");
    r.columns = columns;
    r.detailSize = size;
    r.kindField = QStringLiteral("FIN2");
    r.kinds = resultKinds();
    return r.build(report::Dataset::fromResultSet(DM().Mcn3.select(resultSql(m_ek))));
}

report::PageReport TF4LS6::QR1() const
{
    using report::Align;
    // The last two numbers of each column are its start and width. They join without gaps,
    // 0+18=18, 18+12=30 and so on up to 166+24=190, so widening one column means shifting those
    // after it.
    return paper({{QStringLiteral("Tarih"), QStringLiteral("FACX1"), 0, 18},
                  {QStringLiteral("Fiş No"), QStringLiteral("FSNO"), 18, 12, Align::Right, numberPattern},
                  {QStringLiteral("Hes Kodu"), QStringLiteral("FHESKOD"), 30, 25},
                  {QStringLiteral("Hesap Adı"), QStringLiteral("FHESA"), 55, 40},
                  {QStringLiteral("Açıklama"), QStringLiteral("FAC"), 95, 47},
                  {QStringLiteral("Borç"), QStringLiteral("FBORC"), 142, 24, Align::Right, amountPattern},
                  {QStringLiteral("Alacak"), QStringLiteral("FALCK"), 166, 24, Align::Right, amountPattern}},
                 7);
}

report::PageReport TF4LS6::QR2() const
{
    using report::Align;
    // The same 190 units as the detailed list, shared among fewer columns: the balance ends at
    // 154+30=184 and its mark takes the last 6.
    return paper({{QStringLiteral("Hesap Kodu"), QStringLiteral("FHESKOD"), 0, 28},
                  {QStringLiteral("Hesap Adı"), QStringLiteral("FHESA"), 28, 62},
                  {QStringLiteral("Borç"), QStringLiteral("FBORC"), 90, 32, Align::Right, amountPattern},
                  {QStringLiteral("Alacak"), QStringLiteral("FALCK"), 122, 32, Align::Right, amountPattern},
                  {QStringLiteral("Bakiye"), QStringLiteral("FGBAK"), 154, 30, Align::Right, amountPattern},
                  {QString(), QStringLiteral("FGBAKX"), 184, 6}},
                 9);
}

} // namespace vardos
