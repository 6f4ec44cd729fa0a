/*
 * Calculates a trial balance for one unit and account range and offers it as a grid, a printed
 * page, a report or a workbook; a row can be followed into a dated statement of its account. The
 * click handlers keep type, kind, operation and range keys in members, runOptions joins them with
 * the remaining widgets, and compute lets TrialBalance write the result to the work table GECMLIS.
 * The outputs read that table, so they show the last run and need one before them. Options, result
 * and statement are three views in one window, shown and hidden by the handlers, and Escape leads
 * back from the statement to the result and from there to the options. The statement has its own
 * table, GECEXT, filled by EXTRE_HAZIRLIK.
 */
#include "vardos/lists/TF4LS3.h"

#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/DateText.h"
#include "platform/format/NumberFormat.h"
#include "platform/format/TurkishText.h"
#include "platform/report/Dataset.h"
#include "platform/report/PagePreview.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/PickList.h"
#include "platform/ui/ProgressLine.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/MonthTables.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/core/TFM.h"
#include "vardos/core/UZEVRA.h"
#include "vardos/lists/ListReport.h"
#include "vardos/lists/ListScaffold.h"
#include "vardos/lists/ListWorkbook.h"
#include "vardos/lists/OutputTypeSwitch.h"
#include "vardos/lists/RowKinds.h"
#include "vardos/lists/Statement.h"
#include "vardos/lists/VoucherHandOver.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vardos {

namespace {

const QString amountPattern = QStringLiteral("###,###.#0");
// Used for the amounts of the printed page QR1; workbook() formats its amounts with workbookAmount
// instead.
const QString workbookPattern = QStringLiteral("###,##0.00");
// Compared with FIN5, the field that gives the row kind both in the grid and on paper.
constexpr int spacerKind = 45;
// Only printerRun makes a difference in runOptions. A workbook is calculated as a screen run.
constexpr int screenRun = 1, printerRun = 2;

// Ordered like the values of TrialListType, which start at 1: typeTitle subtracts one, so type 2
// finds entry 1, "[ Normal Mizan ]". A new type needs its title at the matching place.
const QStringList typeTitles = {QStringLiteral("[ Kebir Mizanı ]"),     QStringLiteral("[ Normal Mizan ]"),
                                QStringLiteral("[ Borç Bakiyeli ]"),    QStringLiteral("[ Alacak Bakiyeli ]"),
                                QStringLiteral("[ Borç/Alacak Bak. ]"), QStringLiteral("[ Sıfır Bakiyeli ]"),
                                QStringLiteral("[ Muavin Mizanı  ]")};

// The trial balance's rows: totals red, ledger subtotals navy, sub-ledger
// subtotals green; on paper the subtotals bold and the spacer a rule.
RowKinds trialKinds()
{
    const report::RowStyle bold{true, false, false};
    return RowKinds::standard()
        .grid(1, ui::RowLook{QColor(), QColor(0, 0, 128), false})
        .grid(2, ui::RowLook{QColor(), QColor(0, 128, 0), false})
        .paper(1, bold)
        .paper(2, bold)
        .paper(spacerKind, report::RowStyle{false, false, true});
}

// The order of the columns matters: workbook() reads them by position, 3 and 4 for code and name,
// 7 to 11 for the amounts and 12 for the last cell. A column inserted before those shifts the
// workbook.
QString trialSql(const QString& ek)
{
    return QStringLiteral("Select FKNO,FIN5,FHESREF,FHESKOD,FHESA,FDD1,FDD2,FBORC,FALCK,FBBAK,FABAK,FGBAK,FGBAKx from ")
           + workTableName(QStringLiteral("GECMLIS"), ek) + QStringLiteral(" order by FKNO");
}

// The last day of a month as dd.mm.yyyy.
QString monthEnd(int month, int year)
{
    return monthDaysText(month, year) + QLatin1Char('.') + twoDigits(month) + QLatin1Char('.') + QString::number(year);
}

// The typed characters of a masked date box: blank when nothing was typed.
QString typedDate(const QLineEdit* box)
{
    // An untouched box holds at most the dots and underscores of its mask. With these removed
    // nothing is left, and the empty result lets completeDates put in its default. Once anything
    // was typed, the text goes back unchanged, mask characters included.
    QString text = box->text();
    text.remove(QLatin1Char('.')).remove(QLatin1Char('_'));
    return text.trimmed().isEmpty() ? QString() : box->text();
}

QDate readDate(const QString& text) { return fmt::parseDateText(text); }


} // namespace

