/*
 * Drives the typing of voucher lines in a grid over a work table. Keys move a cell cursor; leaving
 * a column runs the look-ups, the VAT calculation and the text completion, and entering one
 * decides whether the cursor may stay there or jumps on. Values go through set(), which opens an
 * edit when needed, and saveLine() posts them, so later steps read stored values. The owning form
 * supplies callbacks for saving, panels and totals, and reads the result through lines(). m_ready
 * holds back the hooks until the form is set up, and m_placing marks rows filled by code instead
 * of typing.
 */
#include "vardos/vouchers/VoucherLineGrid.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/core/UZEVRA.h"
#include "vardos/vouchers/DocumentClass.h"
#include "vardos/vouchers/PostingRule.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScopedValueRollback>

namespace vardos {

using ui::vk::F;

namespace {

// Indexed by the column constants, as are the widths below and the lengths in gridColumns; a new
// or moved column has to be changed in all three and in the heading strip.
const char* const columnFields[] = {"GMTL", "GM11", "GM12", "GM13", "GBELNO", "GAC", "GBELKOD", "GBELTARX",
                                    "GTUT", "GKOR", "GKHDX", "GKDVT", "GBORC", "GALCK", "GDRX"};
const int columnWidths[] = {30, 40, 55, 60, 75, 185, 60, 85, 70, 35, 25, 65, 90, 90, 20};

// The heading strip over the grid: one heading may span several columns.
struct Heading {
    int first, last;
    QString text;
};

// The headings must cover the columns from left to right without gaps, since both the label
// positions and the captions used in refusals come from these ranges.
QList<Heading> headingStrip(const LineGridOptions& options)
{
    using G = VoucherLineGrid;
    return {{G::CMTL, G::CM13, QStringLiteral("Hesap KODU")},   {G::CBELNO, G::CBELNO, QStringLiteral("Bel.No")},
            {G::CAC, G::CAC, options.descriptionHeading},      {G::CBELKOD, G::CBELKOD, QStringLiteral("BS kod")},
            {G::CBELTARX, G::CBELTARX, QStringLiteral("Tarih")}, {G::CTUT, G::CTUT, options.netHeading},
            {G::CKOR, G::CKOR, QStringLiteral("%")},           {G::CKHDX, G::CKHDX, QStringLiteral("hd")},
            {G::CKDVT, G::CKDVT, QStringLiteral("Kdv.Tut")},   {G::CBORC, G::CBORC, QStringLiteral("BORÇ")},
            {G::CALCK, G::CDRX, QStringLiteral("ALACAK")}};
}

// The grid's own titles stay empty (the strip stands above it); a refusal
// of a typed value names the column by its heading.
QList<ui::GridColumn> gridColumns(const QList<Heading>& strip)
{
    // This pattern has no compulsory digit, so the net amount, rate and VAT columns stay blank at
    // zero, while debit and credit show 0.00.
    const QString blankZero = QStringLiteral("###,###.##");
    const QString amount = QStringLiteral("###,##0.00");
    QList<ui::GridColumn> columns;
    for (int c = 0; c <= VoucherLineGrid::CDRX; ++c) {
        ui::GridColumn column{QString::fromLatin1(columnFields[c]), {}, {}, columnWidths[c]};
        if (c >= VoucherLineGrid::CTUT && c <= VoucherLineGrid::CKDVT && c != VoucherLineGrid::CKHDX)
            column.pattern = blankZero;
        if (c == VoucherLineGrid::CBORC || c == VoucherLineGrid::CALCK)
            column.pattern = amount;
        // Text lengths by column; the numeric columns carry 0 here and are shaped by their pattern
        // or by the field instead.
        const int lengths[] = {2, 0, 0, 0, 30, 80, 20, 20, 0, 0, 1, 0, 0, 0, 2};
        column.maxLength = lengths[c];
        for (const Heading& h : strip)
            if (c >= h.first && c <= h.last)
                column.caption = h.text.trimmed();
        columns << column;
    }
    return columns;
}

const QString voucherDateless = QStringLiteral("31.12.1899");

} // namespace

LineGridOptions LineGridOptions::entry()
{
    // New lines of the entry form start with GKHD 0, those of the update form with 1; TgNewRecord
    // writes the value into both GKHD and EKHD.
    return {true, 0, QStringLiteral("A Ç I K L A M A "), QStringLiteral("Net.Tut")};
}

LineGridOptions LineGridOptions::update()
{
    return {false, 1, QStringLiteral("A Ç I K L A M A"), QStringLiteral("Net Tut")};
}

// The widgets are children of the form, as this object is, so Qt deletes them with it. The table
// is not opened here: openTable() must follow before the grid has rows to show.
VoucherLineGrid::VoucherLineGrid(QWidget* form, db::Connection& company, db::Connection& list, LineGridOptions options)
    : QObject(form), Tg(list), m_form(form), m_company(company), m_options(std::move(options))
{
    headings = new QWidget(form);
    headings->setObjectName(QStringLiteral("PNBASLIK"));
    const QList<Heading> strip = headingStrip(m_options);
    int x = 0;
    // One slot more than there are columns, for the right edge of the last one. A heading's width
    // is the start of the column after its range less its own start: the account code covers
    // widths 30, 40, 55 and 60, so it runs from 0 to 185.
    int starts[CDRX + 2];
    for (int c = 0; c <= CDRX; ++c) {
        starts[c] = x;
        x += columnWidths[c];
    }
    starts[CDRX + 1] = x;
    for (const Heading& h : strip) {
        QLabel* l = ui::label(headings, nullptr, h.text);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Raised);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(starts[h.first], 0, starts[h.last + 1] - starts[h.first], 20);
        if (h.first == CBORC)
            debitHeading = l;
        if (h.first == CALCK)
            creditHeading = l;
    }
    headings->resize(x, 20);

