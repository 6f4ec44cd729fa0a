/*
 * Runs a company dialog that shows either a list or an edit box, with m_mode telling what the box
 * is open for. YENIClick(), DEGISClick() and SILClick() set the mode and call showBox();
 * KAYDETClick() then saves, or for a deletion asks for the code that IPTALClick() checks. After a
 * write openList() reads the list again and showList() puts the mode back to 0. TABKON() hands the
 * row under the cursor to selectCompany() and accepts the dialog only without a refusal. Keys are
 * handled by listKey() for the list and by eventFilter() for the fields.
 */
#include "vardos/shell/TF4FIR.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusChain.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"
#include "vardos/shell/CompanySelection.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"

#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vardos {

namespace {

const QString ALTER_TEXT = QStringLiteral("[  Alter - E  ]");

} // namespace

// Qfirma is bound to DM().Mcn2 when the form is built, so the data module must exist by then; the
// rows are first read by openList() in FormShow().
TF4FIR::TF4FIR(QWidget* parent) : ui::FormBase(parent), Qfirma(DM().Mcn2)
{
    setObjectName(QStringLiteral("F4fir"));
    Qfirma.setTable(QStringLiteral("PARFIR"), QStringLiteral("PFNO"));
    Qfirma.setSql(QStringLiteral("Select * from PARFIR order by PFNO"));

    auto* layout = new QVBoxLayout(this);
    LFIR = ui::label(this, "LFIR", QStringLiteral("Muhasebe  Uygulaması    [ V.2.0 ]"));
    LFIR->installEventFilter(this);
    Lalter = ui::label(this, "Lalter");
    auto* titles = new QHBoxLayout;
    titles->addWidget(LFIR);
    titles->addStretch();
    titles->addWidget(Lalter);
    layout->addLayout(titles);

    GRD = new ui::DataGrid(this);
    GRD->setObjectName(QStringLiteral("GRD"));
    GRD->setDataset(Qfirma, {{QStringLiteral("PFNO"), QStringLiteral(" Firma No"), {}, 80},
                             {QStringLiteral("PFAD"), QStringLiteral("FİRMA   ADI "), {}, 320},
                             {QStringLiteral("PFYIL"), QStringLiteral("  YIL"), {}, 60}});
    GRD->onKeyDown = [this](int key, Qt::KeyboardModifiers mods) { return GRDKeyDown(key, mods); };
    GRD->onDoubleClick = [this] { TABKON(); };
    layout->addWidget(GRD, 1);

    // The navigator and the command buttons.
    Pan1 = new QFrame(this);
    Pan1->setObjectName(QStringLiteral("Pan1"));
    auto* buttons = new QHBoxLayout(Pan1);
    const auto navigate = [this](const char* name, const QString& caption, void (db::TableDataset::*move)()) {
        QPushButton* b = ui::button(Pan1, name, caption);
        // move is captured by value, because the parameter of navigate is gone when the click
        // comes.
        connect(b, &QPushButton::clicked, this, [this, move] { ui::runGuarded([&] { (Qfirma.*move)(); }); });
        return b;
    };
    buttons->addWidget(navigate("NAVILK", QStringLiteral("|<"), &db::TableDataset::first));
    buttons->addWidget(navigate("NAVONC", QStringLiteral("<"), &db::TableDataset::prior));
    buttons->addWidget(navigate("NAVSON", QStringLiteral(">"), &db::TableDataset::next));
    buttons->addWidget(navigate("NAVENS", QStringLiteral(">|"), &db::TableDataset::last));
    buttons->addStretch();
    SECX = ui::button(Pan1, "SECX", QStringLiteral("Firma Seç"));
    DEGX = ui::button(Pan1, "DEGX", QStringLiteral("f 1- Değiştir"));
    YENX = ui::button(Pan1, "YENX", QStringLiteral("f 5- YENİ"));
    SILX = ui::button(Pan1, "SILX", QStringLiteral("f 9- SİL"));
    CIKX = ui::button(Pan1, "CIKX", QStringLiteral("ÇIKIŞ"));
    for (QPushButton* b : {SECX, DEGX, YENX, SILX, CIKX})
        buttons->addWidget(b);
    connect(SECX, &QPushButton::clicked, this, ui::guard(this, &TF4FIR::TABKON));
    connect(DEGX, &QPushButton::clicked, this, ui::guard(this, &TF4FIR::DEGISClick));
    connect(YENX, &QPushButton::clicked, this, ui::guard(this, &TF4FIR::YENIClick));
    connect(SILX, &QPushButton::clicked, this, ui::guard(this, &TF4FIR::SILClick));
    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4FIR::CIKISClick));
    layout->addWidget(Pan1);

    // The edit box with the access panel inside.
    KUTU = new QFrame(this);
    KUTU->setObjectName(QStringLiteral("KUTU"));
    KUTU->setFrameShape(QFrame::Box);
    auto* box = new QVBoxLayout(KUTU);
    L1 = ui::label(KUTU, "L1");
    box->addWidget(L1);
    auto* form = new QFormLayout;
    // The names take what PFAD and PFGAD hold; the number and the year are
    // checked with a message instead.
    ED1 = ui::field(KUTU, "ED1");
    ED2 = ui::field(KUTU, "ED2", 40);
    ED3 = ui::field(KUTU, "ED3", 50);
    ED4 = ui::field(KUTU, "ED4");
    form->addRow(QStringLiteral("Firma No"), ED1);
    form->addRow(QStringLiteral("Firma ADI"), ED2);
    form->addRow(QStringLiteral("Geniş ADI"), ED3);
    form->addRow(QStringLiteral("İşlem Yılı"), ED4);
    box->addLayout(form);
    new ui::FocusChain(this, {ED1, ED2, ED3, ED4});
    for (QLineEdit* e : {ED1, ED2, ED3, ED4})
        e->installEventFilter(this);
    auto* boxButtons = new QHBoxLayout;
    KAYDET = ui::button(KUTU, "KAYDET", QStringLiteral("Kaydet"));
    VAZGEC = ui::button(KUTU, "VAZGEC", QStringLiteral("VAZGEÇ"));
    boxButtons->addWidget(KAYDET);
    boxButtons->addWidget(VAZGEC);
    box->addLayout(boxButtons);
    connect(KAYDET, &QPushButton::clicked, this, ui::guard(this, &TF4FIR::KAYDETClick));
    connect(VAZGEC, &QPushButton::clicked, this, ui::guard(this, &TF4FIR::VAZGECClick));
    PanIptal = new QFrame(KUTU);
    PanIptal->setObjectName(QStringLiteral("PanIptal"));
    auto* access = new QHBoxLayout(PanIptal);
    access->addWidget(new QLabel(QStringLiteral("Yetki "), PanIptal));
    Eyet = ui::field(PanIptal, "Eyet");
    Eyet->setEchoMode(QLineEdit::Password);
    Eyet->installEventFilter(this);
    access->addWidget(Eyet);
    IPTX = ui::button(PanIptal, "IPTX", QStringLiteral("İPTAL ET"));
    access->addWidget(IPTX);
    connect(IPTX, &QPushButton::clicked, this, ui::guard(this, &TF4FIR::IPTALClick));
    box->addWidget(PanIptal);
    layout->addWidget(KUTU);

    // The progress of the default rows.
    Pan11 = new ui::ProgressLine(this, "Pan11", QStringLiteral("     Bs / Ba  kod :  "));
    layout->addWidget(Pan11);

    resize(640, 480);
}