// The three datasets use Mcn3, the connection on which the work tables are written, while the pick
// list reads MASTER1 through Mcn1. Lists, units and starting values are left to FormShow.
TF4LS3::TF4LS3(QWidget* parent)
    : ui::FormBase(parent), Qtm(DM().Mcn3), Qmiz(DM().Mcn3), Qext(DM().Mcn3), m_ek(state().KULLANICI_EK)
{
    setObjectName(QStringLiteral("F4ls3"));
    resize(980, 660);
    auto* layout = new QVBoxLayout(this);

    // The options view: the choices on the left, the range and pick list on the right.
    LUU = new QWidget(this);
    LUU->setObjectName(QStringLiteral("LUU"));
    auto* options = new QHBoxLayout(LUU);
    options->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    options->addLayout(left);
    LFIR = ui::label(LUU, "LFIR");
    // The filter is there for the double click on the company label, which opens the report
    // designer through LFIRDblClick.
    LFIR->installEventFilter(this);
    left->addWidget(LFIR);

    // Returns the column of a new titled box. Qt makes a widget the child of the layout's owner,
    // so radio buttons added to the column exclude each other within that box only.
    const auto group = [this, left](const char* caption) {
        auto* box = new QGroupBox(QString::fromUtf8(caption), LUU);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(4, 2, 4, 2);
        left->addWidget(box);
        return column;
    };
    QVBoxLayout* types = group("Liste Türü");
    RBUT1 = ui::radio(LUU, "RBUT1", QStringLiteral("Kebir Mizanı"));
    RBUT2 = ui::radio(LUU, "RBUT2", QStringLiteral("Normal Mizan"));
    RBUT3 = ui::radio(LUU, "RBUT3", QStringLiteral("Borç Bakiyeli"));
    RBUT4 = ui::radio(LUU, "RBUT4", QStringLiteral("Alacak Bakiyeli"));
    RBUT5 = ui::radio(LUU, "RBUT5", QStringLiteral("Borç,Alacak Bakiyeli"));
    RBUT6 = ui::radio(LUU, "RBUT6", QStringLiteral("Sıfır Bakiyeli"));
    Rbut7 = ui::radio(LUU, "Rbut7", QStringLiteral("Muavin Mizanı"));
    // The counter ties the buttons to TrialListType by position, RBUT1 to 1 up to Rbut7 to 7. The
    // buttons in the loop must therefore stay in the order of the type values.
    int type = 1;
    for (QRadioButton* b : {RBUT1, RBUT2, RBUT3, RBUT4, RBUT5, RBUT6, Rbut7}) {
        types->addWidget(b);
        b->installEventFilter(this);
        const TrialListType t = TrialListType(type++);
        connect(b, &QRadioButton::clicked, this, [this, t] { ui::runGuarded([&] { RBUTClick(t); }); });
    }

    auto* choices = new QGridLayout;
    left->addLayout(choices);
    // Radio buttons exclude each other among the children of one parent, so each choice gets a box
    // of its own. With a common parent, choosing "Aylık" would clear "Normal".
    const auto exclusive = [this](QGridLayout* grid, int row, const char* caption, QList<QRadioButton*> buttons) {
        auto* box = new QGroupBox(QString::fromUtf8(caption), LUU);
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(4, 2, 4, 2);
        for (QRadioButton* b : buttons) {
            b->setParent(box);
            line->addWidget(b);
        }
        grid->addWidget(box, row, 0, 1, 4);
    };
    BUTKUM = ui::radio(LUU, "BUTKUM", QStringLiteral("Kümülatif"));
    BUTAY = ui::radio(LUU, "BUTAY", QStringLiteral("Aylık"));
    BUTGUN = ui::radio(LUU, "BUTGUN", QStringLiteral("Günlük"));
    exclusive(choices, 0, "Mizan Tipi", {BUTKUM, BUTAY, BUTGUN});
    BUTNOR = ui::radio(LUU, "BUTNOR", QStringLiteral("Normal"));
    BUTACIL = ui::radio(LUU, "BUTACIL", QStringLiteral("Açılış"));
    BUTKAPAN = ui::radio(LUU, "BUTKAPAN", QStringLiteral("Kapanış"));
    exclusive(choices, 1, "İşlem Tipi", {BUTNOR, BUTACIL, BUTKAPAN});
    RDHES1 = ui::radio(LUU, "RDHES1", QStringLiteral("Hes.har"));
    RDHES2 = ui::radio(LUU, "RDHES2", QStringLiteral("Hes.miz"));
    exclusive(choices, 2, "Hesaplama tipi", {RDHES1, RDHES2});
    RLIS1 = ui::radio(LUU, "RLIS1", QStringLiteral("Tüm"));
    RLIS2 = ui::radio(LUU, "RLIS2", QStringLiteral("İki hesap arası"));
    exclusive(choices, 3, "Liste Tipi", {RLIS1, RLIS2});

    QStringList months;
    // Starting at 00 makes the index of an entry equal to its month number, which is why
    // currentIndex is used as the month throughout. Entry 00 stands for the opening.
    for (int m = 0; m <= 12; ++m)
        months << twoDigits(m);
    CBAY = ui::combo(LUU, "CBAY", months);
    CBYIL = ui::combo(LUU, "CBYIL", {});
    CMUV = ui::combo(LUU, "CMUV", {QStringLiteral("Hayır"), QStringLiteral("Evet")});
    CBR = ui::combo(LUU, "CBR", {});
    choices->addWidget(ui::label(LUU, "LAY", QStringLiteral("Ay")), 4, 0);
    choices->addWidget(CBAY, 4, 1);
    choices->addWidget(ui::label(LUU, "LYIL", QStringLiteral("Yıl")), 4, 2);
    choices->addWidget(CBYIL, 4, 3);
    choices->addWidget(ui::label(LUU, "LMUV", QStringLiteral("Muavin")), 5, 0);
    choices->addWidget(CMUV, 5, 1);
    choices->addWidget(ui::label(LUU, "LBR", QStringLiteral("Birim")), 5, 2);
    choices->addWidget(CBR, 5, 3);

    DAILY = new QWidget(LUU);
    DAILY->setObjectName(QStringLiteral("DAILY"));
    auto* daily = new QGridLayout(DAILY);
    daily->setContentsMargins(0, 0, 0, 0);
    ME1 = ui::dateField(DAILY, "ME1");
    ME2 = ui::dateField(DAILY, "ME2");
    Tpick1 = ui::datePicker(DAILY, "Tpick1", ME1);
    Tpick2 = ui::datePicker(DAILY, "Tpick2", ME2);
    daily->addWidget(ui::label(DAILY, "LME1", QStringLiteral("Başlangıç")), 0, 0);
    daily->addWidget(ME1, 0, 1);
    daily->addWidget(Tpick1, 0, 2);
    daily->addWidget(ui::label(DAILY, "LME2", QStringLiteral("Bitiş")), 1, 0);
    daily->addWidget(ME2, 1, 1);
    daily->addWidget(Tpick2, 1, 2);
    left->addWidget(DAILY);
    for (QLineEdit* box : {ME1, ME2})
        box->installEventFilter(this);
    // Picking one date moves on to the box of the other, for the start as for the end.
    connect(Tpick1, &QDateEdit::dateChanged, this, [this] { ME2->setFocus(); });
    connect(Tpick2, &QDateEdit::dateChanged, this, [this] { ME1->setFocus(); });

    RPRN = new OutputTypeSwitch(LUU);
    left->addWidget(RPRN);
    EIS = new ui::ProgressLine(LUU, "EIS");
    left->addWidget(EIS);
    auto* commands = new QHBoxLayout;
    left->addLayout(commands);
    EKRAN = ui::button(LUU, "EKRAN", QStringLiteral("&Ekran"));
    YAZICI = ui::button(LUU, "YAZICI", QStringLiteral("&Yazıcı"));
    LISEXCEL1 = ui::button(LUU, "LISEXCEL1", QStringLiteral("E&xcel"));
    CIKIS = ui::button(LUU, "CIKIS", QStringLiteral("G E R İ"));
    for (QPushButton* b : {EKRAN, YAZICI, LISEXCEL1, CIKIS})
        commands->addWidget(b);
    left->addStretch();

    PANLU = new QWidget(LUU);
    PANLU->setObjectName(QStringLiteral("PANLU"));
    auto* range = new QGridLayout(PANLU);
    range->setContentsMargins(0, 0, 0, 0);
    const auto codeBox = [this](const char* name, int digits) {
        QLineEdit* e = ui::field(PANLU, name, digits);
        // The width grows with the number of digits: 3 digits allow 48 pixels, 6 digits allow 84.
        e->setMaximumWidth(12 * digits + 12);
        e->installEventFilter(this);
        return e;
    };
    E11 = codeBox("E11", 3);
    E12 = codeBox("E12", 5);
    E13 = codeBox("E13", 6);
    E21 = codeBox("E21", 3);
    E22 = codeBox("E22", 5);
    E23 = codeBox("E23", 6);
    E1 = ui::field(PANLU, "E1");
    E2 = ui::field(PANLU, "E2");
    // The name boxes are filled by takeAccount and cannot be typed into. A press on one takes the
    // current row of the pick list as that end of the range.
    for (QLineEdit* e : {E1, E2}) {
        e->setReadOnly(true);
        e->installEventFilter(this);
    }
    range->addWidget(ui::label(PANLU, "LBAS", QStringLiteral("Başlangıç")), 0, 0);
    range->addWidget(E11, 0, 1);
    range->addWidget(E12, 0, 2);
    range->addWidget(E13, 0, 3);
    range->addWidget(E1, 0, 4);
    range->addWidget(ui::label(PANLU, "LBIT", QStringLiteral("Bitiş")), 1, 0);
    range->addWidget(E21, 1, 1);
    range->addWidget(E22, 1, 2);
    range->addWidget(E23, 1, 3);
    range->addWidget(E2, 1, 4);
    // Orders 1 and 2 search the key after the unit, order 3 the name.
    const auto keyAfterUnit = [](const QVariant& v) { return v.toString().mid(3); };
    DG = new ui::PickList(PANLU, DM().Mcn1,
                          {{QStringLiteral("Kod sıralı"), QStringLiteral("[ F1 ]  -  Kod sıralı"), QStringLiteral("M1KEY"), keyAfterUnit},
                           {QStringLiteral("Kod ve ad"), QStringLiteral("[ F1 ]  -  Kod ve ad"), QStringLiteral("M1KEY"), keyAfterUnit},
                           {QStringLiteral("Hesap adı"), QStringLiteral("[ F1 ]  -  Hesap adı"), QStringLiteral("MAD")}});
    DG->setObjectName(QStringLiteral("DG"));
    DG->setColumns({{.field = QStringLiteral("M1KEY"), .title = QStringLiteral(" Hesap KODU"), .width = 160},
                    {.field = QStringLiteral("MAD"), .title = QStringLiteral(" Hesap ADI"), .width = 260},
                    {.field = QStringLiteral("MTIP"), .title = QStringLiteral("Tip"), .width = 30}});
    // The tails, the three orders given to the pick list and its order buttons share the indexes 0
    // to 2, so a change of order has to be made in all of them.
    static const QStringList orderTails = {QStringLiteral(" order by M1KEY"), QStringLiteral(" order by M11,MAD"),
                                           QStringLiteral(" order by MAD,M1KEY")};
    // The unit is read when the query is built, so another unit shows only after the list is
    // opened again. accountFromCodes repeats the same MASTER1 condition, and the account it finds
    // there is then searched in this list; the two conditions must agree.
    DG->query = [this](int order) {
        return QStringLiteral("Select * from MASTER1 where M11>50 and MTL=") + db::sqlText(CBR->currentText())
               + orderTails.value(order);
    };
    DG->nameField = QStringLiteral("MAD");
    // The list stays on the options view: taking a row does not close it;
    // Esc closes the form.
    DG->onTake = [this] { DG->show(); };
    DG->onCancel = [this] { reject(); };
    // The list is a fixed part of the options view, so its own buttons for taking and leaving have
    // no use here.
    DG->take->hide();
    DG->cancel->hide();
    EG2 = DG->searchBox;
    DG->orderButtons[0]->setObjectName(QStringLiteral("BUT21"));
    DG->orderButtons[1]->setObjectName(QStringLiteral("BUT22"));
    DG->orderButtons[2]->setObjectName(QStringLiteral("BUT23"));
    range->addWidget(DG, 2, 0, 1, 5);
    range->setRowStretch(2, 1);
    options->addWidget(PANLU, 1);
    // The options keep their place while the range is hidden.
    ui::keepPlaceWhenHidden(PANLU);
    layout->addWidget(LUU, 1);

    // The result view.
    LFIR1 = ui::label(this, "LFIR1");
    CIK1 = ui::button(this, "CIK1", QStringLiteral("GERİ"));
    LBR1 = ui::label(this, "LBR1");
    LMTIP = ui::label(this, "LMTIP");
    Laye = ui::label(this, "Laye");
    EXTRE = ui::button(this, "EXTRE", QStringLiteral("Extre  "));
    LISEXCEL2 = ui::button(this, "LISEXCEL2", QStringLiteral("&Excel"));
    LISYAZ2 = ui::button(this, "LISYAZ2", QStringLiteral("&Yazıcı"));
    LU1 = listBar(this, "LU1", {LFIR1, CIK1, LBR1, LMTIP, Laye, nullptr, EXTRE, LISEXCEL2, LISYAZ2});
    layout->addWidget(LU1);
    DG1 = new ui::DataGrid(this);
    DG1->setObjectName(QStringLiteral("DG1"));
    // Only the text is set; compute opens the dataset through reopen once GECMLIS has been
    // written.
    Qtm.setSql(trialSql(m_ek));
    DG1->setDataset(Qtm, {{.field = QStringLiteral("FHESKOD"), .title = QStringLiteral(" Hesap KODU"), .width = 150},
                          {.field = QStringLiteral("FHESA"), .title = QStringLiteral(" HESAP  ADI"), .width = 250},
                          {.field = QStringLiteral("FBORC"), .title = QStringLiteral("BORÇ"), .pattern = amountPattern, .width = 100},
                          {.field = QStringLiteral("FALCK"), .title = QStringLiteral("ALACAK"), .pattern = amountPattern, .width = 100},
                          {.field = QStringLiteral("FBBAK"), .title = QStringLiteral("Brç BAKİYE"), .pattern = amountPattern, .width = 100},
                          {.field = QStringLiteral("FABAK"), .title = QStringLiteral("Alck. BAKİYE"), .pattern = amountPattern, .width = 100},
                          {.field = QStringLiteral("FGBAK"), .title = QStringLiteral("Gen.BAKİYE"), .pattern = amountPattern, .width = 100},
                          {.field = QStringLiteral("FGBAKX"), .title = QStringLiteral("."), .width = 24}});
    const RowKinds kinds = trialKinds();
    DG1->datasetModel()->setRowKind(QStringLiteral("FIN5"), [kinds](const QVariant& k) { return kinds.gridLook(k); });
    // Escape returns to the options. Any other key is reported as unused.
    DG1->onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key != ui::vk::Escape)
            return false;
        CIK1Click();
        return true;
    };
    DG1->onDoubleClick = [this] { EXTREClick(); };
    layout->addWidget(DG1, 1);

    // The statement view.
    LFIR2 = ui::label(this, "LFIR2");
    CIKEXT = ui::button(this, "CIKEXT", QStringLiteral("Geri"));
    LHES2 = ui::label(this, "LHES2");
    BUTFISGEC = ui::button(this, "BUTFISGEC", QStringLiteral("Fişe gir"));
    TAR1 = ui::dateField(this, "TAR1");
    TAR2 = ui::dateField(this, "TAR2");
    Picker1 = ui::datePicker(this, "Picker1", TAR1);
    Picker2 = ui::datePicker(this, "Picker2", TAR2);
    LISEXT = ui::button(this, "LISEXT", QStringLiteral("Liste"));
    LUEXT = listBar(this, "LUEXT",
                    {LFIR2, CIKEXT, LHES2, nullptr, BUTFISGEC, ui::label(this, "LTAR1", QStringLiteral("Baş.Tarih")), TAR1,
                     Picker1, LISEXT, ui::label(this, "LTAR2", QStringLiteral("Bit.Tarih")), TAR2, Picker2});
    for (QLineEdit* box : {TAR1, TAR2}) {
        box->setMinimumWidth(90);
        box->installEventFilter(this);
    }
    connect(Picker1, &QDateEdit::dateChanged, this, [this] { TAR2->setFocus(); });
    connect(Picker2, &QDateEdit::dateChanged, this, [this] { TAR1->setFocus(); });
    layout->addWidget(LUEXT);
    DGEXT = new ui::DataGrid(this);
    DGEXT->setObjectName(QStringLiteral("DGEXT"));
    Qext.setSql(QStringLiteral("Select FKNO,FACX2,FACX3,FIN1,FIN2,FBORC,FALCK,FGBAK,FGBAKX from ")
                + workTableName(QStringLiteral("GECEXT"), m_ek) + QStringLiteral(" order by FKNO"));
    DGEXT->setDataset(Qext, {{.field = QStringLiteral("FACX2"), .title = QStringLiteral("Tarih"), .width = 85},
                             {.field = QStringLiteral("FIN1"), .title = QStringLiteral("Fiş No"), .pattern = QStringLiteral("######"), .width = 60},
                             {.field = QStringLiteral("FACX3"), .title = QStringLiteral("AÇIKLAMA"), .width = 300},
                             {.field = QStringLiteral("FBORC"), .title = QStringLiteral("BORÇ"), .pattern = amountPattern, .width = 110},
                             {.field = QStringLiteral("FALCK"), .title = QStringLiteral("ALACAK"), .pattern = amountPattern, .width = 110},
                             {.field = QStringLiteral("FGBAK"), .title = QStringLiteral("BAKİYE"), .pattern = amountPattern, .width = 110},
                             {.field = QStringLiteral("FGBAKX"), .title = QStringLiteral("."), .width = 24}});
    // The statement has no subtotal kinds, so the standard looks are enough, and its row kind is
    // in FIN2 where the trial balance has it in FIN5.
    const RowKinds statement = RowKinds::standard();
    DGEXT->datasetModel()->setRowKind(QStringLiteral("FIN2"), [statement](const QVariant& k) { return statement.gridLook(k); });
    DGEXT->onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key != ui::vk::Escape)
            return false;
        CIKEXTClick();
        return true;
    };
    DGEXT->onDoubleClick = [this] { BUTFISGECClick(); };
    layout->addWidget(DGEXT, 1);

    // Sends each button through ui::guard, so that the handlers can be plain member functions
    // without error handling of their own.
    const auto click = [this](QAbstractButton* b, void (TF4LS3::*handler)()) {
        connect(b, &QAbstractButton::clicked, this, ui::guard(this, handler));
    };
    click(BUTNOR, &TF4LS3::BUTNORClick);
    click(BUTACIL, &TF4LS3::BUTACILClick);
    click(BUTKAPAN, &TF4LS3::BUTKAPANClick);
    // The kind is copied into each handler, since the loop variable no longer exists when a button
    // is clicked.
    for (auto [b, k] : {std::pair{BUTKUM, TrialKind::Cumulative}, std::pair{BUTAY, TrialKind::Monthly},
                        std::pair{BUTGUN, TrialKind::Daily}})
        connect(b, &QRadioButton::clicked, this, [this, k = k] { ui::runGuarded([&] { kindClick(k); }); });
    click(RLIS1, &TF4LS3::RLIS1Click);
    click(RLIS2, &TF4LS3::RLIS2Click);
    click(EKRAN, &TF4LS3::EKRANClick);
    click(YAZICI, &TF4LS3::YAZICIClick);
    click(LISEXCEL1, &TF4LS3::LISEXCEL1Click);
    connect(CIKIS, &QPushButton::clicked, this, &QDialog::reject);
    click(CIK1, &TF4LS3::CIK1Click);
    click(EXTRE, &TF4LS3::EXTREClick);
    click(LISEXCEL2, &TF4LS3::LISEXCEL2Click);
    click(LISYAZ2, &TF4LS3::LISYAZ2Click);
    click(CIKEXT, &TF4LS3::CIKEXTClick);
    click(LISEXT, &TF4LS3::LISEXTClick);
    click(BUTFISGEC, &TF4LS3::BUTFISGECClick);
    connect(CBR, &QComboBox::currentIndexChanged, this, ui::guard(this, &TF4LS3::CBRChange));
}

