/*
 * Lists the accounts between two codes with their document totals for a period and an amount
 * range, and puts the list on screen, on paper, in a workbook or in a declaration file. The
 * options and the list share one window: PENSIL brings back the options, showList the list.
 * HAZIRLIK checks the fields, keeps them as m_prepared and fills the work table m_table; grids,
 * reports, workbook and declaration read that table, so it has to run before them. Paper, workbook
 * and declaration take side and period from m_prepared, not from fields that may have changed
 * since. m_ready tells XML_BSBA whether the last preparation found accounts.
 */
#include "vardos/lists/TF4LS11.h"

#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/DateText.h"
#include "platform/format/NumberFormat.h"
#include "platform/report/Dataset.h"
#include "platform/report/PagePreview.h"
#include "platform/sys/Paths.h"
#include "platform/sys/ProblemList.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/PickList.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/core/UZEVRA.h"
#include "vardos/lists/DateFields.h"
#include "vardos/lists/ExtractionPanel.h"
#include "vardos/lists/ListReport.h"
#include "vardos/lists/ListScaffold.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vardos {

namespace {

// The grids and the paper use the same two patterns, so a figure looks alike on both. limitPattern
// is for the two amount fields of the options.
const QString amountPattern = QStringLiteral("###,###.#0");
const QString countPattern = QStringLiteral("########");
const QString limitPattern = QStringLiteral("###,##0.00");

// The account groups of the combo: main code and name; "Karma" is every group.
struct AccountGroup {
    QString code, name;
};
// The position in this list is the index in the combo Cgrup, and GrupSec looks the group up by it,
// so the order here and the filling in FormShow have to agree. An empty code leaves the group
// condition out of the queries.
const QList<AccountGroup> groups = {
    {QString(), QStringLiteral("Karma hesap")},
    {QStringLiteral("120"), QStringLiteral("ALICILAR")},
    {QStringLiteral("320"), QStringLiteral("SATICILAR")},
    {QStringLiteral("001"), QStringLiteral("PEŞİN HESAPLAR")},
    {QStringLiteral("159"), QStringLiteral("VERİLEN SİPARİS AVANSLARI")},
    {QStringLiteral("329"), QStringLiteral("DİĞER TİCARİ BORÇLAR")},
    {QStringLiteral("336"), QStringLiteral("DİĞER ÇEŞİTLİ BORÇLAR")},
    {QStringLiteral("350"), QStringLiteral("YILLARA YAYGIN İNŞ.ve ONARIM")},
};

// Summary totals red and subtotals navy; the detailed list's both red. On
// paper a rule over the total, and over the subtotals of the detailed list.
RowKinds listKinds(bool detailed)
{
    const report::RowStyle rule{false, true, false};
    // The standard kinds already carry the grid look of the total; what is added here is the paper
    // rule and the look of the subtotals.
    RowKinds kinds = RowKinds::standard().paper(baBsTotalKind, rule);
    if (detailed)
        return kinds.grid(baBsSubtotalKind, ui::RowLook{QColor(), QColor(255, 0, 0), false}).paper(baBsSubtotalKind, rule);
    return kinds.grid(baBsSubtotalKind, ui::RowLook{QColor(), QColor(0, 0, 128), false});
}

// "[  Bs  Listesi   ]" on the summary report, one blank more on the
// detailed report and the list view.
QString listTitle(int side, const QString& lead)
{
    // Side 2 is Ba and side 1 is Bs, as listOptions sets them. Two blanks of lead and side 2 give
    // "[  Ba  Listesi   ]".
    return QLatin1Char('[') + lead + (side == 2 ? QStringLiteral("Ba") : QStringLiteral("Bs"))
           + QStringLiteral("  Listesi   ]");
}

} // namespace

