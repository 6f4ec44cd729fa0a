#include "tests/support/Keys.h"
#include "tests/vardos/periodend/PeriodEndFixture.h"
#include "vardos/periodend/TF4YAR1.h"
#include "vardos/periodend/TF4YAR2.h"
#include "vardos/shell/TF4YRD.h"
#include "vardos/vouchers/DocumentClass.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace vardos;

namespace {

QStringList items(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

QStringList slotTexts(int first)
{
    QStringList out;
    for (int s = first; s <= 20; ++s)
        out << QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
    return out;
}

// Notes where the company connection points when a message is shown.
class ConnectionAtMessage : public ui::Dialogs::Backend {
public:
    explicit ConnectionAtMessage(ui::Dialogs::Backend* restore) : m_restore(restore) { ui::Dialogs::setBackend(this); }
    ~ConnectionAtMessage() override { ui::Dialogs::setBackend(m_restore); }
    bool show(ui::Dialogs::Kind, const QString& text, const QString&) override
    {
        texts << text;
        databases << DM().Mcn1.database();
        return false;
    }
    QStringList texts, databases;

private:
    ui::Dialogs::Backend* m_restore;
};

class PeriodTotalsForms : public PeriodEndTest {
protected:
    void SetUp() override
    {
        PeriodEndTest::SetUp();
        addCompany(1);
        addCompany(3, 2025);
        selectCompany(1);
    }
    VoucherCompany& c1() { return *companies.at(1); }
    VoucherCompany& c3() { return *companies.at(3); }
    static fmt::Money M(double amount) { return fmt::Money::fromDouble(amount); }

    // Every text the progress edit E1 showed during a run over companies 1-3.
    static QStringList progressTexts(PeriodRangeForm& form)
    {
        QStringList shown;
        QObject::connect(form.E1, &QLineEdit::textChanged, [&shown](const QString& text) { shown << text; });
        form.show();
        form.ENO->setText(QStringLiteral("003"));
        form.ISLEM->click();
        return shown;
    }
    static QString key(VoucherCompany& c, qint64 account)
    {
        return c.db.select(QStringLiteral("Select M1KEY from MASTER1 where MREF=%1").arg(account)).text(0, 0);
    }
};

// The reset form as the user meets it, and a run over companies 1 to 3 (2
// is not listed) resetting slots 0 to 9: both companies lose those totals
// and their opening balances, slot 10 stays, and the form is ready again.
TEST_F(PeriodTotalsForms, ResetFormResetsTheChosenSlotsOfEachCompany)
{
    for (VoucherCompany* c : {&c1(), &c3()}) {
        c->db.exec(QStringLiteral("Update MASTER2 set MBORC=5, MALCK=6"));
        c->db.exec(QStringLiteral("Update MASTER1 set DEVB=5, DEVA=6"));
    }
    TF4YAR1 form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Frm : [ F4yar1 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   "
                                                 "MİZAN  SAHALARI  SIFIRLAMA  İŞLEMİ"));
    EXPECT_EQ(form.LFIR->text(), QStringLiteral("001   FİRMA 1"));
    EXPECT_EQ(form.BNO->text(), QStringLiteral("001"));
    EXPECT_EQ(form.ENO->text(), QStringLiteral("001"));
    EXPECT_EQ(items(form.CBR), (QStringList{"TL", "AD", "KG", "CV", "LT"}));
    EXPECT_EQ(form.CBR->currentText(), QStringLiteral("TL"));
    EXPECT_EQ(items(form.CBAY), slotTexts(0));
    EXPECT_EQ(items(form.CEAY), slotTexts(0));
    EXPECT_EQ(form.CBAY->currentText(), QStringLiteral("01"));
    EXPECT_EQ(form.CEAY->currentText(), QStringLiteral("01"));
    EXPECT_FALSE(form.CBAY->isEditable());

    form.CBAY->setCurrentIndex(0);
    form.CEAY->setCurrentText(QStringLiteral("09"));
    form.ENO->setText(QStringLiteral("3"));
    form.ISLEM->click();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|');
    for (VoucherCompany* c : {&c1(), &c3()}) {
        EXPECT_EQ(c->count(QStringLiteral("Select count(*) from MASTER2 M, MASTER1 where MREF=M2REF and M11>50 and M2SIR<=9 and MBORC<>0")), 0);
        EXPECT_EQ(c->slot(c->bank, 10).MBORC, M(5));
        EXPECT_EQ(c->column(c->bank, QStringLiteral("DEVB")), M(0));
    }
    EXPECT_EQ(module.Mcn1.database(), state().DB_KOK + QStringLiteral("001"));
    EXPECT_TRUE(form.E1->text().isEmpty());
    EXPECT_TRUE(form.PEN->text().isEmpty());
    EXPECT_TRUE(form.ISLEM->isVisible());
    EXPECT_TRUE(form.CIKX->isVisible());

    // A company number that is no number is refused before anything runs.
    form.BNO->setText(QStringLiteral("A1"));
    form.ISLEM->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("!!  Firma numarası geçersiz ....")});

    keys::press(form.CBAY, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

// The rebuild form reads slots 01-20 (preset 01 to 12) and rebuilds each
// company with the months of its own working year: company 3 works in 2025
// while the current company works in 2026.
TEST_F(PeriodTotalsForms, RebuildFormRebuildsEachCompanyInItsOwnYear)
{
    insertRow(c1().db, QDate(2026, 3, 5), 5301, c1().bank, 10, 0);
    insertRow(c3().db, QDate(2025, 3, 5), 5301, c3().bank, 30, 0);
    insertRow(c3().db, QDate(2026, 3, 5), 5301, c3().bank, 70, 0);
    TF4YAR2 form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Frm : [ F4yar2 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   "
                                                 "BİLGİLERİ  MİZAN  SAHALARINA  İŞELENMESİ"));
    EXPECT_EQ(items(form.CBAY), slotTexts(1));
    EXPECT_EQ(items(form.CEAY), slotTexts(1));
    EXPECT_EQ(form.CBAY->currentText(), QStringLiteral("01"));
    EXPECT_EQ(form.CEAY->currentText(), QStringLiteral("12"));
    EXPECT_EQ(form.focusWidget(), form.CBAY);

    form.ENO->setText(QStringLiteral("003"));
    form.ISLEM->click();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|');
    EXPECT_EQ(c1().slot(c1().bank, 3).MBORC, M(10));
    EXPECT_EQ(c3().slot(c3().bank, 3).MBORC, M(30));
    EXPECT_EQ(c3().slot(c3().bank, 15).MBORC, M(0));   // March of its next year is not in slots 1-12

    keys::press(form.CEAY, Qt::Key_Escape);
    EXPECT_EQ(form.focusWidget(), form.CBAY);
    EXPECT_TRUE(form.isVisible());
    keys::press(form.CBAY, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

// A company whose work fails is rolled back and named in the message, and
// the company connection is already back when the message is shown.
TEST_F(PeriodTotalsForms, FailingCompanyIsShownWithTheConnectionBack)
{
    insertRow(c3().db, QDate(2025, 3, 5), 5301, 424242, 30, 0);
    c3().db.exec(QStringLiteral("Update MASTER2 set MBORC=9"));
    ConnectionAtMessage seen(&dialogs);
    TF4YAR2 form;
    form.show();
    form.ENO->setText(QStringLiteral("003"));
    form.ISLEM->click();
    ASSERT_EQ(seen.texts.size(), 1);
    EXPECT_TRUE(seen.texts.first().startsWith(QStringLiteral("Firma  -  003 :  !!   HESAP  KARTI  BULUNAMADI")))
        << seen.texts.first();
    EXPECT_EQ(seen.databases.first(), state().DB_KOK + QStringLiteral("001"));
    EXPECT_EQ(c3().slot(c3().bank, 3).MBORC, M(9));
    EXPECT_TRUE(form.ISLEM->isVisible());
}

// The runs show where they are as they go: the reset each account of each
// company, the rebuild each account of its zero pass and then, per pass,
// the month and year and the account (or card) of each group of rows it
// sums.
TEST_F(PeriodTotalsForms, RunsShowEachAccountAndEachGroupOfRows)
{
    const qint64 card = c1().cards.at(0);
    insertRow(c1().db, QDate(2026, 3, 5), 5301, c1().expense, 100, 0, card, Purchase);
    insertRow(c1().db, QDate(2026, 4, 6), 6301, c1().bank, 10, 0);
    {
        TF4YAR1 form;
        const QStringList shown = progressTexts(form);
        EXPECT_TRUE(shown.contains(QStringLiteral(" Firma  -  001")));
        EXPECT_TRUE(shown.contains(QStringLiteral(" Firma  -  001 :  ") + key(c1(), c1().bank))) << shown.join('|').toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral(" Firma  -  003 :  ") + key(c3(), c3().expense)));
    }
    TF4YAR2 form;
    const QStringList shown = progressTexts(form);
    for (const QString& text : {QStringLiteral(" Firma  -  001  :  ") + key(c1(), c1().bank),
                                QStringLiteral("  3 / 2026   Hes Ref : %1").arg(c1().expense),
                                QStringLiteral("  4 / 2026   Hes Ref : %1").arg(c1().bank),
                                QStringLiteral("  3 / 2026   Hes Ref bs : %1").arg(card),
                                QStringLiteral(" Firma  -  003  :  ") + key(c3(), c3().bank)})
        EXPECT_TRUE(shown.contains(text)) << text.toStdString() << "\n" << shown.join('|').toStdString();
    EXPECT_TRUE(form.E1->text().isEmpty());
}

// Items 1 and 2 of the services menu open the two forms.
TEST_F(PeriodTotalsForms, ServicesMenuOpensBothForms)
{
    QStringList captions;
    for (const char* form : {"TF4YAR1", "TF4YAR2"})
        scripts.on(QString::fromLatin1(form), [&](QDialog& d) { captions << d.windowTitle().left(16); });
    TF4YRD menu;
    menu.show();
    keys::press(menu.EDUR, Qt::Key_1);
    keys::press(menu.EDUR, Qt::Key_2);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Frm : [ F4yar1 ]"), QStringLiteral("Frm : [ F4yar2 ]")}));
}

} // namespace