// Show.

void TF4LS3::FormShow()
{
    const ProgramState& s = state();
    setWindowTitle(listCaption(QStringLiteral("F4ls3"), s.BASLIK_METNI, QStringLiteral("MİZAN  LİSTESİ")));
    RDHES2->setChecked(true);
    const db::ResultSet general = DM().Mcn2.select(QStringLiteral("Select * from GENPAR1 order by GNKEY1"));
    // The sub-ledger choice starts as "Evet" only when the first GENPAR1 row holds 1 in GNMIZMUV;
    // with another value or no row it is "Hayır".
    CMUV->setCurrentIndex(general.rowCount() > 0 && general.integer(0, general.requireColumn(QStringLiteral("GNMIZMUV"))) == 1 ? 1 : 0);
    const db::ResultSet param = DM().Mcn1.select(QStringLiteral("Select * from PARAM1 order by PRKEY "));
    // Month and year of work come from the first PARAM1 row. Without a row it is January of
    // CALISMA_YILI.
    m_month = param.rowCount() > 0 ? int(param.integer(0, param.requireColumn(QStringLiteral("PRSAY")))) : 1;
    m_monthYear = param.rowCount() > 0 ? int(param.integer(0, param.requireColumn(QStringLiteral("PRSYIL")))) : s.CALISMA_YILI;
    // The date boxes need a real month, so 0 is raised to 1 here: a stored month 0 gives the whole
    // of January. m_month itself keeps the 0 for the month box below.
    const int month = std::clamp(m_month, 1, 12);
    ME1->setText(QStringLiteral("01") + s.TARIH_AYRACI + twoDigits(month) + s.TARIH_AYRACI + QString::number(m_monthYear));
    ME2->setText(monthDaysText(month, m_monthYear) + s.TARIH_AYRACI + twoDigits(month) + s.TARIH_AYRACI
                 + QString::number(m_monthYear));
    showUnits(CBR, readUnits(DM().Mcn1).units);
    for (QLabel* l : {LFIR, LFIR1, LFIR2})
        l->setText(s.companyLabel());
    CBYIL->clear();
    // Two years are offered, the working year and the next, at the indexes 0 and 1. A stored year
    // other than the next one therefore selects the working year further down.
    CBYIL->addItems({QString::number(s.CALISMA_YILI), QString::number(s.CALISMA_YILI + 1)});
    RPRN->showCurrent();
    for (QWidget* w : {static_cast<QWidget*>(LU1), static_cast<QWidget*>(DG1), static_cast<QWidget*>(LUEXT),
                       static_cast<QWidget*>(DGEXT)})
        w->hide();
    // Has to run before RLIS1Click below, which copies the first and last key found here into the
    // range.
    openPickList();
    // setChecked does not emit clicked, so no handler runs for the starting choices. Each one
    // therefore also sets its member, directly or by calling the handler, or buttons and members
    // would disagree.
    RBUT2->setChecked(true);
    m_type = TrialListType::Normal;
    BUTKUM->setChecked(true);
    kindClick(TrialKind::Cumulative);
    BUTNOR->setChecked(true);
    m_operation = TrialOperation::Normal;
    // Here 0 is allowed, so the form can open with "Normal" and month "00", a combination
    // periodText titles as the opening.
    CBAY->setCurrentIndex(std::clamp(m_month, 0, 12));
    CBYIL->setCurrentIndex(m_monthYear == s.CALISMA_YILI + 1 ? 1 : 0);
    E1->clear();
    E2->clear();
    RLIS1->setChecked(true);
    RLIS1Click();
    EG2->clear();
    RBUT2->setFocus();
}