// Showing and keys.

void TF4FIR::FormShow()
{
    const ProgramState& s = state();
    setWindowTitle(ui::formCaption(QStringLiteral("F4fir"), QStringLiteral("      "),
                                   s.BASLIK_METNI + QStringLiteral("   -   MUHASEBE PROGRAMI  /   FİRMA  SEÇİM")));
    Lalter->setText(s.ALTER_GOSTER == 1 ? ALTER_TEXT : QString());
    // Remembers which company was current when the dialog was shown; TABKON() compares the choice
    // with it and passes it on to selectCompany().
    m_shownNumber = s.FIRMA_NO;
    m_mode = 0;
    openList();
    showList();
}

bool TF4FIR::GRDKeyDown(int key, Qt::KeyboardModifiers)
{
    // Enter chooses a company only from the grid. listKey() leaves it alone, so FormKeyDown(),
    // which also ends there, does not choose on it.
    if (key == ui::vk::Enter) {
        TABKON();
        return true;
    }
    return listKey(key);
}

void TF4FIR::FormKeyDown(int key, Qt::KeyboardModifiers)
{
    listKey(key);
}

bool TF4FIR::listKey(int key)
{
    // With the box open F1, F5 and Esc have other meanings, handled in eventFilter(), and F9 must
    // not start a deletion over a half-filled box.
    if (KUTU->isVisible())
        return false;
    switch (key) {
    case ui::vk::Escape:
        // Without a current company there is nothing to go back to, so Esc leaves; otherwise it
        // does the same as Enter and takes the row under the cursor.
        if (state().FIRMA_NO == 0)
            CIKISClick();
        else
            TABKON();
        return true;
    case ui::vk::F(1): DEGISClick(); return true;
    case ui::vk::F(5): YENIClick(); return true;
    case ui::vk::F(9): SILClick(); return true;
    default: return false;
    }
}

