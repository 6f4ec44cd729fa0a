#include "platform/db/ResultSet.h"
#include "platform/ui/Navigator.h"
#include "tests/vardos/accounts/ChartFormFixture.h"
#include "vardos/accounts/TF4TAN1.h"
#include "vardos/accounts/TF4TAN2.h"
#include "vardos/core/ProgramState.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace vardos;

namespace {

// The shared classes and groups, with the seed files in the server folder.
class ClassGroupForms : public ChartFormTest {
protected:
    void SetUp() override
    {
        ChartFormTest::SetUp();
        state().SUNUCU_YOLU = folder();
        module.Mcn2.exec(QStringLiteral("Delete from MSINIF"));
        module.Mcn2.exec(QStringLiteral("Delete from MGRUP"));
    }
    QStringList rows(const QString& sql)
    {
        const db::ResultSet rs = module.Mcn2.select(sql);
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs.columnCount(); ++c)
                cells << rs.text(r, c);
            out << cells.join('|');
        }
        return out;
    }
    QStringList classes() { return rows(QStringLiteral("Select S1NO, S2NO, S2AD, S2TP from MSINIF order by S1NO, S2NO")); }
    QStringList groups() { return rows(QStringLiteral("Select GUNO, GUAD, GUTP, GUAE from MGRUP order by GUNO")); }
};

// Typing the code of a stored class into a new row and entering the name
// box edits that class instead of adding a second one; the type box keeps
// what it showed. At show the type box shows the first row's own type.
TEST_F(ClassGroupForms, ExistingClassCodeSwitchesTheNewRowToThatClass)
{
    module.Mcn2.exec(QStringLiteral("Insert into MSINIF (S1NO, S2NO, S2AD, S2TP) values (0, 1, 'VARLIK', 3), (0, 2, 'KAYNAK', 2)"));
    show<TF4TAN1>(QStringLiteral("TF4TAN1"), [&](TF4TAN1& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ F4tan1 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   HESAP  SINIFLARI  TANITIMI"));
        EXPECT_EQ(f.ED2->text(), QStringLiteral("VARLIK"));
        EXPECT_EQ(f.CB1->currentIndex(), 2) << "the row's own type";
        EXPECT_TRUE(f.ED2->hasFocus());
        f.YENI->click();
        EXPECT_EQ(f.rowKnown(), 0);
        EXPECT_TRUE(f.ED1->hasFocus());
        EXPECT_TRUE(f.BUL2->isVisible());
        keys::type(f.ED1, QStringLiteral("2"));
        keys::press(f.ED1, Qt::Key_Return);
        EXPECT_TRUE(f.ED2->hasFocus());
        EXPECT_FALSE(f.BUL2->isVisible());
        EXPECT_EQ(f.Tb.state(), db::TableDataset::State::Edit);
        EXPECT_EQ(f.ED2->text(), QStringLiteral("KAYNAK"));
        EXPECT_EQ(f.rowKnown(), 1);
        f.ED2->end(false);
        keys::type(f.ED2, QStringLiteral("LAR"));
        f.KAYDET->click();
        keys::press(f.ED1, Qt::Key_Escape);
    });
    EXPECT_EQ(classes(), (QStringList{"0|1|VARLIK|3", "0|2|KAYNAKLAR|3"}));
}

// A new class is stored with its type; an empty name stores nothing.
TEST_F(ClassGroupForms, NewClassIsStoredWithItsType)
{
    show<TF4TAN1>(QStringLiteral("TF4TAN1"), [&](TF4TAN1& f) {
        EXPECT_TRUE(f.ED1->hasFocus()) << "an empty table starts a new row";
        keys::type(f.ED1, QStringLiteral("5"));
        f.KAYDET->click();
        EXPECT_TRUE(f.ED2->hasFocus()) << "no name: the focus goes to the name";
        keys::type(f.ED2, QStringLiteral("GELIR"));
        f.CB1->setCurrentIndex(1);
        f.KAYDET->click();
        EXPECT_TRUE(f.ED1->hasFocus());
        EXPECT_TRUE(f.ED1->text().isEmpty());
        f.reject();
    });
    EXPECT_EQ(classes(), QStringList{"0|5|GELIR|2"});
}

