/*
 * Prepares the balance sheet and the income statement: amounts can be typed by hand, the
 * statements built for screen, paper or workbook, and their layouts edited. m_mode, set by the
 * five mode buttons and 0 in between, decides which tables, grids and titles the shared methods
 * use. Statements go from the options through prepare into one work table that both statement
 * grids, the paper and the workbook read. Layouts go through openLayout, where a lines dataset
 * steers a filtered contents dataset. BUTSIL brings the form back to the mode choice but stores
 * nothing, so pending input has to be posted before it.
 */
#include "vardos/lists/TF4LS9.h"

#include "platform/db/Connection.h"
#include "platform/format/NumberFormat.h"
#include "platform/report/Dataset.h"
#include "platform/report/PagePreview.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/ProgressLine.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/lists/ListReport.h"
#include "vardos/lists/ListScaffold.h"
#include "vardos/lists/ListWorkbook.h"
#include "vardos/lists/ManualAmounts.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <utility>

namespace vardos {

namespace {

const QString amountPattern = QStringLiteral("###,###.##");
const QString numberPattern = QStringLiteral("#####");

// The amount columns of the manual grid.
constexpr int previousColumn = 4, currentColumn = 5;

// Columns are read-only unless the caller says otherwise, so a grid's editable columns are the
// ones that pass false or come from entry.
ui::GridColumn column(const QString& field, const QString& title, int width, const QString& pattern = {},
                      bool readOnly = true, int maxLength = 0)
{
    return {.field = field, .title = title, .pattern = pattern, .width = width,
            .readOnly = readOnly, .maxLength = maxLength};
}
// An editable text column of a layout grid, as wide as its table column.
ui::GridColumn entry(const QString& field, const QString& title, int width, int maxLength = 0)
{
    return column(field, title, width, {}, false, maxLength);
}

// Radio buttons of one choice inside a frame, so that each choice is exclusive on its own.
QGroupBox* choice(QWidget* parent, const QList<QWidget*>& buttons)
{
    // Qt makes radio buttons exclusive among those with the same parent. The buttons are created
    // on the panel, and adding them to this box's layout moves them into the box; without that,
    // choosing "Detaylı" would clear "Normal" beside it.
    auto* box = new QGroupBox(parent);
    auto* row = new QHBoxLayout(box);
    for (QWidget* b : buttons)
        row->addWidget(b);
    return box;
}

void uncheck(const QList<QRadioButton*>& buttons)
{
    // An exclusive group does not let its checked button be cleared, so exclusivity is lifted for
    // the moment of clearing and then restored. setChecked does not emit clicked, so the mode
    // handlers do not run from here.
    for (QRadioButton* b : buttons) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

// The printed statement is read with this, from the same table Tbil is set to. KSIR gives the row
// order on paper as it does in the grids and the workbook.
QString statementSql(const QString& ek)
{
    return QStringLiteral("Select * from ") + workTableName(QStringLiteral("GBLAN"), ek) + QStringLiteral(" order by KSIR");
}

} // namespace

TF4LS9::TF4LS9(QWidget* parent)
    : ListForm(parent), Tlis(DM().Mcn3), Tbil(DM().Mcn2), Tbilsab1(DM().Mcn2), Tbilsab2(DM().Mcn2),
      Tgelsab1(DM().Mcn2), Tgelsab2(DM().Mcn2), m_ek(state().KULLANICI_EK)
{
    setObjectName(QStringLiteral("F4ls9"));
    resize(1180, 720);
    auto* layout = new QVBoxLayout(this);

    LFIR = ui::label(this, "LFIR");
    LBAS = ui::label(this, "LBAS");
    LISEXCEL1 = ui::button(this, "LISEXCEL1", QStringLiteral("&Excel"));
    CIKX = ui::button(this, "CIKX", QStringLiteral("G e r i"));
    layout->addWidget(listBar(this, "LUU", {LFIR, nullptr, LBAS, nullptr, LISEXCEL1, CIKX}));

    // The modes.
    LAA = ui::panel(this, "LAA");
    auto* modes = new QVBoxLayout(LAA);
    RBUT1 = ui::radio(LAA, "RBUT1", QStringLiteral("Manuel Hazırlık"));
    RBUT2 = ui::radio(LAA, "RBUT2", QStringLiteral("Bilanço Listesi"));
    RBUT3 = ui::radio(LAA, "RBUT3", QStringLiteral("Gelir Tablosu Listesi"));
    RBUT4 = ui::radio(LAA, "RBUT4", QStringLiteral("Bilanço Tanıtım"));
    RBUT5 = ui::radio(LAA, "RBUT5", QStringLiteral("Gelir Tablosu Tanıtım"));
    // Only a place for the focus to rest between the steps: it takes keys
    // but shows nothing (a hidden widget could not hold the focus).
    BUTDUR = ui::button(LAA, "BUTDUR", QString());
    BUTDUR->setFixedSize(0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{RBUT1, RBUT2, RBUT3, RBUT4, RBUT5, BUTDUR})
        modes->addWidget(w);

    // The statement options.
    PANBIL = ui::panel(this, "PANBIL");
    auto* options = new QGridLayout(PANBIL);
    ME1 = ui::dateField(PANBIL, "ME1");
    Picker1 = ui::datePicker(PANBIL, "Picker1", ME1);
    RLIS11 = ui::radio(PANBIL, "RLIS11", QStringLiteral("Özet  Liste"));
    RLIS12 = ui::radio(PANBIL, "RLIS12", QStringLiteral("Detaylı  Liste"));
    RNOR = ui::radio(PANBIL, "RNOR", QStringLiteral("Normal"));
    RMANUEL = ui::radio(PANBIL, "RMANUEL", QStringLiteral("Manuel"));
    RACILIS = new QCheckBox(QStringLiteral("Açılış"), PANBIL);
    RACILIS->setObjectName(QStringLiteral("RACILIS"));
    BUTEKRAN = ui::button(PANBIL, "BUTEKRAN", QStringLiteral("Ekran  "));
    BUTYAZ = ui::button(PANBIL, "BUTYAZ", QStringLiteral("Yazıcı"));
    CIKBIL = ui::button(PANBIL, "CIKBIL", QStringLiteral("Vazgeç"));
    options->addWidget(ui::label(PANBIL, "LME1", QStringLiteral("Tarih")), 0, 0);
    options->addWidget(ME1, 0, 1);
    options->addWidget(Picker1, 0, 2);
    options->addWidget(choice(PANBIL, {RLIS11, RLIS12}), 1, 0, 1, 3);
    options->addWidget(choice(PANBIL, {RNOR, RMANUEL}), 2, 0, 1, 3);
    options->addWidget(RACILIS, 3, 0, 1, 3);
    options->addWidget(listBar(PANBIL, "PBUT", {BUTEKRAN, BUTYAZ, CIKBIL}), 4, 0, 1, 3);

    // The layout choice.
    PNOD = ui::panel(this, "PNOD");
    auto* layoutChoice = new QVBoxLayout(PNOD);
    RLBUT1 = ui::radio(PNOD, "RLBUT1", QStringLiteral("Özet  Tablo"));
    RLBUT2 = ui::radio(PNOD, "RLBUT2", QStringLiteral("Detaylı Tablo"));
    TAMAMOD = ui::button(PNOD, "TAMAMOD", QStringLiteral("Tamam"));
    CIKOD = ui::button(PNOD, "CIKOD", QStringLiteral("Çıkış"));
    layoutChoice->addWidget(choice(PNOD, {RLBUT1, RLBUT2}));
    layoutChoice->addWidget(listBar(PNOD, "PODBUT", {TAMAMOD, CIKOD}));

    BILHAZ = new ui::ProgressLine(this, "BILHAZ", QStringLiteral("Hazırlık"));
    layout->addWidget(listBar(this, "PSEC", {LAA, PANBIL, PNOD, nullptr}));
    layout->addWidget(BILHAZ);

    // The grids.
    Tlis.setTable(workTableName(QStringLiteral("GECMIZL"), m_ek), QStringLiteral("KSIR"));
    // One dataset for both statements: DGBLIS and DGGLIS show the same table with different
    // columns, so a new statement replaces the one before it.
    Tbil.setTable(workTableName(QStringLiteral("GBLAN"), m_ek), QStringLiteral("KSIR"));
    auto* area = new QHBoxLayout;
    const auto grid = [this](QWidget* parent, const char* name, db::TableDataset& dataset, QList<ui::GridColumn> columns) {
        auto* g = new ui::DataGrid(parent);
        g->setObjectName(QString::fromLatin1(name));
        g->setDataset(dataset, std::move(columns));
        return g;
    };
    DGMAN = grid(this, "DGMAN", Tlis,
                 {column("KACX2", QStringLiteral("."), 20), column("KHESKOD", QStringLiteral(" KOD"), 60),
                  column("KHESAD", QStringLiteral("  HESAP  ADI "), 330), column("KACX1", QStringLiteral("  ( +, - )"), 80),
                  column("KDB1", QStringLiteral(" ÖNCEKİ DÖNEM"), 130, amountPattern, false),
                  column("KDB2", QStringLiteral("CARİ  DÖNEM"), 130, amountPattern, false)});
    // The first four columns describe the account and are read-only; the cursor is sent on to the
    // first amount.
    DGMAN->onColumnEnter = [this](int c) {
        if (c < previousColumn)
            DGMAN->selectColumn(previousColumn);
    };
    DGMAN->onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key == ui::vk::Escape) {
            MANKAPAT();
            return true;
        }
        if (key != ui::vk::Enter)
            return false;
        // The typed amount is posted before the cursor moves. Enter then runs from column 4 to
        // column 5 of a row and from there to column 4 of the next, so the amounts can be typed in
        // one go.
        Tlis.checkBrowseMode();
        if (DGMAN->currentColumn() == previousColumn) {
            DGMAN->selectColumn(currentColumn);
        } else {
            Tlis.next();
            DGMAN->selectColumn(previousColumn);
        }
        return true;
    };