bool TF4FIR::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LFIR && event->type() == QEvent::MouseButtonDblClick) {
        ProgramState& s = state();
        // Values other than 1 count as off and turn to 1; 1 turns to 0. The setting lives in
        // state(), so FormShow() finds it again.
        s.ALTER_GOSTER = s.ALTER_GOSTER == 1 ? 0 : 1;
        Lalter->setText(s.ALTER_GOSTER == 1 ? ALTER_TEXT : QString());
        return true;
    }
    const bool isField = watched == ED1 || watched == ED2 || watched == ED3 || watched == ED4;
    // Going back to a field withdraws the deletion request. The event is not consumed, so the
    // field still gets its focus.
    if (isField && event->type() == QEvent::FocusIn)
        PanIptal->hide();
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
    if (watched == Eyet) {
        if (key == ui::vk::Enter) {
            ui::runGuarded([this] { IPTALClick(); });
            return true;
        }
        if (key == ui::vk::Escape) {
            PanIptal->hide();
            ED2->setFocus();
            return true;
        }
        return false;
    }
    if (!isField)
        return false;
    if (key == ui::vk::F(5)) {
        ui::runGuarded([this] { KAYDETClick(); });
        return true;
    }
    if (key == ui::vk::Escape) {
        ui::runGuarded([this] { VAZGECClick(); });
        return true;
    }
    // In ED3 F1 copies the name from ED2, which saves typing when both are alike; in the other
    // fields the key passes through.
    if (key == ui::vk::F(1) && watched == ED3) {
        ED3->setText(ED2->text());
        return true;
    }
    return false;
}

// Choosing and leaving.

void TF4FIR::TABKON()
{
    if (Qfirma.isEmpty())
        return;
    const int number = int(Qfirma.integer(QStringLiteral("PFNO")));
    CompanyOutcome chosen;
    // chosen is filled inside run() and read right after it, so this relies on run() returning
    // only when the lambda is done.
    Pan11->run([&](const sys::Progress& progress) {
        chosen = selectCompany(DM(), state(), number, m_shownNumber, m_deleted, progress);
    });
    if (!chosen.refusal.isEmpty()) {
        // Gone on another terminal: the list shows what is there now.
        if (number == m_shownNumber)
            m_deleted = true;
        ui::Dialogs::message(chosen.refusal);
        openList();
        showList();
        return;
    }
    for (const QString& m : chosen.messages)
        ui::Dialogs::message(m);
    accept();
}

void TF4FIR::CIKISClick()
{
    // A value apart from the 0 and 1 that TF4GIR stores there. It is set before reject(), so that
    // it is in place when the dialog closes.
    state().GIRIS_DURUM = 999999;
    reject();
}

// The edit box.

void TF4FIR::YENIClick()
{
    m_mode = 1;
    showBox(QStringLiteral("YENİ  FİRMA  KAYIT"), QStringLiteral("Kaydet"));
    // The fields may still hold the row of an earlier change or deletion, as showBox() leaves
    // their texts alone.
    for (QLineEdit* e : {ED1, ED2, ED3})
        e->clear();
    ED4->setText(QString::number(QDate::currentDate().year()));
    ED1->setFocus();
}

void TF4FIR::DEGISClick()
{
    if (Qfirma.isEmpty())
        return;
    m_mode = 2;
    showBox(QStringLiteral("FİRMA  İSİM  DEGİŞİKLİĞİ"), QStringLiteral("Kaydet"));
    fillFromRow();
    // Has to follow showBox(), which makes all four fields writable. The number stays fixed in a
    // change, and m_rowNumber names the row to save.
    ED1->setReadOnly(true);
    ED2->setFocus();
}