// m_table is built from m_ek, and C++ initialises members in the order of their declaration, so
// m_ek has to stay declared before m_table in the class. The work table is read over Mcn3, the
// account cards over Mcn1.
TF4LS11::TF4LS11(QWidget* parent)
    : ListForm(parent), Qlis(DM().Mcn3), m_ek(state().KULLANICI_EK),
      m_table(workTableName(QStringLiteral("GECMIZL"), m_ek))
{
    setObjectName(QStringLiteral("F4ls11"));
    // The views do not exist yet at this point. Qt holds the resize event of a hidden window back
    // until it is shown, so resizeEvent does not reach placeViews with null pointers.
    resize(1000, 660);

    // The top panel.
    LFIR = ui::label(this, "LFIR");
    Lbs = ui::label(this, "Lbs");
    QFont big = Lbs->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Lbs->setFont(big);
    // A QLabel has no signal for a double click, so eventFilter catches it and calls LbsDblClick.
    Lbs->installEventFilter(this);
    CIKIS = ui::button(this, "CIKIS", QStringLiteral("G e r i"));
    LUU = listBar(this, "LUU", {LFIR, nullptr, Lbs, nullptr, CIKIS});

    // The options view: the fields on the left, the buttons beside the amounts.
    PAA = ui::panel(this, "PAA");
    auto* options = new QGridLayout(PAA);
    Cgrup = ui::combo(PAA, "Cgrup", {});
    Cgrupad = ui::field(PAA, "Cgrupad");
    BH1 = ui::field(PAA, "BH1", 20);
    BHESAD = ui::field(PAA, "BHESAD");
    PBUL1 = ui::button(PAA, "PBUL1", QStringLiteral("..."));
    EH1 = ui::field(PAA, "EH1", 20);
    EHESAD = ui::field(PAA, "EHESAD");
    PBUL2 = ui::button(PAA, "PBUL2", QStringLiteral("..."));
    ME1 = ui::field(PAA, "ME1", 10);
    Picker1 = ui::datePicker(PAA, "Picker1", ME1);
    ME2 = ui::field(PAA, "ME2", 10);
    Picker2 = ui::datePicker(PAA, "Picker2", ME2);
    BTUT1 = ui::field(PAA, "BTUT1", 20);
    ETUT1 = ui::field(PAA, "ETUT1", 20);
    CBSA = ui::combo(PAA, "CBSA", {QStringLiteral("Satış"), QStringLiteral("Alış")});
    CLTIP = ui::combo(PAA, "CLTIP", {QStringLiteral("Özet"), QStringLiteral("Detaylı")});
    // Read-only, but they must still be able to take the focus: entering one of them is what makes
    // eventFilter check the typed code and move on. Disabling them would lose that step.
    for (QLineEdit* e : {Cgrupad, BHESAD, EHESAD})
        e->setReadOnly(true);
    // Each end of the code range is tied to its two fields here, so confirmCode, codeCheck and
    // GrupSec can serve both ends with the same code.
    m_start.code = BH1;
    m_start.name = BHESAD;
    m_end.code = EH1;
    m_end.name = EHESAD;
    for (QPushButton* b : {PBUL1, PBUL2})
        b->setMaximumWidth(30);
    for (QDateEdit* picker : {Picker1, Picker2})
        picker->setMaximumWidth(120);
    // The place in this list is the row in the grid layout. A row put in or taken out also shifts
    // the fixed rows further down: 5 for the buttons, 9 to 11 for the radio pairs and 12 for the
    // stretch.
    const QList<std::tuple<const char*, QString, QList<QWidget*>>> rows = {
        {"LGRUP", QStringLiteral("Hesap Grubu"), {Cgrup, Cgrupad}},
        {"LBH1", QStringLiteral("Baş. HESAP"), {BH1, BHESAD, PBUL1}},
        {"LEH1", QStringLiteral("Bitiş HESAP"), {EH1, EHESAD, PBUL2}},
        {"LME1", QStringLiteral("Başlangıç Tarih"), {ME1, Picker1}},
        {"LME2", QStringLiteral("Bitiş Tarih"), {ME2, Picker2}},
        {"LBTUT1", QStringLiteral("Başlangıç Tutar"), {BTUT1}},
        {"LETUT1", QStringLiteral("Bitiş Tutar"), {ETUT1}},
        {"LCBSA", QStringLiteral("Bs / ba "), {CBSA}},
        {"LCLTIP", QStringLiteral("Liste Tipi"), {CLTIP}}};
    for (int r = 0; r < rows.size(); ++r) {
        const auto& [name, caption, widgets] = rows.at(r);
        options->addWidget(ui::label(PAA, name, caption), r, 0);
        for (int c = 0; c < widgets.size(); ++c)
            options->addWidget(widgets.at(c), r, c + 1);
    }
    BUTEKRAN = ui::button(PAA, "BUTEKRAN", QStringLiteral("Ekran   "));
    BUTYAZ = ui::button(PAA, "BUTYAZ", QStringLiteral("Yazıcı"));
    VAZGEC = ui::button(PAA, "VAZGEC", QStringLiteral("Parametre"));
    Panel1 = ui::panel(PAA, "Panel1");
    auto* buttons = new QVBoxLayout(Panel1);
    for (QPushButton* b : {BUTEKRAN, BUTYAZ, VAZGEC}) {
        b->setParent(Panel1);
        buttons->addWidget(b);
    }
    // Rows 5 to 8 are the two amounts, the side and the list type. They have one widget each, in
    // column 1, so columns 2 and 3 are free there for the buttons.
    options->addWidget(Panel1, 5, 2, 4, 2);
    // Each pair of radios is a box of its own, so the pairs stay apart.
    const auto pair = [this, options](int row, const char* caption, QRadioButton*& first, const char* firstName,
                                      const QString& firstCaption, QRadioButton*& second, const char* secondName,
                                      const QString& secondCaption) {
        auto* box = new QGroupBox(QString::fromUtf8(caption), PAA);
        auto* line = new QHBoxLayout(box);
        first = ui::radio(box, firstName, firstCaption);
        second = ui::radio(box, secondName, secondCaption);
        line->addWidget(first);
        line->addWidget(second);
        options->addWidget(box, row, 0, 1, 4);
    };
    pair(9, "Tutar", PKAYNAK1, "PKAYNAK1", QStringLiteral("Borç , Alacak"), PKAYNAK2, "PKAYNAK2",
         QStringLiteral("Detay kaynak"));
    pair(10, "Tarih", RDTAR1, "RDTAR1", QStringLiteral("Fiş tarihi"), RDTAR2, "RDTAR2", QStringLiteral("Belge tarihi"));
    pair(11, "Kaynak", RDOSYA1, "RDOSYA1", QStringLiteral("Ana dosya"), RDOSYA2, "RDOSYA2",
         QStringLiteral("Geçici dosya"));
    options->setRowStretch(12, 1);
    options->setColumnStretch(2, 1);

    // The search panel of the code fields, beside the options.
    PN22 = new ui::PickList(this, DM().Mcn1,
                            {{QStringLiteral("Kod Sıralı"), QStringLiteral("[ F1 ]  -  Kod sıralı"), QStringLiteral("MBAKOD")},
                             {QStringLiteral("Ver.No"), QStringLiteral("[ F1 ]  -  Ver.no sıralı"), QStringLiteral("MVERNO")},
                             {QStringLiteral("Hesap Adı "), QStringLiteral("[ F1 ]  -  Ad sıralı"), QStringLiteral("MAD")}});
    PN22->setObjectName(QStringLiteral("PN22"));
    PN22->grid->setObjectName(QStringLiteral("Dg22"));
    PN22->searchBox->setObjectName(QStringLiteral("Eg22"));
    PN22->hint->setObjectName(QStringLiteral("Leg22"));
    PN22->take->setObjectName(QStringLiteral("TAM22"));
    PN22->cancel->setObjectName(QStringLiteral("CIK22"));
    for (int i = 0; i < 3; ++i)
        PN22->orderButtons[i]->setObjectName(QStringLiteral("But21%1").arg(i + 1));
    PN22->setColumns({gridColumn("MBAKOD", QStringLiteral("BS kod"), 80), gridColumn("MAD", QStringLiteral(" Hesap ADI "), 220),
                      gridColumn("MVERNO", QStringLiteral("Ver.No"), 90), gridColumn("M1KEY", QStringLiteral("Muh.kodu"), 130)});
    static const QStringList orderTails = {QStringLiteral(" order by MBAKOD"), QStringLiteral(" order by MVERNO"),
                                           QStringLiteral(" order by MAD")};
    // Runs whenever the panel asks for its rows, so it sees the group chosen at that moment. The
    // order number picks the tail from orderTails, which therefore has to keep the sequence of the
    // three orders given to the panel. The conditions differ from cardsSql: this one does not ask
    // for MTIP9=30.
    PN22->query = [this](int order) {
        return QStringLiteral("Select * from MASTER1 where MBAREF>0 and MAD<>'A' and MBAKOD<>'' ")
               + (m_groupCode.isEmpty() ? QString() : QStringLiteral(" and M11=") + m_groupCode) + orderTails.value(order);
    };
    PN22->nameField = QStringLiteral("MAD");
    PN22->onTake = [this] { TAM22Click(); };
    PN22->onCancel = [this] { CIK22Click(); };
    // F5 in the grid takes the card too.
    const auto gridKeys = PN22->grid->onKeyDown;
    // The panel's own handler was copied before it is replaced here and still gets the other keys.
    // F5 clicks the button instead of calling TAM22Click, so it takes the same way as the mouse.
    PN22->grid->onKeyDown = [this, gridKeys](int key, Qt::KeyboardModifiers modifiers) {
        if (key != ui::vk::F(5))
            return gridKeys(key, modifiers);
        PN22->take->click();
        return true;
    };

    // The list view.
    LFIR2 = ui::label(this, "LFIR2");
    LH2 = ui::label(this, "LH2");
    LH2A = ui::label(this, "LH2A");
    EDIGER = ui::field(this, "EDIGER", 15);
    EDIGER->setMaximumWidth(120);
    auto* other = new QWidget(this);
    auto* otherLabels = new QVBoxLayout(other);
    otherLabels->setContentsMargins(0, 0, 0, 0);
    otherLabels->setSpacing(0);
    otherLabels->addWidget(ui::label(other, "LDIGER1", QStringLiteral("Diğer mal ve hizmetler")));
    otherLabels->addWidget(ui::label(other, "LDIGER2", QStringLiteral("toplamı")));
    BUTXML = ui::button(this, "BUTXML", QStringLiteral("Xml"));
    LISEXCEL2 = ui::button(this, "LISEXCEL2", QStringLiteral("Excel"));
    PCIK = ui::button(this, "PCIK", QStringLiteral("Çıkış"));
    auto* heads = new QWidget(this);
    auto* headLines = new QVBoxLayout(heads);
    headLines->setContentsMargins(0, 0, 0, 0);
    headLines->addWidget(LFIR2);
    headLines->addWidget(LH2);
    headLines->addWidget(LH2A);
    LU2 = listBar(this, "LU2", {heads, nullptr, other, EDIGER, BUTXML, LISEXCEL2, PCIK});
    // Set once, because the name of the work table stays the same while the form lives. The
    // dataset is opened by the first HAZIRLIK and refreshed by later ones.
    Qlis.setSql(baBsListSql(m_table));
    // Both grids stand on the same dataset Qlis and differ in their columns and subtotal look;
    // showList decides which one is seen.
    const auto grid = [this](const char* name, bool detailed, QList<ui::GridColumn> columns) {
        auto* g = new ui::DataGrid(this);
        g->setObjectName(QString::fromLatin1(name));
        g->setDataset(Qlis, std::move(columns));
        const RowKinds kinds = listKinds(detailed);
        // KIN5 of a row tells whether it is a plain line, a subtotal or a total. The kinds are
        // captured by value, since the local object is gone when the grid paints.
        g->datasetModel()->setRowKind(QStringLiteral("KIN5"), [kinds](const QVariant& k) { return kinds.gridLook(k); });
        // Escape leaves the list as the exit button does; false hands the other keys back to the
        // grid.
        g->onKeyDown = [this](int key, Qt::KeyboardModifiers) {
            if (key != ui::vk::Escape)
                return false;
            PCIKClick();
            return true;
        };
        return g;
    };
    // The summary columns. KIN1 holds the number of documents here, while the detailed grid shows
    // the voucher number from the same field.
    DG1 = grid("DG1", false,
               {gridColumn("KACX1", QStringLiteral("."), 20), gridColumn("KHESKOD", QStringLiteral("BS/BA"), 110),
                gridColumn("KACX4", QStringLiteral("Vergi No"), 100), gridColumn("KHESAD", QStringLiteral("  HESAP  ADI "), 280),
                gridColumn("KIN1", QStringLiteral("Bel.Adt"), 60, countPattern),
                gridColumn("KDB1", QStringLiteral("MATRAH"), 120, amountPattern),
                gridColumn("KDB2", QStringLiteral("KDV Tutar"), 110, amountPattern),
                gridColumn("KDB3", QStringLiteral("TOPLAM "), 120, amountPattern)});
    // The detailed columns add date, document number and VAT rate, which have no meaning for a
    // line that sums up several documents.
    DG2 = grid("DG2", true,
               {gridColumn("KACX1", QStringLiteral("."), 20), gridColumn("KHESKOD", QStringLiteral("Kod"), 90),
                gridColumn("KACX4", QStringLiteral("Vergi No"), 90), gridColumn("KHESAD", QStringLiteral("  HESAP  ADI "), 200),
                gridColumn("KACX2", QStringLiteral("Tarih"), 70), gridColumn("KACX3", QStringLiteral("Belge No"), 80),
                gridColumn("KIN1", QStringLiteral("FişNo"), 60, countPattern),
                gridColumn("KDB4", QStringLiteral("Kdv%"), 45, amountPattern),
                gridColumn("KDB1", QStringLiteral("MATRAH"), 95, amountPattern),
                gridColumn("KDB2", QStringLiteral("KDV Tutar"), 90, amountPattern),
                gridColumn("KDB3", QStringLiteral("TOPLAM "), 95, amountPattern)});

    // The extraction panel over the options.
    PA1 = new ExtractionPanel(DM().Mcn1, this);

    // Keys of the options (Enter and down move on, up and Esc move back),
    // focus entering and leaving them.
    m_moves = {{BH1, {BHESAD, CBSA}},  {BHESAD, {EH1, BH1}},    {Cgrupad, {EH1, BH1}},  {EH1, {EHESAD, BH1}},
               {EHESAD, {ME1, EH1}},   {ME1, {ME2, EH1}},       {ME2, {BTUT1, ME1}},    {BTUT1, {ETUT1, ME2}},
               {ETUT1, {CBSA, BTUT1}}, {CBSA, {CLTIP, ETUT1}},  {CLTIP, {BH1, CBSA}}};
    // The combos CBSA and CLTIP are among these fields, so Up and Down leave them instead of
    // changing their choice.
    for (QWidget* w : m_moves.keys())
        w->installEventFilter(this);
    // Cgrup is not in m_moves, so its keys stay its own. It is watched for the focus alone, which
    // has to bring the options view back.
    Cgrup->installEventFilter(this);

    connect(Cgrup, &QComboBox::currentIndexChanged, this, ui::guard(this, &TF4LS11::CgrupChange));
    // Picking a start date goes on to the end date, and picking an end date goes back to the start
    // date. Taking the focus there also runs PENSIL through eventFilter.
    connect(Picker1, &QDateEdit::dateChanged, ME2, [this] { ME2->setFocus(); });
    connect(Picker2, &QDateEdit::dateChanged, ME1, [this] { ME1->setFocus(); });
    connect(PBUL1, &QPushButton::clicked, this, ui::guard(this, &TF4LS11::PBUL1Click));
    connect(PBUL2, &QPushButton::clicked, this, ui::guard(this, &TF4LS11::PBUL2Click));
    connect(BUTEKRAN, &QPushButton::clicked, this, ui::guard(this, &TF4LS11::BUTEKRANClick));
    connect(BUTYAZ, &QPushButton::clicked, this, ui::guard(this, &TF4LS11::BUTYAZClick));
    connect(VAZGEC, &QPushButton::clicked, this, ui::guard(this, &TF4LS11::VAZGECClick));
    connect(LISEXCEL2, &QPushButton::clicked, this, ui::guard(this, &TF4LS11::LISEXCEL2Click));
    connect(BUTXML, &QPushButton::clicked, this, ui::guard(this, &TF4LS11::BUTXMLClick));
    connect(PCIK, &QPushButton::clicked, this, ui::guard(this, &TF4LS11::PCIKClick));
    connect(CIKIS, &QPushButton::clicked, this, ui::guard(this, &TF4LS11::CIKISClick));
    // Has to come after the last view is created, as placeViews uses them without a check.
    placeViews();
}