// "İptal" asks before deleting a stored class; No keeps it.
TEST_F(ClassGroupForms, DeleteAsksFirst)
{
    module.Mcn2.exec(QStringLiteral("Insert into MSINIF (S1NO, S2NO, S2AD, S2TP) values (0, 1, 'A', 1), (0, 2, 'B', 2)"));
    show<TF4TAN1>(QStringLiteral("TF4TAN1"), [&](TF4TAN1& f) {
        dialogs.answer(false);
        f.IPTALET->click();
        EXPECT_EQ(dialogs.texts(), QStringList{"KAYIT SİLİNSİN Mİ ?"});
        EXPECT_EQ(f.rowKnown(), 1);
        dialogs.answer(true);
        f.IPTALET->click();
        EXPECT_EQ(f.Tb.state(), db::TableDataset::State::Insert);
        EXPECT_TRUE(f.ED1->hasFocus());
        f.reject();
    });
    EXPECT_EQ(classes(), QStringList{"0|2|B|2"});
}

// The reload updates the classes in the file and adds the missing ones; a
// class 0 line gets S1NO 1 and lists last; an unreadable line is told with
// its file and line and the rest loads; classes not in the file stay.
TEST_F(ClassGroupForms, ClassReloadStoresTheFileOverTheTable)
{
    module.Mcn2.exec(QStringLiteral("Insert into MSINIF (S1NO, S2NO, S2AD, S2TP) values (0, 1, 'ESKI', 2), (0, 7, 'KALAN', 1)"));
    writeFile(QStringLiteral("SINIF.TXT"), "0X NAZIM HESAPLAR\r\n1A DONEN VARLIKLAR\r\nXA BOZUK\r\n2P KAYNAKLAR\r\n");
    show<TF4TAN1>(QStringLiteral("TF4TAN1"), [&](TF4TAN1& f) {
        f.OLUS->click();
        EXPECT_EQ(dialogs.texts(), QStringList{unreadableLinesMessage({{"SINIF.TXT", 3}})});
        EXPECT_EQ(f.rowKnown(), 1);
        EXPECT_TRUE(f.ED2->hasFocus());
        EXPECT_EQ(f.ED2->text(), QStringLiteral("NAZIM HESAPLAR")) << "the first row by key";
        EXPECT_EQ(f.CB1->currentIndex(), 2);
        // The list shows class 0 last.
        f.BUL2Click();
        EXPECT_TRUE(f.DG->isVisible());
        EXPECT_FALSE(f.LAA->isVisible());
        ASSERT_EQ(f.Qlist.recordCount(), 4);
        EXPECT_EQ(f.Qlist.value(3, f.Qlist.fieldIndex("S2NO")).toInt(), 0);
        keys::press(f.DG, Qt::Key_Escape);
        EXPECT_FALSE(f.DG->isVisible());
        EXPECT_TRUE(f.LAA->isVisible());
        f.reject();
    });
    EXPECT_EQ(classes(), (QStringList{"0|1|DONEN VARLIKLAR|1", "0|2|KAYNAKLAR|2", "0|7|KALAN|1", "1|0|NAZIM HESAPLAR|3"}));
}

// A missing seed file is told with its full path and changes nothing.
TEST_F(ClassGroupForms, MissingSeedFileChangesNothing)
{
    module.Mcn2.exec(QStringLiteral("Insert into MSINIF (S1NO, S2NO, S2AD, S2TP) values (0, 1, 'ESKI', 2)"));
    module.Mcn2.exec(QStringLiteral("Insert into MGRUP (GUNO, GUAD, GUTP, GUAE) values (10, 'KASA', 1, 1)"));
    show<TF4TAN1>(QStringLiteral("TF4TAN1"), [&](TF4TAN1& f) {
        f.OLUS->click();
        f.reject();
    });
    show<TF4TAN2>(QStringLiteral("TF4TAN2"), [&](TF4TAN2& f) {
        f.OLUS->click();
        f.reject();
    });
    EXPECT_EQ(dialogs.texts(), (QStringList{folder() + "/SINIF.TXT  Dosyası Bulunumadı",
                                            folder() + "/GRUP.TXT  Dosyası Bulunumadı"}));
    EXPECT_EQ(classes(), QStringList{"0|1|ESKI|2"});
    EXPECT_EQ(groups(), QStringList{"10|KASA|1|1"});
}

