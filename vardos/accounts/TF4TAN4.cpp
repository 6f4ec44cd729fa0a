/*
 * Lists accounts between a start and an end key, either as the chart itself or as counterparty
 * cards. FormShow() takes the mode from the program state and sets up the boxes, list types and
 * key range for it. The commands then build a statement from those boxes and open it in Qpn1, the
 * one dataset behind both grids. Screen, print and workbook each open the query anew, so the rows
 * follow the boxes as they stand at that moment. M1KEYX() composes the shown key per row for the
 * grids, the report and the workbook alike.
 */
#include "vardos/accounts/TF4TAN4.h"

#include "platform/report/PagePreview.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/lists/ListReport.h"
#include "vardos/lists/ListScaffold.h"
#include "vardos/lists/ListWorkbook.h"

#include <QComboBox>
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

const QString title = QStringLiteral("HESAP  PLANI  LİSTESİ");

// The account types of the counterparty mode and the key range of each.
struct AccountType {
    const char* name;
    const char* caption;
    const char* from;
    const char* to;
};
const AccountType accountTypes[] = {{"RTP1", "Müşteri", "120.00000.000000", "120.99900.000000"},
                                    {"RTP2", "Satıcı", "320.00000.000000", "320.99900.000000"},
                                    {"RTP3", "Peşin", "001.00000.000000", "001.99900.000000"},
                                    {"RTP4", "Karma", "000.00000.000000", "990.99900.000000"}};

// The mask fixes a key at 3, 5 and 6 digits with the dots in place. A text set from code has to
// fit the same shape, as "120.00000.000000" does.
QLineEdit* keyBox(QWidget* parent, const char* name)
{
    QLineEdit* box = ui::field(parent, name);
    box->setInputMask(QStringLiteral("999.99999.999999"));
    return box;
}

} // namespace