// The views have fixed places on the window, the options and the
// extraction panel at (2, 80), the search panel beside the options.
void TF4LS11::placeViews()
{
    // With the first size of 1000 x 660 the options take x 2 to 467 and the search panel x 471 to
    // 998, side by side. The two grids share one place, and LU2 lies over LUU, so PENSIL and
    // showList must hide one set when they show the other.
    const int w = width(), h = height();
    LUU->setGeometry(2, 2, w - 4, 76);
    PAA->setGeometry(2, 80, 465, h - 82);
    PA1->setGeometry(2, 80, w - 4, h - 82);
    PN22->setGeometry(471, 7, w - 473, h - 9);
    LU2->setGeometry(2, 8, w - 4, 66);
    DG1->setGeometry(2, 76, w - 4, h - 78);
    DG2->setGeometry(2, 76, w - 4, h - 78);
}

void TF4LS11::resizeEvent(QResizeEvent* event)
{
    ui::FormBase::resizeEvent(event);
    placeViews();
}

// Show.

void TF4LS11::FormShow()
{
    showListHead(QStringLiteral("F4ls11"), QStringLiteral("BA  -  BA   LİSTELERİ"), {LFIR, LFIR2});
    LISEXCEL2->hide();
    Lbs->setText(QStringLiteral("BS  /  BA  Listeleri"));
    PAA->show();
    PA1->hide();
    RDOSYA1->setChecked(true);
    RDTAR1->setChecked(true);
    showToday({Picker1, Picker2});
    LH2->clear();
    {
        // Clearing and filling the combo would send currentIndexChanged and run CgrupChange on a
        // half-filled list. The group is read once at the end instead, by GrupSec from Temizx.
        const QSignalBlocker quiet(Cgrup);
        Cgrup->clear();
        Cgrup->addItem(QStringLiteral("Karma"));
        // The first group is left out because its entry was just added under the shorter text
        // "Karma"; the indexes still match the list of groups.
        for (const AccountGroup& group : groups.sliced(1))
            Cgrup->addItem(group.code);
        Cgrup->setCurrentIndex(0);
    }
    PKAYNAK1->setChecked(true);
    // Until HAZIRLIK has run in this showing there is no list a declaration could be written from.
    m_ready = false;
    BEYPAR_OKU();
    PENSIL();
    Temizx();
    BH1->setFocus();
}