    DG = new ui::DataGrid(form);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setEditable(true);
    // The cursor is a cell: the walk moves it column by column.
    DG->setSelectionBehavior(QAbstractItemView::SelectItems);
    DG->horizontalHeader()->hide();
    // The key handler returns true for a key it has used up; false leaves the key to the grid.
    DG->onKeyDown = [this](int key, Qt::KeyboardModifiers m) { return DGKeyDown(key, m); };
    DG->onColumnEnter = [this](int c) { DGColEnter(c); };
    DG->onColumnExit = [this](int c) { DGColExit(c); };
    DG->installEventFilter(this);
    Lhad = ui::label(form, "Lhad");
    Lhkod = ui::label(form, "Lhkod");
    LBS = ui::label(form, "LBS");

    Tg.onNewRecord = [this] { TgNewRecord(); };
    Tg.beforePost = [this] { TgBeforePost(); };
    // A typed new line starts at the main code. While lines are placed by code the cursor must
    // stay, because moving it would run the column exit on a half-filled row.
    Tg.afterInsert = [this] {
        if (m_ready && !m_placing)
            DG->selectColumn(CM11);
    };
    Tg.afterScroll = [this] { TgAfterScroll(); };
}

// The work table.

void VoucherLineGrid::openTable(const QString& table)
{
    // GSIR, the line number given out in TgBeforePost, is the field the table is set up with.
    Tg.setTable(table, QStringLiteral("GSIR"));
    Tg.open();
    DG->setDataset(Tg, gridColumns(headingStrip(m_options)));
}

void VoucherLineGrid::emptyTable()
{
    // The rows are deleted by a direct statement behind the dataset's back, so it has to be opened
    // again to stop showing them.
    Tg.connection().exec(QStringLiteral("Delete from ") + Tg.table());
    Tg.open();
}

// Only builds the statement and runs nothing. The table name carries its database, so a connection
// to another database of the server can run it; the open dataset is not refreshed by that.
QString VoucherLineGrid::emptying() const
{
    return QStringLiteral("Delete from ") + db::sqlName(Tg.connection().database(), Tg.table());
}

// The blanked heading matches the walk: with Tahsil DGColEnter passes over the debit column, with
// Tediye over the credit column.
void VoucherLineGrid::setCashSide(int side)
{
    m_cashSide = side;
    debitHeading->setText(side == Tahsil ? QString() : QStringLiteral("BORÇ"));
    creditHeading->setText(side == Tediye ? QString() : QStringLiteral("ALACAK"));
}

int VoucherLineGrid::lineState() const
{
    switch (Tg.state()) {
    case db::TableDataset::State::Insert: return Inserting;
    case db::TableDataset::State::Edit: return Editing;
    default: return Browsing;
    }
}

void VoucherLineGrid::setUnits(const QStringList& units, const CashAccount& cash)
{
    m_units = units;
    m_cash = cash;
}

QVector<VoucherLine> VoucherLineGrid::lines() const
{
    // The forms read every line at each step and save: each field is found
    // by name once, not once per line.
    struct Columns {
        int GMTL, GM11, GM12, GM13, GHESREF, GHESKOD, GHVY, GAC, GBORC, GALCK, GTUT, GMAT, GKDVT, GKOR, GKHD, GKHDX,
            GBELREF, GBELVNO, GBELNO, GBELTARX, ESIR, EINC;
    };
    // The indexes are resolved against the open table in the same order as the members of Columns;
    // the initialiser is positional, so a field added to one list must be added at the same place
    // in the other.
    const auto c = [this](const char* field) { return Tg.fieldIndex(QLatin1String(field)); };
    const Columns k{c("GMTL"), c("GM11"), c("GM12"), c("GM13"), c("GHESREF"), c("GHESKOD"), c("GHVY"), c("GAC"),
                    c("GBORC"), c("GALCK"), c("GTUT"), c("GMAT"), c("GKDVT"), c("GKOR"), c("GKHD"), c("GKHDX"),
                    c("GBELREF"), c("GBELVNO"), c("GBELNO"), c("GBELTARX"), c("ESIR"), c("EINC")};
    QVector<VoucherLine> result;
    result.reserve(Tg.recordCount());
    for (int r = 0; r < Tg.recordCount(); ++r) {
        const auto at = [&](int column) { return Tg.value(r, column); };
        // Amounts are held as doubles in the table and become Money here, so sums over the lines
        // are made on Money values.
        const auto m = [&](int column) { return fmt::Money::fromDouble(at(column).toDouble()); };
        VoucherLine l;
        l.GMTL = at(k.GMTL).toString();
        l.GM11 = at(k.GM11).toInt();
        l.GM12 = at(k.GM12).toInt();
        l.GM13 = at(k.GM13).toInt();
        l.GHESREF = at(k.GHESREF).toLongLong();
        l.GHESKOD = at(k.GHESKOD).toString();
        l.GHVY = at(k.GHVY).toInt();
        l.GAC = at(k.GAC).toString();
        l.GBORC = m(k.GBORC);
        l.GALCK = m(k.GALCK);
        l.GTUT = m(k.GTUT);
        l.GMAT = m(k.GMAT);
        l.GKDVT = m(k.GKDVT);
        l.GKOR = at(k.GKOR).toDouble();
        l.GKHD = at(k.GKHD).toInt();
        l.GKHDX = at(k.GKHDX).toString();
        l.GBELREF = at(k.GBELREF).toLongLong();
        l.GBELVNO = at(k.GBELVNO).toString();
        l.GBELNO = at(k.GBELNO).toString();
        l.GBELTARX = at(k.GBELTARX).toString();
        l.ESIR = at(k.ESIR).toInt();
        l.EINC = at(k.EINC).toLongLong();
        result << l;
    }
    return result;
}