// On a terminal the server path is the server's address, no folder: the
// classes and groups come from the program folder, as a new company's
// chart comes from there.
TEST_F(ClassGroupForms, ReloadOnATerminalReadsTheProgramFolder)
{
    state().SUNUCU_YOLU = QStringLiteral("192.168.1.10");
    writeFile(QStringLiteral("SINIF.TXT"), "1A DONEN VARLIKLAR\r\n");
    writeFile(QStringLiteral("GRUP.TXT"), "10 A HAZIR DEGERLER\r\n");
    show<TF4TAN1>(QStringLiteral("TF4TAN1"), [&](TF4TAN1& f) {
        f.OLUS->click();
        f.reject();
    });
    show<TF4TAN2>(QStringLiteral("TF4TAN2"), [&](TF4TAN2& f) {
        f.OLUS->click();
        f.reject();
    });
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(classes(), QStringList{"0|1|DONEN VARLIKLAR|1"});
    EXPECT_EQ(groups(), QStringList{"10|HAZIR DEGERLER|1|1"});
}

// Group lines: 61 of type A gets the minus sign; a line beginning with two
// blanks holds no group; a code "X1" is told and skipped; the form shows
// the class name of the group.
TEST_F(ClassGroupForms, GroupReloadReadsTypeAndSign)
{
    module.Mcn2.exec(QStringLiteral("Insert into MSINIF (S1NO, S2NO, S2AD, S2TP) values (0, 1, 'DONEN', 1)"));
    writeFile(QStringLiteral("GRUP.TXT"), "10 A HAZIR DEGERLER\n   P BOS\nX1 A BOZUK\n61 A SATISLARIN MALIYETI\n");
    show<TF4TAN2>(QStringLiteral("TF4TAN2"), [&](TF4TAN2& f) {
        f.OLUS->click();
        EXPECT_EQ(dialogs.texts(), QStringList{unreadableLinesMessage({{"GRUP.TXT", 3}})});
        EXPECT_EQ(f.ED1->text(), QStringLiteral("10"));
        EXPECT_EQ(f.ESIN->text(), QStringLiteral("DONEN"));
        EXPECT_EQ(f.CB2->currentIndex(), 0);
        f.reject();
    });
    EXPECT_EQ(groups(), (QStringList{"10|HAZIR DEGERLER|1|1", "61|SATISLARIN MALIYETI|1|2"}));
}

// The sign changed and the navigator moved on: the row left keeps the new
// sign, and the next row shows its own.
TEST_F(ClassGroupForms, SignChangedThenNavigatorKeepsItInTheRowLeft)
{
    module.Mcn2.exec(QStringLiteral("Insert into MGRUP (GUNO, GUAD, GUTP, GUAE) values (10, 'KASA', 1, 1), (61, 'MALIYET', 2, 2)"));
    show<TF4TAN2>(QStringLiteral("TF4TAN2"), [&](TF4TAN2& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ F4tan2 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   HESAP  GRUPLARI  TANITIMI"));
        EXPECT_EQ(f.CB2->currentIndex(), 0);
        f.CB2->setFocus();
        keys::press(f.CB2, Qt::Key_Down);
        EXPECT_EQ(f.CB2->currentIndex(), 1);
        f.NAV1->click(ui::Navigator::Next);
        EXPECT_EQ(f.ED1->text(), QStringLiteral("61"));
        EXPECT_EQ(f.CB1->currentIndex(), 1);
        EXPECT_EQ(f.CB2->currentIndex(), 1);
        EXPECT_TRUE(f.ED2->hasFocus());
        f.reject();
    });
    EXPECT_EQ(groups(), (QStringList{"10|KASA|1|2", "61|MALIYET|2|2"}));
}

// Choosing a group from the list shows it for editing.
TEST_F(ClassGroupForms, GroupChosenFromTheListIsEdited)
{
    module.Mcn2.exec(QStringLiteral("Insert into MGRUP (GUNO, GUAD, GUTP, GUAE) values (10, 'KASA', 1, 1), (61, 'MALIYET', 2, 2)"));
    show<TF4TAN2>(QStringLiteral("TF4TAN2"), [&](TF4TAN2& f) {
        f.YENI->click();
        EXPECT_TRUE(f.BUL2->isVisible());
        f.BUL2->click();
        ASSERT_TRUE(f.DG->isVisible());
        f.Qlist.last();
        keys::press(f.DG, Qt::Key_Return);
        EXPECT_FALSE(f.DG->isVisible());
        EXPECT_EQ(f.ED2->text(), QStringLiteral("MALIYET"));
        EXPECT_EQ(f.Tb.state(), db::TableDataset::State::Edit);
        EXPECT_EQ(f.CB1->currentIndex(), 1);
        f.reject();
    });
}

} // namespace
