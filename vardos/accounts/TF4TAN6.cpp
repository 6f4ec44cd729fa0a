/*
 * Shows the yearly month table of an account picked from a list that stays open beside it.
 * Reaching a row makes Qpn1AfterScroll() copy its reference, codes and name into the members; from
 * there RDET1Click(), levelClick() and YILGOSTER() fill the heading and the grid. The three level
 * buttons enter the same path at levelClick() and reuse the copied codes, so they need no access
 * to the list. An empty list reaches no row, so followEmptyList() clears the members instead.
 */
#include "vardos/accounts/TF4TAN6.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/PickList.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/MonthGrid.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/lists/ListScaffold.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vardos {

namespace {

// padded(5, 3) gives "005"; a number with more digits than width is returned whole, not cut.
QString padded(int value, int width) { return QString::number(value).rightJustified(width, QLatin1Char('0')); }

} // namespace

TF4TAN6::TF4TAN6(QWidget* parent) : ui::FormBase(parent)
{
    setObjectName(QStringLiteral("F4tan6"));
    resize(1010, 640);
    LFIR = ui::label(this, "LFIR", {}, QRect(8, 8, 320, 22));
    CBR = new QComboBox(this);
    CBR->setObjectName(QStringLiteral("CBR"));
    CBR->setGeometry(330, 6, 60, 24);
    CIKX = ui::button(this, "CIKX", QStringLiteral("G e r i"), QRect(900, 4, 100, 30));

    // The main code is searched as the list shows it, "005".
    const auto shownMainCode = [](const QVariant& v) { return padded(int(v.toLongLong()), 3); };
    // Three orders with caption and search field, in the sequence of the orders array in SQL11().
    // The first two search by main code, the third by name.
    Qpn1 = new ui::PickList(this, DM().Mcn1,
                            {{QStringLiteral("Kod "), QString(), QStringLiteral("M11"), shownMainCode},
                             {QStringLiteral("Kod,Ad"), QString(), QStringLiteral("M11"), shownMainCode},
                             {QStringLiteral("Hesap Adı "), QString(), QStringLiteral("MAD")}});
    Qpn1->setObjectName(QStringLiteral("Qpn1"));
    Qpn1->setGeometry(4, 40, 396, 596);
    // The list is a fixed part of this form, so choosing a row must not hide it.
    Qpn1->closesOnChoice = false;
    // The lambda below keeps this reference, so it relies on the dataset living as long as the
    // list's columns.
    db::TableDataset& rows = Qpn1->dataset();
    Qpn1->setColumns({{.field = QStringLiteral("M1KEYX"), .title = QStringLiteral("Hesap Kodu"), .width = 130,
                       .calc = [&rows](int r) {
                           const auto v = [&](const char* f) { return rows.value(r, rows.fieldIndex(QLatin1String(f))).toInt(); };
                           return levelCode(MonthLevel::Posting, v("M11"), v("M12"), v("M13"));
                       }},
                      {QStringLiteral("MAD"), QStringLiteral("  Hesap ADI"), {}, 250}});
    Qpn1->query = [this](int order) { return SQL11(order); };
    Qpn1->nameField = QStringLiteral("MAD");
    Qpn1->onRowChanged = [this] { Qpn1AfterScroll(); };
    Qpn1->onCancel = [this] { CIKXClick(); };
    // Shortcuts to parts that the pick list made, not widgets of their own; the same holds for the
    // order buttons and DG2.
    EG2 = Qpn1->searchBox;
    RBUT1 = Qpn1->orderButtons[0];
    RBUT2 = Qpn1->orderButtons[1];
    RBUT3 = Qpn1->orderButtons[2];
    Qpn1->take->hide();
    Qpn1->cancel->hide();
    Qpn1->hint->hide();
    DG2 = Qpn1->grid;
    // F2 as F3 in the list: the search box, emptied.
    const auto listKeys = DG2->onKeyDown;
    DG2->onKeyDown = [this, listKeys](int key, Qt::KeyboardModifiers modifiers) {
        return listKeys(key == ui::vk::F(2) ? ui::vk::F(3) : key, modifiers);
    };
    EG2->installEventFilter(this);

    RDET1 = ui::radio(this, "RDET1", QStringLiteral("Detay"));
    RDET2 = ui::radio(this, "RDET2", QStringLiteral("Muavin"));
    RDET3 = ui::radio(this, "RDET3", QStringLiteral("Kebir"));
    int x = 406;
    // The buttons stand 90 apart, at x = 406, 496 and 586.
    for (QRadioButton* r : {RDET1, RDET2, RDET3}) {
        r->setGeometry(x, 40, 80, 22);
        x += 90;
    }
    LH = ui::label(this, "LH", {}, QRect(406, 66, 600, 22));
    SG1 = new MonthGrid(this, "SG1", MonthGrid::accountHeadings());
    SG1->setGeometry(406, 92, 600, 540);

    // currentIndexChanged() also fires when code changes the box, not just the user, which is why
    // FormShow() blocks it while filling.
    connect(CBR, &QComboBox::currentIndexChanged, this, [this] { ui::runGuarded([this] { CBRChange(); }); });
    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4TAN6::CIKXClick));
    connect(RDET1, &QRadioButton::clicked, this, ui::guard(this, &TF4TAN6::RDET1Click));
    connect(RDET2, &QRadioButton::clicked, this, ui::guard(this, &TF4TAN6::RDET2Click));
    connect(RDET3, &QRadioButton::clicked, this, ui::guard(this, &TF4TAN6::RDET3Click));
}