// Values of the current line.

QString VoucherLineGrid::text(const char* field) const { return Tg.text(QLatin1String(field)); }
int VoucherLineGrid::integer(const char* field) const { return int(Tg.integer(QLatin1String(field))); }
double VoucherLineGrid::real(const char* field) const { return Tg.value(QLatin1String(field)).toDouble(); }
fmt::Money VoucherLineGrid::money(const char* field) const { return fmt::Money::fromDouble(real(field)); }

// An unchanged value does not open an edit, so merely walking over a line does not mark it as
// changed. Once the line is being edited, the value is written without comparing.
void VoucherLineGrid::set(const char* field, const QVariant& value)
{
    const QString name = QLatin1String(field);
    if (Tg.isEditing() || Tg.value(name) != value) {
        if (!Tg.isEditing())
            Tg.edit();
        Tg.setValue(name, value);
    }
}

// Rows count from 0, and on the first line this returns the line's own value because the index is
// held at 0. Callers that need a real line above test recNo() first.
QVariant VoucherLineGrid::above(const char* field) const
{
    return Tg.value(std::max(0, Tg.recNo() - 1), Tg.fieldIndex(QLatin1String(field)));
}

LineCode VoucherLineGrid::code() const
{
    return {text("GMTL"), integer("GM11"), integer("GM12"), integer("GM13")};
}

void VoucherLineGrid::writeCode(const LineCode& c)
{
    set("GMTL", c.unit);
    set("GM11", c.m11);
    set("GM12", c.m12);
    set("GM13", c.m13);
}

void VoucherLineGrid::saveLine()
{
    if (Tg.isEditing())
        Tg.post();
}

// An untouched new line is left unposted, so it neither uses up a line number nor appears as an
// empty stored row. Anything else is posted as in saveLine().
void VoucherLineGrid::postCurrent()
{
    if (Tg.state() == db::TableDataset::State::Insert && !Tg.isModified())
        return;
    saveLine();
}

// Each stop is selected in turn so that the exit and entry hooks run as if the user had walked
// there. Leaving CM13 looks the account up, and leaving CAC completes the description.
void VoucherLineGrid::walkTo(std::initializer_list<int> columns)
{
    for (int c : columns)
        DG->selectColumn(c);
}

void VoucherLineGrid::refreshTotals()
{
    if (onTotals)
        onTotals();
}

// Data source hooks.

void VoucherLineGrid::TgNewRecord()
{
    // The row is emptied first and then given its defaults; until an account is found, GHESKOD
    // holds just the unit.
    Tg.clearValues();
    const QString unit = unitShown ? unitShown() : QStringLiteral("TL");
    set("GMTL", unit);
    set("GHESKOD", unit);
    set("EMTL", unit);
    set("GKHD", m_options.newLineGKHD);
    set("EKHD", m_options.newLineGKHD);
}

// Numbers are given at the first post of a new line, not at its append, and edits of stored lines
// keep theirs.
void VoucherLineGrid::TgBeforePost()
{
    if (Tg.state() != db::TableDataset::State::Insert)
        return;
    if (m_placing) {
        // A placed line may bring its own number. The counter is raised to it, so with the counter
        // at 4 and a line placed as 7, the next typed line gets 8.
        const int given = integer("GSIR");
        if (given > 0)
            m_lineCounter = std::max(m_lineCounter, given);
        else
            Tg.setValue(QStringLiteral("GSIR"), ++m_lineCounter);
        return;
    }
    Tg.setValue(QStringLiteral("GSIR"), ++m_lineCounter);
    // The unit on display at the moment of posting wins over the one the line was opened with;
    // placed lines return above and keep their own.
    Tg.setValue(QStringLiteral("GMTL"), unitShown ? unitShown() : QStringLiteral("TL"));
}

void VoucherLineGrid::TgAfterScroll()
{
    if (!m_ready || !Tg.isOpen() || Tg.isEmpty())
        return;
    showLine();
    if (onDocumentCheck)
        onDocumentCheck();
}

// Account name and code are shown only while GHVY is 1, so a line whose code failed the look-up
// shows neither.
void VoucherLineGrid::showLine()
{
    const bool found = integer("GHVY") == 1;
    Lhad->setText(found ? text("GHESAD") : QString());
    Lhkod->setText(found ? text("GHESKOD") : QString());
    LBS->setText(integer("GBELREF") > 0 ? QStringLiteral("Bs/Ba =  ") + text("GBELKOD") + QStringLiteral("   Vno : ")
                                              + text("GBELVNO") + QStringLiteral("     >>  ") + text("GBELAD")
                                        : QString());
}

bool VoucherLineGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Focus arriving before the form is ready is reported to it; the event itself still goes on to
    // the grid.
    if (watched == DG && event->type() == QEvent::FocusIn && !m_ready && onNotReady)
        onNotReady();
    return QObject::eventFilter(watched, event);
}

// The walk.

void VoucherLineGrid::startFirstLine()
{
    Tg.append();
    // Selected here as well, because the insert hook moves the cursor only once m_ready is set.
    DG->selectColumn(CM11);
    DG->setFocus();
}