// Qpn1 gets its connection here but no statement; the grids are bound to it now and stay without
// rows until one of the HAZIRLIK methods opens it.
TF4TAN4::TF4TAN4(QWidget* parent) : ui::FormBase(parent), Qpn1(DM().Mcn1)
{
    setObjectName(QStringLiteral("F4tan4"));
    resize(820, 600);
    auto* layout = new QVBoxLayout(this);
    LFIR = ui::label(this, "LFIR");
    layout->addWidget(LFIR);

    auto* options = new QHBoxLayout;
    layout->addLayout(options);
    auto* fields = new QGridLayout;
    options->addLayout(fields);
    CBR = new QComboBox(this);
    CBR->setObjectName(QStringLiteral("CBR"));
    CBR1 = ui::field(this, "CBR1");
    CBR1->setReadOnly(true);
    auto* unit = new QHBoxLayout;
    unit->addWidget(CBR);
    unit->addWidget(CBR1);
    unit->addStretch();
    MKO1 = keyBox(this, "MKO1");
    MKO2 = keyBox(this, "MKO2");
    CB1 = new QComboBox(this);
    CB1->setObjectName(QStringLiteral("CB1"));
    fields->addWidget(ui::label(this, "LBIRIM", QStringLiteral("Birimi")), 0, 0);
    fields->addLayout(unit, 0, 1);
    fields->addWidget(ui::label(this, "LKO1", QStringLiteral("Başlangıç KOD")), 1, 0);
    fields->addWidget(MKO1, 1, 1);
    fields->addWidget(ui::label(this, "LKO2", QStringLiteral("Bitiş KOD")), 2, 0);
    fields->addWidget(MKO2, 2, 1);
    fields->addWidget(ui::label(this, "LTIP", QStringLiteral("Liste Tipi")), 3, 0);
    fields->addWidget(CB1, 3, 1);

    Panbss = new QGroupBox(QStringLiteral("[  Hesap Tipi  ]"), this);
    Panbss->setObjectName(QStringLiteral("Panbss"));
    auto* types = new QVBoxLayout(Panbss);
    // Addresses of the member pointers, so that the loop can fill RTP1 to RTP4 while it takes
    // names and captions from accountTypes.
    QRadioButton** radios[] = {&RTP1, &RTP2, &RTP3, &RTP4};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(accountTypes[i].caption), Panbss);
        radio->setObjectName(QString::fromLatin1(accountTypes[i].name));
        // A click on a type changes the key range but leaves the keyboard focus in the box where
        // the user was.
        radio->setFocusPolicy(Qt::NoFocus);
        types->addWidget(radio);
        // The index is captured by value and passed on from 1: the second button has i = 1, calls
        // RTPClick(2) and sets the range 320.00000.000000 to 320.99900.000000.
        connect(radio, &QRadioButton::clicked, this, [this, i] { ui::runGuarded([&] { RTPClick(i + 1); }); });
        *radios[i] = radio;
    }
    options->addWidget(Panbss);

    auto* buttons = new QVBoxLayout;
    options->addLayout(buttons);
    EKRAN = ui::button(this, "EKRAN", QStringLiteral("Ekran"));
    YAZICI = ui::button(this, "YAZICI", QStringLiteral("Yazıcı"));
    LISEXCEL = ui::button(this, "LISEXCEL", QStringLiteral("Excel"));
    CIKX = ui::button(this, "CIKX", QStringLiteral("G e r i"));
    for (QPushButton* b : {EKRAN, YAZICI, LISEXCEL, CIKX})
        buttons->addWidget(b);
    options->addStretch();

    // Both grids get the same calculated key column. The lambda holds the form, which as parent of
    // the grids outlives them.
    const auto key = [this](int r) { return M1KEYX(r); };
    DG = new ui::DataGrid(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setDataset(Qpn1, {{.field = QStringLiteral("M1KEYX"), .title = QStringLiteral("  Hesap KODU"), .width = 230, .calc = key},
                          {.field = QStringLiteral("MTIP"), .title = QStringLiteral(" Tip"), .width = 40},
                          {.field = QStringLiteral("MAD"), .title = QStringLiteral("  Hesap   ADI "), .width = 400}});
    DG2 = new ui::DataGrid(this);
    DG2->setObjectName(QStringLiteral("DG2"));
    // The second grid reads the same Qpn1. Its columns MBAKOD, MVERNO, MILCE and MILI belong to
    // the counterparty statement, so it is shown only after HAZIRLIK_BSBA().
    DG2->setDataset(Qpn1, {{.field = QStringLiteral("MBAKOD"), .title = QStringLiteral("Bs Kod"), .width = 70},
                           {.field = QStringLiteral("MVERNO"), .title = QStringLiteral("Vergi No"), .width = 100},
                           {.field = QStringLiteral("MAD"), .title = QStringLiteral("Ü n v a n"), .width = 250},
                           {.field = QStringLiteral("M1KEYX"), .title = QStringLiteral("Hesap Kodu"), .width = 160, .calc = key},
                           {.field = QStringLiteral("MILCE"), .title = QStringLiteral("İLÇE"), .width = 90},
                           {.field = QStringLiteral("MILI"), .title = QStringLiteral("İ L "), .width = 90}});
    layout->addWidget(DG, 1);
    layout->addWidget(DG2, 1);

    // Only these six widgets pass their keys through eventFilter(); a new input box must be added
    // here to take part in the Enter walk and the Esc handling.
    for (QWidget* w : {static_cast<QWidget*>(CBR), static_cast<QWidget*>(MKO1), static_cast<QWidget*>(MKO2),
                       static_cast<QWidget*>(CB1), static_cast<QWidget*>(DG), static_cast<QWidget*>(DG2)})
        w->installEventFilter(this);
    connect(EKRAN, &QPushButton::clicked, this, ui::guard(this, &TF4TAN4::EKRANClick));
    connect(YAZICI, &QPushButton::clicked, this, ui::guard(this, &TF4TAN4::YAZICIClick));
    connect(LISEXCEL, &QPushButton::clicked, this, ui::guard(this, &TF4TAN4::LISEXCELClick));
    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4TAN4::CIKXClick));
}

// Show.

