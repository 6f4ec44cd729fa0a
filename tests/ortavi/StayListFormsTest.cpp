#include "ortavi/core/DefaultUser.h"
#include "ortavi/forms/TFEVLS1.h"
#include "ortavi/forms/TFEVLS2.h"
#include "ortavi/forms/TFEVLS3.h"
#include "ortavi/forms/TFEVLS4.h"
#include "platform/format/DateText.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ResultGrid.h"
#include "tests/ortavi/OrtaviFixture.h"
#include "tests/ortavi/StayRows.h"
#include "tests/support/Keys.h"
#include "tests/support/Preview.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using namespace ortavi;

const QDate Night(2009, 1, 2);
const QString NightText = QStringLiteral("02.01.2009");
const QString Preview = QStringLiteral("QPrintPreviewDialog");

class OrtaviListForms : public OrtaviForms {
protected:
    void SetUp() override
    {
        OrtaviForms::SetUp();
        prepareSchema();
        rows::setWorkplace(module.MCN1, QStringLiteral("Zevra Otel"), QStringLiteral("Merkez Şube"),
                           QStringLiteral("4711"));
    }
    // Opens the form through the registry, as the main menu does, and runs
    // the script on it.
    template <class Form>
    void run(const char* className, std::function<void(Form&)> script)
    {
        scripts.on(QLatin1String(className), [script](QDialog& d) { script(static_cast<Form&>(d)); });
        ASSERT_TRUE(ui::FormRegistry::open(QLatin1String(className)));
    }
    void stay(rows::Stay s)
    {
        if (!s.night.isValid())
            s.night = Night;
        rows::insert(module.MCN1, s);
    }
    // A column of a grid as shown.
    static QStringList shown(ui::ResultGrid* grid, int column)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->resultModel()->displayText(r, column);
        return out;
    }
    static void enterDate(ListFrame& f, const QString& text)
    {
        f.ME1->setText(text);
        keys::press(f.ME1, Qt::Key_Return);
    }
    // Every text of the report as laid out.
    static QStringList reportTexts(const ListFrame& f)
    {
        QStringList out;
        for (const report::Page& p : f.QR1.paginate().pages)
            for (const report::PageText& t : p.texts)
                out << t.text;
        return out;
    }
    int previews() const { return int(scripts.shown().count(Preview)); }
};