    const auto statementGrid = [&](const char* name, QList<ui::GridColumn> columns, int mode) {
        ui::DataGrid* g = grid(this, name, Tbil, std::move(columns));
        g->setEditable(true);
        // KACX1 is the one editable column of a statement grid. It stands first in DGBLIS and
        // second in DGGLIS, and the cursor is held on it; moving the column means changing this
        // index and the one in BUTEKRANClick.
        const int mark = mode == 2 ? 0 : 1;
        g->onColumnEnter = [g, mark](int c) {
            if (c != mark)
                g->selectColumn(mark);
        };
        g->onKeyDown = [this, mode](int key, Qt::KeyboardModifiers) { return statementKey(key, mode); };
        return g;
    };
    const QString previous = QStringLiteral("  Önceki Dönem"), current = QStringLiteral("  Cari Dönem");
    DGBLIS = statementGrid("DGBLIS",
                           {column("KACX1", QStringLiteral("."), 20, {}, false, 50),
                            column("KSIR", QStringLiteral("Sıra"), 40, numberPattern),
                            column("KAD1", QStringLiteral("     A K T  İ F    (  VARLIKLAR  )"), 300),
                            column("KTUT11", previous, 100, amountPattern), column("KTUT12", current, 100, amountPattern),
                            column("KACX2", QStringLiteral(" |"), 14),
                            column("KAD2", QStringLiteral("     P A S İ F    (  KAYNAKLAR  )"), 300),
                            column("KTUT21", previous, 100, amountPattern), column("KTUT22", current, 100, amountPattern)},
                           2);
    // The totals row on a light green.
    DGBLIS->datasetModel()->setRowKind(QStringLiteral("KIN1"), [](const QVariant& k) {
        // The balance sheet marks its totals row by KIN1, the income statement its total lines by
        // KIN5. QR1 and QR2 use the same fields, so screen and paper pick out the same rows.
        return k.toInt() == statementTotalsRow ? ui::RowLook{QColor(0xB7, 0xFF, 0xDB), QColor(), false} : ui::RowLook{};
    });
    DGGLIS = statementGrid("DGGLIS",
                           {column("KSIR", QStringLiteral(" Sıra"), 45, numberPattern),
                            column("KACX1", QStringLiteral("."), 20, {}, false, 50),
                            column("KAD1", QStringLiteral("."), 380),
                            column("KTUT11", QStringLiteral(" ÖNCEKİ DÖNEM"), 130, amountPattern),
                            column("KTUT12", QStringLiteral(" CARİ DÖNEM"), 130, amountPattern)},
                           3);
    DGGLIS->datasetModel()->setRowKind(QStringLiteral("KIN5"), [](const QVariant& k) {
        return k.toInt() == statementTotalLine ? ui::RowLook{QColor(), QColor(255, 0, 0), false} : ui::RowLook{};
    });

