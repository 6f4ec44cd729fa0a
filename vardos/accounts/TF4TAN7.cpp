/*
 * Edits the VAT link of each account in a work list on one connection (Mcn3), while the accounts
 * to choose from and the final save use another (Mcn1). FormShow fills the list, keeps a copy of
 * its rows in m_loaded, then opens it in the grid. From there the user types a rate and code
 * parts, copies them from the row above, or takes an account from the pick list. Each edit is
 * posted to the work list only. CIKXClick reads the list back and hands it to VatLinks::save with
 * the copy from the start.
 */
#include "vardos/accounts/TF4TAN7.h"

#include "platform/db/Connection.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/PickList.h"
#include "platform/ui/Widgets.h"
#include "vardos/accounts/VatLinks.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/lists/ListScaffold.h"
#include "vardos/vouchers/LineLookUp.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vardos {

namespace {

// The values are grid column numbers, so this order, the order of fields and the order of the
// columns given to DG must stay the same. The handlers also rely on the ranges: up to NameColumn
// the cursor is sent on, and RateColumn to Part3Column (3 to 6) can be copied with F1.
enum Column { NumberColumn, CodeColumn, NameColumn, RateColumn, Part1Column, Part2Column, Part3Column, VatNameColumn };

// The grid's fields by column; F1 copies those of the rate and the parts.
const char* const fields[] = {"GSIR", "GHESKOD", "GHESAD", "GKARKOR", "GKARM11", "GKARM12", "GKARM13", "GKARHESAD"};

// Takes only values of Column: the index goes into the array unchecked.
QString field(int column) { return QString::fromLatin1(fields[column]); }

} // namespace

TF4TAN7::TF4TAN7(QWidget* parent) : ui::FormBase(parent), Tlis(DM().Mcn3)
{
    setObjectName(QStringLiteral("F4tan7"));
    resize(1180, 640);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    LFIR = ui::label(this, "LFIR");
    LBS = ui::label(this, "LBS");
    CIKX = ui::button(this, "CIKX", QStringLiteral("G e r i"));
    header->addWidget(LFIR);
    header->addSpacing(40);
    header->addWidget(LBS);
    header->addStretch();
    header->addWidget(CIKX);
    layout->addLayout(header);

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    auto* left = new QVBoxLayout;
    body->addLayout(left, 3);
    const QList<ui::GridColumn> columns = {
        {.field = field(NumberColumn), .pattern = QStringLiteral("###"), .width = 40, .readOnly = true},
        {.field = field(CodeColumn), .width = 130, .readOnly = true},
        {.field = field(NameColumn), .width = 200, .readOnly = true},
        {.field = field(RateColumn), .pattern = QStringLiteral("###,###.##"), .width = 45},
        {.field = field(Part1Column), .width = 45},
        {.field = field(Part2Column), .width = 60},
        {.field = field(Part3Column), .width = 70},
        {.field = field(VatNameColumn), .width = 200, .readOnly = true}};
    // The grid has no title row: panels above it name its columns.
    auto* titles = new QHBoxLayout;
    // The titles must line up with the grid columns below, so there is no gap between them and
    // their widths repeat the column widths. The one title over the three code parts is 45 + 60 +
    // 70 = 175 wide; a changed column width has to be changed here too.
    titles->setSpacing(0);
    const QList<QPair<const char16_t*, int>> panels = {
        {u"Sıra", 40}, {u"Hesap Kodu", 130}, {u"Hesap ADI", 200}, {u"Kdv", 45}, {u"Kdv Hes.Kodu", 175}, {u"Kdv Hes.Adı", 200}};
    for (const auto& [text, width] : panels) {
        QLabel* title = ui::label(this, "LTITLE", QString::fromUtf16(text));
        title->setFixedWidth(width);
        title->setFrameShape(QFrame::Panel);
        title->setFrameShadow(QFrame::Raised);
        titles->addWidget(title);
    }
    titles->addStretch();
    left->addLayout(titles);
    DG = new ui::DataGrid(this);
    DG->setObjectName(QStringLiteral("DG"));
    DG->setWriteThrough();
    DG->setDataset(Tlis, columns);
    DG->horizontalHeader()->hide();
    DG->onColumnEnter = [this](int column) { DGColEnter(column); };
    DG->onColumnExit = [this](int column) { DGColExit(column); };
    DG->onKeyDown = [this](int key, Qt::KeyboardModifiers) { return DGKeyDown(key); };
    left->addWidget(DG, 1);

    // The first two orders are both keyed on the main code, turned into plain digits, so 391
    // becomes "391"; the third is keyed on the name. The entries stand in the order of the sort
    // clauses in SQLPEN1.
    const auto mainCode = [](const QVariant& v) { return QString::number(v.toLongLong()); };
    LPEN2 = new ui::PickList(this, DM().Mcn1,
                             {{QStringLiteral("Kod "), {}, QStringLiteral("M11"), mainCode},
                              {QStringLiteral("Kod / Ad"), {}, QStringLiteral("M11"), mainCode},
                              {QStringLiteral("Hesap Adı"), {}, QStringLiteral("MAD")}});
    LPEN2->setObjectName(QStringLiteral("LPEN2"));
    db::TableDataset& rows = LPEN2->dataset();
    LPEN2->setColumns({{.field = QStringLiteral("M1KEYX"), .title = QStringLiteral(" KOD"), .width = 130,
                        .calc = [&rows](int r) {
                            const auto v = [&](const char* f) { return rows.value(r, rows.fieldIndex(QString::fromLatin1(f))).toInt(); };
                            return VatLinks::codeText(v("M11"), v("M12"), v("M13"));
                        }},
                       {.field = QStringLiteral("MAD"), .title = QStringLiteral("  HESAP ADI "), .width = 230}});
    LPEN2->query = [this](int order) { return SQLPEN1(order); };
    LPEN2->nameField = QStringLiteral("MAD");
    LPEN2->onTake = [this] { TAM2Click(); };
    // The list stays beside the grid: giving it up only returns to the grid.
    LPEN2->onCancel = [this] {
        LPEN2->show();
        DG->setFocus();
    };
    LPEN2->cancel->hide();
    body->addWidget(LPEN2, 2);
    // These members are only short names for widgets the pick list already has; nothing new is
    // created here.
    EG2 = LPEN2->searchBox;
    RBUT1 = LPEN2->orderButtons[0];
    RBUT2 = LPEN2->orderButtons[1];
    RBUT3 = LPEN2->orderButtons[2];
    TAM2 = LPEN2->take;
    DG2 = LPEN2->grid;
    LPEN2->hint->hide();

    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4TAN7::CIKXClick));
}