// One step of the walk: the next column, or the next line after the last column. DGColEnter may
// send the cursor further, so the column reached need not be the neighbour.
void VoucherLineGrid::ENTERBAS()
{
    const int column = DG->currentColumn();
    if (column >= CDRX)
        YENIESKI();
    else
        DG->selectColumn(column + 1);
    refreshTotals();
}

// The cursor goes to the main code before the row changes, so that the exit hook of the column
// being left still works on the old line. It is selected again afterwards for the new one. On the
// last line a new one is appended.
void VoucherLineGrid::YENIESKI()
{
    DG->selectColumn(CM11);
    if (Tg.state() == db::TableDataset::State::Insert || Tg.recNo() >= Tg.recordCount() - 1)
        Tg.append();
    else
        Tg.next();
    DG->selectColumn(CM11);
}

void VoucherLineGrid::deleteCurrentLine()
{
    if (Tg.isEmpty())
        return;
    Tg.remove();
    // The table is not left without a line, as the column hooks do nothing on an empty one and
    // typing would have no row to go to.
    if (Tg.isEmpty())
        Tg.append();
    DG->selectColumn(CM11);
    DG->setFocus();
}

void VoucherLineGrid::clearPart(int column)
{
    if (Tg.isEmpty())
        return;
    // The net, rate, gross and VAT values are cleared together because each is worked out from the
    // others; debit and credit likewise go as a pair, whichever of the two was named.
    if (column >= CTUT && column <= CKDVT) {
        for (const char* f : {"GTUT", "GKOR", "GMAT", "GKDVT"})
            set(f, 0.0);
    } else if (column == CBORC || column == CALCK) {
        set("GBORC", 0.0);
        set("GALCK", 0.0);
    }
    saveLine();
    refreshTotals();
}

// The line is placed from the start of its append: the new row does not
// move the cursor to the main code, whose column exit would store the row
// still empty and end its insert before the values arrive; nor does the
// grid, so what is typed next never lands in the placed line's code.
void VoucherLineGrid::placeLine(const QVariantHash& values, bool reuseEmptyLast)
{
    // Posted before m_placing is set, so a pending typed line still gets its number and unit in
    // the ordinary way.
    saveLine();
    const QScopedValueRollback placing(m_placing, true);
    DG->placeRows([&] {
        Tg.last();
        // A last line without an account is filled in place. It is then an edit and not an insert,
        // so TgBeforePost gives no new number and the line keeps its own unless the values bring
        // one.
        if (reuseEmptyLast && !Tg.isEmpty() && integer("GHESREF") == 0)
            Tg.edit();
        else
            Tg.append();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            Tg.setValue(it.key(), it.value());
        Tg.post();
    });
}

// The grid puts the cursor on the new line's first empty column, the main
// code, by itself: no column entry, which would hide the side panel the
// placed lines came from.
void VoucherLineGrid::openNextLine()
{
    // As in placeLine, the pending line is posted first; m_placing then keeps the insert hook from
    // moving the cursor.
    saveLine();
    const QScopedValueRollback placing(m_placing, true);
    Tg.last();
    Tg.append();
}

// Column entry and exit.

void VoucherLineGrid::DGColEnter(int column)
{
    if (onSidePanelsHide)
        onSidePanelsHide();
    if (onCopyButton)
        onCopyButton(column <= CM13);
    if (Tg.isEmpty())
        return;
    // Everything right of the code is closed until the look-up has found an account, so amounts
    // cannot be typed on a line without one.
    if (column > CM13 && integer("GHVY") == 0) {
        DG->selectColumn(CM11);
        return;
    }
    DG->setToolTip(column <= CM13      ? QStringLiteral(" F3 -   Hesap planı ")
                   : column == CBELKOD ? QStringLiteral(" F3 -  BS / Ba   bilgileri  ")
                                       : QStringLiteral(" "));
    if (column == CBELKOD) {
        // A line that is neither sale nor purchase skips counterparty and document date. If it has
        // no VAT link either, the CTUT entry passes on again, so with no cash side set one Enter
        // in CAC can end on the debit column.
        if (decideDocumentClassIsNone()) {
            DG->selectColumn(CTUT);
        }
        return;
    }
    if (column >= CTUT && column <= CKDVT) {
        saveLine();
        // Without a linked VAT account the four VAT columns are passed over, straight to the
        // amount column that the cash side leaves open.
        if (integer("GKARHESREF") == 0) {
            DG->selectColumn(m_cashSide == Tahsil ? CALCK : CBORC);
            return;
        }
        // The net column opens with GMAT, replacing what GTUT held; on leaving, KDVHES works from
        // the figure then in the field.
        if (column == CTUT)
            set("GTUT", real("GMAT"));
        return;
    }
    if (column == CBORC) {
        saveLine();
        const ALIS_SATIS kind(integer("GM11"), integer("GM12"), m_documentSide);
        m_documentSide = kind.side;
        // The net amount is carried over only into a TL line whose debit and credit are both still
        // zero, so typed amounts are not overwritten. A purchase with a net of 100.00 gets a debit
        // of 100.00 and the cursor passes to CDRX; a sale gets the credit and stops there.
        if (text("GMTL") == QLatin1String("TL") && money("GBORC").isZero() && money("GALCK").isZero()
            && !money("GTUT").isZero() && integer("GKARHESREF") != 0 && (kind.sale || kind.purchase)) {
            set(kind.sale ? "GALCK" : "GBORC", real("GTUT"));
            saveLine();
            DG->selectColumn(kind.sale ? CALCK : CDRX);
            return;
        }
    }
    if (column == CBORC && m_cashSide == Tahsil) {
        DG->selectColumn(CALCK);
        return;
    }
    if (column == CALCK && m_cashSide == Tediye) {
        DG->selectColumn(CDRX);
        return;
    }
    if (column == CALCK) {
        saveLine();
        // A line has its amount on one side: with a debit present and no credit, the credit column
        // is stepped over.
        if (!money("GBORC").isZero() && money("GALCK").isZero())
            ENTERBAS();
        return;
    }
    if (column == CAC) {
        if (m_macros.count() > 0 && onMacroList)
            onMacroList();
        if (onDocumentCheck)
            onDocumentCheck();
    }
}