// The parameters are kept as a copy, so this has to run again after they may have been changed;
// VAZGECClick does that.
void TF4LS11::BEYPAR_OKU() { m_declaration = readDeclarationParameters(DM().Mcn1); }

// Puts the options back to their defaults. The code fields are emptied first and then filled by
// GrupSec, which needs the combo to be filled already.
void TF4LS11::Temizx()
{
    for (QLineEdit* e : {BH1, BHESAD, EH1, EHESAD})
        e->clear();
    ME1->setText(m_periodStart);
    ME2->setText(m_periodEnd);
    ETUT1->setText(QStringLiteral("990000000,00"));
    // The lower limit follows the working year: 2009 starts with 8000,00 and 2010 with 5000,00.
    // The user can type over it.
    BTUT1->setText(state().CALISMA_YILI >= 2010 ? QStringLiteral("5000,00") : QStringLiteral("8000,00"));
    CBSA->setCurrentIndex(0);
    CLTIP->setCurrentIndex(0);
    GrupSec();
}

// The account group and the code fields.

QString TF4LS11::cardsSql() const
{
    // The order by MBAKOD is needed: GrupSec takes the first and the last row as the ends of the
    // code range. The group code is put into the text as it is, because it comes from the list of
    // groups and not from a typed field.
    return QStringLiteral("Select * from MASTER1 where MTIP9=30 and MBAREF>0 and MBAKOD<>''")
           + (m_groupCode.isEmpty() ? QString() : QStringLiteral(" and M11=") + m_groupCode)
           + QStringLiteral(" order by MBAKOD");
}