    // The layouts: lines on the left, the contents of the current line beside them.
    // Line grids leave by Esc; contents grids skip their first column ("Sıra"),
    // and Enter after the last range or reference opens the next one.
    const auto layoutGrid = [&](QWidget* parent, const char* name, db::TableDataset& dataset,
                                QList<ui::GridColumn> columns, std::function<void()> leave) {
        // Whether leave is set tells the two roles apart: a lines grid has it, a contents grid
        // does not.
        ui::DataGrid* g = grid(parent, name, dataset, std::move(columns));
        g->setWriteThrough(leave ? ui::DataGrid::AtLastRow::ColumnOnly : ui::DataGrid::AtLastRow::NewRow);
        if (!leave)
            g->onColumnEnter = [g](int c) {
                if (c == 0)
                    g->selectColumn(1);
            };
        // The handler copies leave, which is a parameter here, but refers to the dataset, which is
        // a member of the form and so outlives the grid's use of it.
        g->onKeyDown = [this, &dataset, leave](int key, Qt::KeyboardModifiers modifiers) {
            return layoutKey(dataset, key, modifiers, leave);
        };
        return g;
    };
    DGBIL = layoutGrid(this, "DGBIL", Tbilsab1,
                       {entry("BTKOD", QStringLiteral("  KOD"), 60, 12), entry("BT1AD", QStringLiteral("  HESAP  ADI"), 330, 50),
                        entry("BT1D", QStringLiteral("DEĞER"), 50, 1), entry("BT1AE", QStringLiteral("( +, - )"), 60, 1),
                        entry("BTAKPASX", QStringLiteral("Aktif/Pasif"), 80, 10)},
                       [this] { BILANCOKAPAT(); });
    DGGEL = layoutGrid(this, "DGGEL", Tgelsab1,
                       {entry("GLKOD", QStringLiteral("  KOD"), 50, 12), entry("GLAD", QStringLiteral("  HESAP  ADI"), 300, 50),
                        entry("GLT1KZ", QStringLiteral("K/z"), 35, 1), entry("GLT1K", QStringLiteral("  (+)"), 60, 12),
                        entry("GLT1Z", QStringLiteral("  (-)"), 60, 12), entry("GLT1D", QStringLiteral("Değer"), 45, 1),
                        entry("GLT1TAB", QStringLiteral("Tab"), 35), entry("GLT1AE", QStringLiteral("( +, - )"), 55, 1)},
                       [this] { GELIRKAPAT(); });
    // The contents of a line: its ranges ("E") or the lines it totals ("T").
    const auto contentsPanel = [&](const char* name, db::TableDataset& contents, const QString& p,
                                   std::pair<const char*, ui::DataGrid*&> ranges,
                                   std::pair<const char*, ui::DataGrid*&> references,
                                   QList<ui::GridColumn> referenceExtra) {
        // The prefix completes the field names: BT2 gives BT2SIRA, BT2BKOD, BT2EKOD and BT2TOPK,
        // GL2 the same set for the income statement. The second half of each pair refers to a form
        // member such as DGDET, so the assignments below set those members.
        QFrame* panel = ui::panel(this, name);
        auto* box = new QVBoxLayout(panel);
        const ui::GridColumn order = column(p + "SIRA", QStringLiteral("Sıra"), 40);
        ranges.second = layoutGrid(panel, ranges.first, contents,
                                   {order, entry(p + "BKOD", QStringLiteral("Baş.Kod"), 60),
                                    entry(p + "EKOD", QStringLiteral("Bit.Kod"), 60)},
                                   {});
        // Both grids of a panel sit on the same contents dataset; showContents shows the one that
        // suits the kind of the current line.
        references.second = layoutGrid(panel, references.first, contents,
                                       QList<ui::GridColumn>{order, entry(p + "TOPK", QStringLiteral("  KAYIT NO"), 90, 12)}
                                           + referenceExtra,
                                       {});
        box->addWidget(ranges.second);
        box->addWidget(references.second);
        // Each grid shows all its columns; the panel keeps that width while
        // the line has no contents grid (a new line before its kind is
        // typed), so the grid then shows where the user looks for it.
        int widest = 0;
        for (ui::DataGrid* g : {ranges.second, references.second}) {
            // The width is that of the columns plus both frame edges and room for a scroll bar. By
            // the column widths passed in, the ranges grid decides in the balance-sheet panel
            // (40+60+60=160 against 40+90=130) and the references grid in the income panel
            // (40+90+55=185 against 160).
            g->setMinimumWidth(g->horizontalHeader()->length() + 2 * g->frameWidth()
                               + g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g));
            widest = std::max(widest, g->minimumWidth());
        }
        const QMargins margins = box->contentsMargins();
        panel->setMinimumWidth(widest + margins.left() + margins.right() + 2 * panel->frameWidth());
        return panel;
    };
    PNBILYAN = contentsPanel("PNBILYAN", Tbilsab2, QStringLiteral("BT2"), {"DGDET", DGDET}, {"DGELM", DGELM}, {});
    PNGELYAN = contentsPanel("PNGELYAN", Tgelsab2, QStringLiteral("GL2"), {"DGGLDET", DGGLDET}, {"DGGLELM", DGGLELM},
                             {entry("GL2TW", QStringLiteral("( +, - )"), 55, 1)});
    // The main grids share the spare width, while the two side panels are added without a stretch
    // and keep about the width worked out above.
    for (QWidget* w : std::initializer_list<QWidget*>{DGMAN, DGBLIS, DGGLIS, DGBIL, DGGEL})
        area->addWidget(w, 1);
    area->addWidget(PNBILYAN);
    area->addWidget(PNGELYAN);
    layout->addLayout(area, 1);

    // New layout rows: the next key of their table; a contents row belongs
    // to the line it is shown for, so the filter keeps showing it.
    const auto nextKey = [](db::TableDataset& d) {
        // Highest key plus one: keys 1, 2 and 5 give 6, and an empty table gives 1 because IFNULL
        // turns the missing maximum into 0. Table and key field are asked for at each call, since
        // openLayout points the datasets to other tables. The captured reference is to a form
        // member, so it stays valid after this lambda returns.
        return [&d] {
            return QVariant(d.connection()
                                .select(QStringLiteral("Select IFNULL(Max(%1),0)+1 from %2").arg(d.keyField(), d.table()))
                                .integer(0, 0));
        };
    };
    for (db::TableDataset* d : {&Tbilsab1, &Tbilsab2, &Tgelsab1, &Tgelsab2})
        d->renewKey = nextKey(*d);
    // A new balance-sheet line on the side of the line the cursor was on.
    Tbilsab1.onNewRecord = [this] {
        // m_lineSide is used because the cursor is already on the new, still empty row and its own
        // side cannot be read. The number and the word are set together: 2 goes with PASİF, any
        // other value with AKTİF.
        Tbilsab1.setValue(QStringLiteral("BT1INC"), Tbilsab1.renewKey());
        Tbilsab1.setValue(QStringLiteral("BTAKPAS"), m_lineSide);
        Tbilsab1.setValue(QStringLiteral("BTAKPASX"), m_lineSide == 2 ? QStringLiteral("PASİF") : QStringLiteral("AKTİF"));
    };
    Tgelsab1.onNewRecord = [this] { Tgelsab1.setValue(QStringLiteral("GL1INC"), Tgelsab1.renewKey()); };
    Tbilsab2.onNewRecord = [this] {
        // Side and code are copied from the current line because DETPENAC filters the contents by
        // exactly these two fields. Without them the new row would drop out of the list it was
        // added to.
        Tbilsab2.setValue(QStringLiteral("BT2INC"), Tbilsab2.renewKey());
        Tbilsab2.setValue(QStringLiteral("BT2AKPAS"), Tbilsab1.integer(QStringLiteral("BTAKPAS")));
        Tbilsab2.setValue(QStringLiteral("BT2KOD"), Tbilsab1.text(QStringLiteral("BTKOD")));
        Tbilsab2.setValue(QStringLiteral("BT2SIRA"), Tbilsab2.recordCount());
    };
    Tgelsab2.onNewRecord = [this] {
        // Income lines have no side, so the code alone ties a contents row to its line, matching
        // the filter in DETPENACGEL.
        Tgelsab2.setValue(QStringLiteral("GL2INC"), Tgelsab2.renewKey());
        Tgelsab2.setValue(QStringLiteral("GL2KOD"), Tgelsab1.text(QStringLiteral("GLKOD")));
        Tgelsab2.setValue(QStringLiteral("GL2SIRA"), Tgelsab2.recordCount());
    };
    // m_layoutEditing holds this back while openLayout is still opening the two datasets and
    // placing the cursor, and again after BUTSIL has left the layout.
    Tbilsab1.afterScroll = [this] {
        if (m_layoutEditing)
            DETPENAC();
    };
    Tgelsab1.afterScroll = [this] {
        if (m_layoutEditing)
            DETPENACGEL();
    };
    // A line's new code takes its contents along, in one transaction with
    // the line; once posted, the contents shown follow the line as stored
    // (a line just given its kind shows the grid to type them into).
    const std::pair<db::TableDataset*, db::TableDataset*> layouts[] = {{&Tbilsab1, &Tbilsab2}, {&Tgelsab1, &Tgelsab2}};
    // The array is gone when the constructor ends, so the handlers capture copies of the pointers.
    // m_tables is read when a row is posted and therefore names the tables of the layout open at
    // that time.
    for (const auto& edited : layouts) {
        db::TableDataset* lines = edited.first;
        db::TableDataset* contents = edited.second;
        lines->beforePost = [this, lines] {
            // Only a changed line can have contents under an earlier code; an inserted one has
            // none to take along.
            if (lines->state() == db::TableDataset::State::Edit)
                m_tables.changeLineCode(lines->connection(), lines->integer(m_tables.lineKey),
                                        lines->text(m_tables.lineCode));
        };
        lines->afterPost = [this, lines, contents] {
            if (!m_layoutEditing)
                return;
            // A contents row still being typed is posted before the dataset is read again. The
            // filter is then set anew, because the line's code, side or kind may just have
            // changed.
            contents->checkBrowseMode();
            contents->refresh();
            if (lines == &Tbilsab1)
                DETPENAC();
            else
                DETPENACGEL();
        };
    }

    connect(RBUT1, &QRadioButton::clicked, this, ui::guard(this, &TF4LS9::RBUT1Click));
    connect(RBUT2, &QRadioButton::clicked, this, ui::guard(this, &TF4LS9::RBUT2Click));
    connect(RBUT3, &QRadioButton::clicked, this, ui::guard(this, &TF4LS9::RBUT3Click));
    connect(RBUT4, &QRadioButton::clicked, this, ui::guard(this, &TF4LS9::RBUT4Click));
    connect(RBUT5, &QRadioButton::clicked, this, ui::guard(this, &TF4LS9::RBUT5Click));
    // clicked comes from the user and not from setChecked, so code that presets these buttons has
    // to set m_layout and m_source itself, as statementOptions does. The option buttons and the
    // layout choice buttons both write to m_layout.
    connect(RLIS11, &QRadioButton::clicked, this, [this] { m_layout = FinancialLayout::Summary; });
    connect(RLIS12, &QRadioButton::clicked, this, [this] { m_layout = FinancialLayout::Detailed; });
    connect(RNOR, &QRadioButton::clicked, this, [this] { m_source = AmountSource::Normal; });
    connect(RMANUEL, &QRadioButton::clicked, this, [this] { m_source = AmountSource::Manual; });
    // toggled, unlike clicked, also fires for setChecked, so clearing the box in statementOptions
    // resets m_opening without a further assignment.
    connect(RACILIS, &QCheckBox::toggled, this, [this](bool on) { m_opening = on; });
    connect(RLBUT1, &QRadioButton::clicked, this, [this] { m_layout = FinancialLayout::Summary; });
    connect(RLBUT2, &QRadioButton::clicked, this, [this] { m_layout = FinancialLayout::Detailed; });
    connect(Picker1, &QDateEdit::dateChanged, ME1, [this] { ME1->setFocus(); });
    connect(ME1, &QLineEdit::returnPressed, this, ui::guard(this, &TF4LS9::ME1KeyEnter));
    connect(BUTEKRAN, &QPushButton::clicked, this, ui::guard(this, &TF4LS9::BUTEKRANClick));
    connect(BUTYAZ, &QPushButton::clicked, this, ui::guard(this, &TF4LS9::BUTYAZClick));
    connect(CIKBIL, &QPushButton::clicked, this, ui::guard(this, &TF4LS9::BUTSIL));
    connect(TAMAMOD, &QPushButton::clicked, this, ui::guard(this, &TF4LS9::TAMAMODClick));
    connect(CIKOD, &QPushButton::clicked, this, ui::guard(this, &TF4LS9::BUTSIL));
    connect(LISEXCEL1, &QPushButton::clicked, this, ui::guard(this, &TF4LS9::LISEXCEL1Click));
    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4LS9::CIKXClick));
}