void TF4TAN4::FormShow()
{
    ProgramState& s = state();
    // The mode request is used up by this show: MOD_SECIM goes back to 0, so the next opening is
    // the plain chart unless the caller sets 2 again.
    m_mode = s.MOD_SECIM == 2 ? ChartListMode::Counterparties : ChartListMode::Chart;
    s.MOD_SECIM = 0;
    setWindowTitle(listCaption(QStringLiteral("F4tan4"), s.BASLIK_METNI, title));
    LFIR->setText(s.companyLabel());
    DG->hide();
    DG2->hide();
    CBR->clear();
    CBR->addItems(readUnits(DM().Mcn1).units);
    CB1->clear();
    if (m_mode == ChartListMode::Chart) {
        // The position in this list is the order number handed to the statement, counted from 1.
        // "Hesap Adı Sıralı" is third and gives 3, so entries can't be moved without changing what
        // chartListSql() receives.
        CB1->addItems({QStringLiteral("Kod Sıralı"), QStringLiteral("Kod & Hesap Adı Sıralı"), QStringLiteral("Hesap Adı Sıralı")});
        setRange(QStringLiteral("100.00000.000000"), QStringLiteral("990.99900.000000"));
        CBR1->hide();
        Panbss->hide();
    } else {
        CB1->addItems({QStringLiteral("BS kod sıralı"), QStringLiteral("Vergi no sıralı"), QStringLiteral("Hp kod sıralı"),
                       QStringLiteral("Hesap adı sıralı")});
        CBR->hide();
        // A fixed text stands in the place of the unit box, because the counterparty statement is
        // built without a unit.
        CBR1->setText(QStringLiteral("TL"));
        CBR1->show();
        // Replaces the caption set further up, which by now holds only for the chart mode.
        setWindowTitle(QStringLiteral("Frm : [ F4TAN4 ]   ZEVRA MUHASEBE  /   BS, BA  Hesapları "));
        Panbss->show();
        RTP4->setChecked(true);
        // setChecked() doesn't emit clicked(), so the range of the preselected type has to be
        // filled in by a direct call.
        RTPClick(4);
    }
    CBR->setCurrentIndex(0);
    CB1->setCurrentIndex(0);
    MKO1->setFocus();
}

void TF4TAN4::setRange(const QString& from, const QString& to)
{
    MKO1->setText(from);
    MKO2->setText(to);
}

// type counts from 1 to 4 and is not checked; any other value would read outside accountTypes.
void TF4TAN4::RTPClick(int type)
{
    const AccountType& t = accountTypes[type - 1];
    setRange(QString::fromLatin1(t.from), QString::fromLatin1(t.to));
}

// Queries and rows.

void TF4TAN4::HAZIRLIK_HPL()
{
    // The combo box index starts at 0 and the order number at 1, hence the addition: the first
    // entry, "Kod Sıralı", is passed as 1.
    Qpn1.setSql(chartListSql(CBR->currentText(), MKO1->text(), MKO2->text(), CB1->currentIndex() + 1));
    Qpn1.open();
}

void TF4TAN4::HAZIRLIK_BSBA()
{
    Qpn1.setSql(counterpartyListSql(MKO1->text(), MKO2->text(), CB1->currentIndex() + 1));
    Qpn1.open();
}

// Works on the row it is given and not on the current one, so it can serve painting and the loop
// of chartRows() alike. The columns are found by name, which lets the two statements place them
// differently, but both must deliver MTIP, M11, M12 and M13.
QString TF4TAN4::M1KEYX(int row) const
{
    const auto value = [&](const char* field) { return Qpn1.value(row, Qpn1.fieldIndex(QString::fromLatin1(field))); };
    return chartDisplayKey(m_mode, value("MTIP").toString(), value("M11").toInt(), value("M12").toInt(),
                           value("M13").toInt());
}

