#include "ortavi/forms/TFEVTAN8.h"

#include "ortavi/core/TDM.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ortavi {

TFEVTAN8::TFEVTAN8(QWidget* parent) : ui::FormBase(parent), Tbkul(DM().MCN1)
{
    setWindowTitle(ui::formCaption(QStringLiteral("FEVTAN8"), QStringLiteral("   "),
                                   QStringLiteral("ZEVRA - KONAKLAMA  / KULLANICI TANITIM ve YETKİLER ")));
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("KULLANICI  TANITIM ve  YETKİLER "), this));

    Tbkul.setTable(QStringLiteral("PARKUL"), QStringLiteral("KULNO"));
    Tbkul.onStateChange = [this] { DsKulStateChange(); };
    Tbkul.onNewRecord = [this] { TbkulNewRecord(); };
    Tbkul.beforePost = [this] { TbkulBeforePost(); };

    DG = new ui::DataGrid(this);
    DG->setEditable(true);
    DG->setDataset(Tbkul, {{QStringLiteral("KULNO"), QStringLiteral("No")},
                           {QStringLiteral("KULAD"), QStringLiteral("Kullanıcı ADI"), {}, 0, false, 20},
                           {QStringLiteral("KULF1"), QStringLiteral("Yetki Fonk-1")},
                           {QStringLiteral("KULF2"), QStringLiteral("Yetki Fonk-2")},
                           {QStringLiteral("KULAC1"), QStringLiteral("Yetki-İzahat-1"), {}, 0, false, 8},
                           {QStringLiteral("KULAC2"), QStringLiteral("Yetki-İzahat-2"), {}, 0, false, 8},
                           {QStringLiteral("KULAC3"), QStringLiteral("Yetki-İzahat-3"), {}, 0, false, 8},
                           {QStringLiteral("KULAC4"), QStringLiteral("Yetki-İzahat-4"), {}, 0, false, 8}});
    DG->onKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key == ui::vk::Enter) {
            ENTERBAS();
            return true;
        }
        return DGKeyDown(key);
    };
    layout->addWidget(DG, 1);

    NAV1 = new QWidget(this);
    auto* bar = new QHBoxLayout(NAV1);
    static const char16_t* const navigator[6] = {u"|<", u"<", u">", u">|", u"+", u"-"};
    for (int b = 0; b < 6; ++b) {
        NAV[b] = new QPushButton(QString::fromUtf16(navigator[b]), NAV1);
        NAV[b]->setAutoDefault(false);
        bar->addWidget(NAV[b]);
        connect(NAV[b], &QPushButton::clicked, this, [this, b] { ui::runGuarded([&] { NAV1Click(b); }); });
    }
    CIKIS = new QPushButton(QStringLiteral("GERİ"), NAV1);
    CIKIS->setAutoDefault(false);
    bar->addWidget(CIKIS);
    layout->addWidget(NAV1);
    connect(CIKIS, &QPushButton::clicked, this, ui::guard(this, &TFEVTAN8::CIKISClick));
}

// Opening and closing.

void TFEVTAN8::FormShow()
{
    Tbkul.open();
    DG->setFocus();
}

void TFEVTAN8::CIKISClick()
{
    // What was typed and not yet stored is stored now; a refusal keeps the
    // form open with the row as typed.
    Tbkul.checkBrowseMode();
    Tbkul.close();
    ui::FormBase::reject();
}

void TFEVTAN8::reject()
{
    ui::runGuarded([this] { CIKISClick(); });
}

// The table's rows.

void TFEVTAN8::DsKulStateChange()
{
    switch (Tbkul.state()) {
    case db::TableDataset::State::Insert: m_state = Inserting; break;
    case db::TableDataset::State::Edit: m_state = Editing; break;
    default: m_state = Browsing; break;
    }
}

void TFEVTAN8::TbkulNewRecord()
{
    // Every column 0 or empty, the number included.
    Tbkul.clearValues();
}

void TFEVTAN8::TbkulBeforePost()
{
    if (Tbkul.state() == db::TableDataset::State::Insert)
        Tbkul.setValue(QStringLiteral("KULBIL"), Tbkul.value(QStringLiteral("KULNO")));
}

// Navigator and keys.

void TFEVTAN8::NAV1Click(int button)
{
    switch (button) {
    case 0: Tbkul.first(); break;
    case 1: Tbkul.prior(); break;
    case 2: Tbkul.next(); break;
    case 3: Tbkul.last(); break;
    case 4: Tbkul.insert(); break;
    case 5:
        // A new row goes without asking; a stored one only when confirmed.
        if (Tbkul.state() == db::TableDataset::State::Insert)
            Tbkul.cancel();
        else if (!Tbkul.isEmpty() && ui::Dialogs::question(QStringLiteral("KAYIT SİLİNSİN Mİ ?")))
            Tbkul.remove();
        break;
    default: break;
    }
    DG->setFocus();
}

bool TFEVTAN8::DGKeyDown(int key)
{
    if (key == ui::vk::Escape) {
        CIKISClick();
        return true;
    }
    // A key code from F1 up in a key column is stored, not typed.
    const int column = DG->currentColumn();
    if (key < ui::vk::F1 || (column != Key1 && column != Key2) || !Tbkul.isOpen() || Tbkul.isEmpty())
        return false;
    Tbkul.edit(); // nothing to do while a new row is being inserted
    Tbkul.setValue(column == Key1 ? QStringLiteral("KULF1") : QStringLiteral("KULF2"), key);
    Tbkul.post();
    return true;
}

void TFEVTAN8::ENTERBAS()
{
    if (!Tbkul.isOpen() || Tbkul.isEmpty())
        return;
    if (DG->currentColumn() == ColumnCount - 1) {
        DG->selectColumn(No);
        Tbkul.next();
        return;
    }
    DG->selectColumn(DG->currentColumn() + 1);
    // A new row Enter walks through untouched is not stored as user 0.
    if (Tbkul.isModified())
        Tbkul.post();
}

} // namespace ortavi