// Show and reset.

void TF4LS9::FormShow()
{
    showListHead(QStringLiteral("F4ls9"), QStringLiteral("MALİ  TABLOLAR "), {LFIR});
    LISEXCEL1->hide();
    // BUTSIL shows the panel that holds BUTDUR, so it has to run before the focus is given there.
    BUTSIL();
    BUTDUR->setFocus();
}

void TF4LS9::BUTSIL()
{
    // With mode, layout and source back at their defaults, nothing chosen for one task carries
    // over to the next. Clearing m_layoutEditing turns off the scroll and post handlers of the
    // layout datasets. The datasets themselves are neither posted nor closed here; MANKAPAT and
    // closeLayout do their storing before they call this.
    m_mode = 0;
    m_layout = FinancialLayout::Summary;
    m_source = AmountSource::Normal;
    m_layoutEditing = false;
    LAA->show();
    uncheck({RBUT1, RBUT2, RBUT3, RBUT4, RBUT5});
    LBAS->hide();
    LISEXCEL1->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{DGMAN, DGBLIS, DGGLIS, DGBIL, DGGEL, PNBILYAN, PNGELYAN, PNOD,
                                                      PANBIL, BILHAZ})
        w->hide();
}

void TF4LS9::FormKeyDown(int key, Qt::KeyboardModifiers)
{
    // Esc on a mode button, on BUTDUR or in the options steps back.
    if (key == ui::vk::Escape)
        CIKXClick();
}

