/*
 * Maintains the user rows of PARKUL on top of MasterGridForm, adding a navigator, key capture and
 * a printer toggle. PKULPRN holds the output choice, and three further columns only display it:
 * FormShow derives them for the whole table, DGDblClick for the one row it changes. Edits made by
 * typing, by key capture or by double click are posted through Tb, where TbkulBeforePost checks
 * the user number.
 */
#include "vardos/accounts/TF4YAR10.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ResultSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Navigator.h"
#include "vardos/core/TDM.h"

#include <QBoxLayout>
#include <QLabel>

namespace vardos {

namespace {

// Grid column numbers, which must follow the order in userColumns. The gap from 4 to 7 is taken by
// the four PKULAC columns added in the loop, so one more of those would move LaserColumn and
// TextColumn.
enum Column { NumberColumn, NameColumn, Key1Column, Key2Column, LaserColumn = 8, TextColumn = 9 };

// The refusal text in TbkulBeforePost names 20 in words of its own and has to be changed along
// with this.
constexpr int MAX_USERS = 20;

QList<ui::GridColumn> userColumns()
{
    QList<ui::GridColumn> columns = {
        {.field = QStringLiteral("PKULNO"), .title = QStringLiteral("No"), .width = 40},
        {.field = QStringLiteral("PKULAD"), .title = QStringLiteral("Kullanıcı ADI"), .width = 140, .maxLength = 20},
        // The key pair is taken as key codes, never typed.
        {.field = QStringLiteral("PKULF1"), .title = QStringLiteral("Yetki Fonk-1"), .width = 85, .readOnly = true},
        {.field = QStringLiteral("PKULF2"), .title = QStringLiteral("Yetki Fonk-2"), .width = 85, .readOnly = true}};
    for (int n = 1; n <= 4; ++n)
        columns << ui::GridColumn{.field = QStringLiteral("PKULAC%1").arg(n), .title = QStringLiteral("Yetki-İzahat-%1").arg(n),
                                  .width = 100, .maxLength = 20};
    columns << ui::GridColumn{.field = QStringLiteral("PKULSEC1"), .title = QStringLiteral("L"), .width = 25, .readOnly = true}
            << ui::GridColumn{.field = QStringLiteral("PKULSEC2"), .title = QStringLiteral("T"), .width = 25, .readOnly = true}
            << ui::GridColumn{.field = QStringLiteral("PKULPRNX"), .title = QStringLiteral("YAZICI"), .width = 70, .readOnly = true};
    return columns;
}

} // namespace

TF4YAR10::TF4YAR10(QWidget* parent)
    : MasterGridForm(parent, DM().Mcn2, QStringLiteral("PARKUL"), QStringLiteral("PKULNO"), QStringLiteral("F4yar10"),
                     QStringLiteral("KULLANICI  TANIMLARI"), userColumns())
{
    setObjectName(QStringLiteral("F4yar10"));
    resize(1060, 560);
    LFIR->hide();
    // F5 leaves the cash books and the macro descriptions, not the users.
    m_f5Leaves = false;
    NAV = new ui::Navigator(this, "NAV", Tb, true);
    // Gives the keyboard back to the grid, since a click on the navigator would otherwise leave
    // the focus outside it.
    NAV->afterClick = [this] { DG->setFocus(); };
    body()->addWidget(NAV, 0, Qt::AlignLeft);
    DG->onDoubleClick = [this] { DGDblClick(); };
    Tb.onNewRecord = [this] { Tb.clearValues(); };
    Tb.beforePost = [this] { TbkulBeforePost(); };
}

void TF4YAR10::FormShow()
{
    db::Connection& general = DM().Mcn2;
    // All marks are emptied first, then set from PKULPRN, so a row whose value is neither 0 nor 1
    // shows no mark at all. This runs before the base form's own FormShow, so the rows shown there
    // already carry the new marks.
    general.exec(QStringLiteral("Update Parkul set PKULSEC1=\"\", PKULSEC2=\"\", PKULPRNX=\"\" "));
    general.exec(QStringLiteral("Update Parkul set PKULSEC1=\"X\", PKULPRNX=\"Lazer\" where PKULPRN=0"));
    general.exec(QStringLiteral("Update Parkul set PKULSEC2=\"X\", PKULPRNX=\"Text\" where PKULPRN=1"));
    MasterGridForm::FormShow();
}

void TF4YAR10::TbkulBeforePost()
{
    const qint64 number = Tb.integer(QStringLiteral("PKULNO"));
    if (number < 1 || number > MAX_USERS)
        throw db::DbError(QStringLiteral("KULLANICI NO 1 İLE 20 ARASINDA OLMALIDIR ...."));
    // The stored number of a row being edited; none for a new row.
    const qint64 stored = Tb.state() == db::TableDataset::State::Insert
        ? 0
        : Tb.value(Tb.recNo(), Tb.fieldIndex(QStringLiteral("PKULNO"))).toLongLong();
    // An unchanged number isn't looked up, because the query would find the row itself: user 5
    // saved again as 5 passes, while 5 changed to 7 is refused if a 7 exists. For a new row stored
    // is 0, which the range check above has already ruled out as a number, so new numbers are
    // looked up every time.
    if (number != stored
        && DM().Mcn2.select(QStringLiteral("Select PKULNO from PARKUL where PKULNO=%1").arg(number)).rowCount() > 0)
        throw db::DbError(QStringLiteral("BU KULLANICI NO KULLANILIYOR: %1 ....").arg(number));
    // PKULBIL gets the number only when the row is created; changing the number of an existing row
    // leaves it as it was.
    if (Tb.state() == db::TableDataset::State::Insert)
        Tb.setValue(QStringLiteral("PKULBIL"), number);
}

// Keys: in the key-pair columns a key above 111 (the function keys and the
// national letters) is stored as its code at once.
bool TF4YAR10::DGKeyDown(int key)
{
    const int column = DG->currentColumn();
    // F1 has code 112, the first one taken. In these two columns function keys are therefore
    // stored and don't reach the base form; lower codes, such as Enter or the arrows, still do.
    if ((column == Key1Column || column == Key2Column) && key > 111 && !Tb.isEmpty()) {
        Tb.edit();
        Tb.setValue(column == Key1Column ? QStringLiteral("PKULF1") : QStringLiteral("PKULF2"), key);
        Tb.post();
        return true;
    }
    return MasterGridForm::DGKeyDown(key);
}

void TF4YAR10::DGDblClick()
{
    const int column = DG->currentColumn();
    if ((column != LaserColumn && column != TextColumn) || Tb.isEmpty())
        return;
    // Either column switches the choice, whichever mark is clicked. A row with PKULPRN 0 becomes
    // 1, loses the X under L, gets one under T and reads "Text"; any other value goes back to 0.
    // The marks written here must agree with the updates in FormShow.
    const bool toText = Tb.integer(QStringLiteral("PKULPRN")) == 0;
    Tb.edit();
    Tb.setValue(QStringLiteral("PKULPRN"), toText ? 1 : 0);
    Tb.setValue(QStringLiteral("PKULSEC1"), toText ? QString() : QStringLiteral("X"));
    Tb.setValue(QStringLiteral("PKULSEC2"), toText ? QStringLiteral("X") : QString());
    Tb.setValue(QStringLiteral("PKULPRNX"), toText ? QStringLiteral("Text") : QStringLiteral("Lazer"));
    Tb.post();
    DG->enterNextCell();
}

} // namespace vardos
