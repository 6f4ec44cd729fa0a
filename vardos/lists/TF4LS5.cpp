/*
 * Lists vouchers for a range of dates and numbers, as a summary or line by line, on screen or on
 * paper. HAZIRLIK reads the options, fills the TLIS work table and opens Qtt on it; three grids
 * share that one dataset, and the reports read the same table with the same SQL. The kind of list
 * last built is remembered in m_builtDetailed and m_builtBaBs, and these, not the radio buttons,
 * choose the grid or report that fits the rows. From a row the user can enter the voucher, after
 * which the list is built again.
 */
#include "vardos/lists/TF4LS5.h"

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
#include "vardos/lists/ListReport.h"
#include "vardos/lists/ListScaffold.h"
#include "vardos/lists/VoucherControl.h"
#include "vardos/lists/VoucherHandOver.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vardos {

namespace {

const QString numberPattern = QStringLiteral("######");
const QString amountPattern = QStringLiteral("###,###.#0");
const QString title = QStringLiteral("[  Fiş  Listesi  ]");

// Voucher totals, month subtotals and the grand total are red.
RowKinds listKinds()
{
    const ui::RowLook red{QColor(), QColor(255, 0, 0), false};
    return RowKinds::standard().grid(20, red).grid(40, red);
}

// Shared by the grids and the reports, so both see the same rows in KSIR order. A field used
// anywhere in the form has to be named here, also those without a grid column: KIN4 selects the
// row colour and KACX5 goes to openVoucher.
QString listSql(const QString& ek)
{
    return QStringLiteral("Select KSIR,KHESKOD,KHESAD,KACX1,KACX2,KACX3,KACX4,KACX5,KIN1,KIN2,KIN3,KIN4,KDB1,KDB2  from ")
           + workTableName(QStringLiteral("TLIS"), ek) + QStringLiteral(" order By KSIR");
}

} // namespace