// Stepping back.

void TF4LS9::CIKXClick()
{
    // What is visible decides how far to step back, and the form closes only when none of the
    // grids or the options are showing. So it takes two presses from a statement: the first
    // returns to the mode choice, the second closes. From the layout choice, where no grid is open
    // yet, it closes at once.
    LISEXCEL1->hide();
    if (DGMAN->isVisibleTo(this)) {
        MANKAPAT();
    } else if (DGBIL->isVisibleTo(this)) {
        BILANCOKAPAT();
    } else if (PANBIL->isVisibleTo(this) || DGBLIS->isVisibleTo(this)) {
        BUTSIL();
        BUTDUR->setFocus();
    } else if (DGGEL->isVisibleTo(this) || DGGLIS->isVisibleTo(this)) {
        GELIRKAPAT();
    } else {
        closeForm();
    }
}

void TF4LS9::closeForm()
{
    for (db::TableDataset* d : {&Tlis, &Tbil, &Tbilsab1, &Tbilsab2, &Tgelsab1, &Tgelsab2})
        d->close();
    reject();
}

// Manual amounts.

void TF4LS9::RBUT1Click()
{
    m_mode = 1;
    MANUELHAZIRLIK();
}

void TF4LS9::MANUELHAZIRLIK()
{
    // The dataset is closed while its table is filled again and opened only afterwards, so it
    // starts from the new rows.
    Tlis.close();
    BILHAZ->run([this](const sys::Progress& progress) { loadManualAmounts(DM().Mcn1, DM().Mcn3, Tlis.table(), progress); });
    // This reading has to come before any input: it holds the amounts as loaded, and MANKAPAT
    // hands it to storeManualAmounts together with the edited table.
    m_loadedAmounts = readManualAmounts(DM().Mcn3, Tlis.table());
    Tlis.open();
    Tlis.first();
    // The grid neither adds nor deletes rows: an empty one takes no input.
    DGMAN->setEditable(!Tlis.isEmpty());
    DGMAN->show();
    DGMAN->selectColumn(previousColumn);
    DGMAN->setFocus();
}

void TF4LS9::MANKAPAT()
{
    // An amount still in the cell is posted first, because storeManualAmounts works from the table
    // and would miss it. If storing throws, the lines below are skipped and the grid stays open
    // with the input. There is no way to leave this grid that drops the changes: Esc and the back
    // button both come here.
    if (Tlis.isOpen())
        Tlis.checkBrowseMode();
    storeManualAmounts(DM().Mcn1, DM().Mcn3, Tlis.table(), m_loadedAmounts);
    DGMAN->hide();
    BUTSIL();
    BUTDUR->setFocus();
}

// Statement options.

void TF4LS9::RBUT2Click() { statementOptions(2); }
void TF4LS9::RBUT3Click() { statementOptions(3); }

void TF4LS9::statementOptions(int mode)
{
    m_mode = mode;
    PNOD->hide();
    PANBIL->show();
    const QDate today = QDate::currentDate();
    const QDate monthEnd = QDate::fromString(state().AY_SONU, QStringLiteral("dd.MM.yyyy"));
    // Proposes today, but no later than the end of the working month. With a month ending on the
    // 31st, the form opened on the 20th offers the 20th, and opened on the 5th of the next month
    // offers the 31st. If AY_SONU holds no readable date, today is used.
    ME1->setText((monthEnd.isValid() && today > monthEnd ? monthEnd : today).toString(QStringLiteral("dd.MM.yyyy")));
    m_layout = FinancialLayout::Summary;
    m_source = AmountSource::Normal;
    // Setting the buttons from code does not run their clicked handlers, which is why the two
    // members are assigned just above; both have to say the same.
    RLIS11->setChecked(true);
    RNOR->setChecked(true);
    RACILIS->setChecked(false);
    ME1->setFocus();
}

void TF4LS9::ME1KeyEnter()
{
    // Enter pulls a date after the month end back to it. A date that cannot be read is left as
    // typed, for prepare to judge when the statement is asked for.
    const QDate date = QDate::fromString(ME1->text(), QStringLiteral("dd.MM.yyyy"));
    const QDate monthEnd = QDate::fromString(state().AY_SONU, QStringLiteral("dd.MM.yyyy"));
    if (date.isValid() && monthEnd.isValid() && date > monthEnd)
        ME1->setText(state().AY_SONU);
}

// The statements.