void VoucherLineGrid::DGColExit(int column)
{
    if (Tg.isEmpty())
        return;
    // VAT comes first, so the look-ups and the date below work on a line whose figures are already
    // settled and posted.
    if (column > CAC)
        KDVHES();
    if (column == CM13 && !m_skip)
        lookUpSequence();
    if (column == CBELKOD && !m_skip)
        counterpartySequence();
    if (column == CBELTARX)
        documentDate();
    // The skip set by Escape holds for a single exit.
    m_skip = false;
    if (column == CBELNO || column == CAC) {
        const char* field = column == CBELNO ? "GBELNO" : "GAC";
        const QString typed = text(field);
        // The first line has nothing above it to step from, so its text stays as typed. The
        // stepping comes before the account name is added, so nameSuffix gets the stepped text.
        const QString stepped = Tg.recNo() > 0 ? stepFromAbove(typed, above(field).toString()) : typed;
        if (stepped != typed)
            set(field, stepped);
    }
    if (column == CAC) {
        const QString described = nameSuffix(text("GAC"), text("GHESAD"));
        if (described != text("GAC"))
            set("GAC", described);
        if (onSidePanelsHide)
            onSidePanelsHide();
    }
    if (column > CAC) {
        saveLine();
        refreshTotals();
    }
}

// The account look-up.

void VoucherLineGrid::lookUpSequence()
{
    saveLine();
    LineCode c = code();
    // A blank main code takes unit and main code from above, and the second part only if that is
    // blank too; the third part stays as typed. Under TL 120 1 15, typing 0 0 16 gives TL 120 1
    // 16.
    if (c.m11 == 0 && Tg.recordCount() > 1 && Tg.recNo() > 0) {
        c.unit = above("GMTL").toString();
        c.m11 = above("GM11").toInt();
        if (c.m12 == 0)
            c.m12 = above("GM12").toInt();
        writeCode(c);
        saveLine();
    }
    if (!c.unit.isEmpty() && !m_units.contains(c.unit)) {
        c.unit = QStringLiteral("TL");
        set("GMTL", c.unit);
        saveLine();
    }
    if (HESAPOKU(c)) {
        Lhad->setText(m_found.GHESAD);
        Lhkod->setText(m_found.GHESKOD);
        return;
    }
    Lhkod->clear();
    // An entirely blank code only gets the reminder; the offer to open an account is made for a
    // code that was typed.
    if (c.allZero()) {
        Lhad->setText(QStringLiteral("[  Hesap Kodunu Boş Geçmeyin ]"));
    } else {
        Lhad->setText(QStringLiteral("[  Hesap Tanımlı Değil ]"));
        if (ui::Dialogs::question(QStringLiteral("HESAP AÇMAK İSTERMİSİNİZ ?"), QStringLiteral("HESAP AÇ"))) {
            state().MOD_SECIM = 1;
            ui::FormRegistry::open(QStringLiteral("TF4TAN3"), m_form);
            Q1SQL_REF();
        }
    }
    DG->selectColumn(CM11);
}

bool VoucherLineGrid::HESAPOKU(const LineCode& c)
{
    ProgramState& s = state();
    // The code is put into the program state whether or not the account exists, so it is already
    // there when lookUpSequence opens the account form.
    s.GECIS_MTL = c.unit;
    s.GECIS_M11 = c.m11;
    s.GECIS_M12 = c.m12;
    s.GECIS_M13 = c.m13;
    // The qualifier is needed: inside the class the plain name means this method, not the look-up
    // function of the namespace.
    const std::optional<FoundAccount> found = vardos::HESAPOKU(m_company, c, LookUpScope::PostingAccounts);
    if (!found) {
        // A changed code that names no posting account takes the line out of the save.
        set("GHVY", 0);
        set("GHESREF", 0);
        set("GHESKOD", QString());
        set("GHESAD", QString());
        saveLine();
        return false;
    }
    // m_found changes only on success, so callers may read it only after a true result.
    m_found = *found;
    set("GHESKOD", found->GHESKOD);
    set("GHESAD", found->GHESAD);
    set("GHESREF", found->GHESREF);
    set("GHVY", 1);
    writeVatLink(found->link);
    saveLine();
    return true;
}

void VoucherLineGrid::writeVatLink(const VatLink& link)
{
    const QVariantHash values = link.lineValues();
    // The byte array made from the key lives until the end of the statement, so the pointer handed
    // to set() stays valid throughout the call.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        set(it.key().toLatin1().constData(), it.value());
}

// The shared account and counterparty queries are opened again after the account form, so that
// they include what was added there.
void VoucherLineGrid::Q1SQL_REF()
{
    TDM& dm = DM();
    dm.Qbul1ref.open(QStringLiteral("Select * from MASTER1 where M11>50 and MTIP9=30 order By MREF"));
    dm.Qbul1bsref.open(QStringLiteral("Select * from MASTER1 where MBAREF>0 order by MBAREF"));
}

