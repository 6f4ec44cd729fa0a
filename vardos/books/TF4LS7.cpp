/*
 * Runs the form of the official books: the user picks a month, forms its records, and then shows,
 * previews or prints the record list, the journal or the ledger. The handlers gather the choices
 * in `book`, which FormShow resets and which the preparations and report builders take as their
 * input. An output first calls recordsFormed for the month's dates and start number, and the
 * ledger also needs entriesNumbered. The preparation then fills the user's book table, and Qlis
 * reads it back for the grid, the page report or the text template. Printing the journal or the
 * ledger passes through DEFTER_YAZ twice: once to open the range panel and once to take the range.
 * Keys reach the same handlers as the buttons through eventFilter.
 */
#include "vardos/books/TF4LS7.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/ResultGrid.h"
#include "platform/ui/Widgets.h"
#include "platform/format/DateText.h"
#include "platform/report/PageOutput.h"
#include "platform/report/PagePreview.h"
#include "vardos/books/BookGrids.h"
#include "vardos/books/BookReports.h"
#include "vardos/books/BookRows.h"
#include "vardos/books/BookVariant.h"
#include "vardos/books/Journal.h"
#include "vardos/books/LedgerPreparation.h"
#include "vardos/books/OfficialRecords.h"
#include "vardos/core/MonthTables.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/core/TFM.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QItemSelectionModel>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace vardos {

namespace {

// A progress text shown in `edit`, painted a few dozen times a second: a
// year holds a hundred thousand vouchers, and painting each step would
// take longer than the step.
std::function<void(const QString&)> paintedProgress(QLineEdit* edit)
{
    // The timer is shared because std::function copies its lambda: each copy then measures from
    // the same last paint, and the lambda can restart the timer although its captures are const.
    auto painted = std::make_shared<QElapsedTimer>();
    painted->start();
    return [edit, painted](const QString& text) {
        edit->setText(text);
        // setText only schedules a paint, which waits for the event loop, and that does not run
        // during a long preparation. repaint() paints at once. With 40 ms between paints there are
        // at most 25 a second.
        if (painted->elapsed() >= 40) {
            edit->repaint();
            painted->restart();
        }
    };
}

} // namespace

// Qlis reads over Mcn3, the connection the preparations get for the book table; the other three
// queries read the company database over Mcn1. Each build method creates its panel, so it has to
// run before that panel is added to the layout.
TF4LS7::TF4LS7(int variant, QWidget* parent)
    : ui::FormBase(parent), Tbres(DM().Mcn1), Qres(DM().Mcn1), Qlis(DM().Mcn3), Q11(DM().Mcn1), m_variant(variant)
{
    setObjectName(QStringLiteral("F4ls7%1").arg(variant));
    setWindowState(Qt::WindowMaximized);
    auto* outer = new QVBoxLayout(this);
    buildTop();
    outer->addWidget(LUU);
    buildMain();
    outer->addWidget(PAA);

    LBAS = ui::label(this, "LBAS");
    outer->addWidget(LBAS);
    DGRES = new ui::ResultGrid(this);
    DGYEV = new ui::ResultGrid(this);
    DGKEBIR = new ui::ResultGrid(this);
    // All three grids share the same place below the title label; BUTSIL hides them and showList
    // brings one back. Columns and row looks depend on both the list and the variant.
    for (auto [grid, name, list] : {std::tuple{DGRES, "DGRES", BookList::Records},
                                    std::tuple{DGYEV, "DGYEV", BookList::Journal},
                                    std::tuple{DGKEBIR, "DGKEBIR", BookList::Ledger}}) {
        grid->setObjectName(QString::fromLatin1(name));
        outer->addWidget(grid, 1);
        grid->setColumns(bookGridColumns(list, variant));
        // The kind column is looked up in the rows at hand. If the result has no such column, the
        // row is drawn as kind 0.
        grid->resultModel()->setRowLook([list, variant, kind = bookKindField(list)](const db::ResultSet& rows, int row) {
            const int column = rows.column(kind);
            return bookRowLook(list, variant, column < 0 ? 0 : int(rows.integer(row, column)));
        });
        // The filter brings the grid's Escape key to gridKey.
        grid->installEventFilter(this);
        // The cursor stays in the first column.
        ui::ResultGrid* g = grid;
        connect(g->selectionModel(), &QItemSelectionModel::currentChanged, this, [g](const QModelIndex& now) {
            if (now.isValid() && now.column() != 0)
                g->setCurrentIndex(now.siblingAtColumn(0));
        });
    }
    // While the grids are hidden this stretch takes the free height, so the panels stay at the top
    // of the window.
    outer->addStretch();
}

TF4LS7::~TF4LS7()
{
    // The host must not keep reading this form's rows once it is gone.
    if (m_boundToHost)
        FM().Lres.unbind();
}

// Creates the top bar with the company label, the printer route and the way back. The label has no
// click signal of its own, so its double click is caught in eventFilter.
void TF4LS7::buildTop()
{
    LUU = ui::panel(this, "LUU");
    auto* top = new QHBoxLayout(LUU);
    LFIR = ui::label(LUU, "LFIR");
    LFIR->installEventFilter(this);
    top->addWidget(LFIR);
    top->addStretch();
    PANEL_PR = ui::panel(LUU, "PANEL_PR");
    auto* route = new QHBoxLayout(PANEL_PR);
    RPRN1 = ui::radio(PANEL_PR, "RPRN1", QStringLiteral("Lazer"));
    RPRN2 = ui::radio(PANEL_PR, "RPRN2", QStringLiteral("Text"));
    route->addWidget(RPRN1);
    route->addWidget(RPRN2);
    top->addWidget(PANEL_PR);
    CIKX = ui::button(LUU, "CIKX", QStringLiteral("G E R İ"));
    top->addWidget(CIKX);

    // clicked is sent for the user's click but not for setChecked, so setPrinterRoute can check a
    // radio without calling itself again.
    connect(RPRN1, &QRadioButton::clicked, this, ui::guard(this, &TF4LS7::RPRN1Click));
    connect(RPRN2, &QRadioButton::clicked, this, ui::guard(this, &TF4LS7::RPRN2Click));
    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4LS7::CIKXClick));
}