// The group's first and last card fill the code fields and become their defaults.
void TF4LS11::GrupSec()
{
    // A combo without a choice has index -1, which is read as the first group, "Karma".
    const AccountGroup group = groups.value(std::max(0, Cgrup->currentIndex()));
    m_groupCode = group.code;
    Cgrupad->setText(group.name);
    const db::ResultSet cards = DM().Mcn1.select(cardsSql());
    const int code = cards.requireColumn(QStringLiteral("MBAKOD")), name = cards.requireColumn(QStringLiteral("MAD"));
    const int last = cards.rowCount() - 1;
    // With 12 cards the end field gets row 11 and the start field row 0; a single card fills both.
    // Without cards last is -1, and codes, names and defaults become empty. The values come from
    // the cards themselves, so both fields count as confirmed.
    for (auto [field, row] : {std::pair{&m_end, last}, std::pair{&m_start, 0}}) {
        field->defaultCode = last >= 0 ? cards.text(row, code) : QString();
        field->defaultName = last >= 0 ? cards.text(row, name) : QString();
        field->code->setText(field->defaultCode);
        field->name->setText(field->defaultName);
        field->confirmed = true;
    }
}

void TF4LS11::confirmCode(CodeField& field)
{
    // The typed text has to be read before the field is overwritten with the default below.
    const QString typed = field.code->text().trimmed();
    const db::ResultSet cards = DM().Mcn1.select(cardsSql());
    const int code = cards.requireColumn(QStringLiteral("MBAKOD")), name = cards.requireColumn(QStringLiteral("MAD"));
    // The default goes in first and gives way only to a card whose code equals the typed one
    // exactly. An unknown, partial or empty code thus falls back to the group's first or last card
    // without a message.
    field.code->setText(field.defaultCode);
    field.name->setText(field.defaultName);
    for (int r = 0; r < cards.rowCount(); ++r)
        if (cards.text(r, code) == typed) {
            field.code->setText(cards.text(r, code));
            field.name->setText(cards.text(r, name));
            break;
        }
    field.confirmed = true;
}

// Ends the entry of a code: the options view comes back, the code is looked up unless that was
// done already, and the focus moves on. The lookup rests on confirmed, which is cleared when the
// code field gets the focus.
void TF4LS11::codeCheck(CodeField& field, QWidget* next)
{
    PENSIL();
    if (!field.confirmed)
        confirmCode(field);
    next->setFocus();
}

// The search panel.

void TF4LS11::PENAC(int target)
{
    // Remembers which end of the range the search is for, 1 for the start and 2 for the end;
    // TAM22Click and CIK22Click read it when the panel closes.
    m_searchTarget = target;
    for (QWidget* w : std::initializer_list<QWidget*>{PBUL1, PBUL2, BHESAD, EHESAD})
        w->hide();
    PN22->open();
}

void TF4LS11::TAM22Click()
{
    PENSIL();
    db::TableDataset& cards = PN22->dataset();
    CodeField& field = m_searchTarget == 1 ? m_start : m_end;
    // With no card under the cursor the field keeps what it had, yet the focus still moves on. A
    // card that is taken counts as confirmed and is not looked up again by cardsSql.
    if (!cards.isEmpty()) {
        field.code->setText(cards.text(QStringLiteral("MBAKOD")));
        field.name->setText(cards.text(QStringLiteral("MAD")));
        field.confirmed = true;
    }
    (m_searchTarget == 1 ? static_cast<QWidget*>(EH1) : ME1)->setFocus();
}

