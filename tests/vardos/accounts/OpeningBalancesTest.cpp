#include "platform/db/ResultSet.h"
#include "tests/vardos/accounts/ChartFormFixture.h"
#include "vardos/accounts/TF4TAN5.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace vardos;

namespace {

class OpeningBalances : public ChartFormTest {
protected:
    void run(const std::function<void(TF4TAN5&)>& script) { show<TF4TAN5>(QStringLiteral("TF4TAN5"), script); }

    // Types an amount into the debit (2) or credit (3) cell of an account
    // and presses Enter, as a person would.
    static void type(TF4TAN5& f, const QString& key, int column, const QString& amount)
    {
        ASSERT_TRUE(f.Tm.locate(QStringLiteral("KHESKOD"), key)) << key.toStdString();
        f.DG->selectColumn(column);
        enterCell(f.DG, amount);
    }

    QString key(qint64 ref) { return text(QStringLiteral("select M1KEY from MASTER1 where MREF=%1").arg(ref)); }
    QString text(const QString& sql)
    {
        const db::ResultSet rs = c().db.select(sql);
        return rs.rowCount() ? rs.text(0, 0) : QString();
    }
    // "HSIR|HTIP1|HTIP2|HTAR|HTARX|HAC|HESKOD|HBORC|HALCK" of the opening voucher's rows.
    QStringList voucher()
    {
        QStringList out;
        const db::ResultSet rs = c().db.select(QStringLiteral(
            "Select HSIR, HTIP1, HTIP2, HTAR, HTARX, HAC, HESKOD, HBORC, HALCK, HFIS, HKHD from MASHAR where HFIS=1 order by HSIR"));
        for (int r = 0; r < rs.rowCount(); ++r) {
            EXPECT_EQ(rs.integer(r, 10), 0) << "HKHD";
            out << QStringList{rs.text(r, 0), rs.text(r, 1), rs.text(r, 2), rs.date(r, 3).toString(Qt::ISODate),
                               rs.text(r, 4), rs.text(r, 5), rs.text(r, 6), rs.money(r, 7).sqlText(),
                               rs.money(r, 8).sqlText()}
                       .join('|');
        }
        return out;
    }
    // Accounts whose DEVB/DEVA or slot 0 differ from the sum of their
    // opening-voucher rows: none, whatever was saved.
    qint64 unbalancedAccounts()
    {
        return c().count(QStringLiteral(
            "select count(*) from MASTER1 m left join MASTER2 s on s.M2REF=m.MREF and s.M2SIR=0 "
            "left join (select HESREF, sum(HBORC) b, sum(HALCK) a from MASHAR where HFIS=1 and HTIP2=101 group by HESREF) h "
            "on h.HESREF=m.MREF where m.MTIP9=30 and m.M11>50 and (abs(ifnull(h.b,0)-m.DEVB)>0.001 or abs(ifnull(h.a,0)-m.DEVA)>0.001 "
            "or abs(ifnull(h.b,0)-ifnull(s.MBORC,0))>0.001 or abs(ifnull(h.a,0)-ifnull(s.MALCK,0))>0.001)"));
    }
};

// The first save of a unit: the typed amount reaches DEVB, slot 0 (the
// missing slot-0 row is inserted) and one voucher line; every other
// account of the unit is 0. A second save sets the amounts, not adds.
TEST_F(OpeningBalances, TypedDebitIsWrittenToBalancesSlotZeroAndVoucher)
{
    c().db.exec(QStringLiteral("Delete from MASTER2 where M2SIR=0 and M2REF=%1").arg(c().bank));
    run([&](TF4TAN5& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ F4tan5 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   DEVİR  İŞLEMLERİ"));
        EXPECT_EQ(f.LFIR->text(), QStringLiteral("001  FİRMA 1"));
        EXPECT_EQ(f.CBR->currentText(), QStringLiteral("TL"));
        EXPECT_EQ(f.Tm.recordCount(), 6) << "the TL posting accounts above 50";
        type(f, key(c().bank), 2, QStringLiteral("1.500,00"));
        EXPECT_EQ(f.DG->currentColumn(), 3) << "Enter on the debit goes to the credit";
        EXPECT_EQ(f.MTB->text(), QStringLiteral("1.500,00"));
        EXPECT_TRUE(f.MTA->text().isEmpty());
        keys::press(f.DG, Qt::Key_Return);
        EXPECT_EQ(f.DG->currentColumn(), 2) << "Enter on the credit goes to the next account's debit";
        EXPECT_EQ(f.Tm.text(QStringLiteral("KHESKOD")), key(c().customer));
        f.CIKX->click();
    });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(c().column(c().bank, QStringLiteral("DEVB")), fmt::Money::fromDouble(1500));
    EXPECT_EQ(c().slot(c().bank, 0).MBORC, fmt::Money::fromDouble(1500));
    EXPECT_EQ(c().count(QStringLiteral("select count(*) from MASTER2 where M2SIR=0 and M2REF=%1").arg(c().bank)), 1);
    EXPECT_EQ(c().count(QStringLiteral("select count(*) from MASTER1 m join MASTER2 s on s.M2REF=m.MREF and s.M2SIR=0 "
                                       "where m.MTL='TL' and m.MTIP9=30 and m.M11>50 and m.MREF<>%1 "
                                       "and (m.DEVB<>0 or m.DEVA<>0 or s.MBORC<>0 or s.MALCK<>0)").arg(c().bank)),
              0);
    EXPECT_EQ(voucher(), QStringList{"20|3|101|2009-01-01|01.01.2009|2008 Yılından Devir|TL.102.00001.000001|1500.00|0.00"});

    run([&](TF4TAN5& f) {
        EXPECT_EQ(f.MTB->text(), QStringLiteral("1.500,00")) << "the stored amounts are shown again";
        type(f, key(c().bank), 2, QStringLiteral("1000"));
        keys::press(f.DG, Qt::Key_Escape);
    });
    EXPECT_EQ(c().column(c().bank, QStringLiteral("DEVB")), fmt::Money::fromDouble(1000));
    EXPECT_EQ(c().slot(c().bank, 0).MBORC, fmt::Money::fromDouble(1000));
    EXPECT_EQ(voucher(), QStringList{"20|3|101|2009-01-01|01.01.2009|2008 Yılından Devir|TL.102.00001.000001|1000.00|0.00"});
    EXPECT_EQ(unbalancedAccounts(), 0);
}

// "Açılış Fişi" writes the voucher alone: the balances wait for the save;
// with nothing typed it only removes the unit's lines, without a word.
TEST_F(OpeningBalances, OpeningVoucherButtonRewritesOnlyTheVoucher)
{
    run([&](TF4TAN5& f) {
        type(f, key(c().bank), 2, QStringLiteral("700"));
        type(f, key(c().sales), 3, QStringLiteral("700"));
        f.ACFIS->click();
        EXPECT_EQ(dialogs.texts(), QStringList{"!!   AÇILIŞ  FİŞİ  OLUŞTURULDU   "});
        EXPECT_EQ(voucher().size(), 2);
        EXPECT_EQ(c().column(c().bank, QStringLiteral("DEVB")), fmt::Money());
        EXPECT_EQ(c().slot(c().bank, 0).MBORC, fmt::Money());
        dialogs.clear();
        type(f, key(c().bank), 2, QStringLiteral("0"));
        type(f, key(c().sales), 3, QStringLiteral("0"));
        f.ACFIS->click();
        EXPECT_TRUE(dialogs.texts().isEmpty());
        EXPECT_TRUE(voucher().isEmpty());
        f.reject();
    });
    EXPECT_EQ(unbalancedAccounts(), 0);
}

// Each unit's save rewrites only its own lines; the lines of the other
// unit stay as they were and the new ones follow them.
TEST_F(OpeningBalances, SavingOneUnitKeepsTheOtherUnitsLines)
{
    run([&](TF4TAN5& f) {
        type(f, key(c().bank), 2, QStringLiteral("250"));
        type(f, key(c().sales), 3, QStringLiteral("250"));
        f.CIKX->click();
    });
    const QStringList tl = voucher();
    ASSERT_EQ(tl.size(), 2);
    run([&](TF4TAN5& f) {
        f.CBR->setCurrentIndex(1);
        emit f.CBR->activated(1);
        EXPECT_EQ(f.CBR->currentText(), QStringLiteral("US"));
        EXPECT_EQ(f.Tm.recordCount(), 2);
        type(f, key(c().usBank), 2, QStringLiteral("40"));
        f.CIKX->click();
    });
    EXPECT_EQ(voucher(), tl + QStringList{"22|3|101|2009-01-01|01.01.2009|2008 Yılından Devir|US.102.00001.000002|40.00|0.00"});
    run([&](TF4TAN5& f) {
        f.CBR->setCurrentIndex(1);
        emit f.CBR->activated(1);
        type(f, key(c().usBank), 2, QStringLiteral("0"));
        type(f, key(c().usSales), 3, QStringLiteral("55"));
        f.CIKX->click();
    });
    EXPECT_EQ(voucher(), tl + QStringList{"22|3|101|2009-01-01|01.01.2009|2008 Yılından Devir|US.600.00001.000002|0.00|55.00"});
    EXPECT_EQ(c().column(c().bank, QStringLiteral("DEVB")), fmt::Money::fromDouble(250));
    EXPECT_EQ(c().column(c().usBank, QStringLiteral("DEVB")), fmt::Money());
    EXPECT_EQ(unbalancedAccounts(), 0);
}

// A refusal in the middle of the save stores nothing: the balances and
// the voucher stay as before, and the form stays open with the amounts.
TEST_F(OpeningBalances, FailedSaveLeavesEverythingAsBefore)
{
    run([&](TF4TAN5& f) {
        type(f, key(c().bank), 2, QStringLiteral("90"));
        f.CIKX->click();
    });
    const QStringList before = voucher();
    c().db.exec(QStringLiteral("CREATE TRIGGER REFUSE_ONE BEFORE UPDATE ON MASTER1 FOR EACH ROW "
                               "IF NEW.MREF=%1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='sunucu reddetti'; END IF")
                    .arg(c().expense));
    bool stayed = false;
    run([&](TF4TAN5& f) {
        type(f, key(c().bank), 2, QStringLiteral("120"));
        type(f, key(c().customer), 2, QStringLiteral("30"));
        f.CIKX->click();
        stayed = f.isVisible();
        EXPECT_EQ(f.LBA->text(), QStringLiteral("TOPLAM"));
        EXPECT_EQ(f.MTB->text(), QStringLiteral("150,00"));
        f.reject();
    });
    EXPECT_TRUE(stayed);
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_TRUE(dialogs.errors().first().contains(QLatin1String("sunucu reddetti")));
    EXPECT_EQ(voucher(), before);
    EXPECT_EQ(c().column(c().bank, QStringLiteral("DEVB")), fmt::Money::fromDouble(90));
    EXPECT_EQ(c().column(c().customer, QStringLiteral("DEVB")), fmt::Money());
    EXPECT_EQ(unbalancedAccounts(), 0);
}

// A name with an apostrophe is data in the work table; changing the unit
// drops what was typed for the other one.
TEST_F(OpeningBalances, QuotedNamesLoadAndUnitChangeDropsTypedAmounts)
{
    c().db.exec(QStringLiteral("Update MASTER1 set MAD='Ahmet''in Kasası' where MREF=%1").arg(c().cash));
    run([&](TF4TAN5& f) {
        ASSERT_TRUE(f.Tm.locate(QStringLiteral("KHESKOD"), key(c().cash)));
        EXPECT_EQ(f.Tm.text(QStringLiteral("KHESAD")), QStringLiteral("Ahmet'in Kasası"));
        type(f, key(c().bank), 2, QStringLiteral("5"));
        f.CBR->setCurrentIndex(1);
        emit f.CBR->activated(1);
        f.CBR->setCurrentIndex(0);
        emit f.CBR->activated(0);
        EXPECT_TRUE(f.MTB->text().isEmpty());
        f.CIKX->click();
    });
    EXPECT_EQ(c().column(c().bank, QStringLiteral("DEVB")), fmt::Money());
    EXPECT_TRUE(voucher().isEmpty());
}

} // namespace