// Opens the pick list of the unit and takes its first and last account
// as the range.
void TF4LS3::openPickList()
{
    DG->open();
    // The first and the last row are the lowest and the highest key only in code order, so the
    // order is set before the rows are read.
    DG->setOrder(0);
    db::TableDataset& rows = DG->dataset();
    const auto keyAt = [&rows](int r) { return rows.value(r, rows.fieldIndex(QStringLiteral("M1KEY"))).toString(); };
    const auto nameAt = [&rows](int r) { return rows.value(r, rows.fieldIndex(QStringLiteral("MAD"))).toString(); };
    // An empty list gives -1, and then all keys and names become empty strings.
    const int last = rows.recordCount() - 1;
    // Two pairs are kept: m_firstKey and m_lastKey are what "Tüm" returns to, m_fromKey and
    // m_toKey are what a run uses. After opening both cover the whole list.
    m_firstKey = m_fromKey = last >= 0 ? keyAt(0) : QString();
    m_lastKey = m_toKey = last >= 0 ? keyAt(last) : QString();
    m_fromName = last >= 0 ? nameAt(0) : QString();
    m_toName = last >= 0 ? nameAt(last) : QString();
}

// Options.

void TF4LS3::RBUTClick(TrialListType type)
{
    m_type = type;
    // The sub-ledger list switches the sub-ledgers on. Choosing another type afterwards does not
    // switch them off again.
    if (type == TrialListType::SubLedger)
        CMUV->setCurrentIndex(1);
}