// The user's suffix keeps two users from overwriting each other's list: with the suffix "05" the
// table is GECFGUN05. The fill, both reads and the grid all take the name from here.
QString TF4TAN7::workTable() const { return QStringLiteral("GECFGUN") + state().KULLANICI_EK; }

// Show.

void TF4TAN7::FormShow()
{
    ProgramState& s = state();
    // The kind is handed over through the shared state and cleared at once, so a later opening
    // can't pick up the kind meant for this one.
    m_mode = s.MOD_SECIM;
    s.MOD_SECIM = 0;
    if (!VatLinks::validMode(m_mode)) {
        // Opened without a kind: nothing to show, nothing to change.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    setWindowTitle(listCaption(QStringLiteral("F4tan7"), s.BASLIK_METNI, QStringLiteral("KDV  HESAPLARI TANITIMI")));
    LFIR->setText(s.companyLabel(QStringLiteral("   ")));
    LBS->setText(m_mode == 1 ? QStringLiteral("[  Hesaplanan  Kdv  ]") : QStringLiteral("[  İndirilecek Kdv  ]"));
    // The order matters. The list is closed before its table is filled again, and m_loaded is read
    // straight after the fill, before the grid can change a row; read any later, it could hold
    // edits, and the save would take them for unchanged rows.
    Tlis.close();
    VatLinks::fill(DM().Mcn1, DM().Mcn3, workTable(), m_mode);
    m_loaded = VatLinks::readRows(DM().Mcn3, workTable());
    LPEN2->open();
    Tlis.setTable(workTable(), QStringLiteral("GSIR"));
    Tlis.open();
    DG->selectColumn(CodeColumn);
    DG->setFocus();
}

QString TF4TAN7::SQLPEN1(int order) const
{
    // Indexed by the pick list's order number, 0 to 2. Order 1, for example, sorts by main code
    // and then by name within it.
    static const char* const orders[] = {" order by M1KEY", " order by M11,MAD", " order by MAD"};
    return VatLinks::candidatesSql(m_mode) + QLatin1String(orders[order]);
}

// The grid: the cursor lives from the rate to the VAT account's code;
// Enter walks on and stores the row (the write-through grid), leaving the
// last code part shows the VAT account's name.

void TF4TAN7::DGColEnter(int column)
{
    // Columns 0 to 2 can't be typed in, so the cursor goes on to the rate. The rate itself is
    // column 3 and fails this test, so the move can't set off another one.
    if (column <= NameColumn)
        DG->selectColumn(RateColumn);
}

void TF4TAN7::DGColExit(int column)
{
    if (column == Part3Column)
        HESAPOKU();
}

// Ends a pending edit first, so the three parts are read as they were last typed. When no posting
// account has that code, the name is emptied, which shows the user that the code is unknown. If
// the name is already right, the row isn't edited or posted again.
void TF4TAN7::HESAPOKU()
{
    Tlis.checkBrowseMode();
    if (Tlis.isEmpty())
        return;
    const LineCode code{QStringLiteral("TL"), int(Tlis.integer(field(Part1Column))), int(Tlis.integer(field(Part2Column))),
                        int(Tlis.integer(field(Part3Column)))};
    // The vardos:: is needed: inside this class the plain name means the member, which takes no
    // arguments and would hide the look-up function.
    const auto vat = vardos::HESAPOKU(DM().Mcn1, code, LookUpScope::PostingAccounts);
    const QString name = vat ? vat->GHESAD : QString();
    if (Tlis.text(field(VatNameColumn)) == name)
        return;
    Tlis.edit();
    Tlis.setValue(field(VatNameColumn), name);
    Tlis.post();
}

bool TF4TAN7::DGKeyDown(int key)
{
    // Escape and F5 leave by the same way as the button, so they save as well.
    if (key == ui::vk::Escape || key == ui::vk::F(5)) {
        CIKXClick();
        return true;
    }
    if (key == ui::vk::F1) {
        F1Copy();
        return true;
    }
    return false;
}

// F1: the value of the row above in the rate or a code part, then on as Enter.
void TF4TAN7::F1Copy()
{
    const int column = DG->currentColumn();
    // Record numbers count from 0, so the first row has nothing above it to copy. On record 3 in
    // column 4 the value of GKARM11 in record 2 is taken.
    if (Tlis.recordCount() <= 1 || Tlis.recNo() == 0 || column < RateColumn || column > Part3Column)
        return;
    const QVariant above = Tlis.value(Tlis.recNo() - 1, Tlis.fieldIndex(field(column)));
    Tlis.edit();
    Tlis.setValue(field(column), above);
    Tlis.post();
    DG->enterNextCell();
}

// The pick list.

void TF4TAN7::TAM2Click()
{
    // Comes before the check for empty lists, so the pick list stays in view even when there is
    // nothing to take.
    LPEN2->show();
    db::TableDataset& pick = LPEN2->dataset();
    if (Tlis.isEmpty() || pick.isEmpty())
        return;
    const int m11 = int(pick.integer(QStringLiteral("M11")));
    const int m12 = int(pick.integer(QStringLiteral("M12")));
    const int m13 = int(pick.integer(QStringLiteral("M13")));
    // The code parts, reference, key and name of the account are written in one edit, so the row
    // never holds parts of two accounts. The move to the next row's rate then lets the user go
    // down the list, picking one account after another.
    Tlis.edit();
    Tlis.setValue(field(Part1Column), m11);
    Tlis.setValue(field(Part2Column), m12);
    Tlis.setValue(field(Part3Column), m13);
    Tlis.setValue(QStringLiteral("GKARHESREF"), pick.integer(QStringLiteral("MREF")));
    Tlis.setValue(QStringLiteral("GKARHESKOD"), LineCode{QStringLiteral("TL"), m11, m12, m13}.key());
    Tlis.setValue(field(VatNameColumn), pick.text(QStringLiteral("MAD")));
    Tlis.post();
    Tlis.next();
    DG->selectColumn(RateColumn);
    DG->setFocus();
}

// The save.

void TF4TAN7::CIKXClick()
{
    if (!Tlis.isEmpty()) {
        // The rows are read back from the table, not from the grid, so a pending edit has to be
        // stored first or its last value would be missing from the save. Closing and accepting
        // come after the save, so an error thrown there skips both.
        Tlis.checkBrowseMode();
        VatLinks::save(DM().Mcn1, VatLinks::readRows(DM().Mcn3, workTable()), m_loaded, m_mode);
    }
    Tlis.close();
    accept();
}

} // namespace vardos