void TF4FIR::SILClick()
{
    if (Qfirma.isEmpty())
        return;
    m_mode = 3;
    showBox(QStringLiteral("FİRMA İPTAL İŞLEMİ"), QStringLiteral("İPTAL ET"));
    fillFromRow();
    // The fields are only for looking at here: the row is deleted by m_rowNumber, not by what they
    // hold. The focus goes to KAYDET, which now carries the caption "İPTAL ET".
    setFieldsReadOnly(true);
    Eyet->clear();
    KAYDET->setFocus();
}

void TF4FIR::KAYDETClick()
{
    // Trimmed in the fields themselves, so the user sees exactly what is checked: " 12 " becomes
    // "12" on the screen and in entry.
    for (QLineEdit* e : {ED1, ED2, ED3, ED4})
        e->setText(e->text().trimmed());
    const CompanyEntry entry{ED1->text(), ED2->text(), ED3->text(), ED4->text()};
    CompanyOutcome saved;
    switch (m_mode) {
    case 1: saved.refusal = addCompany(DM().Mcn2, entry); break;
    case 2: saved = changeCompany(DM().Mcn1, DM().Mcn2, DM().Mcn_GEN, state(), m_rowNumber, m_shownRow, entry); break;
    case 3:
        // Deletes nothing yet: it opens the access panel with an empty field, and IPTALClick()
        // does the work.
        PanIptal->show();
        Eyet->clear();
        Eyet->setFocus();
        return;
    default: return;
    }
    if (!saved.refusal.isEmpty()) {
        ui::Dialogs::message(saved.refusal);
        // What was typed stays to be corrected, unless the row itself
        // changed meanwhile: then the list shows it as stored now.
        if (!saved.stale)
            return;
    }
    // The list opens afresh on its first row, so the next Enter or Esc does
    // not take the row just saved unasked.
    openList();
    showList();
}

// Nothing is saved or deleted before KAYDETClick() or IPTALClick(), so cancelling goes straight
// back to the list without opening it again.
void TF4FIR::VAZGECClick()
{
    if (m_mode == 1)
        Qfirma.cancel();
    showList();
}

void TF4FIR::IPTALClick()
{
    // A code that is not accepted brings no message: the panel stays open and the text stays in
    // the field for another try.
    if (m_mode != 3 || !isDeletionCode(Eyet->text()))
        return;
    // Compared before deleteCompany() is handed state(), so the test sees the company that was
    // current when the deletion was asked for.
    if (m_rowNumber == state().FIRMA_NO)
        m_deleted = true;
    ui::Dialogs::message(deleteCompany(DM().Mcn1, DM().Mcn2, DM().Mcn_GEN, state(), m_rowNumber));
    openList();
    showList();
}

// Helpers of the layout.

void TF4FIR::openList() { Qfirma.open(); }

void TF4FIR::showBox(const QString& title, const QString& saveCaption)
{
    L1->setText(title);
    KAYDET->setText(saveCaption);
    // Undoes the locks of an earlier change or deletion; callers that need locked fields set them
    // afterwards.
    setFieldsReadOnly(false);
    GRD->hide();
    Pan1->hide();
    PanIptal->hide();
    KUTU->show();
}

void TF4FIR::showList()
{
    // With mode 0 a stray KAYDETClick() or IPTALClick() returns without writing.
    m_mode = 0;
    KUTU->hide();
    setFieldsReadOnly(false);
    GRD->show();
    Pan1->show();
    GRD->setFocus();
}

void TF4FIR::fillFromRow()
{
    // Keeps the row apart from the fields: the user may edit the fields, while m_rowNumber and
    // m_shownRow go on holding the row and its texts as listed.
    m_rowNumber = int(Qfirma.integer(QStringLiteral("PFNO")));
    m_shownRow = {Qfirma.text(QStringLiteral("PFNO")), Qfirma.text(QStringLiteral("PFAD")),
                  Qfirma.text(QStringLiteral("PFGAD")), Qfirma.text(QStringLiteral("PFYIL"))};
    ED1->setText(m_shownRow.number);
    ED2->setText(m_shownRow.name);
    ED3->setText(m_shownRow.longName);
    ED4->setText(m_shownRow.year);
}

void TF4FIR::setFieldsReadOnly(bool readOnly)
{
    for (QLineEdit* e : {ED1, ED2, ED3, ED4})
        e->setReadOnly(readOnly);
}

} // namespace vardos