// Copies the open rows of Qpn1 and runs no query itself; the caller must have called
// HAZIRLIK_HPL() first. The key goes in as composed text, so the report can treat it like an
// ordinary field.
report::Dataset TF4TAN4::chartRows() const
{
    report::Dataset rows({QStringLiteral("M1KEYX"), QStringLiteral("MTIP"), QStringLiteral("MAD")});
    for (int r = 0; r < Qpn1.recordCount(); ++r)
        rows.appendRow({M1KEYX(r), Qpn1.value(r, Qpn1.fieldIndex(QStringLiteral("MTIP"))),
                        Qpn1.value(r, Qpn1.fieldIndex(QStringLiteral("MAD")))});
    return rows;
}

report::PageReport TF4TAN4::QR1() const
{
    ListReport r;
    r.company = LFIR->text();
    r.title = QStringLiteral("HESAP PLANI LİSTESİ");
    // The numbers are start and width, and each column begins where the one before ends: 0 + 60 =
    // 60, 60 + 12 = 72, and the name runs from 72 to 190.
    r.columns = {{QStringLiteral("Hesap KODU"), QStringLiteral("M1KEYX"), 0, 60},
                 {QStringLiteral("TİP"), QStringLiteral("MTIP"), 60, 12, report::Align::Center},
                 {QStringLiteral("HESAP ADI"), QStringLiteral("MAD"), 72, 118}};
    return r.build(chartRows());
}

QString TF4TAN4::EXCEL_HPL()
{
    HAZIRLIK_HPL();
    ListWorkbook book;
    book.prefix = QStringLiteral("Hplan");
    book.width = 3;
    // Three heading lines, the first and last left empty, so the column names stand apart from
    // what is above and below. Each data row below must keep the same three cells in the same
    // order.
    book.headings = {{}, {QStringLiteral("Hesap Kodu"), QStringLiteral("Tip"), QStringLiteral("Hesap Adı")}, {}};
    const report::Dataset rows = chartRows();
    for (int r = 0; r < rows.rowCount(); ++r)
        book.rows.append({rows.text(r, QStringLiteral("M1KEYX")), rows.text(r, QStringLiteral("MTIP")),
                          rows.text(r, QStringLiteral("MAD"))});
    return exportCounterWorkbook(book);
}

// Commands.

void TF4TAN4::EKRANClick()
{
    ui::DataGrid* grid = m_mode == ChartListMode::Chart ? DG : DG2;
    if (m_mode == ChartListMode::Chart)
        HAZIRLIK_HPL();
    else
        HAZIRLIK_BSBA();
    // The grid appears only after its query is open. Giving it the focus lets the arrow keys work
    // at once, and Esc there comes back through eventFilter().
    grid->show();
    grid->setFocus();
}

// The printed list exists for the chart only; in the counterparty mode the button does nothing.
void TF4TAN4::YAZICIClick()
{
    if (m_mode != ChartListMode::Chart)
        return;
    HAZIRLIK_HPL();
    report::showPreview(QR1().paginate(), this);
}

void TF4TAN4::LISEXCELClick()
{
    if (m_mode == ChartListMode::Chart)
        EXCEL_HPL();
    else
        HAZIRLIK_BSBA();
}

// Leaves in two steps: with a grid on screen the first call only hides it and returns to the start
// key, the next one closes the form by reject().
void TF4TAN4::CIKXClick()
{
    if (DG->isVisible() || DG2->isVisible()) {
        DG->hide();
        DG2->hide();
        MKO1->setFocus();
        return;
    }
    reject();
}

// Keys: Enter walks unit, start key, end key, list type and back to the
// start key; Esc anywhere acts as "G e r i".
bool TF4TAN4::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return ui::FormBase::eventFilter(watched, event);
    const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
    if (key == ui::vk::Escape) {
        ui::runGuarded([this] { CIKXClick(); });
        return true;
    }
    // Other keys go on to the widget untouched, so typing, arrows and Tab keep their usual effect.
    if (key != ui::vk::Enter)
        return false;
    QWidget* next = watched == CBR ? MKO1 : watched == MKO1 ? MKO2 : watched == MKO2 ? static_cast<QWidget*>(CB1)
                                                                     : watched == CB1 ? MKO1 : nullptr;
    // Enter in either grid has no next box and is left to the grid.
    if (!next)
        return false;
    next->setFocus();
    return true;
}

} // namespace vardos