void TF4LS3::BUTNORClick()
{
    m_operation = TrialOperation::Normal;
    // Month "00" is the opening slot, so a change to normal operation moves on to January; any
    // other month stays as chosen.
    if (CBAY->currentIndex() == 0)
        CBAY->setCurrentIndex(1);
}

// Moves the month box to the opening slot "00", as the closing handler moves it to December. The
// box can still be changed afterwards, and a run is given both the operation and the month.
void TF4LS3::BUTACILClick()
{
    m_operation = TrialOperation::Opening;
    CBAY->setCurrentIndex(0);
}

void TF4LS3::BUTKAPANClick()
{
    m_operation = TrialOperation::Closing;
    CBAY->setCurrentIndex(12);
}

void TF4LS3::kindClick(TrialKind kind)
{
    m_kind = kind;
    // The two date boxes matter only to a daily run, and compute checks them only for that kind.
    DAILY->setVisible(kind == TrialKind::Daily);
}

// Returns the range to the kept first and last account. These are not necessarily the ends of the
// list, because accountFromCodes moves them too.
void TF4LS3::RLIS1Click()
{
    PANLU->hide();
    m_fromKey = m_firstKey;
    m_toKey = m_lastKey;
}

void TF4LS3::RLIS2Click()
{
    PANLU->show();
    // The key is cut at fixed places, which assumes a unit of two characters:
    // "TL.100.00001.000002" gives 100 from place 3, 00001 from place 7 and 000002 from place 13.
    // The dots at 2, 6 and 12 are skipped.
    E11->setText(m_fromKey.mid(3, 3));
    E12->setText(m_fromKey.mid(7, 5));
    E13->setText(m_fromKey.mid(13, 6));
    E21->setText(m_toKey.mid(3, 3));
    E22->setText(m_toKey.mid(7, 5));
    E23->setText(m_toKey.mid(13, 6));
    E1->setText(m_fromName);
    E2->setText(m_toName);
    E11->setFocus();
}

// The keys begin with the unit, so neither the list nor the range of the former unit can be kept.
void TF4LS3::CBRChange() { openPickList(); }

// The range accounts.

void TF4LS3::takeAccount(bool start)
{
    // Copies the pick list's current row into one end of the range: key, name, the three code
    // boxes and the name box together. The caller has to place the cursor first; an empty list
    // changes nothing.
    db::TableDataset& rows = DG->dataset();
    if (rows.isEmpty())
        return;
    const QString key = rows.value(QStringLiteral("M1KEY")).toString();
    const QString name = rows.value(QStringLiteral("MAD")).toString();
    (start ? m_fromKey : m_toKey) = key;
    (start ? m_fromName : m_toName) = name;
    (start ? E11 : E21)->setText(key.mid(3, 3));
    (start ? E12 : E22)->setText(key.mid(7, 5));
    (start ? E13 : E23)->setText(key.mid(13, 6));
    (start ? E1 : E2)->setText(name);
}

// Takes the listed account as the start and goes on to the first code box of the end; E2Click does
// the reverse.
void TF4LS3::E1Click()
{
    takeAccount(true);
    E21->setFocus();
}

void TF4LS3::E2Click()
{
    takeAccount(false);
    E11->setFocus();
}