bool TF4LS9::prepare()
{
    const QString date = ME1->text();
    // The date is checked before anything is built or hidden, so after a refusal the options are
    // still on screen with the focus in the date field. Callers must stop on false: the table then
    // still holds the earlier statement.
    const std::optional<int> month = statementMonth(date);
    if (!month) {
        ui::Dialogs::error(QStringLiteral("Tarih hatalı : ") + date);
        ME1->setFocus();
        return false;
    }
    // The amounts depend on the month number, the layout and the source. The full date is not
    // passed on; it appears in the titles through m_date.
    FinancialStatement statement(DM().Mcn1, DM().Mcn2, Tbil.table(), {m_layout, m_source, *month});
    BILHAZ->run([&](const sys::Progress& progress) {
        if (m_mode == 2)
            statement.balanceSheet(progress);
        else
            statement.incomeStatement(progress);
    });
    // Stored only once the statement has been built, so the titles name the date of the rows in
    // the table even if ME1 is edited later.
    m_date = date;
    if (Tbil.isOpen())
        Tbil.refresh();
    else
        Tbil.open();
    Tbil.first();
    PNOD->hide();
    PANBIL->hide();
    return true;
}

QString TF4LS9::listTitle() const
{
    // Serves the screen heading, the printed title and a column heading of QR2. With "Açılış"
    // ticked that word takes the place of the date.
    const bool detailed = m_layout == FinancialLayout::Detailed;
    const QString head = m_mode == 2 ? (detailed ? QStringLiteral("DETAYLI  BİLANÇO      T a r i h  :  ")
                                                 : QStringLiteral("ÖZET  BİLANÇO         T a r i h  :  "))
                                     : (detailed ? QStringLiteral("DETAYLI  GELİR  TABLOSU      T a r i h  :  ")
                                                 : QStringLiteral("ÖZET  GELİR  TABLOSU         T a r i h  :  "));
    return head + (m_opening ? QStringLiteral("Açılış") : m_date);
}

QString TF4LS9::exportTitle() const
{
    const bool detailed = m_layout == FinancialLayout::Detailed;
    const QString head = m_mode == 2 ? (detailed ? QStringLiteral("DETAYLI BİLANÇO    ") : QStringLiteral("ÖZET  BİLANÇO      "))
                                     : (detailed ? QStringLiteral("DETAYLI GELİR TABLOSU   ")
                                                 : QStringLiteral("ÖZET  GELİR TABLOSU     "));
    // The brackets belong to both cases: an opening statement ends in " [ açılış ]", a dated one
    // has its date between them.
    return head + (m_opening ? QStringLiteral(" [ açılış ]") : QStringLiteral(" [ ") + m_date + QStringLiteral(" ]"));
}

void TF4LS9::BUTEKRANClick()
{
    if (!prepare())
        return;
    ui::DataGrid* grid = m_mode == 2 ? DGBLIS : DGGLIS;
    grid->show();
    // The cursor starts on KACX1, the column that takes input: index 0 in the balance sheet and 1
    // in the income statement, the same numbers statementGrid holds it to.
    grid->selectColumn(m_mode == 2 ? 0 : 1);
    grid->setFocus();
    LISEXCEL1->show();
    LBAS->setText(listTitle());
    LBAS->show();
}

bool TF4LS9::statementKey(int key, int mode)
{
    // Enter stores the typed mark and stays on the row. Esc goes back to the mode choice by two
    // ways: directly from the balance sheet, and through GELIRKAPAT from the income statement,
    // which first posts the income layout datasets if they are open. Other keys are returned as
    // not handled.
    if (key == ui::vk::Enter) {
        Tbil.checkBrowseMode();
        return true;
    }
    if (key != ui::vk::Escape)
        return false;
    if (mode == 2) {
        BUTSIL();
        BUTDUR->setFocus();
    } else {
        GELIRKAPAT();
    }
    return true;
}

void TF4LS9::BUTYAZClick()
{
    // Printing builds the statement anew from the current options, just as the screen button does,
    // so it does not depend on a grid having been opened before.
    if (!prepare())
        return;
    const report::PageReport r = m_mode == 2 ? QR1() : QR2();
    report::showPreview(r.paginate(), this);
}

report::PageReport TF4LS9::paper(const QList<ListColumn>& columns, double size, const QString& kindField,
                                  const RowKinds& kinds) const
{
    // Both statements are printed from the same query; the caller supplies the columns and names
    // the field that carries the row kind.
    ListReport r;
    r.company = state().FIRMA_ADI;
    r.title = listTitle();
    // The title carries the statement's date; the page is "Sayfa No :".
    r.dated = false;
    r.pageLabel = QStringLiteral("Sayfa No : ");
    r.columns = columns;
    r.detailSize = size;
    r.kindField = kindField;
    r.kinds = kinds;
    return r.build(report::Dataset::fromResultSet(DM().Mcn2.select(statementSql(m_ek))));
}

// The totals row boxed; income total lines bold, the closing row ruled.
report::PageReport TF4LS9::QR1() const
{
    using report::Align;
    // Start and width of the columns fill 190 units: the assets side ends at 84+22=106, the other
    // side starts at 108 and ends at 168+22=190. The gap of 2 keeps the halves apart.
    return paper({{QStringLiteral("Sıra"), QStringLiteral("KSIR"), 0, 9, Align::Right, numberPattern},
                  {QStringLiteral("AKTİF  ( Varlıklar )"), QStringLiteral("KAD1"), 10, 52},
                  {QStringLiteral("Önceki Dönem"), QStringLiteral("KTUT11"), 62, 22, Align::Right, amountPattern},
                  {QStringLiteral("Cari Dönem"), QStringLiteral("KTUT12"), 84, 22, Align::Right, amountPattern},
                  {QStringLiteral("PASİF  ( Kaynaklar ) "), QStringLiteral("KAD2"), 108, 38},
                  {QStringLiteral("Önceki Dönem"), QStringLiteral("KTUT21"), 146, 22, Align::Right, amountPattern},
                  {QStringLiteral("Cari Dönem"), QStringLiteral("KTUT22"), 168, 22, Align::Right, amountPattern}},
                 6.5, QStringLiteral("KIN1"), RowKinds().paper(statementTotalsRow, {true, true, true}));
}