void TF4LS11::CIK22Click()
{
    PENSIL();
    (m_searchTarget == 1 ? BH1 : EH1)->setFocus();
}

// Back to the options view from the list or the search panel. It runs at each entry into a field
// of the options, so it must not move the focus itself.
void TF4LS11::PENSIL()
{
    for (QWidget* w : std::initializer_list<QWidget*>{LU2, DG1, DG2, PN22})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{PBUL1, PBUL2, BHESAD, EHESAD, LUU, PAA})
        w->show();
}

// Dates and amounts.

bool TF4LS11::TARIH_TRIM() { return completeDateFields(ME1, ME2, m_periodStart, m_periodEnd); }

void TF4LS11::TUTAR_TRIM()
{
    // Reads the text with the thousands mark of the program and writes it back in limitPattern, so
    // listOptions later reads the same form whether the user left the field or pressed a button
    // straight away.
    for (QLineEdit* e : {BTUT1, ETUT1})
        e->setText(fmt::formatMoney(limitPattern, fmt::Money::fromDouble(METIN_SAYI(e->text(), state().BINLIK_AYRACI))));
}

// Keys, focus and the mouse.

bool TF4LS11::optionKey(QWidget* field, int key)
{
    // The first of the pair is the next field, the second the previous one. Both are null for a
    // field that is not in m_moves, so eventFilter asks contains before it calls this.
    const auto move = m_moves.value(field);
    switch (key) {
    case ui::vk::Enter:
    case ui::vk::Down:
        if (field == BH1)
            codeCheck(m_start, EH1);
        else if (field == EH1)
            codeCheck(m_end, ME1);
        else
            move.first->setFocus();
        return true;
    case ui::vk::Escape:
        // BH1 is the first field, so Esc leaves the form there; elsewhere it falls through and
        // steps back like Up.
        if (field == BH1) {
            CIKISClick();
            return true;
        }
        [[fallthrough]];
    case ui::vk::Up: move.second->setFocus(); return true;
    default: break;
    }
    if (key == ui::vk::F(3) && (field == BH1 || field == EH1)) {
        PENAC(field == BH1 ? 1 : 2);
        return true;
    }
    if (key != ui::vk::F1)
        return false;
    // F1 repeats the start value at the end: the code here, the date and the amount below. The
    // name and the confirmed state are copied along, so a start code not yet checked leaves the
    // end unchecked too, and HAZIRLIK looks both up.
    if (field == EH1) {
        EH1->setText(BH1->text());
        EHESAD->setText(BHESAD->text());
        m_end.confirmed = m_start.confirmed;
        ME1->setFocus();
    } else if (field == ME2) {
        ME2->setText(ME1->text());
        BTUT1->setFocus();
    } else if (field == ETUT1) {
        ETUT1->setText(BTUT1->text());
        CBSA->setFocus();
    } else {
        return false;
    }
    return true;
}

bool TF4LS11::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Keys of Cgrup and of the label Lbs go on to the widget itself.
        if (!m_moves.contains(field))
            break;
        const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
        bool taken = false;
        // A refused step counts as taken: the key did its work.
        return !ui::runGuarded([&] { taken = optionKey(field, key); }) || taken;
    }
    case QEvent::FocusIn:
        // The name fields are passing points: entering one confirms the code before it and goes on
        // to the next field. The other option fields bring back the options view.
        ui::runGuarded([&] {
            if (field == BHESAD || field == Cgrupad)
                codeCheck(m_start, EH1);
            else if (field == EHESAD)
                codeCheck(m_end, ME1);
            else if (m_moves.contains(field) || field == Cgrup)
                PENSIL();
            // Anything may be typed from now on, so the old confirmation no longer holds. Someone
            // who goes from BH1 straight to an amount leaves it unconfirmed, and HAZIRLIK does the
            // lookup then.
            if (field == BH1 || field == EH1)
                (field == BH1 ? m_start : m_end).confirmed = false;
        });
        break;
    case QEvent::FocusOut: {
        // A message box or a menu taking the focus is no leaving of the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (field == ME1 || field == ME2)
            ui::runGuarded([this] { TARIH_TRIM(); });
        else if (field == BTUT1 || field == ETUT1)
            ui::runGuarded([this] { TUTAR_TRIM(); });
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (field == Lbs)
            ui::runGuarded([this] { LbsDblClick(); });
        break;
    default: break;
    }
    return ui::FormBase::eventFilter(watched, event);
}

// Preparing and showing.

BaBsOptions TF4LS11::listOptions() const
{
    BaBsOptions o;
    // "Satış" is index 0 and gives side 1, Bs; "Alış" is index 1 and gives side 2, Ba. The radio
    // pairs below turn into 1 or 2 in the same way, with 1 when the second is not chosen.
    o.side = CBSA->currentIndex() == 1 ? 2 : 1;
    o.detailed = CLTIP->currentIndex() == 1;
    o.amountSource = PKAYNAK2->isChecked() ? 2 : 1;
    o.dateBasis = RDTAR2->isChecked() ? 2 : 1;
    o.rowSource = RDOSYA2->isChecked() ? 2 : 1;
    o.from = fmt::parseDateText(ME1->text());
    o.to = fmt::parseDateText(ME2->text());
    o.startCode = BH1->text().trimmed();
    o.endCode = EH1->text().trimmed();
    const QString mark = state().BINLIK_AYRACI;
    o.lower = fmt::Money::fromDouble(METIN_SAYI(BTUT1->text(), mark));
    o.upper = fmt::Money::fromDouble(METIN_SAYI(ETUT1->text(), mark));
    return o;
}