// The typed codes, padded, locate the account; failing that the ledger's
// first account (start) or the last account up to the ledger (end). The
// account found becomes the range's end and the one "Tüm" keeps.
void TF4LS3::accountFromCodes(bool start)
{
    const QString unit = CBR->currentText();
    // Zeros are added on the left up to the width of the part: "1" becomes "001" in the first box,
    // and an empty third box becomes "000000".
    const auto code = [](QLineEdit* e, int digits) { return e->text().trimmed().rightJustified(digits, QLatin1Char('0')); };
    QLineEdit *main = start ? E11 : E21, *sub = start ? E12 : E22, *second = start ? E13 : E23;
    // With unit TL, 100 and 1 typed and the third box empty, the key is "TL.100.00001.000000".
    const QString key = unit + QLatin1Char('.') + code(main, 3) + QLatin1Char('.') + code(sub, 5) + QLatin1Char('.')
                        + code(second, 6);
    db::TableDataset& rows = DG->dataset();
    const int keyField = rows.fieldIndex(QStringLiteral("M1KEY"));
    // Walks the list from the top and leaves the cursor on the first key with this beginning. When
    // none matches, the cursor stays where it was.
    const auto locate = [&](const QString& prefix) {
        for (int r = 0; r < rows.recordCount(); ++r)
            if (rows.value(r, keyField).toString().startsWith(prefix)) {
                rows.moveTo(r);
                return true;
            }
        return false;
    };
    if (!locate(key)) {
        if (start) {
            // Only unit and ledger are compared here, so any sub-account of the ledger will do,
            // and the first one in the current order of the list is taken.
            locate(unit + QLatin1Char('.') + code(main, 3));
        } else {
            // When 150 is typed as the end and no account has M11 150, the highest key with a
            // lower M11 is used. The result is sorted by key, so its last row is the wanted one,
            // and its M1KEY is then located in the pick list so that takeAccount can read it.
            const db::ResultSet last = DM().Mcn1.select(
                QStringLiteral("Select MTL,M1KEY,MAD  from MASTER1 where M11>50 and MTL=") + db::sqlText(unit)
                + QStringLiteral(" and M11<=") + QString::number(code(main, 3).toInt()) + QStringLiteral(" order by M1KEY"));
            if (last.rowCount() > 0)
                locate(last.text(last.rowCount() - 1, 1));
        }
    }
    takeAccount(start);
    (start ? m_firstKey : m_lastKey) = start ? m_fromKey : m_toKey;
}

// Runs.

TrialBalanceOptions TF4LS3::runOptions(int runKind) const
{
    // Gathers the whole setup of a run in one value without changing the form. The dates are
    // filled in for every kind, but only a daily run has had them checked by compute.
    const ProgramState& s = state();
    TrialBalanceOptions o;
    o.type = m_type;
    o.calculation = RDHES1->isChecked() ? TrialCalculation::Grouped : TrialCalculation::PerAccount;
    o.run = TrialRun::of(m_kind, m_operation, CBAY->currentIndex(), CBYIL->currentText().toInt(), s.CALISMA_YILI);
    o.firstDate = readDate(ME1->text());
    o.lastDate = readDate(ME2->text());
    o.unit = CBR->currentText();
    o.fromKey = m_fromKey;
    o.toKey = m_toKey;
    o.subLedgers = CMUV->currentIndex() == 1;
    o.printerRun = runKind == printerRun;
    // Text paging needs both a run for the printer and YAZICI_TIPI 1, so results computed for
    // screen or workbook never have it.
    o.textPaging = runKind == printerRun && s.YAZICI_TIPI == 1;
    return o;
}

// An empty box becomes the first or last day of the working month, a typed
// date is completed. A box that cannot be read keeps what was typed; false
// then, and told when asked to.
bool TF4LS3::TARIH_TRIM(bool tell)
{
    const int month = std::clamp(m_month, 1, 12);
    const QString first = QStringLiteral("01.") + twoDigits(month) + QLatin1Char('.') + QString::number(m_monthYear);
    const DateRange dates = completeDates(typedDate(ME1), typedDate(ME2), first, monthEnd(month, m_monthYear));
    // The start box is handled before the end box. When telling, the first unreadable one stops
    // the loop and gets the focus, and a start already completed stays completed.
    for (const auto& [box, date] : {std::pair{ME1, dates.from}, std::pair{ME2, dates.to}}) {
        if (readDate(date).isValid()) {
            box->setText(date);
        } else if (tell) {
            ui::Dialogs::error(QStringLiteral("Tarih hatalı : ") + box->text());
            box->setFocus();
            return false;
        }
    }
    // With tell false this line is reached even if a box could not be read; eventFilter, which
    // calls it that way, ignores the result.
    return true;
}

// Runs the calculation into GECMLIS and reloads the grid's dataset. False means that a daily date
// could not be read and nothing was calculated, so callers must not go on to show or print.
bool TF4LS3::compute(int runKind)
{
    if (m_kind == TrialKind::Daily && !TARIH_TRIM(true))
        return false;
    // The options are fixed before the progress line starts, so the run does not read the widgets
    // while it works.
    const TrialBalanceOptions o = runOptions(runKind);
    EIS->run([&](const sys::Progress& progress) {
        TrialBalance(DM().Mcn1, DM().Mcn3, workTableName(QStringLiteral("GECMLIS"), m_ek), o).run(progress);
    });
    reopen(Qtm);
    return true;
}

// The first use opens the dataset, later ones read the rows again; either way the cursor ends on
// the first row.
void TF4LS3::reopen(db::TableDataset& dataset)
{
    if (dataset.isOpen())
        dataset.refresh();
    else
        dataset.open();
    dataset.first();
}

QString TF4LS3::typeTitle() const { return typeTitles.value(int(m_type) - 1); }

// "Normal" with month "00" is the opening slot alone, and titled so.
QString TF4LS3::periodText() const
{
    if (m_operation == TrialOperation::Opening || (m_operation == TrialOperation::Normal && CBAY->currentIndex() == 0))
        return QStringLiteral("[  açılış  ]");
    if (m_operation == TrialOperation::Closing)
        return QStringLiteral("[  kapanış  ]");
    // Only a normal run with a month from 1 to 12 comes this far, so the name list is not asked
    // for month 0 here.
    return QStringLiteral("[  ") + AY_ADLARI[CBAY->currentIndex()] + QStringLiteral(" / ") + CBYIL->currentText()
           + QStringLiteral("  ]");
}

QString TF4LS3::kindText() const
{
    switch (m_kind) {
    case TrialKind::Cumulative: return QStringLiteral("     kümülatif");
    case TrialKind::Monthly: return QStringLiteral("     aylık");
    case TrialKind::Daily: break;
    }
    return {};
}

void TF4LS3::showResultLabels(bool withDates)
{
    LBR1->setText(QStringLiteral("[ ") + CBR->currentText() + QStringLiteral(" ]"));
    LMTIP->setText(typeTitle());
    QString period = periodText();
    // On screen a daily run shows its two dates in place of month and year. LISEXCEL1Click passes
    // false and keeps the month text.
    if (m_kind == TrialKind::Daily && withDates)
        period = QStringLiteral("[  ") + ME1->text() + QStringLiteral("  -  ") + ME2->text() + QStringLiteral("  ]");
    if (m_kind == TrialKind::Cumulative)
        period += QStringLiteral("   Kümülatif");
    else if (m_kind == TrialKind::Monthly)
        period += QStringLiteral("   Aylık");
    else if (withDates)
        period += QStringLiteral("   Günlük");
    Laye->setText(period);
    // Lays the bar out at once, so that the labels get room for their new texts.
    LU1->layout()->activate();
}