// Showing.

void TF4TAN6::FormShow()
{
    const ProgramState& s = state();
    setWindowTitle(ui::formCaption(QStringLiteral("F4tan6"), QStringLiteral("  "),
                                   s.BASLIK_METNI + QStringLiteral("   -   MUHASEBE PROGRAMI  /   HESAP  YILLIK  TABLO")));
    LFIR->setText(s.companyLabel());
    SG1->writeHeadings();
    {
        // Clearing and refilling would each run CBRChange() on a half-filled box. The block ends
        // with these braces, before the list is opened with the unit already chosen.
        const QSignalBlocker quiet(CBR);
        CBR->clear();
        CBR->addItems(readUnits(DM().Mcn1).units);
        CBR->setCurrentIndex(0);
    }
    Qpn1->open();
    followEmptyList();
}

// The list.

void TF4TAN6::orderClick(int order)
{
    Qpn1->setOrder(order);
    followEmptyList();
}

// An empty list would leave the table of the last account: show none.
void TF4TAN6::followEmptyList()
{
    if (Qpn1->dataset().isEmpty()) {
        // With the reference at 0, RDET1Click() leads YILGOSTER() to its empty table.
        m_ref = 0;
        m_m11 = m_m12 = m_m13 = 0;
        m_name.clear();
        RDET1Click();
    }
}

// order runs from 0 to 2 and indexes the array unchecked. The columns M11, M12, M13, MAD and MREF
// are read by name elsewhere in the form and must stay in the select.
QString TF4TAN6::SQL11(int order) const
{
    static const QString orders[3] = {QStringLiteral(" order by M1KEY"), QStringLiteral(" order by M1KEY,MAD"),
                                      QStringLiteral(" order by MAD")};
    return QStringLiteral("Select MREF,MTL, M11, M12, M13, M1KEY, MAD, MTIP from MASTER1 where MTIP9=30 and M11>50 and MTL=")
        + db::sqlText(CBR->currentText()) + orders[order];
}

void TF4TAN6::Qpn1AfterScroll()
{
    const db::TableDataset& rows = Qpn1->dataset();
    // Without a current row the members keep their values; followEmptyList() deals with the empty
    // case.
    if (!rows.isOpen() || rows.isEmpty())
        return;
    m_ref = rows.integer(QStringLiteral("MREF"));
    m_m11 = int(rows.integer(QStringLiteral("M11")));
    m_m12 = int(rows.integer(QStringLiteral("M12")));
    m_m13 = int(rows.integer(QStringLiteral("M13")));
    m_name = rows.text(QStringLiteral("MAD"));
    // Each row reached starts again at the posting level, even if the ledger level was shown for
    // the row before.
    RDET1Click();
}

// Levels and the table.

void TF4TAN6::RDET1Click() { levelClick(RDET1, MonthLevel::Posting); }
void TF4TAN6::RDET2Click() { levelClick(RDET2, MonthLevel::SubLedger); }
void TF4TAN6::RDET3Click() { levelClick(RDET3, MonthLevel::Ledger); }

// Level 30 names the account itself, the others the account they stand for.
void TF4TAN6::levelClick(QRadioButton* radio, MonthLevel level)
{
    // Needed when the call comes from code and not from a click. setChecked() emits no clicked(),
    // so the handler isn't entered a second time.
    radio->setChecked(true);
    m_level = level;
    // The posting name is already in m_name; the upper levels have to look theirs up on the
    // connection.
    const QString name = level == MonthLevel::Posting ? m_name : levelName(DM().Mcn1, level, m_m11, m_m12);
    LH->setText(levelCode(level, m_m11, m_m12, m_m13) + QStringLiteral("  ") + name);
    YILGOSTER();
}

void TF4TAN6::YILGOSTER()
{
    const int year = state().CALISMA_YILI;
    // No account (an empty list) shows the empty table.
    const MonthTable table = m_ref == 0 && m_level == MonthLevel::Posting
        ? MonthTable()
        : MonthTable::of(DM().Mcn1, m_level, m_ref, m_m11, m_m12, year);
    SG1->showTable(table, year);
}

// Keys of the search box: Esc closes the form (the list's own cancel),
// F2 as F3 goes back to the list.
bool TF4TAN6::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested before the cast, as only a key press is a QKeyEvent here.
    if (watched == EG2 && event->type() == QEvent::KeyPress
        && ui::virtualKey(static_cast<QKeyEvent*>(event)) == ui::vk::F(2)) {
        DG2->setFocus();
        return true;
    }
    return ui::FormBase::eventFilter(watched, event);
}

} // namespace vardos
