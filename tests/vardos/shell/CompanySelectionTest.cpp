#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/sys/TextCodec.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "tests/support/Keys.h"
#include "tests/support/OwnServer.h"
#include "tests/vardos/ShellFixture.h"
#include "vardos/core/CompanySchema.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/shell/CompanySelection.h"
#include "vardos/shell/TF4FIR.h"
#include "vardos/shell/TF4MEN.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <thread>

namespace {

using vardos::TF4FIR;

TF4FIR& form(QDialog& d) { return static_cast<TF4FIR&>(d); }

// Types a new company into the edit box and saves it with F5.
void typeNewCompany(TF4FIR& f, const QString& no, const QString& name, const QString& longName, const QString& year)
{
    keys::press(f.GRD, Qt::Key_F5);
    keys::type(f.ED1, no);
    keys::type(f.ED2, name);
    keys::type(f.ED3, longName);
    f.ED4->clear();
    keys::type(f.ED4, year);
    keys::press(f.ED4, Qt::Key_F5);
}

class CompanySelection : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        writeFile(QStringLiteral("HPL.TXT"),
                  sys::encode(QStringLiteral("100 KASA\r\n101 ALINAN ÇEKLER\r\n103-VERİLEN ÇEKLER VE ÖDEME EMİRLERİ (-)\r\n"
                                             "120 ALICILAR\r\n600 YURT İÇİ SATIŞLAR\r\n"),
                              sys::CodePage::Windows1254));
    }
    QString companyDb(int no) const { return prefix + QStringLiteral("MUH") + vardos::threeDigits(no); }
    qint64 count(int no, const QString& sql) { return scalar(companyDb(no), sql); }
    qint64 companies() { return scalar(prefix + QStringLiteral("MUHGEN"), QStringLiteral("select count(*) from PARFIR")); }
    bool databaseExists(int no)
    {
        return scalar(QStringLiteral("Test"), QStringLiteral("select count(*) from information_schema.schemata where schema_name='%1'").arg(companyDb(no))) == 1;
    }
    // Adds a company through the form, moves to it and chooses it with Enter.
    void addAndChoose(vardos::TF4MEN& menu, const QString& no, const QString& name, const QString& longName, const QString& year)
    {
        scripts.on(QStringLiteral("TF4FIR"), [=](QDialog& d) {
            typeNewCompany(form(d), no, name, longName, year);
            ASSERT_TRUE(form(d).Qfirma.locate(QStringLiteral("PFNO"), no.toInt()));
            keys::press(form(d).GRD, Qt::Key_Return);
        });
        ASSERT_TRUE(menu.FF4Click());
    }
};