// The views are switched only after a successful run, so an unreadable date leaves the options in
// place. The statement button comes back for every type except the ledger list, for which
// EXTREClick does nothing.
void TF4LS3::EKRANClick()
{
    EXTRE->hide();
    if (!compute(screenRun))
        return;
    EXTRE->setVisible(m_type != TrialListType::Ledger);
    LUU->hide();
    LU1->show();
    DG1->show();
    showResultLabels(true);
    DG1->setFocus();
}

void TF4LS3::YAZICIClick()
{
    if (compute(printerRun))
        MIZAN_YAZ();
}

void TF4LS3::LISEXCEL1Click()
{
    EXTRE->hide();
    if (!compute(screenRun))
        return;
    showResultLabels(false);
    exportCounterWorkbook(workbook());
}

// Prints the result as it stands in the work table, without a new run. LISEXCEL2Click likewise
// exports without calculating.
void TF4LS3::LISYAZ2Click() { MIZAN_YAZ(); }

void TF4LS3::LISEXCEL2Click()
{
    exportCounterWorkbook(workbook());
    DG1->setFocus();
}

void TF4LS3::CIK1Click()
{
    LU1->hide();
    DG1->hide();
    LUU->show();
    RBUT2->setFocus();
}

// Printing and the workbook.

void TF4LS3::MIZAN_YAZ()
{
    const ProgramState& s = state();
    // Type 0 previews the page built by QR1. Any other type goes through the report file, which
    // needs its head fields and its dataset filled first.
    if (s.YAZICI_TIPI == 0) {
        report::showPreview(QR1().paginate(), this);
        return;
    }
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    FM().fillHeader({{QStringLiteral("FKOD"), threeDigits(s.FIRMA_NO)},
                     {QStringLiteral("FAD"), s.FIRMA_ADI},
                     {QStringLiteral("FA1"), periodText()},
                     {QStringLiteral("FA2"), kindText()},
                     {QStringLiteral("FA3"), CBR->currentText() == QLatin1String("TL") ? QString() : CBR->currentText()},
                     {QStringLiteral("FA4"), typeTitle()},
                     {QStringLiteral("FA5"), today},
                     {QStringLiteral("FTARIH"), today}});
    // The report reads through a dataset of its own over the same table, so stepping through the
    // rows does not move the grid's cursor in Qtm.
    Qmiz.open(trialSql(m_ek));
    FM().bindDatasets(FM().Lmiz, Qmiz, QStringLiteral("Miz_LISTE"));
    FM().showReport(QStringLiteral("Rapor_TxMiz.fr3"), false, this);
}

report::PageReport TF4LS3::QR1() const
{
    using report::Align;
    ListReport r;
    r.company = LFIR->text();
    r.title = typeTitle();
    r.lines = {QStringLiteral("Birim : ") + CBR->currentText(), periodText() + kindText()};
    // Start and width of the columns follow on without gaps: the amounts begin at 82, four of them
    // take 21 each and the last 20, which leads to 186 for the final narrow column.
    r.columns = {{QStringLiteral("Hesap Kodu"), QStringLiteral("FHESKOD"), 0, 30},
                 {QStringLiteral("Hesap Adı"), QStringLiteral("FHESA"), 30, 52},
                 {QStringLiteral("Borç"), QStringLiteral("FBORC"), 82, 21, Align::Right, workbookPattern},
                 {QStringLiteral("Alacak"), QStringLiteral("FALCK"), 103, 21, Align::Right, workbookPattern},
                 {QStringLiteral("Borç Bakiye"), QStringLiteral("FBBAK"), 124, 21, Align::Right, workbookPattern},
                 {QStringLiteral("Alacak Bakiye"), QStringLiteral("FABAK"), 145, 21, Align::Right, workbookPattern},
                 {QStringLiteral("Genel Bakiye"), QStringLiteral("FGBAK"), 166, 20, Align::Right, workbookPattern},
                 {QString(), QStringLiteral("FGBAKX"), 186, 4}};
    r.detailSize = 7;
    r.kindField = QStringLiteral("FIN5");
    r.kinds = trialKinds();
    return r.build(report::Dataset::fromResultSet(DM().Mcn3.select(trialSql(m_ek))));
}

ListWorkbook TF4LS3::workbook() const
{
    ListWorkbook book;
    book.prefix = QStringLiteral("Miz");
    book.width = 8;
    book.headings = {{},
                     {QStringLiteral("Hesap Kodu"), QStringLiteral(" Hesap ADI"), QStringLiteral(" Borç"),
                      QStringLiteral(" Alacak"), QStringLiteral("Borç Bakiye"), QStringLiteral("Alacak Bakiye"),
                      QStringLiteral("Genel Bakiye"), QStringLiteral(".")},
                     {}};
    const db::ResultSet rows = DM().Mcn3.select(trialSql(m_ek));
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Two text cells, the five amounts and the closing cell make the eight columns announced
        // in width and headings. The positions are those of trialSql.
        QStringList cells{rows.text(r, 3), rows.text(r, 4)};
        for (int c = 7; c <= 11; ++c)
            cells << workbookAmount(rows.money(r, c));
        cells << rows.text(r, 12);
        book.rows << cells;
    }
    return book;
}

void TF4LS3::LFIRDblClick()
{
    // Dataset and report name are bound before the designer opens, just as MIZAN_YAZ does before
    // showing, so the report is edited with the fields it prints. The file depends on YAZICI_TIPI.
    Qmiz.open(trialSql(m_ek));
    FM().bindDatasets(FM().Lmiz, Qmiz, QStringLiteral("Miz_LISTE"));
    FM().designReport(state().YAZICI_TIPI == 1 ? QStringLiteral("Rapor_TxMiz.fr3") : QStringLiteral("Rapor_Miz.fr3"), this);
}

// The statement view.

QVariant TF4LS3::current(const QString& field) const { return Qtm.isEmpty() ? QVariant() : Qtm.value(field); }

