#include "platform/db/ResultSet.h"
#include "tests/vardos/accounts/ChartFormFixture.h"
#include "vardos/accounts/TF4YAR8.h"

#include <QLineEdit>
#include <QPushButton>

using namespace vardos;

namespace {

class AccountantForm : public ChartFormTest {
protected:
    void run(const std::function<void(TF4YAR8&)>& script) { show<TF4YAR8>(QStringLiteral("TF4YAR8"), script); }
    QStringList rows()
    {
        const db::ResultSet rs = module.Mcn2.select(QStringLiteral("Select GNKEY1, GNMUHAD, GNMUHSOY, GNMUHODA from GENPAR1"));
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out << QStringList{rs.text(r, 0), rs.text(r, 1), rs.text(r, 2), rs.text(r, 3)}.join('|');
        return out;
    }
};

// Without its row the first save stores one row as typed; Esc saves, and
// Enter goes round the fields.
TEST_F(AccountantForm, MissingRowIsStoredAtTheFirstSave)
{
    module.Mcn2.exec(QStringLiteral("Delete from GENPAR1"));
    run([&](TF4YAR8& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ F4yar8 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   S.M.M.M.   TANITIM"));
        keys::type(f.DE[1], QStringLiteral("Ahmet'in"));
        for (int n = 1; n <= 5; ++n)
            keys::press(f.DE[n], Qt::Key_Return);
        keys::type(f.DE[6], QStringLiteral("İST-123"));
        keys::press(f.DE[6], Qt::Key_Return);
        EXPECT_TRUE(f.DE[1]->hasFocus()) << "after the last field back to the first";
        keys::press(f.DE[1], Qt::Key_Escape);
    });
    EXPECT_EQ(rows(), QStringList{"1|Ahmet'in||İST-123"});
}

// "Vazgeç" neither saves nor closes; "Kayıt" saves and stays.
TEST_F(AccountantForm, CancelNeitherSavesNorCloses)
{
    module.Mcn2.exec(QStringLiteral("Delete from GENPAR1"));
    module.Mcn2.exec(QStringLiteral("Insert Into GENPAR1 (GNKEY1, GNMUHAD) values (1, 'Eski')"));
    run([&](TF4YAR8& f) {
        EXPECT_EQ(f.DE[1]->text(), QStringLiteral("Eski"));
        keys::type(f.DE[2], QStringLiteral("Yılmaz"));
        f.VAZGEC->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(rows(), QStringList{"1|Eski||"});
        f.KAYDET->click();
        EXPECT_EQ(rows(), QStringList{"1|Eski|Yılmaz|"});
        keys::type(f.DE[6], QStringLiteral("9"));
        f.reject();
    });
    EXPECT_EQ(rows(), QStringList{"1|Eski|Yılmaz|"}) << "closing the window saves nothing";
}

} // namespace