// More than a question: it also stores the side it worked out in m_documentSide, which is passed
// back in at the next decision and from which vatLine chooses debit or credit.
bool VoucherLineGrid::decideDocumentClassIsNone()
{
    const ALIS_SATIS kind(integer("GM11"), integer("GM12"), m_documentSide);
    m_documentSide = kind.side;
    return !kind.sale && !kind.purchase;
}

// The counterparty look-up.

void VoucherLineGrid::counterpartySequence()
{
    LBS->setText(QStringLiteral(" "));
    saveLine();
    const QString c = text("GBELKOD").trimmed();
    // With false the typed code stays in the line for correction while the card data go; GBELREF 0
    // is what marks a line without a counterparty.
    const auto clearCard = [this](bool code) {
        if (code)
            set("GBELKOD", QString());
        set("GBELHKOD", QString());
        set("GBELREF", 0);
        set("GBELAD", QString());
        set("GBELVNO", QString());
        saveLine();
    };
    if (c.isEmpty()) {
        clearCard(true);
        LBS->clear();
        return;
    }
    if (const std::optional<FoundCounterparty> card = HESAPOKU_BS(m_company, c)) {
        set("GBELKOD", card->GBELKOD);
        set("GBELHKOD", card->GBELHKOD);
        set("GBELREF", card->GBELREF);
        set("GBELAD", card->GBELAD);
        set("GBELVNO", card->GBELVNO);
        saveLine();
        showLine();
        return;
    }
    // A code that names no card leaves the line without one.
    clearCard(false);
    LBS->setText(QStringLiteral("[  BS / BA    kodu  tanımlı  değil ....   ]"));
    if (ui::Dialogs::question(QStringLiteral("HESAP AÇMAK İSTERMİSİNİZ ?"), QStringLiteral("BS  hesap aç"))) {
        state().MOD_SECIM = 2;
        state().GECIS_BSKOD = c;
        ui::FormRegistry::open(QStringLiteral("TF4TAN3"), m_form);
        Q1SQL_REF();
    }
    LBS->clear();
    // Back to the description, so the walk comes through the code column again and repeats the
    // look-up.
    DG->selectColumn(CAC);
}

// Document date and VAT.

void VoucherLineGrid::documentDate()
{
    QString typed = text("GBELTARX").trimmed();
    // The month and year are cut from a dd.mm.yyyy text: 15.03.2009 gives 03 and 2009. An empty
    // document date takes the whole voucher date.
    const QString voucherDate = voucherDateText ? voucherDateText() : QString();
    if (typed.isEmpty())
        typed = voucherDate;
    const QString date = NTARCEV(typed, voucherDate.mid(3, 2), voucherDate.mid(6, 4));
    set("GBELTARX", date);
}

void VoucherLineGrid::KDVHES()
{
    saveLine();
    // Without a linked VAT account all VAT fields are emptied, so figures from an earlier account
    // code do not stay on the line. Debit and credit are left alone.
    if (integer("GKARHESREF") == 0) {
        for (const char* f : {"GKARMTL", "GKARHESKOD", "GKARHESAD", "GKHDX"})
            set(f, QString());
        for (const char* f : {"GKARM11", "GKARM12", "GKARM13", "GKARHESVY", "GKARVY"})
            set(f, 0);
        for (const char* f : {"GKARKOR", "GKOR", "GTUT", "GMAT", "GKDVT"})
            set(f, 0.0);
        saveLine();
        return;
    }
    // The calculation works on a copy and may change debit and credit too, so all six values are
    // written back.
    LineVat v{text("GKHDX"), money("GTUT"), money("GMAT"), money("GKDVT"), real("GKOR"), money("GBORC"), money("GALCK")};
    vardos::KDVHES(v, m_defaultVatMode);
    set("GKHDX", v.GKHDX);
    set("GTUT", v.GTUT.toDouble());
    set("GMAT", v.GMAT.toDouble());
    set("GKDVT", v.GKDVT.toDouble());
    set("GBORC", v.GBORC.toDouble());
    set("GALCK", v.GALCK.toDouble());
    saveLine();
}

// Keys.