TEST_F(CompanySelection, NewCompanyChosenGetsItsDatabaseAndDefaults)
{
    vardos::TF4MEN menu;
    addAndChoose(menu, QStringLiteral("7"), QStringLiteral("ABC"), QStringLiteral("ABC LTD"), QStringLiteral("2009"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();

    const vardos::ProgramState& s = vardos::state();
    EXPECT_EQ(s.FIRMA_NO, 7);
    EXPECT_EQ(s.FIRMA_ADI, QStringLiteral("ABC"));
    EXPECT_EQ(s.CALISMA_YILI, 2009);
    EXPECT_EQ(s.FIRMA_SECILDI, 1);
    EXPECT_EQ(module.Mcn1.database(), companyDb(7));
    EXPECT_TRUE(module.Mcn1.isConnected());
    EXPECT_EQ(menu.LFIR->text(), QStringLiteral("007  ABC"));
    EXPECT_EQ(s.DONEM_BASI, QStringLiteral("01.01.2009"));
    EXPECT_EQ(s.GIRIS_SINIRI, QStringLiteral("30.06.2010"));
    EXPECT_EQ(s.AY_SONU, QStringLiteral("31.01.2009"));

    EXPECT_EQ(scalar(prefix + QStringLiteral("MUHGEN"), QStringLiteral("select count(*) from PARFIR where PFNO=7 and PFAD='ABC' and PFGAD='ABC LTD' and PFYIL=2009")), 1);
    EXPECT_EQ(count(7, QStringLiteral("select count(*) from information_schema.tables where table_schema=database()")), 25);
    // The base database was checked too, at the first choice of the run.
    EXPECT_EQ(scalar(prefix + QStringLiteral("MUH"), QStringLiteral("select count(*) from information_schema.tables where table_schema=database() and table_name='master1'")), 1);

    const qint64 cash = count(7, QStringLiteral("select MREF from MASTER1 where M1KEY='TL.100.00001.000001' and MAD='Kasa Hesabı'"));
    ASSERT_GT(cash, 0);
    EXPECT_EQ(count(7, QStringLiteral("select count(*) from MASTER2 where M2REF=%1").arg(cash)), 21);
    for (int q = 1; q <= 10; ++q) {
        const qint64 ref = count(7, QStringLiteral("select MREF from MASTER1 where M1KEY='TL.001.%1.000000'").arg(q, 5, 10, QLatin1Char('0')));
        ASSERT_GT(ref, 0) << q;
        EXPECT_EQ(count(7, QStringLiteral("select count(*) from MASTER2 where M2REF=%1").arg(ref)), 21);
    }
    EXPECT_EQ(count(7, QStringLiteral("select count(*) from PKASA")), 30);
    EXPECT_EQ(count(7, QStringLiteral("select count(*) from FONKTUS")), 100);
    for (const char* table : {"PARAM1", "MUKELLEF", "BEYPARAM", "PAR8YEDEK"})
        EXPECT_EQ(count(7, QStringLiteral("select count(*) from ") + QString::fromLatin1(table)), 1) << table;
    EXPECT_EQ(count(7, QStringLiteral("select count(*) from PARAM1 where PRYIL=2009 and PRFIR='ABC'")), 1);
    EXPECT_EQ(count(7, QStringLiteral("select count(*) from PAR8YEDIZ")), 1200);
    // Every ledger account of the file, at ledger level, with its sign.
    EXPECT_EQ(count(7, QStringLiteral("select count(*) from MASTER1 where MTIP='K' and MTIP9=1")), 5);
    EXPECT_EQ(count(7, QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.103.00000.000000' and MAE=2 and MAD='VERİLEN ÇEKLER VE ÖDEME EMİRLERİ (-)'")), 1);
    EXPECT_EQ(count(7, QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.600.00000.000000' and MAE=1 and MAD='YURT İÇİ SATIŞLAR'")), 1);
    EXPECT_EQ(count(7, QStringLiteral("select count(*) from MASTER2 where M2REF in (select MREF from MASTER1 where MTIP9=1)")), 0);
}

// Choosing the company again in a later run checks it again and adds nothing.
TEST_F(CompanySelection, ChoosingAgainAddsNothing)
{
    vardos::TF4MEN menu;
    addAndChoose(menu, QStringLiteral("7"), QStringLiteral("ABC"), QStringLiteral("ABC LTD"), QStringLiteral("2009"));
    const qint64 accounts = count(7, QStringLiteral("select count(*) from MASTER1"));
    const qint64 periods = count(7, QStringLiteral("select count(*) from MASTER2"));
    EXPECT_EQ(accounts, 16);

    vardos::state().FIRMA_NO = 0;
    vardos::state().FIRMA_SECILDI = 0;
    scripts.on(QStringLiteral("TF4FIR"), [](QDialog& d) { keys::press(form(d).GRD, Qt::Key_Return); });
    ASSERT_TRUE(menu.FF4Click());
    EXPECT_EQ(vardos::state().FIRMA_NO, 7);
    EXPECT_EQ(count(7, QStringLiteral("select count(*) from MASTER1")), accounts);
    EXPECT_EQ(count(7, QStringLiteral("select count(*) from MASTER2")), periods);
    EXPECT_EQ(count(7, QStringLiteral("select count(*) from PKASA")), 30);
    EXPECT_EQ(count(7, QStringLiteral("select count(*) from PAR8YEDIZ")), 1200);
}

TEST_F(CompanySelection, DeletingWithTheRightCodeDropsTheDatabase)
{
    vardos::TF4MEN menu;
    addAndChoose(menu, QStringLiteral("7"), QStringLiteral("ABC"), QStringLiteral("ABC LTD"), QStringLiteral("2009"));
    ASSERT_TRUE(databaseExists(7));

    bool panelStayedOpen = false;
    scripts.on(QStringLiteral("TF4FIR"), [&](QDialog& d) {
        TF4FIR& f = form(d);
        keys::press(f.GRD, Qt::Key_F9);
        keys::press(f.ED1, Qt::Key_F5); // shows the access panel
        keys::type(f.Eyet, QStringLiteral("xyz"));
        keys::press(f.Eyet, Qt::Key_Return);
        // A wrong code changes nothing and leaves the panel open.
        panelStayedOpen = f.PanIptal->isVisible() && f.KUTU->isVisible();
        f.Eyet->clear();
        keys::type(f.Eyet, QStringLiteral(" kzj "));
        keys::press(f.Eyet, Qt::Key_Return);
        EXPECT_TRUE(f.GRD->isVisible());
        EXPECT_EQ(f.Qfirma.recordCount(), 0);
        keys::press(f.GRD, Qt::Key_Escape); // no company left: leaves
    });
    EXPECT_FALSE(menu.FF4Click());
    EXPECT_TRUE(panelStayedOpen);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("007    NOLU   FİRMA   İ P T A L  ...   EDİLDİ .........")});
    EXPECT_FALSE(databaseExists(7));
    EXPECT_EQ(companies(), 0);
    EXPECT_EQ(vardos::state().FIRMA_NO, 0);
    EXPECT_EQ(vardos::state().GIRIS_DURUM, 999999);
    EXPECT_EQ(module.Mcn1.database(), prefix + QStringLiteral("MUH"));
}

// The current company deleted and the selection left ("No" to leaving the
// program): the menu kept showing the deleted company, and voucher entry
// opened on the base database. The menu shows no company, and company work
// is refused until another is chosen.
TEST_F(CompanySelection, MenuAfterTheCurrentCompanyIsDeletedRefusesCompanyWork)
{
    vardos::TF4MEN menu;
    addAndChoose(menu, QStringLiteral("7"), QStringLiteral("ABC"), QStringLiteral("ABC LTD"), QStringLiteral("2009"));
    scripts.on(QStringLiteral("TF4FIR"), [&](QDialog& d) {
        TF4FIR& f = form(d);
        keys::press(f.GRD, Qt::Key_F9);
        keys::press(f.ED1, Qt::Key_F5);
        keys::type(f.Eyet, QStringLiteral("KZJ"));
        keys::press(f.Eyet, Qt::Key_Return);
        keys::press(f.GRD, Qt::Key_Escape);
    });
    dialogs.answer(false); // "PROGRAMDAN ÇIKIYORSUNUZ  ?": stays
    menu.FIRMA_SECIMI();
    EXPECT_EQ(menu.LFIR->text(), QString());
    EXPECT_EQ(vardos::state().FIRMA_SECILDI, 0);
    EXPECT_EQ(vardos::state().FIRMA_ADI, QString());

    for (const QString& form : {QStringLiteral("TF4HPL"), QStringLiteral("TF4FIS1"), QStringLiteral("TF4LIS"), QStringLiteral("TF4YRD")})
        standIn(form);
    for (const auto action : {&vardos::TF4MEN::HPLClick, &vardos::TF4MEN::FISXClick, &vardos::TF4MEN::LISXClick,
                              &vardos::TF4MEN::FF5Click}) {
        dialogs.clear();
        (menu.*action)();
        EXPECT_EQ(dialogs.texts(), QStringList{vardos::noCompanyMessage()});
    }
    EXPECT_TRUE(opened.isEmpty()) << opened.first().form;

    // Choosing another company lifts it.
    addAndChoose(menu, QStringLiteral("8"), QStringLiteral("YENİ"), QString(), QStringLiteral("2010"));
    EXPECT_EQ(menu.LFIR->text(), QStringLiteral("008  YENİ"));
    dialogs.clear();
    menu.FISXClick();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|');
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().form, QStringLiteral("TF4FIS1"));
}

// Two terminals open one new company at the same moment, many times over.
// Tables were made without "If not Exists" and the default rows and ledger
// accounts outside any lock: one of the two stopped every time. Both go on,
// and the company holds each default row and account once.
TEST_F(CompanySelection, TwoTerminalsOpeningOneNewCompanyBothGoOn)
{
    constexpr int RUNS = 10;
    vardos::ProgramState state;
    state.CALISMA_YILI = 2009;
    state.FIRMA_ADI = QStringLiteral("ABC");
    const QString name = companyDb(7);
    for (int run = 0; run < RUNS; ++run) {
        SCOPED_TRACE(run);
        admin().exec(QStringLiteral("Drop Database If Exists ") + name);
        std::array<QString, 2> failures;
        std::vector<std::thread> terminals;
        for (int t = 0; t < 2; ++t)
            terminals.emplace_back([&, t] {
                db::Connection own;
                own.setDatabase(QStringLiteral("Test"));
                try {
                    own.exec(QStringLiteral("Create Database If not Exists ") + name);
                    own.reconnect(name);
                    vardos::checkCompanyDatabase(own, state);
                } catch (const db::DbError& e) {
                    failures[t] = e.message();
                }
            });
        for (std::thread& t : terminals)
            t.join();
        for (const QString& f : failures)
            EXPECT_TRUE(f.isEmpty()) << f;
        EXPECT_EQ(count(7, QStringLiteral("select count(*) from MASTER1")), 16);
        EXPECT_EQ(count(7, QStringLiteral("select count(distinct M1KEY) from MASTER1")), 16);
        EXPECT_EQ(count(7, QStringLiteral("select count(*) from MASTER2")), 11 * 21);
        EXPECT_EQ(count(7, QStringLiteral("select count(*) from PARAM1")), 1);
        EXPECT_EQ(count(7, QStringLiteral("select count(*) from PKASA")), 30);
        EXPECT_EQ(count(7, QStringLiteral("select count(*) from FONKTUS")), 100);
        EXPECT_EQ(count(7, QStringLiteral("select count(*) from MUKELLEF")), 1);
        EXPECT_EQ(count(7, QStringLiteral("select count(*) from PAR8YEDIZ")), 1200);
    }
}

TEST_F(CompanySelection, WrongCodeDeletesNothing)
{
    vardos::TF4MEN menu;
    addAndChoose(menu, QStringLiteral("7"), QStringLiteral("ABC"), QStringLiteral("ABC LTD"), QStringLiteral("2009"));
    scripts.on(QStringLiteral("TF4FIR"), [](QDialog& d) {
        TF4FIR& f = form(d);
        keys::press(f.GRD, Qt::Key_F9);
        keys::press(f.KAYDET, Qt::Key_Space);
        keys::type(f.Eyet, QStringLiteral("KZ"));
        keys::press(f.Eyet, Qt::Key_Return);
        keys::press(f.Eyet, Qt::Key_Escape);
        EXPECT_FALSE(f.PanIptal->isVisible());
        keys::press(f.ED2, Qt::Key_Escape);
        keys::press(f.GRD, Qt::Key_Escape); // a company is current: chooses the row
    });
    EXPECT_TRUE(menu.FF4Click());
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(databaseExists(7));
    EXPECT_EQ(companies(), 1);
    EXPECT_EQ(vardos::state().FIRMA_NO, 7);
}

// Each bad entry is refused with its message; nothing is stored and the
// edit box stays open with what was typed.
TEST_F(CompanySelection, BadNumberOrYearIsRefused)
{
    struct Case {
        const char* number;
        const char* year;
        const char* message;
    };
    const QString badNumber = QStringLiteral("FİRMA NO 1 İLE 999 ARASINDA BİR SAYI OLMALI .........");
    const QString badYear = QStringLiteral("İŞLEM YILI DÖRT RAKAMLI BİR YIL OLMALI ( 2009 gibi ) .........");
    const Case cases[] = {{"0", "2009", "n"},    {"1000", "2009", "n"}, {"1a", "2009", "n"}, {"-5", "2009", "n"},
                          {"7", "09", "y"},      {"7", "20a9", "y"},    {"7", "", "y"},      {"7", "20091", "y"}};
    for (const Case& c : cases) {
        dialogs.clear();
        bool boxOpen = false;
        scripts.on(QStringLiteral("TF4FIR"), [&](QDialog& d) {
            typeNewCompany(form(d), QString::fromLatin1(c.number), QStringLiteral("ABC"), QString(), QString::fromLatin1(c.year));
            boxOpen = form(d).KUTU->isVisible() && form(d).ED1->text() == QString::fromLatin1(c.number);
            keys::press(form(d).ED1, Qt::Key_Escape);
            keys::press(form(d).GRD, Qt::Key_Escape);
        });
        vardos::TF4MEN menu;
        EXPECT_FALSE(menu.FF4Click());
        EXPECT_TRUE(boxOpen) << c.number << " " << c.year;
        EXPECT_EQ(dialogs.texts(), QStringList{*c.message == 'n' ? badNumber : badYear}) << c.number << " " << c.year;
        EXPECT_EQ(companies(), 0);
    }
}

TEST_F(CompanySelection, ExistingNumberIsRefusedAndQuotedNamesAreData)
{
    vardos::TF4MEN menu;
    scripts.on(QStringLiteral("TF4FIR"), [](QDialog& d) {
        typeNewCompany(form(d), QStringLiteral("12"), QStringLiteral("O'Neil \\ Ltd"), QStringLiteral("Ahmet'e"), QStringLiteral("2010"));
        typeNewCompany(form(d), QStringLiteral("12"), QStringLiteral("Başka"), QString(), QStringLiteral("2010"));
        keys::press(form(d).ED1, Qt::Key_Escape);
        keys::press(form(d).GRD, Qt::Key_Return);
    });
    ASSERT_TRUE(menu.FF4Click());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("012  NOLU  FİRMA  ZATEN  KAYITLI .........")});
    EXPECT_EQ(companies(), 1);
    EXPECT_EQ(vardos::state().FIRMA_ADI, QStringLiteral("O'Neil \\ Ltd"));
    EXPECT_EQ(count(12, QStringLiteral("select count(*) from PARAM1 where PRFIR='O\\'Neil \\\\ Ltd'")), 1);
    EXPECT_EQ(menu.LFIR->text(), QStringLiteral("012  O'Neil \\ Ltd"));
}

// After a save the list opens afresh on its first row: the next Enter, or
// Esc with a company chosen, takes that row, not the row just saved.
TEST_F(CompanySelection, SavingReopensTheListOnItsFirstRow)
{
    vardos::TF4MEN menu;
    addAndChoose(menu, QStringLiteral("3"), QStringLiteral("ÜÇ"), QString(), QStringLiteral("2008"));
    struct Case {
        const char* what;
        std::function<void(TF4FIR&)> save;
        Qt::Key then;
    };
    const QList<Case> cases{
        {"new company, Enter", [](TF4FIR& f) { typeNewCompany(f, "7", "YEDİ", {}, "2009"); }, Qt::Key_Return},
        {"changed company, Esc",
         [](TF4FIR& f) {
             ASSERT_TRUE(f.Qfirma.locate(QStringLiteral("PFNO"), 7));
             keys::press(f.GRD, Qt::Key_F1);
             keys::type(f.ED2, QStringLiteral(" LTD"));
             keys::press(f.ED2, Qt::Key_F5);
         },
         Qt::Key_Escape},
    };
    for (const Case& c : cases) {
        scripts.on(QStringLiteral("TF4FIR"), [&](QDialog& d) {
            TF4FIR& f = form(d);
            c.save(f);
            EXPECT_FALSE(f.GRD->isHidden()) << c.what;
            EXPECT_EQ(f.Qfirma.integer(QStringLiteral("PFNO")), 3) << c.what;
            EXPECT_EQ(f.GRD->currentIndex().row(), 0) << c.what;
            keys::press(f.GRD, c.then);
        });
        ASSERT_TRUE(menu.FF4Click());
        EXPECT_EQ(vardos::state().FIRMA_NO, 3) << c.what;
    }
    EXPECT_EQ(scalar(prefix + QStringLiteral("MUHGEN"), QStringLiteral("select count(*) from PARFIR where PFNO=7 and PFAD='YEDİ LTD'")), 1);
}

// Names longer than their columns are not taken past the column width, so
// what the box shows is what is stored: nothing is cut on saving.
TEST_F(CompanySelection, LongNamesStopAtTheirColumnWidth)
{
    const QString general = prefix + QStringLiteral("MUHGEN");
    QString name, longName;
    scripts.on(QStringLiteral("TF4FIR"), [&](QDialog& d) {
        typeNewCompany(form(d), QStringLiteral("5"), longText(74), longText(74), QStringLiteral("2009"));
        name = form(d).ED2->text();
        longName = form(d).ED3->text();
        keys::press(form(d).GRD, Qt::Key_Return);
    });
    vardos::TF4MEN menu;
    ASSERT_TRUE(menu.FF4Click());
    EXPECT_EQ(name, longText(40));
    EXPECT_EQ(name.size(), columnWidth(general, QStringLiteral("PARFIR"), QStringLiteral("PFAD")));
    EXPECT_EQ(longName.size(), columnWidth(general, QStringLiteral("PARFIR"), QStringLiteral("PFGAD")));
    EXPECT_EQ(scalar(general, QStringLiteral("select count(*) from PARFIR where PFNO=5 and PFAD=%1 and PFGAD=%2")
                                  .arg(db::sqlText(name), db::sqlText(longName))),
              1);
    EXPECT_EQ(vardos::state().FIRMA_ADI, name);
}

// A change reaches the company row and the company's own parameter row;
// Esc then chooses the changed company with its new year.
TEST_F(CompanySelection, ChangeRewritesCompanyRowAndItsParameters)
{
    vardos::TF4MEN menu;
    addAndChoose(menu, QStringLiteral("3"), QStringLiteral("ÜÇ"), QString(), QStringLiteral("2008"));
    addAndChoose(menu, QStringLiteral("7"), QStringLiteral("ABC"), QString(), QStringLiteral("2009"));
    ASSERT_EQ(vardos::state().FIRMA_NO, 7);

    scripts.on(QStringLiteral("TF4FIR"), [](QDialog& d) {
        TF4FIR& f = form(d);
        ASSERT_TRUE(f.Qfirma.locate(QStringLiteral("PFNO"), 3));
        keys::press(f.GRD, Qt::Key_F1);
        EXPECT_TRUE(f.ED1->isReadOnly());
        f.ED2->clear();
        keys::type(f.ED2, QStringLiteral("ÜÇ YENİ"));
        keys::press(f.ED3, Qt::Key_F1); // copies the name
        f.ED4->clear();
        keys::type(f.ED4, QStringLiteral("2011"));
        keys::press(f.ED4, Qt::Key_F5);
        keys::press(f.GRD, Qt::Key_Escape);
    });
    ASSERT_TRUE(menu.FF4Click());
    // Esc chose the row under the cursor: company 3, after its change.
    EXPECT_EQ(vardos::state().FIRMA_NO, 3);
    EXPECT_EQ(vardos::state().CALISMA_YILI, 2011);
    EXPECT_EQ(scalar(prefix + QStringLiteral("MUHGEN"), QStringLiteral("select count(*) from PARFIR where PFNO=3 and PFAD='ÜÇ YENİ' and PFGAD='ÜÇ YENİ' and PFYIL=2011")), 1);
    EXPECT_EQ(count(3, QStringLiteral("select count(*) from PARAM1 where PRYIL=2011 and PRSYIL=2011 and PRFIR='ÜÇ YENİ'")), 1);
    EXPECT_EQ(count(7, QStringLiteral("select count(*) from PARAM1 where PRYIL=2009")), 1);
}

// Changing another company leaves the current company's year and connection
// alone, also when the other company's database was never made.
TEST_F(CompanySelection, ChangingAnotherCompanyKeepsYearAndConnection)
{
    vardos::TF4MEN menu;
    addAndChoose(menu, QStringLiteral("3"), QStringLiteral("ÜÇ"), QString(), QStringLiteral("2008"));
    addAndChoose(menu, QStringLiteral("7"), QStringLiteral("ABC"), QString(), QStringLiteral("2009"));
    // Company 9 is listed but its database was never made.
    module.Mcn2.exec(QStringLiteral("insert into PARFIR (PFNO, PFAD, PFYIL) values (9, 'DOKUZ', 2009)"));

    bool yearKept = false, connectionKept = false;
    scripts.on(QStringLiteral("TF4FIR"), [&](QDialog& d) {
        TF4FIR& f = form(d);
        for (int no : {3, 9}) {
            ASSERT_TRUE(f.Qfirma.locate(QStringLiteral("PFNO"), no));
            keys::press(f.GRD, Qt::Key_F1);
            f.ED4->clear();
            keys::type(f.ED4, QStringLiteral("2012"));
            keys::press(f.ED4, Qt::Key_F5);
        }
        yearKept = vardos::state().CALISMA_YILI == 2009;
        connectionKept = module.Mcn1.isConnected() && module.Mcn1.database() == companyDb(7);
        ASSERT_TRUE(f.Qfirma.locate(QStringLiteral("PFNO"), 7));
        keys::press(f.GRD, Qt::Key_Return);
    });
    ASSERT_TRUE(menu.FF4Click());
    EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join('|').toStdString();
    EXPECT_TRUE(yearKept);
    EXPECT_TRUE(connectionKept);
    EXPECT_EQ(vardos::state().CALISMA_YILI, 2009);
    EXPECT_EQ(count(3, QStringLiteral("select count(*) from PARAM1 where PRYIL=2012 and PRBYIL=2012")), 1);
    EXPECT_FALSE(databaseExists(9));
    EXPECT_EQ(scalar(prefix + QStringLiteral("MUHGEN"), QStringLiteral("select PFYIL from PARFIR where PFNO=9")), 2012);
}

// Companies 3 and 7 with their databases, 9 listed without one; 7 is
// the current company.
class CompanyListBesideAnotherTerminal : public CompanySelection {
protected:
    void SetUp() override
    {
        CompanySelection::SetUp();
        addAndChoose(menu, QStringLiteral("3"), QStringLiteral("ÜÇ"), QString(), QStringLiteral("2008"));
        addAndChoose(menu, QStringLiteral("7"), QStringLiteral("ABC"), QString(), QStringLiteral("2009"));
        module.Mcn2.exec(QStringLiteral("insert into PARFIR (PFNO, PFAD, PFYIL) values (9, 'DOKUZ', 2009)"));
        dialogs.clear();
    }
    QString general() const { return prefix + QStringLiteral("MUHGEN"); }
    qint64 listedYear(int no) { return scalar(general(), QStringLiteral("select PFYIL from PARFIR where PFNO=%1").arg(no)); }
    // Another terminal's year-end carries the company a year on.
    void carry(int no)
    {
        admin().exec(QStringLiteral("update %1.PARFIR set PFYIL=PFYIL+1 where PFNO=%2").arg(general()).arg(no));
        if (databaseExists(no))
            admin().exec(QStringLiteral("update %1.PARAM1 set PRYIL=PRYIL+1, PRBYIL=PRBYIL+1, PRSYIL=PRSYIL+1 where PRKEY=1")
                             .arg(companyDb(no)));
    }
    // Another terminal deletes the company.
    void remove(int no)
    {
        admin().exec(QStringLiteral("delete from %1.PARFIR where PFNO=%2").arg(general()).arg(no));
        admin().exec(QStringLiteral("drop database if exists ") + companyDb(no));
    }
    static void change(TF4FIR& f, int no, const QString& nameAdded, const QString& year = {})
    {
        ASSERT_TRUE(f.Qfirma.locate(QStringLiteral("PFNO"), no));
        keys::press(f.GRD, Qt::Key_F1);
        keys::type(f.ED2, nameAdded);
        if (!year.isEmpty()) {
            f.ED4->clear();
            keys::type(f.ED4, year);
        }
        keys::press(f.ED2, Qt::Key_F5);
    }

    vardos::TF4MEN menu;
};

// Another terminal carries a company a year on while this one's list still
// shows the old year: correcting the name wrote the shown year back into
// the list and the company's parameters, and the same year-end was then
// accepted a second time. The name is stored and the carried year stays;
// a year typed over the old one is refused; choosing the company takes
// the year stored now. The current company, another one, and one without
// a database yet.
TEST_F(CompanyListBesideAnotherTerminal, NameCorrectionNeverPutsBackACarriedYear)
{
    const QString changed = QStringLiteral("FİRMA  BİLGİLERİ  OKUNDUKTAN  SONRA  DEĞİŞMİŞ  ....\r\n\r\n"
                                           "Hiçbir değişiklik kaydedilmedi; kayıtlı değerler yeniden gösteriliyor.");
    for (const int no : {7, 3, 9}) {
        SCOPED_TRACE(no);
        dialogs.clear();
        const qint64 year = listedYear(no);
        bool boxClosed = false;
        scripts.on(QStringLiteral("TF4FIR"), [&](QDialog& d) {
            TF4FIR& f = form(d);
            carry(no);
            change(f, no, QStringLiteral(" LTD"));
            carry(no);
            change(f, no, QStringLiteral(" A.Ş."), QString::number(year + 5));
            boxClosed = f.KUTU->isHidden();
            carry(no);
            ASSERT_TRUE(f.Qfirma.locate(QStringLiteral("PFNO"), no));
            keys::press(f.GRD, Qt::Key_Return);
        });
        ASSERT_TRUE(menu.FF4Click());
        EXPECT_EQ(dialogs.texts(), QStringList{changed});
        EXPECT_TRUE(boxClosed);
        EXPECT_EQ(listedYear(no), year + 3);
        EXPECT_EQ(scalar(general(), QStringLiteral("select count(*) from PARFIR where PFNO=%1 and PFAD like '%% LTD'").arg(no)), 1);
        EXPECT_EQ(count(no, QStringLiteral("select count(*) from PARAM1 where PRYIL=%1 and PRBYIL=%1 and PRFIR like '%% LTD'").arg(year + 3)), 1);
        EXPECT_EQ(vardos::state().FIRMA_NO, no);
        EXPECT_EQ(vardos::state().CALISMA_YILI, year + 3);
    }
}

// Another terminal deletes a company while this one's list still shows
// it: choosing it made its database again, empty, and a change reported
// nothing. Both are refused, nothing is made again and the list shows the
// companies left; the current company deleted leaves none chosen.
TEST_F(CompanyListBesideAnotherTerminal, CompanyDeletedMeanwhileIsRefusedAndNeverMadeAgain)
{
    const struct {
        int no;
        Qt::Key key;
        int current;
    } cases[] = {{3, Qt::Key_Return, 7}, {9, Qt::Key_F1, 7}, {7, Qt::Key_Return, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no);
        dialogs.clear();
        bool stillListed = true, listShown = false;
        scripts.on(QStringLiteral("TF4FIR"), [&](QDialog& d) {
            TF4FIR& f = form(d);
            remove(c.no);
            if (c.key == Qt::Key_F1)
                change(f, c.no, QStringLiteral(" LTD"));
            else {
                ASSERT_TRUE(f.Qfirma.locate(QStringLiteral("PFNO"), c.no));
                keys::press(f.GRD, c.key);
            }
            stillListed = f.Qfirma.locate(QStringLiteral("PFNO"), c.no);
            listShown = f.GRD->isVisible() && f.KUTU->isHidden();
            keys::press(f.CIKX, Qt::Key_Space);
        });
        EXPECT_FALSE(menu.FF4Click());
        EXPECT_EQ(dialogs.texts().value(0),
                  vardos::threeDigits(c.no) + QStringLiteral("  NOLU  FİRMA  KAYITLI  DEĞİL  ( BAŞKA  BİR  TERMİNALDE  SİLİNMİŞ ) ........."));
        EXPECT_FALSE(stillListed);
        EXPECT_TRUE(listShown);
        EXPECT_FALSE(databaseExists(c.no));
        EXPECT_EQ(vardos::state().FIRMA_NO, c.current);
        vardos::state().GIRIS_DURUM = 0;
    }
}

TEST_F(CompanySelection, LeavingWithoutChoosing)
{
    scripts.on(QStringLiteral("TF4FIR"), [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Frm : [ F4fir ]      ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   FİRMA  SEÇİM"));
        keys::press(form(d).GRD, Qt::Key_Escape);
    });
    vardos::TF4MEN menu;
    EXPECT_FALSE(menu.FF4Click());
    EXPECT_EQ(vardos::state().GIRIS_DURUM, 999999);
    EXPECT_EQ(vardos::state().FIRMA_SECILDI, 0);
}

// The list read while the server is out of reach: the form says so and
// closes back to the menu, which stays without a company; opened again
// once the server answers, the list is whole and "ÇIKIŞ" leaves it as
// always. The failed read once left the form empty with the new company's
// fields and the delete panel shown, and its "ÇIKIŞ" ended the program.
TEST_F(CompanySelection, ListReadAgainAfterAFailedRead)
{
    vardos::TF4MEN menu;
    addAndChoose(menu, QStringLiteral("7"), QStringLiteral("ABC"), QString(), QStringLiteral("2009"));
    // A later run, before its first choice.
    vardos::state().FIRMA_NO = 0;
    vardos::state().FIRMA_SECILDI = 0;
    dialogs.clear();
    module.Mcn2.disconnect();
    module.Mcn2.setPort(freePortOn(module.Mcn2.host()));
    bool brokenFormShown = false;
    scripts.on(QStringLiteral("TF4FIR"), [&](QDialog& d) {
        brokenFormShown = true;
        form(d).CIKX->click();
    });
    EXPECT_TRUE(menu.FF4Click());
    EXPECT_FALSE(brokenFormShown);
    EXPECT_EQ(dialogs.errors().size(), 1) << dialogs.errors().join('|');
    EXPECT_NE(vardos::state().GIRIS_DURUM, 999999);
    EXPECT_EQ(vardos::state().FIRMA_SECILDI, 0);

    module.Mcn2.setPort(0);
    scripts.on(QStringLiteral("TF4FIR"), [](QDialog& d) {
        TF4FIR& f = form(d);
        EXPECT_TRUE(f.GRD->isVisible());
        EXPECT_FALSE(f.KUTU->isVisible());
        EXPECT_EQ(f.GRD->model()->rowCount(), 1);
        f.CIKX->click();
    });
    EXPECT_FALSE(menu.FF4Click());
    EXPECT_EQ(vardos::state().GIRIS_DURUM, 999999);
}

// The column upgrades run only while "[  Alter - E  ]" is shown.
TEST_F(CompanySelection, UpgradesRunOnlyWhileAlterIsShown)
{
    vardos::TF4MEN menu;
    addAndChoose(menu, QStringLiteral("7"), QStringLiteral("ABC"), QString(), QStringLiteral("2009"));
    module.Mcn1.exec(QStringLiteral("alter table MASHAR drop HESAD"));
    vardos::state().FIRMA_NO = 0; // a later run
    scripts.on(QStringLiteral("TF4FIR"), [](QDialog& d) { keys::press(form(d).GRD, Qt::Key_Return); });
    ASSERT_TRUE(menu.FF4Click());
    EXPECT_FALSE(module.Mcn1.columns(QStringLiteral("MASHAR")).contains(QStringLiteral("HESAD"), Qt::CaseInsensitive));

    vardos::state().FIRMA_NO = 0;
    scripts.on(QStringLiteral("TF4FIR"), [](QDialog& d) {
        TF4FIR& f = form(d);
        QTest::mouseDClick(f.LFIR, Qt::LeftButton);
        EXPECT_EQ(f.Lalter->text(), QStringLiteral("[  Alter - E  ]"));
        keys::press(f.GRD, Qt::Key_Return);
    });
    ASSERT_TRUE(menu.FF4Click());
    EXPECT_EQ(vardos::state().ALTER_GOSTER, 1);
    EXPECT_TRUE(module.Mcn1.columns(QStringLiteral("MASHAR")).contains(QStringLiteral("HESAD"), Qt::CaseInsensitive));
}

TEST_F(CompanySelection, MissingLedgerFileIsReportedAtEveryCheck)
{
    QFile::remove(folder() + QStringLiteral("/HPL.TXT"));
    vardos::TF4MEN menu;
    addAndChoose(menu, QStringLiteral("7"), QStringLiteral("ABC"), QString(), QStringLiteral("2009"));
    const QString message = folder() + QStringLiteral("/HPL.TXT Dosyası Bulunumadı");
    // Once for the base database, once for the company.
    EXPECT_EQ(dialogs.texts(), (QStringList{message, message}));
    EXPECT_EQ(count(7, QStringLiteral("select count(*) from MASTER1")), 11);
}

// An old company database without the counterparty columns refuses its
// default rows until the upgrades run: the server's message is shown, the
// form stays open, and choosing again with "[  Alter - E  ]" completes it.
TEST_F(CompanySelection, OldDatabaseCompletesOnceUpgraded)
{
    module.Mcn2.exec(QStringLiteral("insert into PARFIR (PFNO, PFAD, PFYIL) values (7, 'ESKİ', 2009)"));
    admin().exec(QStringLiteral("Create Database ") + companyDb(7));
    db::Connection old;
    old.setDatabase(companyDb(7));
    vardos::createCompanyTables(old);
    old.exec(QStringLiteral("alter table MASTER1 drop MBAREF, drop MBATIP1, drop MBAKOD, drop MBAUNV"));

    bool stayedOpen = false;
    scripts.on(QStringLiteral("TF4FIR"), [&](QDialog& d) {
        TF4FIR& f = form(d);
        keys::press(f.GRD, Qt::Key_Return);
        stayedOpen = d.isVisible() && f.Pan11->isHidden();
        QTest::mouseDClick(f.LFIR, Qt::LeftButton);
        keys::press(f.GRD, Qt::Key_Return);
    });
    vardos::TF4MEN menu;
    ASSERT_TRUE(menu.FF4Click());
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_TRUE(dialogs.errors().first().contains(QStringLiteral("MBAREF"))) << dialogs.errors().first().toStdString();
    EXPECT_EQ(count(7, QStringLiteral("select count(*) from MASTER1 where MBAREF>0 and M11=1")), 10);
    EXPECT_EQ(count(7, QStringLiteral("select count(*) from PAR8YEDIZ")), 1200);
    EXPECT_EQ(menu.LFIR->text(), QStringLiteral("007  ESKİ"));
}

// The chart delivered with the program loads whole into a new company: one
// ledger account per line of the file, each with its key, sign and name
// exactly as written (Turkish letters through code page 1254, names up to
// the longest line kept uncut).
TEST_F(CompanySelection, DeliveredChartLoadsEveryLedgerAccountIntoANewCompany)
{
    QFile delivered(QStringLiteral(ZEVRA_SOURCE_DIR "/templates/vardos/HPL.TXT"));
    ASSERT_TRUE(delivered.open(QIODevice::ReadOnly));
    const QByteArray raw = delivered.readAll();
    writeFile(QStringLiteral("HPL.TXT"), raw);

    // "100 Kasa" is a plus account, "103-..." a minus one.
    struct Line {
        QString key;
        int sign;
        QString name;
    };
    QList<Line> lines;
    for (const QString& text : sys::decode(raw, sys::CodePage::Windows1254).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        lines << Line{QStringLiteral("TL.%1.00000.000000").arg(text.left(3)), text.at(3) == '-' ? 2 : 1, text.mid(4).trimmed()};
    ASSERT_GT(lines.size(), 250);

    vardos::TF4MEN menu;
    addAndChoose(menu, QStringLiteral("4"), QStringLiteral("HPL"), QStringLiteral("HPL LTD"), QStringLiteral("2010"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();

    EXPECT_EQ(count(4, QStringLiteral("select count(*) from MASTER1 where MTIP='K' and MTIP9=1")), lines.size());
    const db::ResultSet rs = module.Mcn1.select(QStringLiteral("select M1KEY, MAE, MAD from MASTER1 where MTIP9=1"));
    QHash<QString, std::pair<int, QString>> stored;
    for (int r = 0; r < rs.rowCount(); ++r)
        stored.insert(rs.text(r, 0), {int(rs.integer(r, 1)), rs.text(r, 2)});
    for (const Line& l : lines) {
        ASSERT_TRUE(stored.contains(l.key)) << l.key;
        EXPECT_EQ(stored[l.key].first, l.sign) << l.key;
        EXPECT_EQ(stored[l.key].second, l.name) << l.key;
    }
    // A few named ones, written here rather than read from the file.
    const std::pair<const char*, const char*> named[] = {{"TL.100.00000.000000", "Kasa"},
                                                         {"TL.320.00000.000000", "Satıcılar"},
                                                         {"TL.600.00000.000000", "Yurtiçi Satışlar"}};
    for (const auto& [key, name] : named)
        EXPECT_EQ(stored.value(QString::fromUtf8(key)).second, QString::fromUtf8(name)) << key;
    // The cash posting account stays beside its ledger account.
    EXPECT_EQ(count(4, QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.100.00001.000001' and MTIP9=30")), 1);
}

} // namespace