TF4LS5::TF4LS5(QWidget* parent) : ListForm(parent), Qtt(DM().Mcn3), m_ek(state().KULLANICI_EK)
{
    setObjectName(QStringLiteral("F4ls5"));
    resize(900, 600);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    LFIR = ui::label(this, "LFIR");
    Lbtip = ui::label(this, "Lbtip");
    BUTFISGEC = ui::button(this, "BUTFISGEC", QStringLiteral("Fişe gir"));
    CIKX = ui::button(this, "CIKX", QStringLiteral("G E R İ"));
    top->addWidget(LFIR, 1);
    top->addWidget(Lbtip, 1);
    top->addWidget(BUTFISGEC);
    top->addWidget(CIKX);
    layout->addLayout(top);

    // The options; the radio pairs and the buttons each in a frame of their own.
    PNA = ui::panel(this, "PNA");
    auto* options = new QGridLayout(PNA);
    // Putting the widgets into the frame's layout makes the frame their parent. Radio buttons
    // exclude one another within one parent, so without separate frames choosing a voucher kind
    // would clear the choice between summary and detail. The frame is returned so that it can be
    // placed in the same statement.
    const auto framed = [](QWidget* frame, const QList<QWidget*>& widgets) {
        auto* row = new QHBoxLayout(frame);
        for (QWidget* w : widgets)
            row->addWidget(w);
        return frame;
    };
    RBUT1 = ui::radio(PNA, "RBUT1", QStringLiteral("Genel"));
    RBUT2 = ui::radio(PNA, "RBUT2", QStringLiteral("Detaylı"));
    options->addWidget(framed(new QGroupBox(QStringLiteral("Fiş TİPİ"), PNA), {RBUT1, RBUT2}), 0, 0, 1, 3);

    ME1 = ui::field(PNA, "ME1", 10);
    Picker1 = ui::datePicker(PNA, "Picker1", ME1);
    ME2 = ui::field(PNA, "ME2", 10);
    Picker2 = ui::datePicker(PNA, "Picker2", ME2);
    MNO1 = ui::field(PNA, "MNO1", 5);
    MNO2 = ui::field(PNA, "MNO2", 5);
    // The number fields have no picker, hence the null entries that the loop tests for.
    const QList<std::tuple<const char*, QString, QWidget*, QWidget*>> rows = {
        {"LME1", QStringLiteral("Başlangıç Tarih"), ME1, Picker1},
        {"LME2", QStringLiteral("Bitiş Tarih"), ME2, Picker2},
        {"LMNO1", QStringLiteral("Başlangıç Fiş NO"), MNO1, nullptr},
        {"LMNO2", QStringLiteral("Bitiş Fiş NO"), MNO2, nullptr}};
    // Grid row 0 holds the first radio pair, so entry r goes to row r + 1: the four entries fill
    // rows 1 to 4, and the second radio pair follows in row 5.
    for (int r = 0; r < rows.size(); ++r) {
        const auto& [name, caption, field, picker] = rows.at(r);
        options->addWidget(ui::label(PNA, name, caption), r + 1, 0);
        options->addWidget(field, r + 1, 1);
        if (picker)
            options->addWidget(picker, r + 1, 2);
    }

    BFTIP1 = ui::radio(PNA, "BFTIP1", QStringLiteral("Normal fişler"));
    BFTIP2 = ui::radio(PNA, "BFTIP2", QStringLiteral("Bs/Ba fişleri"));
    options->addWidget(framed(new QGroupBox(PNA), {BFTIP1, BFTIP2}), 5, 0, 1, 3);
    BUTEKRAN = ui::button(PNA, "BUTEKRAN", QStringLiteral("EKRAN"));
    BUTYAZ = ui::button(PNA, "BUTYAZ", QStringLiteral("YAZICI"));
    options->addWidget(framed(ui::panel(PNA, "Panel1"), {BUTEKRAN, BUTYAZ}), 6, 0, 1, 3);
    E1 = new ui::ProgressLine(PNA, "E1");
    options->addWidget(E1, 7, 0, 1, 3);
    options->setColumnStretch(3, 1);
    // Row 8 holds nothing and takes the spare height, which keeps the options together at the top.
    options->setRowStretch(8, 1);
    layout->addWidget(PNA, 1);

    // The three grids over one list.
    Qtt.setSql(listSql(m_ek));
    const RowKinds kinds = listKinds();
    // Builds one grid on Qtt with its keys, colours and place in the layout. The grids share one
    // cursor, so FISE_GIR can read the current row from Qtt whichever grid is on screen.
    const auto grid = [&](const char* name, QList<ui::GridColumn> columns) {
        auto* g = new ui::DataGrid(this);
        g->setObjectName(QString::fromLatin1(name));
        g->setDataset(Qtt, std::move(columns));
        // The row kinds are copied into the handler, because the local object is gone once the
        // constructor ends while the grid keeps calling it.
        g->datasetModel()->setRowKind(QStringLiteral("KIN4"), [kinds](const QVariant& k) { return kinds.gridLook(k); });
        g->onKeyDown = [this](int key, Qt::KeyboardModifiers) {
            if (key != ui::vk::Escape)
                return false;
            CIKXClick();
            return true;
        };
        g->onDoubleClick = [this] { ui::runGuarded([this] { FISE_GIR(); }); };
        // The grids and the option panel have the same stretch in one layout. As just one of them
        // is shown at a time, it gets the whole space.
        layout->addWidget(g, 1);
        return g;
    };
    DG1 = grid("DG1", {gridColumn("KACX1", QStringLiteral("."), 160),
                       gridColumn("KIN1", QStringLiteral("Sıra"), 50, numberPattern),
                       gridColumn("KACX2", QStringLiteral("TARİH"), 100),
                       gridColumn("KIN2", QStringLiteral("Fiş NO"), 70, numberPattern),
                       gridColumn("KDB1", QStringLiteral(" BORÇ"), 120, amountPattern),
                       gridColumn("KDB2", QStringLiteral(" ALACAK"), 120, amountPattern),
                       gridColumn("KACX4", QStringLiteral("."), 30), gridColumn("KACX3", QStringLiteral("."), 30)});
    // The same fields carry other contents than in the summary: KACX1 is the date here and KACX2
    // the description, while in DG1 the date is in KACX2. A grid therefore fits only the kind of
    // list it was made for.
    DG2 = grid("DG2", {gridColumn("KACX1", QStringLiteral(" TARİH"), 85),
                       gridColumn("KIN2", QStringLiteral("Fiş No"), 60, numberPattern),
                       gridColumn("KHESKOD", QStringLiteral("Hesap KODU"), 135),
                       gridColumn("KHESAD", QStringLiteral("Hesap ADI "), 180),
                       gridColumn("KACX2", QStringLiteral(" AÇIKLAMA"), 200),
                       gridColumn("KDB1", QStringLiteral(" BORÇ"), 100, amountPattern),
                       gridColumn("KDB2", QStringLiteral("ALACAK"), 100, amountPattern)});
    // Like DG2 with the Bs/Ba account from KACX3 added; the other columns are mostly narrower to
    // make room.
    DG22 = grid("DG22", {gridColumn("KACX1", QStringLiteral("Tarih"), 70),
                         gridColumn("KIN2", QStringLiteral("Fiş"), 55, numberPattern),
                         gridColumn("KHESKOD", QStringLiteral("Hesap KODU"), 130),
                         gridColumn("KHESAD", QStringLiteral("Hesap ADI "), 140),
                         gridColumn("KACX2", QStringLiteral(" AÇIKLAMA"), 160),
                         gridColumn("KACX3", QStringLiteral("Bs / Ba   hesap"), 130),
                         gridColumn("KDB1", QStringLiteral(" BORÇ"), 95, amountPattern),
                         gridColumn("KDB2", QStringLiteral("ALACAK"), 95, amountPattern)});

    // Enter walks the options, Esc leaves from the first four.
    m_chain = new ui::FocusChain(this, {RBUT1, RBUT2, ME1, ME2, MNO1, MNO2});
    m_chain->onKey = [this](QWidget* field, int key) {
        if (key != ui::vk::Escape || field == MNO1 || field == MNO2)
            return false;
        CIKXClick();
        return true;
    };
    // The filter completes the dates on entry to any of these fields, the number fields included,
    // so moving on from the end date completes it too.
    for (QLineEdit* e : {ME1, ME2, MNO1, MNO2})
        e->installEventFilter(this);
    connect(Picker1, &QDateEdit::dateChanged, ME2, [this] { ME2->setFocus(); });
    connect(Picker2, &QDateEdit::dateChanged, MNO1, [this] { MNO1->setFocus(); });

    connect(BUTEKRAN, &QPushButton::clicked, this, ui::guard(this, &TF4LS5::BUTEKRANClick));
    connect(BUTYAZ, &QPushButton::clicked, this, ui::guard(this, &TF4LS5::BUTYAZClick));
    connect(BUTFISGEC, &QPushButton::clicked, this, ui::guard(this, &TF4LS5::FISE_GIR));
    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4LS5::CIKXClick));
}