bool VoucherLineGrid::DGKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // The tests below run from the special to the general: a key bound to certain columns must be
    // caught before its form-wide meaning further down.
    m_skip = false;
    // An open panel gets its E or H before the checks below, so it can be answered even while the
    // table is empty or not ready.
    if ((key == 'E' || key == 'H') && onPanelKey && onPanelKey(key))
        return true;
    if (Tg.isEmpty() || !m_ready)
        return false;
    const int column = DG->currentColumn();
    if (key == ui::vk::Enter) {
        ENTERBAS();
        return true;
    }
    // In the description F2 to F12 belong to the macros and are used up even when no macro is
    // assigned, so F5 there does not save.
    if (column == CAC && key >= F(2) && key <= F(12)) {
        // The update form asks to abandon the changes on an F4 without macro text.
        if (!macroKey(key, modifiers) && key == F(4) && !m_options.entryForm && onDiscardRequest)
            onDiscardRequest();
        return true;
    }
    if (column == CAC && key == F(1) && macroKey(key, modifiers))
        return true;
    // Only the voucher's first line takes the remembered account: a new line
    // has no line number yet wherever it stands.
    if ((key == F(1) || key == F(2)) && column <= CM13 && m_options.entryForm && Tg.recNo() == 0
        && m_firstAccount && rememberedAccountKey())
        return true;
    if (key == F(1)) {
        copyFromAbove(column);
        return true;
    }
    if (key == F(4) && column <= CM13 && m_options.entryForm) {
        if (onCopyPanel)
            onCopyPanel();
        return true;
    }
    if (key == F(4) && column != CBELNO && !m_options.entryForm) {
        if (onDiscardRequest)
            onDiscardRequest();
        return true;
    }
    // Only a line that has no account yet can be turned into a VAT line; F7 adds the cash line as
    // well, F6 does not.
    if ((key == F(6) || key == F(7)) && column <= CM13 && Tg.integer(QStringLiteral("GHESREF")) == 0) {
        vatLine(key == F(7));
        return true;
    }
    // Takes the opposite side of the line above as the counter-entry: a credit of 250.00 above
    // becomes a debit of 250.00 here. This must stand before the general F2, which prints.
    if (key == F(2) && (column == CBORC || column == CALCK)) {
        set(column == CBORC ? "GBORC" : "GALCK", above(column == CBORC ? "GALCK" : "GBORC"));
        saveLine();
        ENTERBAS();
        return true;
    }
    if (key == F(10) && column <= CM13) {
        nextAccountKey();
        return true;
    }
    if (key == F(10) && column == CBELNO) {
        const QString next = nextDocumentNumber(above("GBELNO").toString(), text("GBELNO"));
        if (Tg.recNo() > 0 && next != text("GBELNO")) {
            set("GBELNO", next);
            saveLine();
        }
        return true;
    }
    if (key == F(3)) {
        if (column <= CM13 && onAccountPick)
            onAccountPick();
        else if (column == CBELKOD && onCounterpartyPick)
            onCounterpartyPick();
        else if (column == CBORC || column == CALCK)
            balancingAmount(column);
        return true;
    }
    // F9 clears the VAT figures here and must be caught before its general meaning, cancel. The
    // walk leaves the column and returns, so the exit and entry hooks run on the cleared values.
    if (key == F(9) && column >= CTUT && column <= CKDVT) {
        for (const char* f : {"GTUT", "GMAT", "GKDVT", "GKOR"})
            set(f, 0.0);
        saveLine();
        walkTo({CBELNO, column});
        return true;
    }
    // Points at the callback belonging to the key. A known key is used up even if the form has set
    // no callback for it.
    const std::function<void()>* request = key == F(5)   ? &onSaveRequest
                                           : key == F(8) ? &onLineDeleteRequest
                                           : key == F(9) ? &onCancelRequest
                                           : key == F(2) ? &onPrint
                                                         : nullptr;
    if (request) {
        if (column != CAC && *request)
            (*request)();
        return true;
    }
    if (key == ui::vk::Escape) {
        escapeKey(column);
        return true;
    }
    // Down on the last line opens a new one, but not from a new line that is still untouched,
    // which would pile up empty rows. On other lines the grid moves by itself.
    if (key == ui::vk::Down && Tg.recNo() >= Tg.recordCount() - 1) {
        if (!(Tg.state() == db::TableDataset::State::Insert && !Tg.isModified()))
            YENIESKI();
        return true;
    }
    return false;
}

bool VoucherLineGrid::macroKey(int key, Qt::KeyboardModifiers modifiers)
{
    const QString macro = m_macros.forKey(key, modifiers);
    if (macro.isEmpty())
        return false;
    appendMacro(macro);
    return true;
}

// What the side panels put into the line.

void VoucherLineGrid::appendMacro(const QString& macro)
{
    saveLine();
    set("GAC", withMacro(text("GAC"), macro));
    saveLine();
    ENTERBAS();
}

void VoucherLineGrid::takeAccount(const LineCode& account)
{
    writeCode(account);
    saveLine();
    if (HESAPOKU(account)) {
        Lhad->setText(m_found.GHESAD);
        Lhkod->setText(m_found.GHESKOD);
    }
    // If the look-up failed, GHVY is 0 and DGColEnter turns this move back to the main code.
    DG->selectColumn(CBELNO);
}

void VoucherLineGrid::takeCounterparty(const FoundCounterparty& card, bool withKey)
{
    set("GBELKOD", card.GBELKOD);
    if (withKey)
        set("GBELHKOD", card.GBELHKOD);
    set("GBELREF", card.GBELREF);
    set("GBELVNO", card.GBELVNO);
    saveLine();
    LBS->setText(QStringLiteral("Bs/Ba =  ") + card.GBELKOD + QStringLiteral("   Vno : ") + card.GBELVNO
                 + QStringLiteral("     >>  ") + card.GBELAD);
    // When the cursor stands in the code column, leaving it runs counterpartySequence, which reads
    // the card again by its code.
    DG->selectColumn(CBELTARX);
}

bool VoucherLineGrid::rememberedAccountKey()
{
    // Copied before the reset, because the remembered account is offered only once, even when it
    // turns out not to be a posting account. False lets the key go on to its other meanings.
    const LineCode remembered = *m_firstAccount;
    m_firstAccount.reset();
    if (!vardos::HESAPOKU(m_company, remembered, LookUpScope::PostingAccounts))
        return false;
    writeCode(remembered);
    saveLine();
    // Leaving CM13 runs the look-up that opens the columns to its right; passing through CAC
    // completes the description, and the cursor ends there.
    walkTo({CM13, CAC, CBELNO, CAC});
    return true;
}

// Repeats the column's value from the line above and walks on. A counterparty is copied with its
// card fields, and an amount only if the one above is not zero, so a typed amount is not wiped by
// an empty one.
void VoucherLineGrid::copyFromAbove(int column)
{
    saveLine();
    switch (column) {
    case CAC: set("GAC", completeDescription(text("GAC"), above("GAC").toString())); break;
    case CBELKOD:
        for (const char* f : {"GBELKOD", "GBELREF", "GBELAD", "GBELVNO"})
            set(f, above(f));
        break;
    case CBORC: case CALCK:
        if (above(columnFields[column]).toDouble() != 0)
            set(columnFields[column], above(columnFields[column]));
        break;
    case CDRX: break;
    default: set(columnFields[column], above(columnFields[column])); break;
    }
    saveLine();
    ENTERBAS();
}

