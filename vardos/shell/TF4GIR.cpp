/*
 * Logs a user in and prepares the tables that user works with. FormShow() reopens Mcn2 and Mcn3,
 * makes the work folder and fills CB1 from m_users, so a position in one is the same user in the
 * other. Key presses pass through eventFilter() to CB1KeyDown() or ED1KeyDown(), and the latter
 * raises m_presses to 2 once the code is right. TAMXClick() does nothing until then; after that it
 * loads the seed data, creates the tables and sets GIRIS_DURUM to 1 before accept().
 */
#include "vardos/shell/TF4GIR.h"

#include "platform/format/TurkishText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"
#include "vardos/core/GeneralSchema.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/SeedLoad.h"
#include "vardos/core/TDM.h"
#include "vardos/core/WorkTables.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vardos {

TF4GIR::TF4GIR(QWidget* parent) : ui::FormBase(parent)
{
    setObjectName(QStringLiteral("F4gir"));
    auto* grid = new QGridLayout(this);
    CB1 = new QComboBox(this);
    CB1->setObjectName(QStringLiteral("CB1"));
    ED1 = ui::field(this, "ED1");
    ED1->setEchoMode(QLineEdit::Password);
    ED1->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    TAMX = new QPushButton(QStringLiteral("Tamam"), this);
    TAMX->setObjectName(QStringLiteral("TAMX"));
    CIKX = new QPushButton(QStringLiteral("Çıkış"), this);
    CIKX->setObjectName(QStringLiteral("CIKX"));
    EM = new ui::ProgressLine(this, "EM");

    grid->addWidget(new QLabel(QStringLiteral("Kullanıcı Adı"), this), 0, 0);
    grid->addWidget(CB1, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Yetki Kodu"), this), 1, 0);
    grid->addWidget(ED1, 1, 1, 1, 2);
    grid->addWidget(TAMX, 2, 1);
    grid->addWidget(CIKX, 2, 2);
    grid->addWidget(EM, 3, 0, 1, 3);

    CB1->installEventFilter(this);
    ED1->installEventFilter(this);
    connect(TAMX, &QPushButton::clicked, this, ui::guard(this, &TF4GIR::TAMXClick));
    connect(CIKX, &QPushButton::clicked, this, ui::guard(this, &TF4GIR::CIKXClick));
}

// Showing: connections, the work folder, the preset user of this computer
// and the users, seeded on a fresh server.
void TF4GIR::FormShow()
{
    ProgramState& s = state();
    setWindowTitle(ui::formCaption(QStringLiteral("F4gir"), QStringLiteral("     "),
                                   s.BASLIK_METNI + QStringLiteral("   -   MUHASEBE PROGRAMI  /   GİRİŞ")));
    TDM& dm = DM();
    dm.reconnect(dm.Mcn2, s.DB_KOK + QStringLiteral("GEN"));
    dm.reconnect(dm.Mcn3, s.DB_KOK + QStringLiteral("LIS"));
    EM->hide();

    const QString failed = WorkFolder::create();
    // The return comes before the users are read, so on a first showing CB1 stays empty and nobody
    // can log in.
    if (!failed.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Klasör oluşturulamadı : ") + failed);
        return;
    }
    const int preset = WorkFolder::presetUser();
    m_presses = 0;

    LoginUsers::seed(dm.Mcn2);
    m_users = LoginUsers::read(dm.Mcn2);
    CB1->clear();
    for (const LoginUser& u : m_users)
        CB1->addItem(u.name);
    s.GIRIS_DURUM = 0;
    ED1->clear();
    // User numbers start at 1 and positions at 0: preset 3 selects index 2. A preset of 0 would
    // give -1, which leaves nothing selected and sends the focus to CB1.
    CB1->setCurrentIndex(preset - 1);
    if (!CB1->currentText().isEmpty())
        ED1->setFocus();
    else
        CB1->setFocus();
}

bool TF4GIR::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || (watched != CB1 && watched != ED1))
        return ui::FormBase::eventFilter(watched, event);
    // The handlers get key by reference and set it to 0 when they have used it up; the filter then
    // returns true and the widget does not see the press.
    int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
    ui::runGuarded([&] {
        if (watched == CB1)
            CB1KeyDown(key);
        else
            ED1KeyDown(key);
    });
    return key == 0;
}

const LoginUser* TF4GIR::selectedUser() const
{
    // The pointer goes into m_users, so it must not be kept past the next FormShow(), which reads
    // the list again. Without a selection the index is -1 and the result null.
    const int i = CB1->currentIndex();
    return i >= 0 && i < m_users.size() ? &m_users.at(i) : nullptr;
}