// Creates the choice panel. Its grid has the month in row 1, the list radios in rows 2 to 5 with
// the output buttons beside them, and the range panel and the progress field in row 7.
void TF4LS7::buildMain()
{
    PAA = ui::panel(this, "PAA");
    auto* grid = new QGridLayout(PAA);
    Label2 = ui::label(PAA, "Label2", bookTypeCaption(m_variant));
    grid->addWidget(Label2, 0, 0, 1, 4);

    Label1 = ui::label(PAA, "Label1", QStringLiteral("Resmi işlem Ay / Yıl"));
    // Pick-only: a month can only be one of the twelve items.
    QStringList months;
    // The items run from "01" to "12", so the index is the month less 1 (May is index 4). The
    // two-digit text also goes unchanged into the date texts built by recordsFormed.
    for (int month = 1; month <= 12; ++month)
        months << twoDigits(month);
    CRAY = ui::combo(PAA, "CRAY", months);
    CRAY->installEventFilter(this);
    CRYIL = ui::field(PAA, "CRYIL", 4);
    CRYIL->setReadOnly(true);
    CRYIL->setFocusPolicy(Qt::NoFocus);
    CRYIL->setFixedWidth(CRYIL->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    auto* month = new QHBoxLayout;
    month->addWidget(Label1);
    month->addWidget(CRAY);
    month->addWidget(CRYIL);
    month->addStretch();
    grid->addLayout(month, 1, 0, 1, 4);

    RBUT1 = ui::radio(PAA, "RBUT1", QStringLiteral("Resmi Kayıtların Oluşumu"));
    RBUT2 = ui::radio(PAA, "RBUT2", QStringLiteral("Resmi Kayıt Listesi"));
    RBUT3 = ui::radio(PAA, "RBUT3", QStringLiteral("Yevmiye Defteri "));
    RBUT4 = ui::radio(PAA, "RBUT4", QStringLiteral("Defter-i  Kebir"));
    // The group keeps the four list radios exclusive, and BUTSIL lifts that rule for a moment to
    // clear them all.
    m_lists = new QButtonGroup(this);
    int row = 2;
    for (QRadioButton* r : listRadios()) {
        m_lists->addButton(r);
        r->installEventFilter(this);
        grid->addWidget(r, row++, 0);
    }
    connect(RBUT1, &QRadioButton::clicked, this, ui::guard(this, &TF4LS7::RBUT1Click));
    connect(RBUT2, &QRadioButton::clicked, this, ui::guard(this, &TF4LS7::RBUT2Click));
    connect(RBUT3, &QRadioButton::clicked, this, ui::guard(this, &TF4LS7::RBUT3Click));
    connect(RBUT4, &QRadioButton::clicked, this, ui::guard(this, &TF4LS7::RBUT4Click));
    // Connected after the box has been filled, so filling it does not run CRAYChange while the
    // form is still being built.
    connect(CRAY, &QComboBox::currentIndexChanged, this, ui::guard(this, &TF4LS7::CRAYChange));

    // Output buttons; the list they show is the last one chosen.
    Panel2 = ui::panel(PAA, "Panel2");
    auto* outputs = new QHBoxLayout(Panel2);
    const bool spaced = m_variant == 2 || m_variant == 3;
    BUTEKRAN = ui::button(Panel2, "BUTEKRAN", spaced ? QStringLiteral("EKRAN ") : QStringLiteral("EKRAN"));
    BUTYAZ = ui::button(Panel2, "BUTYAZ", QStringLiteral("YAZICI"));
    BUTONIZLE = ui::button(Panel2, "BUTONIZLE", QStringLiteral("Önizleme"));
    for (QPushButton* b : {BUTEKRAN, BUTYAZ, BUTONIZLE})
        outputs->addWidget(b);
    connect(BUTEKRAN, &QPushButton::clicked, this, ui::guard(this, &TF4LS7::BUTEKRANClick));
    connect(BUTYAZ, &QPushButton::clicked, this, ui::guard(this, &TF4LS7::BUTYAZClick));
    connect(BUTONIZLE, &QPushButton::clicked, this, ui::guard(this, &TF4LS7::BUTONIZLEClick));
    // Only variant 1 creates these two radios, so any use of them has to stay behind the same
    // variant check, as in FormShow. The choice goes straight into MADNO_YAZ: 1 for RMADVAR, 0 for
    // RMADYOK.
    if (m_variant == 1) {
        QFrame* numbers = ui::panel(Panel2, "PANMADNO");
        auto* choice = new QHBoxLayout(numbers);
        RMADVAR = ui::radio(numbers, "RMADVAR", QStringLiteral("Mad.var"));
        RMADYOK = ui::radio(numbers, "RMADYOK", QStringLiteral("Mad.yok"));
        choice->addWidget(RMADVAR);
        choice->addWidget(RMADYOK);
        outputs->addWidget(numbers);
        connect(RMADVAR, &QRadioButton::clicked, this, [this] { book.MADNO_YAZ = 1; });
        connect(RMADYOK, &QRadioButton::clicked, this, [this] { book.MADNO_YAZ = 0; });
    }
    grid->addWidget(Panel2, 2, 1, 4, 1);

    Label3 = ui::label(PAA, "Label3", QStringLiteral("Not:  Resmi Defter Çekmeden önce Mutlaka Kontrol Listesi Alınız.  "));
    grid->addWidget(Label3, 6, 0, 1, 4);

    PIKAZ = ui::panel(PAA, "PIKAZ");
    auto* message = new QHBoxLayout(PIKAZ);
    LLIKZ = ui::label(PIKAZ, "LLIKZ");
    TAMIKAZ = ui::button(PIKAZ, "TAMIKAZ", QStringLiteral("Tamam"));
    message->addWidget(LLIKZ);
    message->addWidget(TAMIKAZ);
    connect(TAMIKAZ, &QPushButton::clicked, this, ui::guard(this, &TF4LS7::TAMIKAZClick));
    grid->addWidget(PIKAZ, 2, 2, 2, 2);

    PANMAD = ui::panel(PAA, "PANMAD");
    auto* start = new QHBoxLayout(PANMAD);
    LLMD = ui::label(PANMAD, "LLMD", QStringLiteral("Bu Ayın Başlangıç Madde  Numarası"));
    EMADNO = ui::field(PANMAD, "EMADNO", 9);
    // The filter lets Enter start the formation and Escape return to the month.
    EMADNO->installEventFilter(this);
    EMADNO->setFixedWidth(EMADNO->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    TAMMAD = ui::button(PANMAD, "TAMMAD", QStringLiteral("Tamam"));
    start->addWidget(LLMD);
    start->addWidget(EMADNO);
    start->addWidget(TAMMAD);
    connect(TAMMAD, &QPushButton::clicked, this, ui::guard(this, &TF4LS7::TAMMADClick));
    grid->addWidget(PANMAD, 4, 2, 2, 2);

    // Creates PANSAYFA as a child of PAA, so it has to run after PAA exists and before the next
    // line places the panel.
    buildRangePanel();
    grid->addWidget(PANSAYFA, 7, 0, 1, 2);
    EHAZ = ui::field(PAA, "EHAZ");
    EHAZ->setReadOnly(true);
    grid->addWidget(EHAZ, 7, 2, 1, 2);
    grid->setColumnStretch(3, 1);
}

// Creates the range panel. Variants 1 and 4 can choose between the whole list, a span of pages and
// a span of entries; the others have just the two page fields. openRangePanel and gridKey test
// Ryevbut1 to tell the two forms of the panel apart.
void TF4LS7::buildRangePanel()
{
    PANSAYFA = ui::panel(PAA, "PANSAYFA");
    auto* range = new QGridLayout(PANSAYFA);
    const bool kinds = m_variant == 1 || m_variant == 4;
    // With the three radios the caption starts empty, because setRange writes it to match the
    // chosen kind.
    Lygg = ui::label(PANSAYFA, "Lygg", kinds ? QString() : QStringLiteral("Başlangıç / Bitiş Sayfa"));
    if (kinds) {
        Ryevbut1 = ui::radio(PANSAYFA, "Ryevbut1", QStringLiteral("Tüm liste"));
        Ryevbut2 = ui::radio(PANSAYFA, "Ryevbut2", QStringLiteral("iki sayfa arası"));
        Ryevbut3 = ui::radio(PANSAYFA, "Ryevbut3", QStringLiteral("iki madde arası"));
        auto* choice = new QButtonGroup(PANSAYFA);
        int column = 0;
        for (QRadioButton* r : {Ryevbut1, Ryevbut2, Ryevbut3}) {
            choice->addButton(r);
            range->addWidget(r, 0, column++);
        }
        connect(Ryevbut1, &QRadioButton::clicked, this, ui::guard(this, &TF4LS7::Ryevbut1Click));
        connect(Ryevbut2, &QRadioButton::clicked, this, ui::guard(this, &TF4LS7::Ryevbut2Click));
        connect(Ryevbut3, &QRadioButton::clicked, this, ui::guard(this, &TF4LS7::Ryevbut3Click));
    }
    BSAYFA = ui::field(PANSAYFA, "BSAYFA", 5);
    ESAYFA = ui::field(PANSAYFA, "ESAYFA", 5);
    TAMAMSAYFA = ui::button(PANSAYFA, "TAMAMSAYFA", QStringLiteral("Tamam"));
    range->addWidget(Lygg, 1, 0);
    range->addWidget(BSAYFA, 1, 1);
    range->addWidget(ESAYFA, 1, 2);
    range->addWidget(TAMAMSAYFA, 1, 3);
    for (QLineEdit* e : {BSAYFA, ESAYFA}) {
        e->installEventFilter(this);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    }
    connect(TAMAMSAYFA, &QPushButton::clicked, this, ui::guard(this, &TF4LS7::TAMAMSAYFAClick));
}

// The order matches the numbers in LISTE_SECIMI: formation 1, records 2, journal 3, ledger 4.
// buildMain also takes the radios' layout rows from it.
QList<QRadioButton*> TF4LS7::listRadios() const { return {RBUT1, RBUT2, RBUT3, RBUT4}; }

// Showing: every show starts from the same state, whatever the last one left.
void TF4LS7::FormShow()
{
    ProgramState& s = state();
    // The reset has to come first, since the lines below fill the fresh state. A list or a range
    // chosen in an earlier show is gone after it.
    book = BookState();
    setWindowTitle(ui::formCaption(QStringLiteral("F4ls7%1").arg(m_variant), QStringLiteral("  "),
                                   s.BASLIK_METNI
                                       + QStringLiteral("   -   MUHASEBE PROGRAMI  /   RESMİ  DEFTER  LİSTESİ   ( YEVMİYE,  "
                                                        "DEFTER-İ  KEBİR)")));
    if (m_variant == 1 || m_variant == 4)
        book.CIKTI_TURU = 1;
    if (m_variant == 1)
        book.ARALIK_TIPI = 1;
    // The class decides the variant: the menu hands over the same number.
    book.DEFTER_TIPI = m_variant;
    // Within this form only DEFTER_ILERI sets another value, so after a plain close it is still 0.
    s.MOD_SECIM = 0;

    PAA->show();
    // The other panels, the message and the grids are hidden by BUTSIL at the end.
    for (QWidget* w : {static_cast<QWidget*>(LBAS), static_cast<QWidget*>(PANSAYFA), static_cast<QWidget*>(EHAZ)})
        w->hide();
    book.FIRMA_KODU = threeDigits(s.FIRMA_NO);
    LFIR->setText(book.FIRMA_KODU + QStringLiteral("  ") + s.FIRMA_ADI);
    book.SUBAT_GUN = monthDaysText(2, s.CALISMA_YILI);

    db::Query& par = DM().Qfirpar;
    par.open(QStringLiteral("SELECT * FROM PARAM1 Order By PRKEY"));
    par.first();
    book.RESMI_AY = proposedOfficialMonth(int(par.integer(QStringLiteral("PRESSAY"))));
    CRYIL->setText(QString::number(s.CALISMA_YILI));
    {
        // Without the blocker a changed index would run CRAYChange and open the month's records a
        // second time. If the box already stands on this month no signal comes at all, so
        // openTbres is called by hand below in either case.
        const QSignalBlocker quiet(CRAY);
        CRAY->setCurrentIndex(book.RESMI_AY - 1);
    }
    CRAY->setFocus();
    openTbres();

    db::Query& cash = DM().Qkasa;
    cash.open(QStringLiteral("Select * from PKASA order by PKSIR"));
    // Without a row numbered 1 the cash account fields keep the values of the fresh BookState.
    if (cash.locate(QStringLiteral("PKSIR"), 1)) {
        book.KASA_KODU = cash.text(QStringLiteral("PKHESKOD"));
        book.KASA_REF = cash.integer(QStringLiteral("PKHESREF"));
    }
    Q11.open(AccountNames::Q11Statement(m_variant));

    // Checking the radio is a click: the user's route is written again.
    setPrinterRoute(s.YAZICI_TIPI == 1 ? 1 : 0);
    if (m_variant == 1) {
        // setChecked sends no clicked signal, so the lambda connected in buildMain does not run
        // and MADNO_YAZ has to be set here as well.
        RMADVAR->setChecked(true);
        book.MADNO_YAZ = 1;
    }
    BUTSIL();
}

// Opens the records of the month in RESMI_AY, for example RES05 for May. It has to be called after
// the month changes and after the records are formed anew, or Tbres would keep the earlier rows.
void TF4LS7::openTbres()
{
    Tbres.close();
    TbresName = OfficialRecords::tableName(book.RESMI_AY);
    Tbres.open(QStringLiteral("Select * from ") + TbresName + QStringLiteral(" order by RSIR"));
}

// Leaving and returning to the choice.
bool TF4LS7::listOnScreen() const { return DGRES->isVisible() || DGYEV->isVisible() || DGKEBIR->isVisible(); }

// Goes back one step at a time: with a list on screen the first call returns to the choice, and
// only a call without one closes the form.
void TF4LS7::CIKXClick()
{
    // The printer route comes back here because BUTEKRANClick hides it while a list is shown.
    if (listOnScreen()) {
        BUTSIL();
        CRAY->setFocus();
        PANEL_PR->show();
        return;
    }
    DM().Qfirpar.close();
    Tbres.close();
    reject();
}

// Returns the form to the bare choice. LISTE_SECIMI is left alone, so the output buttons still act
// on the last list chosen even though no radio is checked.
void TF4LS7::BUTSIL()
{
    // An exclusive group does not let its checked button be cleared, so the rule is lifted for the
    // loop and set again afterwards.
    m_lists->setExclusive(false);
    for (QRadioButton* r : listRadios())
        r->setChecked(false);
    m_lists->setExclusive(true);
    for (QWidget* w : {static_cast<QWidget*>(LBAS), static_cast<QWidget*>(PANMAD), static_cast<QWidget*>(PIKAZ),
                       static_cast<QWidget*>(DGRES), static_cast<QWidget*>(DGYEV), static_cast<QWidget*>(DGKEBIR)})
        w->hide();
}

// Shows a text in the message panel and puts the focus on its button; pressing that runs
// TAMIKAZClick, which hides the panel again and returns to the month.
void TF4LS7::showMessage(const QString& text)
{
    LLIKZ->setText(text);
    PIKAZ->show();
    TAMIKAZ->setFocus();
}

void TF4LS7::backToMonth()
{
    BUTSIL();
    CRAY->setFocus();
}

// Month and variant.
void TF4LS7::CRAYChange()
{
    // The text "05" reads as 5. recordsFormed later takes the table from RESMI_AY and the date
    // texts from the box itself, so the two have to agree.
    book.RESMI_AY = CRAY->currentText().toInt();
    openTbres();
}

// Moves on to the next variant. The running form keeps its own m_variant; the new number goes into
// MOD_SECIM and the database, and eventFilter then calls CIKXClick.
void TF4LS7::DEFTER_ILERI()
{
    const int next = nextBookVariant(book.DEFTER_TIPI);
    state().MOD_SECIM = next;
    storeBookVariant(DM().Mcn1, next);
}

// The list radios.
void TF4LS7::RBUT1Click()
{
    book.LISTE_SECIMI = 1;
    PANSAYFA->hide();
    LLIKZ->setText(QStringLiteral("Resmi Kayıtların Oluşumunu Mutlaka Çalıştırınız ...."));
    PANMAD->show();
    EMADNO->clear();
    // The count can take a while, so EMADNO shows the growing number. With 120 vouchers before the
    // month the counter runs from 2 to 121 and the proposal is "121".
    OfficialRecords records(DM().Mcn1);
    const auto progress = paintedProgress(EMADNO);
    // Without earlier vouchers the proposal is empty and the field stays empty, which TAMMADClick
    // reads as 1. The lambda may hold `progress` by reference because proposeStartNumber uses it
    // only until it returns.
    EMADNO->setText(records.proposeStartNumber(book.RESMI_AY, state().CALISMA_YILI,
                                               [&progress](int counter) { progress(QString::number(counter)); }));
    EMADNO->setFocus();
}

void TF4LS7::RBUT2Click()
{
    book.LISTE_SECIMI = 2;
    if (m_variant == 1)
        PANSAYFA->hide();
}

void TF4LS7::RBUT3Click() { book.LISTE_SECIMI = 3; }

void TF4LS7::RBUT4Click() { book.LISTE_SECIMI = 4; }

// The formation. The start number is checked before anything is written,
// so a refused number leaves the month's earlier records as they were.
void TF4LS7::TAMMADClick()
{
    // " 12 " gives 12 and an empty field gives 1; "0", "-3" and "12a" give nothing and are refused
    // here.
    const std::optional<int> start = OfficialRecords::readStartNumber(EMADNO->text());
    if (!start) {
        ui::Dialogs::message(QStringLiteral("Başlangıç madde numarası 0'dan büyük bir tam sayı olmalıdır ...."));
        EMADNO->setFocus();
        return;
    }
    // The panel stays up until the records are formed, so a refused
    // formation keeps what was typed.
    OfficialRecords(DM().Mcn1).form(CRAY->currentText().toInt(), *start, accountNames());
    PANMAD->hide();
    // The formation deletes and inserts the month's rows, so Tbres has to be opened again to show
    // the new ones.
    openTbres();
    showMessage(QStringLiteral("Resmi  Kayıtlar  Oluşturulmuştur  ...."));
}

void TF4LS7::TAMIKAZClick() { backToMonth(); }

// The account query is opened again on each call, so a formation or a book uses the names as they
// stand now and not as they were when the form was shown.
AccountNames TF4LS7::accountNames()
{
    Q11.open(AccountNames::Q11Statement(m_variant));
    return AccountNames(Q11.rows(), m_variant);
}

// The name carries the user's suffix, so users with different suffixes prepare their books in
// separate tables.
QString TF4LS7::bookTable() const { return workTableName(QStringLiteral("GECMIZL"), state().KULLANICI_EK); }

// Writes the journal into the user's book table and opens Qlis on it. recordsFormed has to run
// first, because it puts the month's dates and start number into `book`. `columns` limits what
// Qlis reads. The progress field stays visible, and the callers hide it.
void TF4LS7::YEVMIYEHAZIRLIK(const QStringList& columns)
{
    const ProgramState& s = state();
    const AccountNames names = accountNames();
    Journal journal(DM().Mcn1, DM().Mcn3, bookTable(), names, {s.YAZICI_TIPI});
    EHAZ->show();
    journal.YEVMIYEHAZIRLIK(book, paintedProgress(EHAZ));
    Qlis.open(QLIS_SQL(bookTable(), book, columns));
}

// The printer route: the choice is also the user's default.
void TF4LS7::RPRN1Click() { setPrinterRoute(0); }

void TF4LS7::RPRN2Click() { setPrinterRoute(1); }

// Sets the route in three places that have to agree: the radio, the program state and the user's
// row in PARKUL. Route 1 is the text route and 0 the page reports.
void TF4LS7::setPrinterRoute(int route)
{
    (route == 1 ? RPRN2 : RPRN1)->setChecked(true);
    ProgramState& s = state();
    s.YAZICI_TIPI = route;
    DM().Qkom2.execSql(
        QStringLiteral("Update PARKUL set PKULPRN=%1 where PKULNO=%2").arg(route).arg(s.KULLANICI_EK.toInt()));
}

// Opens the report designer on the text template of this variant and route. The rows are bound
// under the same name as in printText, so fields placed in the designer are found when printing.
void TF4LS7::LFIRDblClick()
{
    FM().bindDatasets(FM().Lres, Qlis, QStringLiteral("Res_LISTE"));
    // Tells the destructor that the host now holds this form's Qlis and has to be unbound.
    m_boundToHost = true;
    FM().designReport(journalDesignTemplate(m_variant, state().YAZICI_TIPI), this);
}

// The checks before an output. The records' total row sets the month's
// start number, carried amounts, dates and title.
bool TF4LS7::recordsFormed()
{
    // Kind 50 is OfficialRecords::TOTAL_ROW, the row that form writes last. If it is missing the
    // month has not been formed, and the output stops with a message. Qres is left on this row
    // alone, so the record list opens it again with its own rows.
    Qres.open(QStringLiteral("Select * From ") + OfficialRecords::tableName(book.RESMI_AY) + QStringLiteral(" where RTIP1=50 order by RSIR"));
    if (Qres.rows().rowCount() == 0) {
        showMessage(QStringLiteral("Resmi Kayıtların Oluşumunu Çalıştırınız ...."));
        return false;
    }
    Qres.first();
    book.BASLANGIC_MADDE = int(Qres.integer(QStringLiteral("RIN1")));
    // MADDE_NO starts at the month's first entry number, while BASLANGIC_MADDE keeps that number.
    book.MADDE_NO = book.BASLANGIC_MADDE;
    book.DEVIR_BORC = Qres.money(QStringLiteral("RBORC"));
    book.DEVIR_ALACAK = Qres.money(QStringLiteral("RALCK"));
    const QString year = QString::number(state().CALISMA_YILI);
    const QString month = CRAY->currentText();
    const QString lastDay = monthDaysText(book.RESMI_AY, state().CALISMA_YILI);
    // For May 2023 the texts are 01.05.2023 and 31.05.2023, and the SQL forms 2023-05-01 and
    // 2023-05-31. monthDaysText supplies the last day, so a leap year's February gets its own end.
    book.AY_BAS_TARIHI = QStringLiteral("01.") + month + QLatin1Char('.') + year;
    book.AY_SON_TARIHI = lastDay + QLatin1Char('.') + month + QLatin1Char('.') + year;
    book.AY_BAS_SQL = fmt::parseDateText(book.AY_BAS_TARIHI).toString(QStringLiteral("yyyy-MM-dd"));
    book.AY_SON_SQL = fmt::parseDateText(book.AY_SON_TARIHI).toString(QStringLiteral("yyyy-MM-dd"));
    // The month number is the index itself, without subtracting 1, so RESMI_AY has to lie between
    // 1 and 12, as the items of the month box do.
    book.DONEM_BASLIGI = QString(AY_ADLARI[book.RESMI_AY]) + QStringLiteral(" / ") + year;
    return true;
}

// The ledger shows the journal's entry numbers: every "TL" row of the
// month must have one. The day after the month closes the span, whatever
// the time of day.
bool TF4LS7::entriesNumbered()
{
    // AY_SON_SQL comes from recordsFormed, which has to run before this check. For May the bound
    // is 1 June with "<", so a row of 31 May at 17:00 is still counted.
    const QDate after = QDate::fromString(book.AY_SON_SQL, QStringLiteral("yyyy-MM-dd")).addDays(1);
    const qint64 missing =
        DM().Mcn1
            .select(QStringLiteral("Select COUNT(*) as MADSAYI from MASHAR where HMTL=\"TL\" and HMADNO=0 and HTAR>='%1' "
                                   "and HTAR<'%2'")
                        .arg(book.AY_BAS_SQL, after.toString(QStringLiteral("yyyy-MM-dd"))))
            .integer(0, 0);
    // A single row with entry number 0 is enough to hold the ledger back.
    if (missing < 1)
        return true;
    showMessage(QStringLiteral("Önce Yevmiye Defterini işleyiniz ......"));
    return false;
}

// Writes the ledger into the user's book table and opens Qlis on it. It runs after recordsFormed
// and entriesNumbered, since it takes the month from `book` and shows the entry numbers. The
// ledger works on `book` itself, so the grand totals and last page it leaves there are ready for
// ledgerReport.
void TF4LS7::KEBIRHAZIRLIK()
{
    const ProgramState& s = state();
    EHAZ->show();
    LedgerPreparation ledger(DM().Mcn1, DM().Mcn3, book, accountNames(), {bookTable(), s.YAZICI_TIPI});
    // The text comes once per account and not once per voucher, so each one is painted without the
    // time limit of paintedProgress.
    ledger.KEBIRHAZIRLIK([this](const QString& text) {
        EHAZ->setText(text);
        EHAZ->repaint();
    });
    EHAZ->hide();
    Qlis.open(QLIS_SQL(bookTable(), book));
}

// The screen output.
void TF4LS7::BUTEKRANClick()
{
    book.CIKTI_TURU = 1;
    if (m_variant == 1) {
        book.CIKTI_YERI = 1;
        book.BASKI_MODU = 0;
    }
    // List 1 is the formation, which has no output of its own.
    if (book.LISTE_SECIMI == 1)
        return;
    book.CIKTI_YERI = 1;
    if (!recordsFormed())
        return;
    PANEL_PR->hide();
    switch (book.LISTE_SECIMI) {
    case 2:
        // recordsFormed left Qres on the total row, so the list is read anew. Variant 5 shows the
        // account rows alone; the others also show the blank row and the total row.
        Qres.open(QStringLiteral("Select * From ") + OfficialRecords::tableName(book.RESMI_AY)
                  + (m_variant == 5 ? QStringLiteral(" where RTIP1=0") : QString()) + QStringLiteral(" order by RSIR"));
        DGRES->setRows(Qres.rows());
        showList(DGRES, QStringLiteral("   RESMİ KAYITLAR LİSTESİ"));
        break;
    case 3:
        YEVMIYEHAZIRLIK();
        // The journal preparation leaves its progress field open for the caller to close; the
        // ledger closes its own.
        EHAZ->hide();
        DGYEV->setRows(Qlis.rows());
        showList(DGYEV, QStringLiteral("   YEVMİYE DEFTERİ"));
        break;
    case 4:
        if (!entriesNumbered())
            return;
        KEBIRHAZIRLIK();
        DGKEBIR->setRows(Qlis.rows());
        showList(DGKEBIR, QStringLiteral("   DEFTERİ  KEBİR"));
        break;
    default: break;
    }
}

// The title joins the month's heading from recordsFormed with the list's name. The focus goes to
// the grid so that Escape reaches gridKey and leads back to the choice.
void TF4LS7::showList(QWidget* grid, const QString& title)
{
    LBAS->setText(book.DONEM_BASLIGI + title);
    LBAS->show();
    grid->show();
    grid->setFocus();
}

// The printer outputs. The journal and the ledger ask for their range first.
void TF4LS7::BUTYAZClick() { printerButton(2, 2); }

void TF4LS7::BUTONIZLEClick() { printerButton(3, 1); }

// Variants 1 and 4 remember the button for Enter in the range panel.
void TF4LS7::printerButton(int button, int mode)
{
    if (m_variant == 1 || m_variant == 4)
        book.CIKTI_TURU = button;
    // Mode 1 is the preview and 2 the printer. It is kept in `book` because the range panel may
    // come in between, and DEFTER_YAZ then goes on from the panel's button without arguments.
    book.BASKI_MODU = mode;
    book.CIKTI_YERI = 2;
    DEFTER_YAZ();
}

void TF4LS7::TAMAMSAYFAClick() { DEFTER_YAZ(); }

// Carries out the output chosen by printerButton. For the journal and the ledger the first call
// only opens the range panel; the next call, with the panel open, takes the range and goes on. The
// record list has no range and runs straight through.
void TF4LS7::DEFTER_YAZ()
{
    const int list = book.LISTE_SECIMI;
    if (list == 1)
        return;
    const bool book34 = list == 3 || list == 4;
    if (book34 && PANSAYFA->isHidden()) {
        openRangePanel();
        return;
    }
    book.CIKTI_YERI = 2;
    // An accepted range hides the panel, so the next print of a book asks for its range again.
    if (book34 && !takeRange())
        return;
    if (!recordsFormed())
        return;
    const bool text = state().YAZICI_TIPI == 1;
    const QString n = QString::number(m_variant);
    if (list == 2) {
        // Only the account rows are read, so the sums below do not count the total row a second
        // time.
        Qres.open(QStringLiteral("Select * From ") + OfficialRecords::tableName(book.RESMI_AY)
                  + QStringLiteral(" Where RTIP1=0 order by RSIR"));
        // The sums start from zero because `book` may still hold the totals of an earlier output.
        // Accounts of 1,250.40 and 749.60 give 2,000.00.
        book.RAPOR_BORC = {};
        book.RAPOR_ALACAK = {};
        for (int r = 0; r < Qres.rows().rowCount(); ++r) {
            book.RAPOR_BORC += Qres.rows().money(r, Qres.rows().column(QStringLiteral("RBORC")));
            book.RAPOR_ALACAK += Qres.rows().money(r, Qres.rows().column(QStringLiteral("RALCK")));
        }
        QRRES = recordsReport(book, LFIR->text(), report::Dataset::fromQuery(Qres));
        printPages(QRRES);
    } else if (list == 3) {
        const QString name = QStringLiteral("Rapor_TxYevmiye") + n + QStringLiteral(".fr3");
        if (text && !templateReady(name))
            return;
        // The page report reads only the columns it prints.
        YEVMIYEHAZIRLIK(text ? QStringList() : journalColumns(book));
        EHAZ->hide();
        if (text) {
            printText(name);
            return;
        }
        QRYEV = journalReport(book, state().FIRMA_ADI, report::Dataset::fromQuery(Qlis));
        printPages(QRYEV);
    } else if (list == 4) {
        const QString name = QStringLiteral("Rapor_TxKebir") + n + QStringLiteral(".fr3");
        // The template is checked first and costs no query; entriesNumbered runs only when the
        // output can go on. Both come before the ledger is written, so a refusal leaves the book
        // table as it was.
        if ((text && !templateReady(name)) || !entriesNumbered())
            return;
        KEBIRHAZIRLIK();
        if (text) {
            printText(name);
            return;
        }
        QRKEBIR = ledgerReport(book, state().FIRMA_ADI, report::Dataset::fromQuery(Qlis));
        printPages(QRKEBIR);
    }
}

// A page report goes to the preview or straight to the printer.
void TF4LS7::printPages(const report::PageReport& pages)
{
    // The preview and the printer get the same page model, so the pages seen are the pages
    // printed.
    const report::PageModel model = pages.paginate();
    if (book.BASKI_MODU == 1)
        report::showPreview(model, this);
    else
        report::Printing::print(model);
}

// The text route: the header record, the book rows as "Res_LISTE" and the
// template. The template is looked for before anything is prepared.
bool TF4LS7::templateReady(const QString& name) { return FM().templateFound(name); }

// Prints the rows now in Qlis through a text template, so the preparation has to have run first.
// The header record and the rows are handed over before the report is shown, because the template
// takes its fields from them.
void TF4LS7::printText(const QString& name)
{
    FM().fillHeader({{QStringLiteral("FKOD"), book.FIRMA_KODU},
                     {QStringLiteral("FAD"), state().FIRMA_ADI},
                     {QStringLiteral("FA1"), book.DONEM_BASLIGI}});
    FM().bindDatasets(FM().Lres, Qlis, QStringLiteral("Res_LISTE"));
    m_boundToHost = true;
    // True for BUTYAZClick, which sets mode 2, and false for the preview with mode 1.
    FM().showReport(name, book.BASKI_MODU == 2, this);
}

// The range panel: variants 1 and 4 start from the whole list, the others
// from pages 1 to 99999 typed in.
void TF4LS7::openRangePanel()
{
    PANSAYFA->show();
    if (Ryevbut1) {
        // setChecked sends no clicked signal, so the handler is called by hand to set the range
        // kind and hide the fields.
        Ryevbut1->setChecked(true);
        Ryevbut1Click();
        TAMAMSAYFA->setFocus();
        return;
    }
    BSAYFA->setText(QStringLiteral("1"));
    ESAYFA->setText(QStringLiteral("99999"));
    BSAYFA->setFocus();
}

void TF4LS7::Ryevbut1Click() { setRange(1, QStringLiteral("Başlangıç / bitiş sayfa"), false); }

void TF4LS7::Ryevbut2Click() { setRange(2, QStringLiteral("Başlangıç / bitiş sayfa"), true); }

void TF4LS7::Ryevbut3Click() { setRange(3, QStringLiteral("Başlangıç / bitiş madde"), true); }

// Sets the kind of range: 1 the whole list, 2 pages, 3 entries. The fields go back to 1 and 99999
// on each change, so numbers typed as pages are not taken for entries. For the whole list the
// fields are hidden, but takeRange still reads them, and these values pass its check.
void TF4LS7::setRange(int kind, const QString& caption, bool typed)
{
    book.ARALIK_TIPI = kind;
    BSAYFA->setText(QStringLiteral("1"));
    ESAYFA->setText(QStringLiteral("99999"));
    Lygg->setText(caption);
    for (QWidget* w : {static_cast<QWidget*>(Lygg), static_cast<QWidget*>(BSAYFA), static_cast<QWidget*>(ESAYFA)})
        w->setVisible(typed);
    if (typed)
        BSAYFA->setFocus();
}

// The first and last page (or entry) as whole numbers; anything else is
// refused before the book is prepared.
bool TF4LS7::takeRange()
{
    // "3" and " 12 " give 3 and 12; an empty field or "12a" is refused, and the focus goes to the
    // first field that failed.
    bool firstOk = false, lastOk = false;
    const int first = BSAYFA->text().trimmed().toInt(&firstOk);
    const int last = ESAYFA->text().trimmed().toInt(&lastOk);
    if (!firstOk || !lastOk) {
        ui::Dialogs::error(QStringLiteral("Başlangıç ve bitiş tam sayı olmalıdır ...."));
        (firstOk ? ESAYFA : BSAYFA)->setFocus();
        return false;
    }
    // With range kind 3 these two hold entry numbers and not pages; ARALIK_TIPI tells which.
    book.ILK_SAYFA = first;
    book.SON_SAYFA = last;
    PANSAYFA->hide();
    return true;
}

// Keys of the grids and the range panel.
bool TF4LS7::gridKey(QObject* watched, int key)
{
    if (watched == BSAYFA || watched == ESAYFA) {
        if (key == ui::vk::Escape) {
            PANSAYFA->hide();
            return true;
        }
        if (watched == BSAYFA && key == ui::vk::Enter) {
            ESAYFA->setFocus();
            return true;
        }
        // F1 in the last field makes the range a single page or entry: with 7 in the first field
        // it becomes 7 to 7. It works only in the variants that have the range radios.
        if (watched == ESAYFA && key == ui::vk::F1 && Ryevbut1) {
            ESAYFA->setText(BSAYFA->text());
            BSAYFA->setFocus();
            return true;
        }
        if (watched == ESAYFA && key == ui::vk::Enter) {
            // Enter repeats the button that was pressed, which variants 1 and 4 keep in
            // CIKTI_TURU. The panel is open by now, so a printer or preview button goes on with
            // the range and does not open it again.
            const int button = Ryevbut1 ? book.CIKTI_TURU : 2;
            if (button == 1)
                BUTEKRANClick();
            else if (button == 3)
                BUTONIZLEClick();
            else
                BUTYAZClick();
            return true;
        }
        return false;
    }
    // Escape in a grid returns to the choice, as the first step of CIKXClick does, and leaves the
    // form open.
    if ((watched == DGRES || watched == DGYEV || watched == DGKEBIR) && key == ui::vk::Escape) {
        BUTSIL();
        CRAY->setFocus();
        PANEL_PR->show();
        return true;
    }
    return false;
}

// Keys of the month box, the list radios and the start number; the double
// click on the company label.
bool TF4LS7::eventFilter(QObject* watched, QEvent* event)
{
    // Handlers called from here do not pass through ui::guard as the connected ones do, so they
    // run inside runGuarded: an exception must not escape from a Qt event handler.
    if (watched == LFIR && event->type() == QEvent::MouseButtonDblClick) {
        ui::runGuarded([this] { LFIRDblClick(); });
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
    // Stays false for keys that no branch uses, so the widget handles them as usual, for example
    // digits in EMADNO or the arrow keys in the month box.
    bool taken = false;
    ui::runGuarded([&] {
        if (watched == CRAY) {
            if (key == ui::vk::Escape) {
                CIKXClick();
                taken = true;
            } else if (key == ui::vk::PageUp || key == ui::vk::PageDown) {
                // The next variant is stored before the form closes. Page Up and Page Down both
                // step forward in the same order.
                DEFTER_ILERI();
                CIKXClick();
                taken = true;
            }
        } else if (watched == EMADNO) {
            if (key == ui::vk::Enter) {
                TAMMADClick();
                taken = true;
            } else if (key == ui::vk::Escape) {
                backToMonth();
                taken = true;
            }
        } else if (key == ui::vk::Escape && (watched == RBUT2 || watched == RBUT3 || watched == RBUT4)) {
            CIKXClick();
            taken = true;
        } else {
            // What is left are the grids, the two range fields and keys the list radios do not
            // use; gridKey returns false for whatever it does not know.
            taken = gridKey(watched, key);
        }
    });
    return taken;
}

} // namespace vardos