// Show.

void TF4LS5::FormShow()
{
    ProgramState& s = state();
    showListHead(QStringLiteral("F4ls5"), QStringLiteral("FİŞ  KONTROL  LİSTESİ"), {LFIR});
    s.GECIS_KODU = 0;
    // Brings a form that was left with a list open back to its options before the defaults are
    // set.
    closeList();
    // Checking one button of a pair clears its partner, so two calls reset both choices.
    RBUT1->setChecked(true);
    BFTIP1->setChecked(true);
    ME1->setText(m_periodStart);
    ME2->setText(m_periodEnd);
    // Left unchanged, the number range runs from 1 to 99999.
    MNO1->setText(QStringLiteral("00001"));
    MNO2->setText(QStringLiteral("99999"));
    RBUT1->setFocus();
}

// The options.

bool TF4LS5::detailed() const { return RBUT2->isChecked(); }
// Like detailed(), this tells what the user has chosen now, which may differ from the list already
// built. Code that handles built rows uses the m_built fields instead.
bool TF4LS5::baBs() const { return BFTIP2->isChecked(); }

void TF4LS5::TARIH_TRIM()
{
    // A date that cannot be read stays as typed; building names it.
    const DateRange dates = completeDates(ME1->text(), ME2->text(), m_periodStart, m_periodEnd);
    // The two sides are handled separately: with a readable start and an unreadable end, the start
    // is rewritten and the end keeps its text.
    if (!dates.from.isEmpty())
        ME1->setText(dates.from);
    if (!dates.to.isEmpty())
        ME2->setText(dates.to);
}

