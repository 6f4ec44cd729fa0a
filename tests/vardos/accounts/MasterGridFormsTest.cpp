/*
 * Drives three grid forms the way a person at the keyboard would and checks what the database
 * holds afterwards. Each test hands show a script that places the cursor, types or presses keys
 * and leaves the form; most stored values are read only after show returns, so they include what
 * leaving wrote. Cash books and macro descriptions are read from the company database, users from
 * module.Mcn2, which a second fixture refills before each of its tests.
 */
#include "platform/db/ResultSet.h"
#include "tests/vardos/accounts/ChartFormFixture.h"
#include "platform/ui/Navigator.h"
#include "vardos/accounts/TF4YAR10.h"
#include "vardos/accounts/TF4YAR5.h"
#include "vardos/accounts/TF4YAR7.h"

#include <QLabel>
#include <QPushButton>

using namespace vardos;

namespace {

class MasterGridForms : public ChartFormTest {
protected:
    // Gives the first cell of the first row. A select without rows gives an empty string, so a
    // missing row and an empty cell look the same here.
    QString text(const QString& sql)
    {
        const db::ResultSet rs = c().db.select(sql);
        return rs.rowCount() ? rs.text(0, 0) : QString();
    }
    // Joins the asked columns of one PKASA row with "|", so one comparison covers them all:
    // "PKTIP, PKTIPX" reads as "1|Para", or "0|" when the text is empty. The row must exist, since
    // row 0 is read without a count check.
    QString pkasa(int row, const QString& columns)
    {
        const db::ResultSet rs = c().db.select(QStringLiteral("Select %1 from PKASA where PKSIR=%2").arg(columns).arg(row));
        QStringList f;
        for (int col = 0; col < rs.columnCount(); ++col)
            f << rs.text(0, col);
        return f.join('|');
    }
    static void go(ui::DataGrid* grid, int row, int column)
    {
        // Rows count from 0 here, while PKSIR and FONKEY count from 1: row 2 of the grid is key 3.
        grid->datasetModel()->dataset().moveTo(row);
        grid->selectColumn(column);
    }
};

// The kind follows the first letter typed, only on a row with a unit.
TEST_F(MasterGridForms, CashBookKindFollowsTheTypedLetter)
{
    struct Case {
        int row;
        QString typed, stored;
    };
    // The second case meets row 2 with the "1|Para" the first one stored, so it also shows that a
    // new letter replaces a kind. Row 11 has no unit and must stay without one.
    const QList<Case> cases{{2, "p", "1|Para"}, {2, "x", "2|Mal"}, {11, "p", "0|"}};
    for (const Case& k : cases) {
        show<TF4YAR5>(QStringLiteral("TF4YAR5"), [&](TF4YAR5& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ F4yar5 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   KASA  KODLARI  TANITIM"));
            EXPECT_EQ(f.DG->currentColumn(), 1) << "the cursor starts in Rumuz";
            go(f.DG, k.row - 1, 2);
            enterCell(f.DG, k.typed);
            EXPECT_EQ(f.DG->currentColumn(), 3);
            keys::press(f.DG, Qt::Key_Escape);
        });
        EXPECT_EQ(pkasa(k.row, QStringLiteral("PKTIP, PKTIPX")), k.stored) << k.row << k.typed.toStdString();
    }
}

// Leaving M13 looks the cash account up in the row's unit; the grid adds
// no rows.
TEST_F(MasterGridForms, CashAccountIsLookedUpByItsCode)
{
    // Row 1 loses its account first, so whatever is found there at the end came from the look-up
    // and not from the starting data.
    c().db.exec(QStringLiteral("Update PKASA set PKH11=0, PKH12=0, PKH13=0, PKHESREF=0, PKHESKOD='', PKHESAD='' where PKSIR=1"));
    const QString name = text(QStringLiteral("Select MAD from MASTER1 where M1KEY='TL.100.00001.000001'"));
    show<TF4YAR5>(QStringLiteral("TF4YAR5"), [&](TF4YAR5& f) {
        go(f.DG, 0, 3);
        // Each Enter moves to the next code part, so the three entries fill one code: 100, 1, 1
        // with the row's unit TL make TL.100.00001.000001.
        enterCell(f.DG, QStringLiteral("100"));
        enterCell(f.DG, QStringLiteral("1"));
        enterCell(f.DG, QStringLiteral("1"));
        EXPECT_EQ(f.Tb.text(QStringLiteral("PKHESAD")), name);
        go(f.DG, 1, 3);
        // No account has this code, so row 2 must end with an empty code and name and reference 0,
        // although its parts were typed.
        enterCell(f.DG, QStringLiteral("999"));
        enterCell(f.DG, QStringLiteral("1"));
        enterCell(f.DG, QStringLiteral("1"));
        // Down is pressed on the last row, the place where a grid that may grow would append one.
        go(f.DG, f.Tb.recordCount() - 1, 1);
        keys::press(f.DG, Qt::Key_Down);
        EXPECT_EQ(f.Tb.recordCount(), 30);
        f.CIKX->click();
    });
    EXPECT_EQ(pkasa(1, QStringLiteral("PKHESKOD, PKHESAD, PKHESREF, PKTIP, PKTIPX")),
              QStringLiteral("TL.100.00001.000001|%1|%2|1|Para").arg(name).arg(c().cash));
    EXPECT_EQ(pkasa(2, QStringLiteral("PKHESKOD, PKHESAD, PKHESREF")), QStringLiteral("||0"));
    EXPECT_EQ(c().count(QStringLiteral("select count(*) from PKASA")), 30);
}

// Only the description is typed, at most 40 characters; F5 stores and
// leaves; the grid adds no rows.
TEST_F(MasterGridForms, MacroDescriptionsTakeOnlyTheText)
{
    show<TF4YAR7>(QStringLiteral("TF4YAR7"), [&](TF4YAR7& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ F4yar7 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   MAKRO  AÇIKLAMALAR"));
        EXPECT_EQ(f.LFIR->text(), QStringLiteral("001   FİRMA 1"));
        EXPECT_EQ(f.DG->currentColumn(), 2);
        go(f.DG, 2, 0);
        EXPECT_EQ(f.DG->currentColumn(), 2) << "the key columns send the cursor back";
        enterCell(f.DG, longText(45));
        // recNo counts from 0 too: the text went into row 2 and the cursor now stands on row 3.
        EXPECT_EQ(f.Tb.recNo(), 3) << "Enter on the text goes to the next row";
        go(f.DG, f.Tb.recordCount() - 1, 2);
        keys::press(f.DG, Qt::Key_Down);
        EXPECT_EQ(f.Tb.recordCount(), 100);
        keys::press(f.DG, Qt::Key_F5);
    });
    // 45 characters were typed, the first 40 are kept.
    EXPECT_EQ(text(QStringLiteral("Select FONKAD from FONKTUS where FONKEY=3")), longText(45).left(40));
    EXPECT_EQ(c().count(QStringLiteral("select count(*) from FONKTUS")), 100);
}

} // namespace

