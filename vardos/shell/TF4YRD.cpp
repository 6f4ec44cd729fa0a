/*
 * Builds the menu of auxiliary tasks, two of which are guarded. User details open for user 1
 * alone, and the SQL command first shows an access box, whose accepted signal then opens the form.
 * Choosing that item again while the box is open closes it.
 */
#include "vardos/shell/TF4YRD.h"

#include "platform/ui/Dialogs.h"
#include "vardos/shell/AccessBox.h"
#include "platform/ui/FormRegistry.h"
#include "vardos/core/ProgramState.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vardos {

TF4YRD::TF4YRD(QWidget* parent)
    : SubMenu(QStringLiteral("F4yrd"), QStringLiteral("   -   MUHASEBE PROGRAMI  /   YARDIMCI  İŞLEMLER"), parent)
{
    setObjectName(QStringLiteral("F4YRD"));
    setItems({
        {'1', QStringLiteral(" 1- Mizan Sahalarını Sıfırla "), opens(QStringLiteral("TF4YAR1"))},
        {'2', QStringLiteral(" 2- Bilgileri Mizana işle       "), opens(QStringLiteral("TF4YAR2"))},
        {'3', QStringLiteral(" 3- Açılış Kapanış Fişi          "), opens(QStringLiteral("TF4YAR3"))},
        {'4', QStringLiteral(" 4- Genel Yardımcı işlem     "), opens(QStringLiteral("TF4YAR4"))},
        {'5', QStringLiteral(" 5- Kasa Hesap Kodları       "), opens(QStringLiteral("TF4YAR5"))},
        {'6', QStringLiteral(" 6- Şablon Firma Transfer   "), opens(QStringLiteral("TF4YAR6"))},
        {'7', QStringLiteral(" 7- Makro Açıklamalar        "), opens(QStringLiteral("TF4YAR7"))},
        {'8', QStringLiteral(" 8- S.M.M.M. Tanıtım         "), opens(QStringLiteral("TF4YAR8"))},
        {'9', QStringLiteral(" 9- Mükellef Bilgileri          "), opens(QStringLiteral("TF4YAR9"))},
        {'A', QStringLiteral(" A- Kullanıcı Bilgileri           "), [this] { KULLANICI_BILGILERI(); }},
        {'B', QStringLiteral(" B- SQL  komut                    "), [this] { SQL_KOMUT(); }, true},
        {'C', QStringLiteral("C- Veri Transferi                "), opens(QStringLiteral("TF4YAR12"))},
    });
    YETKI = new AccessBox(this, freeStatementCodes(), AccessBox::Letters::AsTyped);
    // Placed by looking up the exit button, so the box stays directly above it however many items
    // the table has.
    m_column->insertWidget(m_column->indexOf(static_cast<QWidget*>(CIKIS)), YETKI);
    connect(YETKI, &AccessBox::accepted, this,
            [this] { runAction(indexOf('B'), opens(QStringLiteral("TF4YAR11"))); });
    connect(YETKI, &AccessBox::cancelled, this, [this] {
        hidePopups();
        EDUR->setFocus();
    });
}

void TF4YRD::hidePopups() { YETKI->hide(); }

void TF4YRD::KULLANICI_BILGILERI()
{
    // Checked at each click against the user now in the program state, before the form is opened.
    if (state().KULLANICI_NO != 1) {
        ui::Dialogs::message(QStringLiteral("!!  Bu Tanıtımlara Sadece 1 Nolu Kullanıcı Yetkilidir."));
        return;
    }
    ui::FormRegistry::open(QStringLiteral("TF4YAR10"));
}

void TF4YRD::SQL_KOMUT()
{
    // An open box means a second click: it is closed without a code and the focus returns to EDUR.
    if (!YETKI->isHidden()) {
        hidePopups();
        EDUR->setFocus();
    } else {
        YETKI->open();
    }
}

} // namespace vardos