// An unpaid stay counts as open whatever its type, a payment without a
// type as cash; a class shows only when something was paid in it. The
// report repeats the classes as amount, " TL  / " and count.
TEST_F(OrtaviListForms, RoomRevenueShowsTotalsAndPaymentClasses)
{
    stay({.room = 101, .name = "Veli", .fee = 100, .paid = 0, .kodtip = 2});
    stay({.room = 102, .name = "Ali", .fee = 1200.50, .paid = 1200.50, .kodtip = 0});
    stay({.room = 103, .name = "Can", .fee = 50, .paid = 10, .kodtip = 9});
    run<TFEVLS1>("TFEVLS1", [&](TFEVLS1& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ FEVLS1 ]   ZEVRA KONAKLAMA /   ODA  HASILAT LİSTESİ "));
        EXPECT_EQ(f.ME1->text(), fmt::dateText(QDate::currentDate()));
        EXPECT_EQ(f.MT1->text(), QString());
        enterDate(f, NightText);
        EXPECT_EQ(shown(f.DG, 1), (QStringList{"101", "102", "103"}));
        EXPECT_EQ(shown(f.DG, 4), (QStringList{"100", "1200,5", "50"}));
        EXPECT_EQ(shown(f.DG, 6), (QStringList{"", "N", ""}));
        EXPECT_EQ(f.MEKISI->text(), QStringLiteral("3"));
        EXPECT_EQ(f.MT1->text(), QStringLiteral("1.350,5"));
        EXPECT_EQ(f.MT2->text(), QStringLiteral("1.210,5"));
        EXPECT_EQ(f.MT3->text(), QStringLiteral("140"));
        const QStringList counts{f.Lk[0]->text(), f.Lk[1]->text(), f.Lk[2]->text(), f.Lk[3]->text()};
        const QStringList amounts{f.Lt[0]->text(), f.Lt[1]->text(), f.Lt[2]->text(), f.Lt[3]->text()};
        EXPECT_EQ(counts, (QStringList{"1", "", "", "2"}));
        EXPECT_EQ(amounts, (QStringList{"1.200,5", "", "", "10"}));

        f.YAZICI->click();
        const QStringList texts = reportTexts(f);
        for (const char* t : {"Zevra Otel", "Merkez Şube", "YATAKHANE  HASILAT  LİSTESİ", "Tarih  : ", "02.01.2009",
                              "Toplam Kişi  : ", "1.350,5", "Nakit :", "1.200,5 TL  / 1", "Açık : ", "10 TL  / 2", "Veli"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
        EXPECT_FALSE(texts.join('|').contains(QStringLiteral("/ 0")));
        keys::press(f.ME1, Qt::Key_Escape);
    });
    EXPECT_EQ(previews(), 1);
}

// The preview offers the list's PDF under the report's own title, not the
// window's caption: the file is written with the list in it.
TEST_F(OrtaviListForms, PreviewPdfIsSavedUnderItsOfferedName)
{
    stay({.room = 101, .name = "Veli", .fee = 100});
    QString written;
    scripts.on(Preview, [&](QDialog& d) { written = preview::saveAsPdf(d, folder()); });
    run<TFEVLS1>("TFEVLS1", [&](TFEVLS1& f) {
        enterDate(f, NightText);
        f.YAZICI->click();
        keys::press(f.ME1, Qt::Key_Escape);
    });
    EXPECT_EQ(written, folder() + QStringLiteral("/YATAKHANE HASILAT LİSTESİ.pdf"));
    EXPECT_TRUE(preview::pdfText(written).contains(QStringLiteral("Veli")));
}

// A list longer than a page: the workplace and the title head the first
// page only, the column heads repeat, the totals close the last page.
TEST_F(OrtaviListForms, LongListHeadsOnlyItsFirstPage)
{
    for (int room = 1; room <= 70; ++room)
        stay({.room = room, .name = "Misafir", .fee = 10});
    run<TFEVLS1>("TFEVLS1", [&](TFEVLS1& f) {
        f.ME1->setText(NightText);
        f.YAZICI->click();
        const report::PageModel model = f.QR1.paginate();
        ASSERT_EQ(model.pages.size(), 2);
        for (int p = 0; p < 2; ++p) {
            EXPECT_EQ(model.pages[p].find(QStringLiteral("Zevra Otel")) != nullptr, p == 0) << p;
            EXPECT_EQ(model.pages[p].find(QStringLiteral("YATAKHANE  HASILAT  LİSTESİ")) != nullptr, p == 0) << p;
            EXPECT_NE(model.pages[p].find(QStringLiteral("Oda No")), nullptr) << p;
            EXPECT_EQ(model.pages[p].find(QStringLiteral("Toplam Kişi  : ")) != nullptr, p == 1) << p;
        }
        f.CIKIS->click();
    });
}

// A date that cannot be read is named in a message; the list stays as it was.
TEST_F(OrtaviListForms, UnreadableDateIsRefusedWithAMessage)
{
    stay({.room = 101, .fee = 100});
    run<TFEVLS1>("TFEVLS1", [&](TFEVLS1& f) {
        enterDate(f, NightText);
        enterDate(f, QStringLiteral("32.01.2009"));
        EXPECT_EQ(f.DG->model()->rowCount(), 1);
        f.YAZICI->click();
    });
    EXPECT_EQ(dialogs.errors(), (QStringList(2, QStringLiteral("'32.01.2009' geçerli bir tarih değil."))));
    EXPECT_EQ(previews(), 0);
}

// Room 400 and "*" guests are neither listed nor counted here, while the
// room revenue of the same night lists them; a type without guests shows
// "0"; a night without guests opens no preview.
TEST_F(OrtaviListForms, CurrentGuestsLeaveOutStaffAndCountTypes)
{
    stay({.room = 101, .type = 2, .name = "Veli", .job = "Öğretmen", .identity = "12345678901"});
    stay({.room = 102, .type = 2, .name = "Ayşe", .identity = "12345678902"});
    stay({.room = 103, .type = 4, .name = "Yıldız", .identity = "*"});
    stay({.room = 400, .type = 1, .name = "Personel", .identity = "12345678903"});
    run<TFEVLS2>("TFEVLS2", [&](TFEVLS2& f) {
        EXPECT_FALSE(f.MSA1->text().isEmpty());
        EXPECT_TRUE(f.PANH->isHidden());
        EXPECT_TRUE(f.Memo1->isHidden());
        f.YAZICI->click(); // today: nobody
        enterDate(f, NightText);
        EXPECT_EQ(shown(f.DG, 2), (QStringList{"Veli", "Ayşe"}));
        EXPECT_EQ(shown(f.DG, 4), (QStringList{"Kamu Görev", "Kamu Görev"}));
        EXPECT_EQ(f.MEKISI->text(), QStringLiteral("2"));
        const QStringList types{f.MK[0]->text(), f.MK[1]->text(), f.MK[2]->text(), f.MK[3]->text(), f.MK[4]->text()};
        EXPECT_EQ(types, (QStringList{"0", "2", "0", "0", "0"}));
        f.YAZICI->click();
        const QStringList texts = reportTexts(f);
        for (const char* t : {"KALANLAR  LİSTESİ ", "Kamu Görev", "Öğretmen", "Kamu Görevlisi : ", "TOPLAM  :"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
        EXPECT_FALSE(texts.contains(QStringLiteral("Personel")));
        keys::press(f.MSA1, Qt::Key_Escape);
    });
    EXPECT_EQ(previews(), 1);
    run<TFEVLS1>("TFEVLS1", [&](TFEVLS1& f) {
        enterDate(f, NightText);
        EXPECT_EQ(shown(f.DG, 2), (QStringList{"Veli", "Ayşe", "Yıldız", "Personel"}));
        f.CIKIS->click();
    });
}

// "EGM Oluştur": each guest left out is reported once, both files hold the
// same body, the hash and the path the file was written to are shown and
// the body is on view until " Ekran".
TEST_F(OrtaviListForms, PoliceFileIsWrittenFromTheGuestsForm)
{
    QDir().mkpath(DefaultUser::workFolder());
    rows::insert(module.MCN1, rows::Card{.no = 1, .name = "Ali", .surname = "Kaya", .identity = "12345678901"});
    rows::insert(module.MCN1, rows::Card{.no = 2, .name = "Veli", .surname = "Kısa", .identity = "123"});
    stay({.room = 101, .guest = 1});
    stay({.room = 102, .guest = 2});
    run<TFEVLS2>("TFEVLS2", [&](TFEVLS2& f) {
        f.ME1->setText(NightText);
        f.MSA1->setText(QStringLiteral(" 09:05 "));
        f.BUTXML->click();
        EXPECT_TRUE(f.DG->isHidden());
        EXPECT_FALSE(f.Memo1->isHidden());
        EXPECT_FALSE(f.PANH->isHidden());
        EXPECT_TRUE(f.Memo1->toPlainText().contains(QStringLiteral("Tarih=\"2009-01-02 09:05\"")));
        EXPECT_TRUE(f.Memo1->toPlainText().contains(QStringLiteral("Adi=\"Ali\"")));
        QFile body(QDir(DefaultUser::workFolder()).filePath(QStringLiteral("HASNO.TXT")));
        ASSERT_TRUE(body.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.EHASH->text().toLatin1(),
                  QCryptographicHash::hash(body.readAll(), QCryptographicHash::Md5).toHex().toUpper());
        EXPECT_EQ(f.focusWidget(), f.EHASH);
        EXPECT_EQ(f.LXML->text(), QDir::toNativeSeparators(driveC.path() + QStringLiteral("/ZEVRA/ODA.XML"))
                                      + QStringLiteral("   Dosyası Oluşturuldu"));
        f.HTAMAM->click();
        EXPECT_FALSE(f.DG->isHidden());
        EXPECT_TRUE(f.Memo1->isHidden());
        EXPECT_TRUE(f.PANH->isHidden());
        f.CIKIS->click();
    });
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(" Oda No : 102  Ad Soyad : Veli Kısa\n\nTC.Kimlik : 123\n"
                                                          "TC Kimlik No Yok Veya Eksik ....")});
    EXPECT_TRUE(QFile::exists(QDir(DefaultUser::workFolder()).filePath(QStringLiteral("ODA.XML"))));
}

// A date that cannot be read, or a work folder that is missing, writes
// nothing and says so; the list stays on view.
TEST_F(OrtaviListForms, PoliceFileRefusesBadDateAndMissingFolder)
{
    run<TFEVLS2>("TFEVLS2", [&](TFEVLS2& f) {
        f.ME1->setText(QStringLiteral("31.02.2009"));
        f.BUTXML->click();
        f.ME1->setText(NightText);
        f.BUTXML->click();
        EXPECT_FALSE(f.DG->isHidden());
        EXPECT_TRUE(f.PANH->isHidden());
        f.CIKIS->click();
    });
    const QStringList errors = dialogs.errors();
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0], QStringLiteral("'31.02.2009' geçerli bir tarih değil."));
    EXPECT_TRUE(errors[1].startsWith(QDir::toNativeSeparators(driveC.path() + QStringLiteral("/ZEVRA/ODA.XML"))
                                     + QStringLiteral("   Dosyası Oluşturulamadı ....\n")))
        << errors[1].toStdString();
    EXPECT_FALSE(QDir(DefaultUser::workFolder()).exists());
}