// The typed values are checked before the work table is touched: a date
// that is no date is told and the last list stays. A list that nobody
// qualifies for is told too, so "Ekran" and "Yazıcı" never do nothing.
bool TF4LS11::HAZIRLIK()
{
    if (!TARIH_TRIM())
        return false;
    TUTAR_TRIM();
    for (CodeField* field : {&m_start, &m_end})
        if (!field->confirmed)
            confirmCode(*field);
    // Read after the dates, amounts and codes have been put in order, since listOptions takes the
    // texts of the fields as they stand.
    const BaBsOptions o = listOptions();
    // Cleared before the work table is rewritten: if the preparation breaks off with an exception,
    // the form must not hold a half-written list for a finished one.
    m_ready = false;
    m_prepared = o;
    m_ready = prepareBaBsList(DM().Mcn1, DM().Mcn3, m_table, o);
    // The rows in the table were replaced behind the dataset, so it is read again even when
    // nothing was found; otherwise the grid would go on showing the former list.
    if (Qlis.isOpen())
        Qlis.refresh();
    else
        Qlis.open();
    Qlis.first();
    if (!m_ready)
        ui::Dialogs::message(QStringLiteral("SEÇİLEN TARİH VE TUTAR ARALIĞINDA LİSTELENECEK HESAP YOK ...."));
    return m_ready;
}

void TF4LS11::BUTEKRANClick()
{
    LISEXCEL2->hide();
    if (HAZIRLIK())
        showList();
}

void TF4LS11::showList()
{
    for (QWidget* w : std::initializer_list<QWidget*>{LUU, PAA, PN22})
        w->hide();
    LU2->show();
    // The total typed for the other goods belongs to the list it was typed for, so a new list
    // starts with the field empty.
    EDIGER->clear();
    LH2->setText(QStringLiteral("Tarih  :  ") + ME1->text() + QStringLiteral("  -  ") + ME2->text());
    LH2A->setText(listTitle(m_prepared.side, QStringLiteral("   ")));
    LISEXCEL2->show();
    ui::DataGrid* grid = m_prepared.detailed ? DG2 : DG1;
    (m_prepared.detailed ? DG1 : DG2)->hide();
    grid->show();
    // The focus has to end on the grid: an option field that gets it would run PENSIL and close
    // the list again.
    grid->setFocus();
}

void TF4LS11::PCIKClick()
{
    PENSIL();
    BH1->setFocus();
}

void TF4LS11::CIKISClick()
{
    // One button with two meanings: it closes the extraction panel when that is open, and the form
    // otherwise.
    if (!PA1->isVisibleTo(this)) {
        reject();
        return;
    }
    PA1->hide();
    PAA->show();
    BH1->setFocus();
}

void TF4LS11::LbsDblClick()
{
    // PA1 lies over the whole width below the top bar, so the options and the search panel have to
    // give way. With the options already hidden there is nothing to switch from.
    if (!PAA->isVisibleTo(this))
        return;
    PAA->hide();
    PN22->hide();
    PA1->open(state().FIRMA_NO, LFIR->text());
}

// Paper.

void TF4LS11::BUTYAZClick()
{
    // Paper is prepared afresh from the fields, without needing the list on screen first; a wrong
    // date or an empty list ends here, after HAZIRLIK has told the user.
    if (!HAZIRLIK())
        return;
    const report::PageReport r = m_prepared.detailed ? Qr2() : QR1();
    report::showPreview(r.paginate(), this);
}

report::PageReport TF4LS11::paper(const QString& title, const QList<ListColumn>& columns, bool detailed) const
{
    ListReport r;
    r.company = state().FIRMA_ADI;
    r.title = title;
    r.lines = {QStringLiteral("Tarih  :  ") + fmt::dateText(m_prepared.from) + QStringLiteral("  -  ")
               + fmt::dateText(m_prepared.to)};
    r.columns = columns;
    r.kindField = QStringLiteral("KIN5");
    r.kinds = listKinds(detailed);
    // The rows are selected from the work table again, not taken from Qlis, so the cursor of the
    // grid plays no part in the report.
    return r.build(report::Dataset::fromResultSet(DM().Mcn3.select(baBsListSql(m_table))));
}

report::PageReport TF4LS11::QR1() const
{
    using report::Align;
    // The two numbers of a column are its start and its width. Each start is the former start plus
    // its width, from 0 to 168 + 22 = 190, so a changed width moves the starts after it.
    return paper(listTitle(m_prepared.side, QStringLiteral("  ")),
                 {{QStringLiteral(" Kodu"), QStringLiteral("KHESKOD"), 0, 28},
                  {QStringLiteral("Vergi No"), QStringLiteral("KACX4"), 28, 24},
                  {QStringLiteral("Hesap Adı"), QStringLiteral("KHESAD"), 52, 58},
                  {QStringLiteral("Belge adet"), QStringLiteral("KIN1"), 110, 16, Align::Right, countPattern},
                  {QStringLiteral("Matrah"), QStringLiteral("KDB1"), 126, 21, Align::Right, amountPattern},
                  {QStringLiteral("KDV  Tutar"), QStringLiteral("KDB2"), 147, 21, Align::Right, amountPattern},
                  {QStringLiteral("Genel Toplam"), QStringLiteral("KDB3"), 168, 22, Align::Right, amountPattern}},
                 false);
}