report::PageReport TF4LS9::QR2() const
{
    using report::Align;
    // The line number printed here comes from KIN2, while the grid and the workbook show KSIR. The
    // name column has the whole title as its heading, and the gaps between columns (114 to 118,
    // 152 to 154) separate the names from the amounts.
    return paper({{QStringLiteral("Sıra"), QStringLiteral("KIN2"), 0, 12, Align::Right, numberPattern},
                  {listTitle(), QStringLiteral("KAD1"), 14, 100},
                  {QStringLiteral("Önceki Dönem"), QStringLiteral("KTUT11"), 118, 34, Align::Right, amountPattern},
                  {QStringLiteral("Cari Dönem"), QStringLiteral("KTUT12"), 154, 34, Align::Right, amountPattern}},
                 8, QStringLiteral("KIN5"),
                 RowKinds().paper(statementTotalLine, {true, false, false}).paper(statementClosingRow, {false, true, false}));
}

// Workbooks.

void TF4LS9::LISEXCEL1Click()
{
    // Only the two statements have a workbook, and the choices below treat any mode other than 2
    // as the income statement, so other modes have to be turned away first.
    if (m_mode != 2 && m_mode != 3)
        return;
    exportCounterWorkbook(m_mode == 2 ? EXCEL_BILANCO() : EXCEL_GELIR());
    (m_mode == 2 ? DGBLIS : DGGLIS)->setFocus();
}

ListWorkbook TF4LS9::statementWorkbook(const QString& prefix, int width, const QStringList& headings,
                                       const QStringList& fields) const
{
    ListWorkbook book;
    book.prefix = prefix;
    book.width = width;
    // Five rows stand above the data: blank, title, blank, column headings, blank. The title is in
    // the third cell, which is the KAD1 column in both statements.
    book.headings = {{}, {QString(), QString(), exportTitle()}, {}, headings, {}};
    const db::ResultSet rows = DM().Mcn2.select(QStringLiteral("Select ") + fields.join(QLatin1Char(','))
                                                + QStringLiteral(" from ") + Tbil.table() + QStringLiteral(" order by KSIR"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < fields.size(); ++c) {
            const QString& f = fields.at(c);
            // The field name decides the form of a cell: KSIR is a whole number, the names
            // starting with KTUT are money, the rest is plain text. A new amount field must
            // therefore start with KTUT to be written as an amount.
            cells << (f == QLatin1String("KSIR")     ? fmt::formatFloat(numberPattern, double(rows.integer(r, c)))
                      : f.startsWith(QLatin1String("KTUT")) ? workbookAmount(rows.money(r, c))
                                                            : rows.text(r, c));
        }
        book.rows << cells;
    }
    return book;
}

ListWorkbook TF4LS9::EXCEL_BILANCO() const
{
    const QString previous = QStringLiteral(" Önceki dönem"), current = QStringLiteral(" Cari dönem");
    // Headings and fields pair up by position. The tenth heading has no field behind it, so the
    // data rows carry nine cells in a book ten columns wide.
    return statementWorkbook(QStringLiteral("Bil"), 10,
                             {QStringLiteral("."), QStringLiteral("Sıra"), QStringLiteral(" Aktif (Varlıklar)"), previous,
                              current, QStringLiteral("."), QStringLiteral(" Pasif (Kaynaklar)"), previous, current,
                              QStringLiteral(".")},
                             {"KACX1", "KSIR", "KAD1", "KTUT11", "KTUT12", "KACX2", "KAD2", "KTUT21", "KTUT22"});
}

ListWorkbook TF4LS9::EXCEL_GELIR() const
{
    // The order follows DGGLIS, with the number before the mark; in the balance sheet the mark
    // comes first.
    return statementWorkbook(QStringLiteral("Gel"), 5,
                             {QStringLiteral("Sıra"), QStringLiteral(" . "), QStringLiteral(" . "),
                              QStringLiteral(" Önceki dönem"), QStringLiteral(" Cari dönem")},
                             {"KSIR", "KACX1", "KAD1", "KTUT11", "KTUT12"});
}

// Layout editing.

void TF4LS9::RBUT4Click()
{
    m_mode = 4;
    // Neither layout button is checked when the choice appears, so this default is what "Tamam"
    // opens if the user picks nothing.
    m_layout = FinancialLayout::Summary;
    PANBIL->hide();
    uncheck({RLBUT1, RLBUT2});
    PNOD->show();
    RLBUT1->setFocus();
}

void TF4LS9::RBUT5Click()
{
    // The reset clears the mode and unchecks the mode buttons, this one included. The button and
    // m_mode are therefore set after it; in the other order openLayout would find mode 0. The
    // reset also supplies the summary layout as default.
    BUTSIL();
    RBUT5->setChecked(true);
    m_mode = 5;
    uncheck({RLBUT1, RLBUT2});
    PNOD->show();
    RLBUT1->setFocus();
}

void TF4LS9::TAMAMODClick() { openLayout(); }

void TF4LS9::openLayout()
{
    const bool detailed = m_layout == FinancialLayout::Detailed;
    const QString n = detailed ? QStringLiteral("02") : QStringLiteral("01");
    const QString which = detailed ? QStringLiteral("[ DETAYLI ]") : QStringLiteral("[ ÖZET ]");
    const bool balance = m_mode == 4;
    db::TableDataset& lines = balance ? Tbilsab1 : Tgelsab1;
    db::TableDataset& contents = balance ? Tbilsab2 : Tgelsab2;
    // m_tables must fit the datasets opened below: posting a line and deleting one both take the
    // table, key and code names from it.
    m_tables = balance ? StatementLayout::balanceSheet(m_layout) : StatementLayout::incomeStatement(m_layout);
    lines.setTable(m_tables.lines, m_tables.lineKey);
    contents.setTable(m_tables.contents, m_tables.contentKey);
    if (balance) {
        // Sorting by side and code groups the contents as the lines are grouped, and BT2SIRA puts
        // the rows of one line in their own order once the filter has picked them out.
        lines.setSql(QStringLiteral("Select * from ") + m_tables.lines + QStringLiteral(" order by BTAKPAS, BTKOD"));
        contents.setSql(QStringLiteral("Select * from ") + m_tables.contents + QStringLiteral(" order by BT2AKPAS, BT2KOD, BT2SIRA"));
        LBAS->setText(QStringLiteral("BİLANÇO  TANITIM     ") + which);
    } else {
        lines.setSql(QStringLiteral("Select * from ") + m_tables.lines + QStringLiteral(" order by GLKOD"));
        contents.setSql(QStringLiteral("Select * from ") + m_tables.contents + QStringLiteral(" order by GL2KOD, GL2SIRA"));
        LBAS->setText(QStringLiteral("GELİR  TABLOSU  TANITIM     ") + which);
    }
    LBAS->show();
    lines.open();
    contents.open();
    // These moves happen with m_layoutEditing still off, so the scroll handler does nothing yet.
    // The contents are filtered once, by the call further down, when both datasets are open and
    // the cursor is on its starting line.
    lines.first();
    lines.next();
    LAA->hide();
    PNOD->hide();
    (balance ? PNBILYAN : PNGELYAN)->show();
    ui::DataGrid* grid = balance ? DGBIL : DGGEL;
    grid->show();
    m_layoutEditing = true;
    if (balance)
        DETPENAC();
    else
        DETPENACGEL();
    grid->setFocus();
}