class OrtaviPastStaysForm : public OrtaviListForms {
protected:
    void SetUp() override
    {
        OrtaviListForms::SetUp();
        const struct {
            const char* name;
            int type;
            double fee;
            int day;
        } guests[] = {{"Cuma", 2, 100, 3}, {"Cemil", 1, 50, 4}, {"Çetin", 2, 30, 5}, {"Davut", 3, 10.5, 7}, {"Bahar", 5, 1, 9}};
        for (const auto& g : guests)
            stay({.night = QDate(2009, 3, g.day), .type = g.type, .name = g.name, .birth = QDate(1970, 5, g.day),
                  .fee = g.fee});
        stay({.night = QDate(2009, 3, 10), .type = 2, .name = "Doğumsuz", .fee = 1234.5});
    }
    static void filter(TFEVLS3& f, int type, const QString& beginName, const QString& endName)
    {
        f.CB3->setCurrentIndex(type - 1);
        f.EAD1->setText(beginName);
        f.EAD2->setText(endName);
        f.ME1->setText(QStringLiteral("01.03.2009"));
        f.ME2->setText(QStringLiteral("31.03.2009"));
    }
};

// The filter opens on fresh defaults: this month's first day to the year's
// last, every type, a single blank in each name.
TEST_F(OrtaviPastStaysForm, FilterOpensOnFreshDefaults)
{
    run<TFEVLS3>("TFEVLS3", [&](TFEVLS3& f) {
        const QDate today = QDate::currentDate();
        EXPECT_EQ(f.ME1->text(), QStringLiteral("01.%1.%2").arg(today.month(), 2, 10, QLatin1Char('0')).arg(today.year()));
        EXPECT_EQ(f.ME2->text(), QStringLiteral("31.12.%1").arg(today.year()));
        EXPECT_EQ(f.CB1->currentText(), QStringLiteral("Detaylı Liste"));
        EXPECT_EQ(f.CB2->currentText(), QStringLiteral("Tarih Sıralı"));
        EXPECT_EQ(f.CB3->currentText(), QStringLiteral("6-KARMA"));
        for (QLineEdit* e : {f.EAD1, f.ESOY1, f.EAD2, f.ESOY2})
            EXPECT_EQ(e->text(), QStringLiteral(" "));
        EXPECT_FALSE(f.PEN1->isHidden());
        EXPECT_TRUE(f.DG->isHidden());
        EXPECT_TRUE(f.PIST->isHidden());
        keys::press(f.CB2, Qt::Key_Escape);
    });
    EXPECT_EQ(scripts.unscripted(), QStringList());
}