// Keys of the user list: Esc leaves, Enter goes to the code, F5 makes the
// selected user the preset of this computer.
void TF4GIR::CB1KeyDown(int& key)
{
    if (key == ui::vk::Escape) {
        key = 0;
        CIKXClick();
    } else if (key == ui::vk::Enter) {
        key = 0;
        ED1->setFocus();
    } else if (key == ui::vk::F(5) && selectedUser()) {
        key = 0;
        const int user = CB1->currentIndex() + 1;
        if (!WorkFolder::writePresetMarker(user)) {
            ui::Dialogs::error(QStringLiteral("Dosya yazılamadı : ") + WorkFolder::markerFile(user));
            return;
        }
        ui::Dialogs::message(QStringLiteral("Kullanıcı No:  ") + QString::number(user) +
                             QStringLiteral("   Kullanıcı ADI : ") + CB1->currentText() +
                             QStringLiteral(" Olarak Tanımlandı ..."));
    }
}

// An empty password counts only for a user who has none at all; otherwise
// an unused second password would let anybody in with an empty field.
bool TF4GIR::passwordMatches(const LoginUser& user, const QString& text) const
{
    // With "ab" and an empty second password, "ab" passes and an empty text fails, because an
    // empty password is left out of the comparison.
    const QString& first = user.passwords.at(0);
    const QString& second = user.passwords.at(1);
    if (first.isEmpty() && second.isEmpty())
        return text.isEmpty();
    return (!first.isEmpty() && text == first) || (!second.isEmpty() && text == second);
}

// Keys of the code field, seen before the key changes the field.
void TF4GIR::ED1KeyDown(int& key)
{
    if (key == ui::vk::Escape) {
        key = 0;
        CIKXClick();
        return;
    }
    const LoginUser* user = selectedUser();
    if (!user)
        return;
    // The field has not taken this key yet, so a code is recognised one key late: with "ab", the b
    // still finds "a", and the next key, such as Enter, finds "ab".
    const QString text = ED1->text().trimmed();
    if (user->keyLogin) {
        // Two keys in a row are needed: key1 takes m_presses from 0 to 1, key2 from 1 to 2. A
        // wrong second key sets it back to 0 and is not tried as a new first one, so the user
        // starts over with key1.
        if (m_presses == 0 && key == user->key1) {
            m_presses = 1;
            key = 0;
            return;
        }
        if (m_presses == 1 && key != user->key2) {
            m_presses = 0;
        } else if (m_presses == 1 && key == user->key2) {
            m_presses = 2;
            key = 0;
            TAMXClick();
            return;
        }
    } else if (passwordMatches(*user, text)) {
        m_presses = 2;
        key = 0;
        TAMXClick();
        return;
    }
    if (key == ui::vk::Enter) {
        const QString word = fmt::asciiUpper(text);
        if (word == QLatin1String("VUD") || word == QStringLiteral("VÜD") || word == QLatin1String("SNAK")) {
            key = 0;
            dropWorkTablesOnRequest();
        }
    }
}

void TF4GIR::dropWorkTablesOnRequest()
{
    if (!ui::Dialogs::question(QStringLiteral("Gecici Dosyalar İptal edilecek ...  ?"),
                               QStringLiteral("              İ P T A L  ")))
        return;
    // TAMXClick() calls createWorkTables() on the same connection when a user is accepted, after
    // any drop made here. The field is emptied so that the typed word does not become the start of
    // a code.
    dropWorkTables(DM().Mcn3);
    ED1->clear();
    ED1->setFocus();
}

// Accepting: the user's state, the seed tables, the user's tables and
// default rows, the users table upgrade. Only once all of it has been done
// does the user count as logged in.
void TF4GIR::TAMXClick()
{
    // TAMX can be clicked at any time, so a click counts only after ED1KeyDown() has accepted the
    // code.
    if (m_presses != 2 || !selectedUser())
        return;
    ProgramState& s = state();
    s.KULLANICI_NO = CB1->currentIndex() + 1;
    s.KULLANICI_ADI = CB1->currentText().left(15);

    TDM& dm = DM();
    SeedReport report;
    loadClasses(dm.Mcn2, s.PROGRAM_DIZINI, report);
    loadGroups(dm.Mcn2, s.PROGRAM_DIZINI, report);
    for (const QString& message : std::as_const(report.missing))
        ui::Dialogs::message(message);

    // Has to be set before the calls below that take it. insertResumeRows() comes after
    // createWorkTables(), which gets the same connection and suffix.
    s.KULLANICI_EK = twoDigits(s.KULLANICI_NO);
    createLoginGeneralTables(dm.Mcn2, s.KULLANICI_EK);
    createWorkTables(dm.Mcn3, s.KULLANICI_EK);

    insertGeneralParameterRow(dm.Mcn2);
    EM->run([&](const sys::Progress& progress) { loadLayouts(dm.Mcn2, s.PROGRAM_DIZINI, report, progress); });
    insertResumeRows(dm.Mcn3, s.KULLANICI_EK);
    upgradeUserTable(dm.Mcn2);

    if (!report.bad.isEmpty())
        ui::Dialogs::message(unreadableLinesMessage(report.bad));
    s.GIRIS_DURUM = 1;
    accept();
}

// GIRIS_DURUM keeps the 0 that a completed FormShow() stored, so a cancelled login does not look
// like an accepted one.
void TF4GIR::CIKXClick() { reject(); }

} // namespace vardos