void TF4LS3::EXTREClick()
{
    // Rows without a positive FHESREF have no account to follow. An empty result is covered as
    // well, since current() then gives a null value that converts to 0.
    if (m_type == TrialListType::Ledger || current(QStringLiteral("FHESREF")).toLongLong() <= 0)
        return;
    LU1->hide();
    DG1->hide();
    LUEXT->show();
    DGEXT->show();
    LHES2->setText(current(QStringLiteral("FHESKOD")).toString().trimmed() + QStringLiteral("  ")
                   + current(QStringLiteral("FHESA")).toString().trimmed());
    LUEXT->layout()->activate();
    // Account and sums are remembered here because the statement is written later and possibly
    // several times, for changing dates.
    m_statementAccount = current(QStringLiteral("FHESREF")).toLongLong();
    m_statementDebit = fmt::Money::fromDouble(current(QStringLiteral("FDD1")).toDouble());
    m_statementCredit = fmt::Money::fromDouble(current(QStringLiteral("FDD2")).toDouble());
    // Empties the table so that the grid does not show the rows of the account viewed before; new
    // rows come only when the list button or F2 is used.
    DM().Mcn3.exec(QStringLiteral("Delete from ") + workTableName(QStringLiteral("GECEXT"), m_ek));
    // Month "00" runs over January.
    const int month = std::max(1, CBAY->currentIndex());
    const int year = CBYIL->currentText().toInt();
    // A monthly run suggests just its month, for March 01.03. to 31.03. The other kinds begin on 1
    // January of CALISMA_YILI and end with the chosen month.
    TAR1->setText(m_kind == TrialKind::Monthly
                      ? QStringLiteral("01.") + twoDigits(month) + QLatin1Char('.') + QString::number(year)
                      : QStringLiteral("01.01.") + QString::number(state().CALISMA_YILI));
    TAR2->setText(monthEnd(month, year));
    reopen(Qext);
    TAR1->setFocus();
}

void TF4LS3::EXTRE_HAZIRLIK()
{
    const QDate first = readDate(TAR1->text()), last = readDate(TAR2->text());
    // The first box that cannot be read gets the message and the focus, and GECEXT is left as it
    // was.
    for (QLineEdit* box : {TAR1, TAR2})
        if (!readDate(box->text()).isValid()) {
            ui::Dialogs::error(QStringLiteral("Tarih hatalı : ") + box->text());
            box->setFocus();
            return;
        }
    const ProgramState& s = state();
    // Account and opening sums are those remembered by EXTREClick, so new dates can be tried
    // without returning to the result. The start of the period and 1 January of the working year
    // go along besides the two typed dates.
    writeRangeStatement(DM().Mcn1, DM().Mcn3,
                        rangeStatementLayout(workTableName(QStringLiteral("GECEXT"), m_ek), QStringLiteral("Toplam  .... :")),
                        {m_statementAccount, m_statementDebit, m_statementCredit, readDate(s.DONEM_BASI),
                         QDate(s.CALISMA_YILI, 1, 1), first, last});
    reopen(Qext);
}

void TF4LS3::LISEXTClick()
{
    EXTRE_HAZIRLIK();
    DGEXT->setFocus();
}

void TF4LS3::CIKEXTClick()
{
    // The trial balance is still in its table and dataset, so going back needs no new run.
    LUEXT->hide();
    DGEXT->hide();
    LU1->show();
    DG1->show();
    DG1->setFocus();
}

void TF4LS3::BUTFISGECClick()
{
    if (Qext.isEmpty())
        return;
    // The callback writes the statement again with the dates in the boxes, so changes made in the
    // voucher can show.
    openVoucher(this, Qext.value(QStringLiteral("FIN1")).toLongLong(), Qext.value(QStringLiteral("FACX2")).toString(),
                [this] { EXTRE_HAZIRLIK(); });
}

// Keys and mouse.

bool TF4LS3::optionKey(QObject* box, int key)
{
    // The letters are the ones underlined on the Excel, screen and printer buttons and work here
    // without Alt. Keys not listed return false and so stay with the widget.
    switch (key) {
    case ui::vk::Escape: reject(); return true;
    case 'X': LISEXCEL1Click(); return true;
    case 'E': EKRANClick(); return true;
    case 'Y': YAZICIClick(); return true;
    default: return false;
    }
}

bool TF4LS3::rangeKey(QObject* box, int key)
{
    if (key == ui::vk::Escape) {
        reject();
        return true;
    }
    // The command letters work only in the first code box, the one RLIS2Click puts the focus in.
    if (box == E11 && (key == 'X' || key == 'E' || key == 'Y'))
        return optionKey(box, key);
    if (key != ui::vk::Enter && key != ui::vk::Down)
        return false;
    // The third box completes a code, so leaving it by Enter or Down looks the account up and
    // moves to the other end of the range.
    if (box == E13 || box == E23) {
        accountFromCodes(box == E13);
        (box == E13 ? E21 : E11)->setFocus();
    } else {
        QList<QLineEdit*> chain{E11, E12, E13, E21, E22, E23};
        // The step of one stays inside the list: E23, the last entry, was handled above, so the
        // highest index reached is 4 + 1 = 5.
        chain.at(chain.indexOf(static_cast<QLineEdit*>(box)) + 1)->setFocus();
    }
    return true;
}

bool TF4LS3::dailyKey(QObject* box, int key)
{
    if (key == ui::vk::Enter || key == ui::vk::Down) {
        (box == ME1 ? ME2 : ME1)->setFocus();
        return true;
    }
    // F1 in the end box copies the start date, which makes the range a single day.
    if (key == ui::vk::F1 && box == ME2) {
        ME2->setText(ME1->text());
        ME1->setFocus();
        return true;
    }
    return optionKey(box, key);
}

// Enter swaps the two date boxes, Escape returns to the result and F2 writes the statement, like
// the list button. Other keys, digits among them, stay with the box.
bool TF4LS3::statementKey(QObject* box, int key)
{
    switch (key) {
    case ui::vk::Enter: (box == TAR1 ? TAR2 : TAR1)->setFocus(); return true;
    case ui::vk::Escape: CIKEXTClick(); return true;
    case ui::vk::F(2): LISEXTClick(); return true;
    default: return false;
    }
}

bool TF4LS3::eventFilter(QObject* watched, QEvent* event)
{
    // Set by the handlers only when they have finished, so it stays false while one is still at
    // work or has failed. True keeps the key from the widget.
    bool taken = false;
    if (event->type() == QEvent::KeyPress) {
        const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
        ui::runGuarded([&] {
            if (watched == ME1 || watched == ME2)
                taken = dailyKey(watched, key);
            else if (watched == TAR1 || watched == TAR2)
                taken = statementKey(watched, key);
            else if (QList<QObject*>{E11, E12, E13, E21, E22, E23}.contains(watched))
                taken = rangeKey(watched, key);
            else if (qobject_cast<QRadioButton*>(watched))
                taken = optionKey(watched, key);
        });
        return taken;
    }
    // Entering either date box completes both, without a message, since the user may still be
    // typing; compute checks them again and tells.
    if (event->type() == QEvent::FocusIn && (watched == ME1 || watched == ME2))
        ui::runGuarded([this] { TARIH_TRIM(false); });
    if (event->type() == QEvent::MouseButtonPress && (watched == E1 || watched == E2))
        ui::runGuarded([&] { watched == E1 ? E1Click() : E2Click(); });
    if (event->type() == QEvent::MouseButtonDblClick && watched == LFIR)
        ui::runGuarded([this] { LFIRDblClick(); });
    // Mouse and focus events are passed on after their handlers have run, so the widgets still
    // react to them in their usual way.
    return ui::FormBase::eventFilter(watched, event);
}

} // namespace vardos
