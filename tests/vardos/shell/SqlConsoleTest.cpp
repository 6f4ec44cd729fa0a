#include "platform/ui/ResultGrid.h"
#include "tests/support/Keys.h"
#include "tests/vardos/ShellFixture.h"
#include "vardos/shell/TF4BOS.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using vardos::TF4BOS;

class SqlConsole : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        module.Mcn1.exec(QStringLiteral("create table KAYIT (NO integer, AD varchar(20))"));
        module.Mcn1.exec(QStringLiteral("insert into KAYIT values (1, 'Çağrı'), (2, 'O''Neil'), (3, NULL)"));
        module.Mcn2.exec(QStringLiteral("insert into PARFIR (PFNO, PFAD) values (7, 'ABC'), (8, 'DEF')"));
        m_form = std::make_unique<TF4BOS>();
        m_form->show();
    }
    QListWidgetItem* table(const QString& name)
    {
        const auto found = form().LBT->findItems(name, Qt::MatchFixedString);
        return found.isEmpty() ? nullptr : found.first();
    }
    void doubleClick(QListWidgetItem* item)
    {
        const QRect place = form().LBT->visualItemRect(item);
        QTest::mouseClick(form().LBT->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(form().LBT->viewport(), Qt::LeftButton, {}, place.center());
    }
    QStringList cells(ui::ResultGrid* grid, int column)
    {
        QStringList values;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            values << grid->model()->index(r, column).data().toString();
        return values;
    }

    // The console works on the data module, which SetUp makes.
    TF4BOS& form() { return *m_form; }
    std::unique_ptr<TF4BOS> m_form;
};

TEST_F(SqlConsole, DoubleClickWritesTheStatementAndF5ShowsTheRows)
{
    EXPECT_EQ(form().windowTitle(),
              QStringLiteral("Frm : [ F4bos ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   SQL  SORGU  İŞLEMLERİ "));
    EXPECT_TRUE(form().RBUT1->isChecked());
    EXPECT_TRUE(form().DG52->isHidden());
    QListWidgetItem* kayit = table(QStringLiteral("kayit"));
    ASSERT_NE(kayit, nullptr);

    form().LBT->setCurrentItem(kayit);
    form().LBTClick(kayit);
    EXPECT_EQ(form().LBF->count(), 2);

    doubleClick(kayit);
    EXPECT_EQ(form().Memo1->toPlainText(), QStringLiteral("Select * From kayit"));
    EXPECT_EQ(form().LBF->count(), 0);

    keys::press(form().Memo1, Qt::Key_F5);
    ASSERT_FALSE(form().DG5->isHidden());
    EXPECT_EQ(form().DG5->pos(), QPoint(8, 232));
    EXPECT_EQ(cells(form().DG5, 1), (QStringList{QStringLiteral("Çağrı"), QStringLiteral("O'Neil"), QString()}));
    EXPECT_EQ(form().DG5->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("NO"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// Result columns are as wide as what they show, so a key reads whole; a
// very long text is held to a width that leaves room for the rest.
TEST_F(SqlConsole, ResultColumnsFitTheirContents)
{
    keys::type(form().Memo1, QStringLiteral("Select 'TL.100.00001.000001' as M1KEY, repeat('Ş', 300) as UZUN, NO from KAYIT"));
    keys::press(form().Memo1, Qt::Key_F5);
    ASSERT_FALSE(form().DG5->isHidden());
    const QFontMetrics metrics = form().DG5->fontMetrics();
    EXPECT_GE(form().DG5->columnWidth(0), metrics.horizontalAdvance(QStringLiteral("TL.100.00001.000001")));
    EXPECT_LT(form().DG5->columnWidth(1), form().DG5->width() / 2);
    EXPECT_GE(form().DG5->columnWidth(2), metrics.horizontalAdvance(QStringLiteral("NO")));
}

TEST_F(SqlConsole, SecondDatabaseRunsOnTheGeneralDatabase)
{
    form().RBUT2->click();
    EXPECT_TRUE(form().LBT->findItems(QStringLiteral("parfir"), Qt::MatchFixedString).size() == 1);
    EXPECT_EQ(table(QStringLiteral("kayit")), nullptr);
    form().Memo1->setPlainText(QStringLiteral("select PFAD from PARFIR order by PFNO"));
    form().UYGULA1->click();
    EXPECT_TRUE(form().DG5->isHidden());
    ASSERT_FALSE(form().DG52->isHidden());
    EXPECT_EQ(cells(form().DG52, 0), (QStringList{QStringLiteral("ABC"), QStringLiteral("DEF")}));
}

// A refused statement shows the server's own message; the form stays open
// with the statement, ready to be corrected.
TEST_F(SqlConsole, RefusedStatementShowsTheServerMessage)
{
    form().Memo1->setPlainText(QStringLiteral("Select * From YOKTABLO"));
    keys::press(form().Memo1, Qt::Key_F5);
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_TRUE(dialogs.errors()[0].contains(QStringLiteral("yoktablo"), Qt::CaseInsensitive)) << dialogs.errors()[0];
    EXPECT_TRUE(form().isVisible());
    EXPECT_TRUE(form().DG5->isHidden());
    EXPECT_EQ(form().Memo1->toPlainText(), QStringLiteral("Select * From YOKTABLO"));

    // A statement without rows runs and says how many rows it changed.
    form().Memo1->setPlainText(QStringLiteral("update KAYIT set AD='X' where NO<3"));
    form().UYGULA1->click();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Komut uygulandı.  Etkilenen kayıt sayısı : 2"));
    EXPECT_EQ(scalar(prefix + QStringLiteral("MUH"), QStringLiteral("select count(*) from KAYIT where AD='X'")), 2);

    form().MEMOSIL->click();
    EXPECT_TRUE(form().Memo1->toPlainText().isEmpty());
    keys::press(form().Memo1, Qt::Key_Escape);
    EXPECT_FALSE(form().isVisible());
}

// The console runs typed text on the program's own connections: a "use"
// typed there must not leave them on another database, where the next
// save of the program would go into another company's books.
TEST_F(SqlConsole, UseLeavesEachConnectionOnItsDatabase)
{
    const QString company = prefix + QStringLiteral("MUH"), general = prefix + QStringLiteral("MUHGEN");
    const struct {
        QRadioButton* radio;
        db::Connection& connection;
        const QString& own;
        const QString& other;
    } cases[] = {{form().RBUT1, module.Mcn1, company, general}, {form().RBUT2, module.Mcn2, general, company}};
    for (const auto& c : cases) {
        c.radio->click();
        form().Memo1->setPlainText(QStringLiteral("use ") + c.other);
        form().UYGULA1->click();
        // A refused statement after it leaves the connection where it was too.
        form().Memo1->setPlainText(QStringLiteral("use YOK_BOYLE_BIR_VERITABANI"));
        form().UYGULA1->click();
        EXPECT_EQ(c.connection.select(QStringLiteral("select database()")).text(0, 0).toLower(), c.own.toLower());
    }
    form().Memo1->setPlainText(QStringLiteral("use ") + general);
    form().RBUT1->click();
    form().UYGULA1->click();
    keys::press(form().Memo1, Qt::Key_Escape);
    ASSERT_FALSE(form().isVisible());

    // The next save goes into the company's own books.
    module.Mcn1.exec(QStringLiteral("insert into KAYIT values (4, 'Yeni')"));
    EXPECT_EQ(scalar(company, QStringLiteral("select count(*) from KAYIT where NO=4")), 1);
}

} // namespace