// The event is passed on in every case, so completing the dates does not disturb the focus change
// itself. Keys are handled by m_chain.
bool TF4LS5::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        ui::runGuarded([this] { TARIH_TRIM(); });
    return ui::FormBase::eventFilter(watched, event);
}

// Building and showing.

bool TF4LS5::HAZIRLIK()
{
    // Repeated here because a run can start without a focus change after the last typing.
    TARIH_TRIM();
    const VoucherControlOptions options = readVoucherControlOptions(
        ME1->text(), ME2->text(), MNO1->text(), MNO2->text(), m_periodStart, m_periodEnd, baBs());
    // Read once before the run, so that the list that is built and the kind remembered afterwards
    // are the same.
    const bool lines = detailed();
    const QString table = workTableName(QStringLiteral("TLIS"), m_ek);
    bool built = false;
    // Both preparations write to the same table and report through the same progress line; the
    // outcome comes back through the captured variable.
    E1->run([&](const sys::Progress& progress) {
        built = lines ? prepareVoucherLines(DM().Mcn1, DM().Mcn3, table, options, progress)
                      : prepareVoucherSummary(DM().Mcn1, DM().Mcn3, table, options, progress);
    });
    // On failure the remembered kind and Qtt stay untouched, and the callers neither show nor
    // print anything.
    if (!built)
        return false;
    // Recorded only after success, since listGrid and BUTYAZClick rely on these two to match the
    // rows in the table.
    m_builtDetailed = lines;
    m_builtBaBs = options.baBsOnly;
    // The first run opens the dataset; later runs reread it, as closeList hides the grids without
    // closing it.
    if (Qtt.isOpen())
        Qtt.refresh();
    else
        Qtt.open();
    Qtt.first();
    return true;
}

// The Bs/Ba choice changes the grid for a detailed list alone. A summary uses DG1 either way, so
// "Genel" with "Bs/Ba fişleri" still gives DG1.
ui::DataGrid* TF4LS5::listGrid() const { return !m_builtDetailed ? DG1 : m_builtBaBs ? DG22 : DG2; }

// isVisibleTo asks whether a grid would be visible within the form, so the answer does not depend
// on the form itself being on screen.
bool TF4LS5::listShown() const
{
    return DG1->isVisibleTo(this) || DG2->isVisibleTo(this) || DG22->isVisibleTo(this);
}

// Also run again after a voucher has been entered from the list. If the preparation fails,
// whatever is on screen stays.
void TF4LS5::BUTEKRANClick()
{
    if (!HAZIRLIK())
        return;
    PNA->hide();
    BUTFISGEC->show();
    // The summary grid has the same columns for both voucher kinds, so this label is what tells a
    // Bs/Ba summary from a normal one.
    Lbtip->setText(m_builtBaBs ? QStringLiteral("[   Bs / Ba fişleri  ]") : QString());
    ui::DataGrid* grid = listGrid();
    grid->show();
    grid->setFocus();
}

// Serves as the starting state in FormShow and as the way back from a list. The option values are
// kept, so the same list can be run again.
void TF4LS5::closeList()
{
    for (ui::DataGrid* g : {DG1, DG2, DG22})
        g->hide();
    BUTFISGEC->hide();
    Lbtip->clear();
    PNA->show();
}

// Reached from the button, from Escape in a grid and from Escape in the first four option fields.
// An open list is closed first; with none open the form itself ends.
void TF4LS5::CIKXClick()
{
    if (!listShown()) {
        reject();
        return;
    }
    closeList();
    RBUT1->setFocus();
}

// Does nothing without a shown list, on an empty one, or on a row whose KIN2 is zero or less and
// so names no voucher.
void TF4LS5::FISE_GIR()
{
    if (!listShown() || Qtt.isEmpty() || Qtt.integer(QStringLiteral("KIN2")) <= 0)
        return;
    // The callback builds the list again so that it reflects changes to the voucher. Closing the
    // list first means that a failed rebuild leaves the user at the options and not at old rows.
    // After a rebuild the cursor is on the first row, because HAZIRLIK puts it there.
    openVoucher(this, Qtt.integer(QStringLiteral("KIN2")), Qtt.text(QStringLiteral("KACX5")), [this] {
        closeList();
        BUTEKRANClick();
    });
}

// Paper.