report::PageReport TF4LS11::Qr2() const
{
    using report::Align;
    // Three more columns have to fit into the same 190 as on the summary report, 171 + 19 at the
    // end, so the account name shrinks from 58 to 40.
    return paper(listTitle(m_prepared.side, QStringLiteral("   ")),
                 {{QStringLiteral(" Kodu"), QStringLiteral("KHESKOD"), 0, 20},
                  {QStringLiteral("Vergi No"), QStringLiteral("KACX4"), 20, 20},
                  {QStringLiteral("Hesap Adı"), QStringLiteral("KHESAD"), 40, 40},
                  {QStringLiteral("Tarih"), QStringLiteral("KACX2"), 80, 14},
                  {QStringLiteral("Belge No"), QStringLiteral("KACX3"), 94, 18},
                  {QStringLiteral("FişNo"), QStringLiteral("KIN1"), 112, 12, Align::Right, countPattern},
                  {QStringLiteral("Kdv%"), QStringLiteral("KDB4"), 124, 10, Align::Right, amountPattern},
                  {QStringLiteral("Matrah"), QStringLiteral("KDB1"), 134, 19, Align::Right, amountPattern},
                  {QStringLiteral("KDV Tutar"), QStringLiteral("KDB2"), 153, 18, Align::Right, amountPattern},
                  {QStringLiteral("Genel Toplam"), QStringLiteral("KDB3"), 171, 19, Align::Right, amountPattern}},
                 true);
}

// The workbook, the declaration parameters and the declaration file.

QString TF4LS11::periodText() const
{
    // A period of one day is written as that single date instead of the same date twice.
    const QString from = fmt::dateText(m_prepared.from), to = fmt::dateText(m_prepared.to);
    return from == to ? from : from + QStringLiteral(" - ") + to;
}

void TF4LS11::LISEXCEL2Click()
{
    // The grid that is shown tells which form of the list to export; with neither shown there is
    // nothing to write.
    ui::DataGrid* grid = DG1->isVisibleTo(this) ? DG1 : DG2->isVisibleTo(this) ? DG2 : nullptr;
    if (!grid)
        return;
    // The row under the cursor is kept over the export and set again, so the user comes back to
    // the same line.
    const int row = Qlis.recNo();
    exportFixedWorkbook(baBsWorkbook(DM().Mcn3.select(baBsListSql(m_table)), m_prepared.side, grid == DG2,
                                     LFIR->text(), periodText()),
                        state().FIRMA_NO);
    Qlis.moveTo(row);
    grid->setFocus();
}

void TF4LS11::VAZGECClick()
{
    ui::FormRegistry::open(QStringLiteral("TF4YAR9"), this, [] { state().MOD_SECIM = 55; });
    // XML_BSBA works from the copy in m_declaration; without this second reading it would go on
    // with the parameters from before the form was opened.
    BEYPAR_OKU();
}

// Written from the summary last prepared only; the other goods total is
// checked and every text encoded before the file is touched.
void TF4LS11::XML_BSBA()
{
    if (!m_ready)
        return;
    if (m_prepared.detailed) {
        ui::Dialogs::message(QStringLiteral("Bildirim dosyası yalnız ÖZET listeden yazılır; "
                                            "Liste Tipi  Özet  ile listeyi hazırlayınız ....."));
        return;
    }
    // An empty field means no other goods and goes into the file as 0. The value used is written
    // back below, so the user sees what the file holds.
    QString other = EDIGER->text().trimmed();
    if (other.isEmpty())
        other = QStringLiteral("0");
    if (!isOtherTotal(other)) {
        ui::Dialogs::message(QStringLiteral("Diğer mal ve hizmetler toplamı tam sayı olmalıdır : ") + other
                             + QStringLiteral("  .....  dosya yazılmadı"));
        EDIGER->setFocus();
        return;
    }
    EDIGER->setText(other);
    // The month of the declaration is that of the start date of the prepared list, not of the end
    // date. The items come from the work table, as on paper.
    const DeclarationFile file =
        declarationFile(m_declaration, m_prepared.side, m_prepared.from.month(),
                        declarationItems(DM().Mcn3.select(baBsListSql(m_table))), other);
    // A null text means that everything could be encoded; otherwise it is the text that could not,
    // and it is shown so the user can find and correct it.
    if (!file.unwritable.isNull()) {
        ui::Dialogs::message(QStringLiteral("Bu metin ISO-8859-9 ile yazılamaz : ") + file.unwritable
                             + QStringLiteral("  .....  dosya yazılmadı"));
        return;
    }
    // Asked last, when the bytes are ready and the file is still untouched, so a no leaves an
    // earlier file as it was.
    if (!declarationConfirmed())
        return;
    const QString path = sys::shownPath(sys::mapWindowsPath(declarationFileName(m_prepared.side, state().FIRMA_NO)));
    if (!sys::writeFileAtomically(path, file.bytes)) {
        ui::Dialogs::error(path + QStringLiteral("  dosyası yazılamadı ....."));
        return;
    }
    ui::Dialogs::message(path + QStringLiteral("   dosyası oluşturuldu ..............."));
}

// A file the tax administration would refuse or read otherwise than the
// list shows: the user decides.
bool TF4LS11::declarationConfirmed() const
{
    // Without doubts the file is written without a question. Otherwise they are shown together in
    // one question, and the answer decides whether XML_BSBA goes on.
    const QStringList doubts = declarationDoubts(m_declaration, m_prepared.from, m_prepared.to);
    if (doubts.isEmpty())
        return true;
    return ui::Dialogs::question(sys::ProblemList(doubts).text() + QStringLiteral("\nDOSYA YİNE DE YAZILSIN MI ?"));
}

} // namespace vardos