void TF4LS9::showContents(const QString& kind, db::TableDataset& contents, db::TableDataset::Filter filter,
                          ui::DataGrid* ranges, ui::DataGrid* references)
{
    // Both grids go first, because a line whose kind is neither "E" nor "T" shows none.
    ranges->hide();
    references->hide();
    // What was typed for the previous line is stored before the filter changes.
    if (contents.isOpen())
        contents.checkBrowseMode();
    contents.setFilter(std::move(filter));
    contents.first();
    // The kind is compared without regard to blanks or case, so a typed "e" opens the ranges grid
    // just as "E" does.
    const QString k = kind.trimmed().toUpper();
    if (k == QLatin1String("E"))
        ranges->show();
    else if (k == QLatin1String("T"))
        references->show();
}

void TF4LS9::DETPENAC()
{
    const qint64 side = Tbilsab1.isEmpty() ? 0 : Tbilsab1.integer(QStringLiteral("BTAKPAS"));
    // The side is remembered only from a stored line that has one. While a line is being inserted
    // or edited the last value stands, and onNewRecord takes the side of the new line from it.
    if (Tbilsab1.state() == db::TableDataset::State::Browse && side > 0)
        m_lineSide = int(side);
    // Side and code are copied into the filter, which outlives this call. Codes are compared
    // trimmed, so "10 " in one table meets "10" in the other, and a line with the same code on the
    // other side keeps its own contents. With no lines at all the kind is empty and both contents
    // grids stay hidden.
    const QString code = Tbilsab1.isEmpty() ? QString() : Tbilsab1.text(QStringLiteral("BTKOD")).trimmed();
    showContents(Tbilsab1.isEmpty() ? QString() : Tbilsab1.text(QStringLiteral("BT1D")), Tbilsab2,
                 [side, code](const db::TableDataset::Row& row) {
                     return row.integer(QStringLiteral("BT2AKPAS")) == side
                            && row.text(QStringLiteral("BT2KOD")).trimmed() == code;
                 },
                 DGDET, DGELM);
}

void TF4LS9::DETPENACGEL()
{
    // The same steps as DETPENAC without a side: the code by itself picks the contents of an
    // income line.
    const QString code = Tgelsab1.isEmpty() ? QString() : Tgelsab1.text(QStringLiteral("GLKOD")).trimmed();
    showContents(Tgelsab1.isEmpty() ? QString() : Tgelsab1.text(QStringLiteral("GLT1D")), Tgelsab2,
                 [code](const db::TableDataset::Row& row) { return row.text(QStringLiteral("GL2KOD")).trimmed() == code; },
                 DGGLDET, DGGLELM);
}

bool TF4LS9::layoutKey(db::TableDataset& dataset, int key, Qt::KeyboardModifiers modifiers,
                       const std::function<void()>& leave)
{
    // Esc counts here only for the lines grids; a contents grid passes no leave, so the key is
    // returned as not handled. True tells the grid that the key has been used.
    if (key == ui::vk::Escape && leave) {
        leave();
        return true;
    }
    if (key == ui::vk::Insert && modifiers == Qt::NoModifier) {
        dataset.append();
        return true;
    }
    if (key == ui::vk::Delete && modifiers == Qt::ControlModifier) {
        // The tests run from left to right, so the question is not asked for an empty list or a
        // row just being inserted; these, and a "no", only settle the row being edited. After a
        // "yes" a line goes through deleteLine, which takes its contents along, while a contents
        // row is removed by itself.
        if (dataset.isEmpty() || dataset.state() == db::TableDataset::State::Insert
            || !ui::Dialogs::question(QStringLiteral("Bu satır silinecek; emin misiniz ?")))
            dataset.checkBrowseMode();
        else if (&dataset == &Tbilsab1 || &dataset == &Tgelsab1)
            deleteLine(dataset);
        else
            dataset.remove();
        return true;
    }
    return false;
}

// The contents belong to the line by its code: left behind, they would pass
// to the next line typed with that code, and the statement would show
// accounts nobody put on it.
void TF4LS9::deleteLine(db::TableDataset& lines)
{
    // The key is read while the row is still current. Pending changes are then dropped, not
    // posted, since the row is about to go. The deletion runs on the connection and not through
    // the dataset, so the lines have to be read again and the contents filtered for the line the
    // cursor is on afterwards.
    const qint64 key = lines.integer(m_tables.lineKey);
    if (lines.isEditing())
        lines.cancel();
    m_tables.deleteLine(lines.connection(), key);
    lines.refresh();
    if (&lines == &Tbilsab1)
        DETPENAC();
    else
        DETPENACGEL();
}

// Leaving a layout (or the income list): the row being edited is stored.
void TF4LS9::closeLayout(db::TableDataset& lines, db::TableDataset& contents)
{
    // Posting comes before BUTSIL, while m_layoutEditing is still set and the post handlers are
    // active. The isOpen test is needed because GELIRKAPAT is also the way out of the income
    // statement, where the layout may never have been opened. If a post throws, the layout stays
    // on screen with the row in it.
    for (db::TableDataset* d : {&lines, &contents})
        if (d->isOpen())
            d->checkBrowseMode();
    BUTSIL();
    BUTDUR->setFocus();
}

void TF4LS9::BILANCOKAPAT() { closeLayout(Tbilsab1, Tbilsab2); }
void TF4LS9::GELIRKAPAT() { closeLayout(Tgelsab1, Tgelsab2); }

} // namespace vardos