namespace {

// The users of the general database: 1 "Lazer" and 2 "Text".
class UsersForm : public MasterGridForms {
protected:
    void SetUp() override
    {
        MasterGridForms::SetUp();
        module.Mcn2.exec(QStringLiteral("Delete from PARKUL"));
        // The key pair columns are not given, so they start from the table's defaults and a later
        // value in them comes from the form.
        module.Mcn2.exec(QStringLiteral("Insert Into PARKUL (PKULNO, PKULAD, PKULBIL, PKULPRN) values (1, 'ALİ', 1, 0), (2, 'AYŞE', 2, 1)"));
    }
    // Like pkasa, but an absent user gives "-", which keeps "not stored" apart from a stored user
    // with empty columns.
    QString user(int number, const QString& columns)
    {
        const db::ResultSet rs = module.Mcn2.select(QStringLiteral("Select %1 from PARKUL where PKULNO=%2").arg(columns).arg(number));
        if (rs.rowCount() == 0)
            return QStringLiteral("-");
        QStringList f;
        for (int col = 0; col < rs.columnCount(); ++col)
            f << rs.text(0, col);
        return f.join('|');
    }
};

// Keys above 111 are taken as the key pair's codes and stored at once; a
// double click on "T" turns a "Lazer" user into "Text".
TEST_F(UsersForm, KeyPairIsCapturedAndOutputTypeToggles)
{
    show<TF4YAR10>(QStringLiteral("TF4YAR10"), [&](TF4YAR10& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ F4yar10 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   KULLANICI  TANIMLARI"));
        EXPECT_EQ(f.DG->datasetModel()->displayText(0, 8), QStringLiteral("X"));
        EXPECT_EQ(f.DG->datasetModel()->displayText(1, 10), QStringLiteral("Text"));
        go(f.DG, 0, 2);
        keys::press(f.DG, Qt::Key_F12);
        // Read while the form is still open, which proves the key was stored without leaving the
        // row. F1 to F12 have the key codes 112 to 123, hence 123 for F12.
        EXPECT_EQ(user(1, QStringLiteral("PKULF1")), QStringLiteral("123"));
        go(f.DG, 0, 3);
        // The letter A has code 65, not above 111: no editor opens, and PKULF2 is still 0 in the
        // last check.
        keys::press(f.DG, Qt::Key_A);
        EXPECT_EQ(f.DG->editor(), nullptr);
        go(f.DG, 0, 9);
        f.DGDblClick();
        keys::press(f.DG, Qt::Key_Escape);
    });
    EXPECT_EQ(dialogs.texts(), QStringList());
    // PKULPRN went from 0 to 1 and its text PKULPRNX followed.
    EXPECT_EQ(user(1, QStringLiteral("PKULF1, PKULF2, PKULPRN, PKULSEC1, PKULSEC2, PKULPRNX")), QStringLiteral("123|0|1||X|Text"));
}

// F5 leaves only the cash books and the macro descriptions; in the users
// form it does nothing special, so the form stays open.
TEST_F(UsersForm, F5KeepsTheFormOpen)
{
    show<TF4YAR10>(QStringLiteral("TF4YAR10"), [&](TF4YAR10& f) {
        go(f.DG, 1, 1);
        keys::press(f.DG, Qt::Key_F5);
        EXPECT_TRUE(f.isVisible());
        keys::press(f.DG, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
}

// A new user's number must lie in 1-20 and be free; the refusal says so
// before anything is stored, and a good number is stored with PKULBIL.
TEST_F(UsersForm, NewUserNumberIsChecked)
{
    show<TF4YAR10>(QStringLiteral("TF4YAR10"), [&](TF4YAR10& f) {
        f.NAV->click(ui::Navigator::Insert);
        f.DG->selectColumn(1);
        // The first letter opens the cell's editor; only then is there an editor to receive the
        // rest of the name.
        keys::type(f.DG, QStringLiteral("M"));
        keys::type(f.DG->editor(), QStringLiteral("EHMET"));
        // 21 lies outside the range and 2 belongs to AYŞE. After each refusal the row is still
        // being inserted, so the next number is tried on the same row.
        for (const QString& number : {QStringLiteral("21"), QStringLiteral("2")}) {
            dialogs.clear();
            f.DG->selectColumn(0);
            enterCell(f.DG, number);
            EXPECT_EQ(dialogs.errors().size(), 1) << number.toStdString();
            EXPECT_EQ(f.Tb.state(), db::TableDataset::State::Insert);
        }
        EXPECT_EQ(user(21, QStringLiteral("PKULAD")), QStringLiteral("-"));
        EXPECT_EQ(user(2, QStringLiteral("PKULAD")), QStringLiteral("AYŞE"));
        dialogs.clear();
        f.DG->selectColumn(0);
        enterCell(f.DG, QStringLiteral("5"));
        EXPECT_TRUE(dialogs.errors().isEmpty());
        f.CIKX->click();
    });
    // PKULBIL was never typed: it takes the user's number, 5.
    EXPECT_EQ(user(5, QStringLiteral("PKULAD, PKULBIL")), QStringLiteral("MEHMET|5"));
    // The two users of the set-up and the new one; the refused numbers left no row behind.
    EXPECT_EQ(module.Mcn2.select(QStringLiteral("Select count(*) from PARKUL")).integer(0, 0), 3);
}

} // namespace
