/*
 * Edits one row of GENPAR1 through six text fields tied to Tpar by a record binder. The
 * constructor builds and binds the fields, FormShow opens the row, and KAYDETClick posts it while
 * the form stays open. Leaving by the button, Escape or F5 goes through CIKISClick, which posts as
 * well.
 */
#include "vardos/accounts/TF4YAR8.h"

#include "platform/ui/FocusChain.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/RecordBinder.h"
#include "platform/ui/Widgets.h"
#include "vardos/accounts/RecordSave.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/lists/ListScaffold.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vardos {

namespace {

struct AccountantField {
    const char16_t* label;
    const char* column;
};
// One entry per field, in the order shown and walked by Enter; entry 0 belongs to DE[1], since the
// fields count from 1. The loop in the constructor runs to 6, so a new entry needs that bound, the
// size of DE and the layout rows below changed too.
const AccountantField accountantFields[6] = {{u"Adı", "GNMUHAD"},           {u"Soyadı", "GNMUHSOY"},
                                             {u"Vergi Dairesi", "GNMUHVDA"}, {u"Vergi No", "GNMUHVNO"},
                                             {u"T.C. Kimlik No", "GNMUHTCKM"}, {u"Oda Sicil No", "GNMUHODA"}};

} // namespace

TF4YAR8::TF4YAR8(QWidget* parent) : ui::FormBase(parent), Tpar(DM().Mcn2)
{
    setObjectName(QStringLiteral("F4yar8"));
    resize(560, 320);
    Tpar.setTable(QStringLiteral("GENPAR1"), QStringLiteral("GNKEY1"));
    // The one row is number 1.
    Tpar.onNewRecord = [this] { Tpar.setValue(QStringLiteral("GNKEY1"), 1); };
    m_binder = new ui::RecordBinder(this, Tpar);

    auto* layout = new QGridLayout(this);
    QList<QWidget*> chain;
    for (int n = 1; n <= 6; ++n) {
        const AccountantField& f = accountantFields[n - 1];
        DE[n] = ui::field(this, QStringLiteral("DE%1").arg(n).toLatin1().constData(), 40);
        m_binder->bindText(DE[n], QLatin1String(f.column));
        layout->addWidget(ui::label(this, "LDE", QString::fromUtf16(f.label)), n - 1, 0);
        layout->addWidget(DE[n], n - 1, 1);
        chain << DE[n];
    }
    auto* bar = new QHBoxLayout;
    KAYDET = ui::button(this, "KAYDET", QStringLiteral("Kayıt   "));
    VAZGEC = ui::button(this, "VAZGEC", QStringLiteral("Vazgeç"));
    CIKIS = ui::button(this, "CIKIS", QStringLiteral("G e r i"));
    bar->addWidget(KAYDET);
    bar->addWidget(VAZGEC);
    bar->addWidget(CIKIS);
    bar->addStretch();
    // The fields fill rows 0 to 5, so the buttons go into row 6; the empty row 7 takes up the
    // spare height and keeps everything at the top.
    layout->addLayout(bar, 6, 0, 1, 2);
    layout->setRowStretch(7, 1);
    connect(KAYDET, &QPushButton::clicked, this, ui::guard(this, &TF4YAR8::KAYDETClick));
    connect(CIKIS, &QPushButton::clicked, this, ui::guard(this, &TF4YAR8::CIKISClick));

    // Enter goes round the fields: after "Oda Sicil No" back to "Adı".
    auto* keys = new ui::FocusChain(this, chain);
    keys->onKey = [this](QWidget*, int key) {
        // False leaves the key to the focus chain, which needs Enter for its walk round the
        // fields.
        if (key != ui::vk::Escape && key != ui::vk::F(5))
            return false;
        CIKISClick();
        return true;
    };
}

void TF4YAR8::FormShow()
{
    setWindowTitle(listCaption(QStringLiteral("F4yar8"), state().BASLIK_METNI, QStringLiteral("S.M.M.M.   TANITIM")));
    openRecord(Tpar);
    DE[1]->setFocus();
}

void TF4YAR8::KAYDETClick() { postRecord(Tpar, *m_binder); }

void TF4YAR8::CIKISClick()
{
    // The post must come before the close, while the row is still open. If it throws, the form
    // isn't closed and the typed texts stay on the screen.
    KAYDETClick();
    Tpar.close();
    accept();
}

} // namespace vardos