// A type limits the list and its balance while the counts show all five;
// the end name takes in every name beginning with it, and a second run
// from the result lists the same rows. Leaving the result goes back to
// the filter with fresh defaults.
TEST_F(OrtaviPastStaysForm, DetailedListByTypeAndNameRange)
{
    run<TFEVLS3>("TFEVLS3", [&](TFEVLS3& f) {
        filter(f, 2, QStringLiteral(" A "), QStringLiteral(" Ç"));
        f.EKRAN->click();
        EXPECT_TRUE(f.PEN1->isHidden());
        EXPECT_FALSE(f.DG->isHidden());
        EXPECT_FALSE(f.PALT->isHidden());
        EXPECT_EQ(shown(f.DG, 1), (QStringList{"Cuma", "Çetin"}));
        EXPECT_EQ(shown(f.DG, 6), (QStringList{"03.05.1970", "05.05.1970"}));
        EXPECT_EQ(f.METUT->text(), QStringLiteral("130,00"));
        const QStringList counts{f.MK[0]->text(), f.MK[1]->text(), f.MK[2]->text(), f.MK[3]->text(), f.MK[4]->text()};
        EXPECT_EQ(counts, (QStringList{"1", "2", "0", "0", "1"}));
        EXPECT_EQ(f.MEKISI->text(), QStringLiteral("4"));
        EXPECT_EQ(f.EAD1->text(), QStringLiteral("A"));
        EXPECT_EQ(f.EAD2->text(), QStringLiteral("Ç"));

        // The print runs the same filter again.
        f.YAZICI->click();
        const QStringList texts = reportTexts(f);
        for (const char* t : {"ÖNCEDEN KALANLAR LİSTESİ", "Tarih Sıralı", "Cuma", "Çetin", "05.05.1970", "Toplam :"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
        EXPECT_EQ(f.QR1.rows.rowCount(), 2);
        EXPECT_FALSE(f.PEN1->isHidden());
        EXPECT_EQ(f.EAD2->text(), QStringLiteral(" "));

        filter(f, 6, QStringLiteral("C"), QStringLiteral("C"));
        f.EKRAN->click();
        EXPECT_EQ(shown(f.DG, 1), (QStringList{"Cuma", "Cemil"}));
        keys::press(f.DG, Qt::Key_Escape);
        EXPECT_FALSE(f.PEN1->isHidden());
        EXPECT_EQ(f.CB3->currentText(), QStringLiteral("6-KARMA"));
        filter(f, 6, QStringLiteral(" "), QStringLiteral(" "));
        f.EKRAN->click();
        // Every stay of March, the one without a birth date showing none.
        EXPECT_EQ(shown(f.DG, 6), (QStringList{"03.05.1970", "04.05.1970", "05.05.1970", "07.05.1970", "09.05.1970", ""}));
        f.CIKIS->click();
        f.CIKIS->click();
    });
    EXPECT_EQ(previews(), 1);
}

// Statistics count every type whatever type is chosen.
TEST_F(OrtaviPastStaysForm, StatisticsCountEveryType)
{
    run<TFEVLS3>("TFEVLS3", [&](TFEVLS3& f) {
        filter(f, 1, {}, {});
        f.CB1->setCurrentIndex(TFEVLS3::Statistics);
        f.EKRAN->click();
        EXPECT_FALSE(f.PIST->isHidden());
        EXPECT_TRUE(f.DG->isHidden());
        const QStringList counts{f.MEK[0]->text(), f.MEK[1]->text(), f.MEK[2]->text(), f.MEK[3]->text(), f.MEK[4]->text()};
        EXPECT_EQ(counts, (QStringList{"1", "3", "1", "0", "1"}));
        EXPECT_EQ(f.MEKTOP->text(), QStringLiteral("6"));
        EXPECT_EQ(f.MEKBAKIYE->text(), QStringLiteral("1.426,00"));
        // A second show while the result is on view does nothing.
        f.EKRAN->click();
        EXPECT_FALSE(f.PIST->isHidden());
        f.CIKIS->click();
        EXPECT_FALSE(f.PEN1->isHidden());
        f.CIKIS->click();
    });
}

// Enter and Down walk the filter and wrap around, Up walks back; F1 in the
// end date copies the begin date.
TEST_F(OrtaviPastStaysForm, KeysWalkTheFilter)
{
    run<TFEVLS3>("TFEVLS3", [&](TFEVLS3& f) {
        f.activateWindow();
        const QList<QWidget*> chain{f.CB1, f.CB2, f.CB3, f.EAD1, f.ESOY1, f.EAD2, f.ESOY2, f.ME1, f.ME2};
        f.CB1->setFocus();
        for (int i = 1; i <= chain.size(); ++i) {
            keys::press(f.focusWidget(), i % 2 ? Qt::Key_Return : Qt::Key_Down);
            EXPECT_EQ(f.focusWidget(), chain[i % chain.size()]) << i;
        }
        keys::press(f.CB1, Qt::Key_Up);
        EXPECT_EQ(f.focusWidget(), f.ME2);
        f.ME1->setText(QStringLiteral("05.03.2009"));
        keys::press(f.ME2, Qt::Key_F1);
        EXPECT_EQ(f.ME2->text(), QStringLiteral("05.03.2009"));
        EXPECT_EQ(f.focusWidget(), f.CB1);
        f.Picker2->setDate(QDate(2009, 4, 1));
        EXPECT_EQ(f.ME2->text(), QStringLiteral("01.04.2009"));
        EXPECT_EQ(f.focusWidget(), f.CB1);
        f.Picker1->setDate(QDate(2009, 3, 2));
        EXPECT_EQ(f.ME1->text(), QStringLiteral("02.03.2009"));
        EXPECT_EQ(f.focusWidget(), f.ME2);
        keys::press(f.ME2, Qt::Key_Escape);
    });
    EXPECT_EQ(dialogs.errors(), QStringList());
}

// The unit grid opens on its second row; moving it shows that unit's
// receipts. Unit 1 heads its room column "Oda No", others leave it empty;
// a date without receipts shows none, count 0 and an empty sum.
TEST_F(OrtaviListForms, ReceiptRevenueByUnit)
{
    rows::insertUnit(module.MCN1, 1, QStringLiteral("Oda"));
    rows::insertUnit(module.MCN1, 2, QStringLiteral("Lokanta"));
    rows::insertUnit(module.MCN1, 3, QStringLiteral("Bar"));
    rows::insert(module.MCN1, rows::Receipt{.unit = 1, .date = Night, .no = 4, .name = "Ali", .room = 101, .total = 1500});
    rows::insert(module.MCN1, rows::Receipt{.unit = 2, .date = Night, .no = 1, .name = "Veli", .total = 12.5});
    rows::insert(module.MCN1, rows::Receipt{.unit = 2, .date = Night, .no = 2, .name = "Can", .total = 7.5});
    run<TFEVLS4>("TFEVLS4", [&](TFEVLS4& f) {
        EXPECT_EQ(f.L1->text(), QStringLiteral("2  Lokanta"));
        EXPECT_EQ(f.MADX->text(), QStringLiteral("0"));
        EXPECT_EQ(f.MTUT->text(), QString());
        enterDate(f, NightText);
        EXPECT_EQ(shown(f.DG2, 1), (QStringList{"Veli", "Can"}));
        EXPECT_EQ(f.MADX->text(), QStringLiteral("2"));
        EXPECT_EQ(f.MTUT->text(), QStringLiteral("20"));
        f.YAZICI->click();
        QStringList texts = reportTexts(f);
        for (const char* t : {"HASILAT  LİSTESİ", "Lokanta", "Tarih : ", "Kay.No", "TOPLAM", "2  Kişi :", "20"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
        EXPECT_FALSE(texts.contains(QStringLiteral("Oda No")));

        f.DG1->setCurrentIndex(f.DG1->model()->index(0, 0));
        EXPECT_EQ(f.L1->text(), QStringLiteral("1  Oda"));
        EXPECT_EQ(f.MTUT->text(), QStringLiteral("1.500"));
        f.YAZICI->click();
        texts = reportTexts(f);
        EXPECT_TRUE(texts.contains(QStringLiteral("Oda No")));
        EXPECT_TRUE(texts.contains(QStringLiteral("101")));

        keys::press(f.DG1, Qt::Key_Escape);
        enterDate(f, QStringLiteral("03.01.2009"));
        EXPECT_EQ(f.DG2->model()->rowCount(), 0);
        EXPECT_EQ(f.MADX->text(), QStringLiteral("0"));
        EXPECT_EQ(f.MTUT->text(), QString());
        keys::press(f.ME1, Qt::Key_Escape);
    });
    EXPECT_EQ(previews(), 2);
}

} // namespace