void TF4LS5::BUTYAZClick()
{
    // The table is filled again for each print, so the paper follows the current options even when
    // a list was built before.
    if (!HAZIRLIK())
        return;
    // The same three-way choice as in listGrid; the two have to be changed together.
    const report::PageReport r = !m_builtDetailed ? QR1() : m_builtBaBs ? Qr22() : QR2();
    report::showPreview(r.paginate(), this);
}

// Common frame of the three reports. It reads the work table with its own select, so it needs a
// finished HAZIRLIK but does not move the cursor of Qtt.
report::PageReport TF4LS5::paper(const QStringList& lines, const QList<ListColumn>& columns, double size) const
{
    ListReport r;
    r.company = LFIR->text();
    r.title = title;
    r.lines = lines;
    r.columns = columns;
    r.detailSize = size;
    return r.build(report::Dataset::fromResultSet(DM().Mcn3.select(listSql(m_ek))));
}

// The columns join up from 0 to 168; the mark stands apart from 180 to 190, the right edge the two
// detailed reports also end at.
report::PageReport TF4LS5::QR1() const
{
    using report::Align;
    // The imbalance mark at the right edge; the numbering mark is for the screen only.
    return paper({}, {{QString(), QStringLiteral("KACX1"), 0, 44},
                      {QStringLiteral("Sıra"), QStringLiteral("KIN1"), 44, 12, Align::Right, numberPattern},
                      {QStringLiteral("Tarih"), QStringLiteral("KACX2"), 56, 24},
                      {QStringLiteral("Fiş No"), QStringLiteral("KIN2"), 80, 16, Align::Right, numberPattern},
                      {QStringLiteral("Borç"), QStringLiteral("KDB1"), 96, 36, Align::Right, amountPattern},
                      {QStringLiteral("Alacak"), QStringLiteral("KDB2"), 132, 36, Align::Right, amountPattern},
                      {QString(), QStringLiteral("KACX3"), 180, 10, Align::Right}},
                 8);
}

// The widths 18, 12, 26, 42, 44, 24 and 24 add up to 190. Widening one column means shifting the
// start of those after it.
report::PageReport TF4LS5::QR2() const
{
    using report::Align;
    return paper({}, {{QStringLiteral("Tarih"), QStringLiteral("KACX1"), 0, 18},
                      {QStringLiteral("Fiş No"), QStringLiteral("KIN2"), 18, 12, Align::Right, numberPattern},
                      {QStringLiteral("Hesap Kodu"), QStringLiteral("KHESKOD"), 30, 26},
                      {QStringLiteral("Hesap Adı"), QStringLiteral("KHESAD"), 56, 42},
                      {QStringLiteral("Açıklama"), QStringLiteral("KACX2"), 98, 44},
                      {QStringLiteral("Borç"), QStringLiteral("KDB1"), 142, 24, Align::Right, amountPattern},
                      {QStringLiteral("Alacak"), QStringLiteral("KDB2"), 166, 24, Align::Right, amountPattern}},
                 8);
}

// Eight columns share the same 190, so most are narrower than in QR2 and the detail size drops
// from 8 to 7. The extra heading line marks the print as the Bs/Ba list.
report::PageReport TF4LS5::Qr22() const
{
    using report::Align;
    return paper({QStringLiteral("[  Bs / ba  kontrol  ]")},
                 {{QStringLiteral("Tarih"), QStringLiteral("KACX1"), 0, 13},
                  {QStringLiteral("FişNo"), QStringLiteral("KIN2"), 13, 11, Align::Right, numberPattern},
                  {QStringLiteral("Hesap Kodu"), QStringLiteral("KHESKOD"), 24, 24},
                  {QStringLiteral("Hesap Adı"), QStringLiteral("KHESAD"), 48, 34},
                  {QStringLiteral("Açıklama"), QStringLiteral("KACX2"), 82, 40},
                  {QStringLiteral("Bs / ba  hesabı"), QStringLiteral("KACX3"), 122, 26},
                  {QStringLiteral("Borç"), QStringLiteral("KDB1"), 148, 21, Align::Right, amountPattern},
                  {QStringLiteral("Alacak"), QStringLiteral("KDB2"), 169, 21, Align::Right, amountPattern}},
                 7);
}

} // namespace vardos
