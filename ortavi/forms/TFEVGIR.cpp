/*
 * Shows the user list and code field, and lets a user in by setting the shared program state.
 * FormShow prepares the folders, the user table and the list; eventFilter then passes the keys of
 * both fields to their handlers. ED1KeyDown feeds m_keys, and once that reports a match TAMXClick
 * updates the schema and writes the user into ProgramState. The caller reads GIRIS_DURUM there to
 * learn whether the login succeeded.
 */
#include "ortavi/forms/TFEVGIR.h"

#include "ortavi/core/DefaultUser.h"
#include "ortavi/core/ProgramState.h"
#include "ortavi/core/Schema.h"
#include "ortavi/core/TDM.h"
#include "ortavi/forms/TFEVTAB.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace ortavi {

TFEVGIR::TFEVGIR(QWidget* parent) : ui::FormBase(parent)
{
    setWindowTitle(ui::formCaption(QStringLiteral("FEVGIR"), QStringLiteral("   "), QStringLiteral("ZEVRA KONAKLAMA / GİRİŞ")));
    auto* grid = new QGridLayout(this);
    CB1 = new QComboBox(this);
    ED1 = ui::field(this, "ED1");
    ED1->setEchoMode(QLineEdit::Password);
    ED1->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
    TAMX = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), {}, this);
    CIKX = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), {}, this);
    for (QPushButton* b : {TAMX, CIKX}) {
        // Without this Enter could press a button of the dialog; here Enter moves between the list
        // and the code field. NoFocus keeps a click on a button from taking the focus away from
        // them.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    grid->addWidget(new QLabel(QStringLiteral("Kullanıcı Adı"), this), 0, 0);
    grid->addWidget(CB1, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Yetki Kodu"), this), 1, 0);
    grid->addWidget(ED1, 1, 1, 1, 2);
    grid->addWidget(TAMX, 2, 1);
    grid->addWidget(CIKX, 2, 2);
    connect(TAMX, &QPushButton::clicked, this, ui::guard(this, &TFEVGIR::TAMXClick));
    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TFEVGIR::CIKXClick));
    CB1->installEventFilter(this);
    ED1->installEventFilter(this);
}

// Preparation: work folders, the preset user, the default users and the list.

void TFEVGIR::FormShow()
{
    const QString missing = DefaultUser::createWorkFolders();
    if (!missing.isEmpty())
        ui::Dialogs::error(QStringLiteral("Klasör oluşturulamadı: ") + missing);
    m_preset = DefaultUser::preset();
    // Forgets keys left from an earlier showing, so a half-entered pair cannot count towards this
    // login.
    m_keys.reset();
    CB1->clear();
    state().GIRIS_DURUM = 0;
    ED1->clear();
    ED1->setFocus();

    // When the users cannot be read the list stays empty and nobody can
    // log in; the error is shown by the handler boundary.
    Schema(DM()).KULKONTROL();
    m_slots = UserSlots();
    m_slots.read(DM().MCN1);
    for (int n = 1; n <= UserSlots::Listed; ++n)
        CB1->addItem(m_slots.at(n).name);
    // A marker beyond the list presets the first user.
    CB1->setCurrentIndex(m_preset <= UserSlots::Listed ? m_preset - 1 : 0);
}

// List positions start at 0 and users at 1: the third item is user 3. With nothing selected, index
// -1 becomes 0, which callers test as "< 1".
int TFEVGIR::selectedUser() const { return CB1->currentIndex() + 1; }

// Keys of the user list and of the code field.

void TFEVGIR::CB1KeyDown(int key)
{
    if (key == ui::vk::Escape)
        CIKXClick();
    else if (key == ui::vk::Enter)
        ED1->setFocus();
    else if (key == ui::vk::F(5))
        TERYAZ();
}

// Runs from the event filter, before the field has taken the key, so `text` lacks the character
// being typed; m_keys therefore gets the key separately.
void TFEVGIR::ED1KeyDown(int key)
{
    const QString text = ED1->text().trimmed();
    if (key == ui::vk::Escape) {
        CIKXClick();
        return;
    }
    if (key == ui::vk::Enter) {
        if (text == QLatin1String("VEK") || text == QLatin1String("vek")) {
            TFEVTAB reset(this);
            ui::runModal(reset);
            ED1->clear();
            ED1->setFocus();
        }
        CB1->setFocus();
        return;
    }
    if (selectedUser() < 1)
        return;
    if (m_keys.keyDown(m_slots.at(selectedUser()), key, text))
        TAMXClick();
}

bool TFEVGIR::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == CB1 || watched == ED1)) {
        const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
        if (watched == CB1) {
            ui::runGuarded([&] { CB1KeyDown(key); });
            // These keys are used up here; others go on to the list, so arrows still change the
            // user.
            return key == ui::vk::Escape || key == ui::vk::Enter || key == ui::vk::F(5);
        }
        ui::runGuarded([&] { ED1KeyDown(key); });
        // A key that completes the login closes the form through accept(); the hidden form then
        // swallows it instead of passing it to the field.
        return key == ui::vk::Escape || key == ui::vk::Enter || !isVisible();
    }
    return ui::FormBase::eventFilter(watched, event);
}

// Login: the schema first, then the user is let in.

void TFEVGIR::TAMXClick()
{
    // Also reached by the TAMX button, so the key count is checked again here: a click before two
    // keys have been counted does nothing.
    if (m_keys.count() != 2 || selectedUser() < 1)
        return;
    const int user = selectedUser();
    const QString suffix = userSuffix(user);
    // A failure here is shown and the form stays open, nobody logged in;
    // TAMX runs the login again.
    Schema(DM()).afterLogin(suffix);
    ProgramState& s = state();
    s.GIRIS_DURUM = 1;
    s.KULLANICI_NO = user;
    s.KULLANICI_EK = suffix;
    s.KULLANICI_ADI = CB1->currentText().left(10);
    accept();
}

void TFEVGIR::CIKXClick() { reject(); }

void TFEVGIR::TERYAZ()
{
    const int user = selectedUser();
    if (user < 1)
        return;
    if (!DefaultUser::write(user)) {
        ui::Dialogs::error(QStringLiteral("Dosya yazılamadı: ") + DefaultUser::markerPath(user));
        return;
    }
    // Changed only after the marker file is written, so preset() does not name a user whose file
    // failed.
    m_preset = user;
    ui::Dialogs::message(QStringLiteral("Kullanıcı No:  ") + QString::number(user)
                         + QStringLiteral("   Kullanıcı ADI : ") + CB1->currentText()
                         + QStringLiteral(" Olarak Tanımlandı ..."));
}

} // namespace ortavi