// Turns the current empty line into the VAT line of the line above, and optionally adds the cash
// line. It does nothing on the first line or when the line above has no usable VAT account.
void VoucherLineGrid::vatLine(bool withCash)
{
    if (Tg.recNo() == 0)
        return;
    const QVector<VoucherLine> all = lines();
    const int row = Tg.recNo();
    const auto aboveText = [&](const char* f) { return above(f).toString(); };
    const LineCode vatCode{QStringLiteral("TL"), above("GKARM11").toInt(), above("GKARM12").toInt(), above("GKARM13").toInt()};
    const std::optional<FoundAccount> vatAccount =
        above("GKARHESKOD").toString().isEmpty() ? std::nullopt : vardos::HESAPOKU(m_company, vatCode, LookUpScope::PostingAccounts);
    if (!vatAccount)
        return;
    // All values are taken from the line above before anything is written, because each fill
    // appends a row and above() then means a different line.
    const QString description = aboveText("GAC"), number = aboveText("GBELNO"), date = aboveText("GBELTARX");
    const fmt::Money vat = all[row - 1].GKDVT;
    const fmt::Money total = vat + all[row - 1].GBORC + all[row - 1].GALCK;
    const auto fill = [&](const LineCode& c, const FoundAccount& a, fmt::Money amount, bool debitOnSale) {
        writeCode(c);
        set("GHESKOD", a.GHESKOD);
        set("GHESAD", a.GHESAD);
        set("GHESREF", a.GHESREF);
        set("GHVY", 1);
        set("GAC", description);
        set("GBELNO", number);
        set("GBELTARX", date);
        // Side 1 debits the VAT and credits the cash, side 2 the reverse, and side 0 leaves both
        // amounts zero. With side 1, a debit of 100.00 and VAT of 18.00 above give a VAT debit of
        // 18.00 and a cash credit of 118.00.
        const bool debit = debitOnSale ? m_documentSide == 2 : m_documentSide == 1;
        set("GBORC", m_documentSide != 0 && debit ? amount.toDouble() : 0.0);
        set("GALCK", m_documentSide != 0 && !debit ? amount.toDouble() : 0.0);
        saveLine();
        Tg.append();
    };
    fill(vatCode, *vatAccount, vat, false);
    if (withCash) {
        const QString k = m_cash.PKHESKOD;
        // The cash code is cut at fixed positions: TL.100.00001.000001 gives 100, 1 and 1. The
        // unit is TL whatever the text begins with.
        const LineCode cashCode{QStringLiteral("TL"), k.mid(3, 3).toInt(), k.mid(7, 5).toInt(), k.mid(13, 6).toInt()};
        if (const std::optional<FoundAccount> cash =
                m_cash.exists() ? vardos::HESAPOKU(m_company, cashCode, LookUpScope::PostingAccounts) : std::nullopt)
            fill(cashCode, *cash, total, true);
    }
    refreshTotals();
}

// Proposes the account that follows the one on the line above and writes nothing if there is none.
// The walk over CM13 then looks it up as if typed.
void VoucherLineGrid::nextAccountKey()
{
    saveLine();
    const LineCode aboveCode{above("GMTL").toString(), above("GM11").toInt(), above("GM12").toInt(), above("GM13").toInt()};
    const std::optional<LineCode> next = nextAccount(m_company, aboveCode);
    if (!next)
        return;
    writeCode(*next);
    saveLine();
    if (m_options.entryForm)
        walkTo({CM13, CAC, CBELNO});
    else
        walkTo({CM13, CBELNO});
}

// Both sides of the line are zeroed and posted first, so its old amount does not count in the
// balance it is about to receive.
void VoucherLineGrid::balancingAmount(int column)
{
    set("GBORC", 0.0);
    set("GALCK", 0.0);
    saveLine();
    refreshTotals();
    const LineTotals t = TOPLAM(lines(), unitShown ? unitShown() : QStringLiteral("TL"), m_cashSide);
    set(columnFields[column], t.balance.toDouble());
    saveLine();
    ENTERBAS();
}

void VoucherLineGrid::escapeKey(int column)
{
    if (column == CMTL) {
        if (onSaveRequest)
            onSaveRequest();
        return;
    }
    // Going back inside the code must not start the look-up, which would complain about a code
    // still being corrected; m_skip suppresses it for this one exit.
    if (column <= CM13) {
        m_skip = true;
        DG->selectColumn(column - 1);
        return;
    }
    saveLine();
    const bool hasCard = integer("GBELREF") != 0;
    const bool hasLink = integer("GKARHESREF") != 0;
    // One column to the left unless a case below applies. Those cases jump over columns that
    // DGColEnter would send the cursor forward from again, which would trap it.
    int target = column - 1;
    if (column == CBELTARX)
        target = hasCard ? CBELKOD : CAC;
    else if (column == CDRX && m_cashSide == Tediye)
        target = CBORC;
    else if (column == CDRX && m_cashSide == 0)
        target = !money("GBORC").isZero() || (money("GBORC").isZero() && money("GALCK").isZero()) ? CBORC : CALCK;
    else if (column == CBORC)
        target = hasLink ? CTUT : hasCard ? CBELTARX : CAC;
    else if (column == CKHDX && m_cashSide == Tahsil)
        target = hasLink ? CTUT : !hasCard ? CBELTARX : CAC;
    DG->selectColumn(target);
}

} // namespace vardos
