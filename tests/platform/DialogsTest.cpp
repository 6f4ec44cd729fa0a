#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/ModalRunner.h"
#include "tests/support/Fits.h"
#include "tests/support/Keys.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <new>
#include <stdexcept>

namespace {

TEST(Dialogs, QuestionsAreAnsweredFromTheQueueAndTextsRecorded)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(true);
    ui::Dialogs::message(QStringLiteral("KAYIT TAMAM ....."));
    EXPECT_TRUE(ui::Dialogs::question(QStringLiteral("KAYIT SİLİNSİN Mİ ?"), QStringLiteral("Dikkat")));
    EXPECT_FALSE(ui::Dialogs::question(QStringLiteral("ÇIKIŞ ?"))); // empty queue answers No
    EXPECT_EQ(dialogs.texts(), (QStringList{"KAYIT TAMAM .....", "KAYIT SİLİNSİN Mİ ?", "ÇIKIŞ ?"}));
    EXPECT_EQ(dialogs.shown().at(1).caption, QStringLiteral("Dikkat"));
}

// The real boxes carry Qt's own buttons in Turkish. Each box is read and
// answered as soon as it is shown.
TEST(Dialogs, BoxesShowTurkishButtons)
{
    struct Case {
        const char* what;
        std::function<bool()> show;
        QStringList buttons;
        bool answer;
    };
    const QList<Case> cases{
        {"question", [] { return ui::Dialogs::question(QStringLiteral("KAYIT SİLİNSİN Mİ ?")); },
         {QStringLiteral("Evet"), QStringLiteral("Hayır")}, false},
        {"message", [] { ui::Dialogs::message(QStringLiteral("İŞLEM TAMAM")); return true; }, {QStringLiteral("Tamam")}, true},
        {"error", [] { ui::Dialogs::error(QStringLiteral("HATA")); return true; }, {QStringLiteral("Tamam")}, true},
    };
    for (const Case& c : cases) {
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << c.what;
            for (QAbstractButton* b : box->buttons())
                buttons << b->text().remove(QLatin1Char('&'));
            box->button(box->buttons().size() > 1 ? QMessageBox::No : QMessageBox::Ok)->click();
        });
        EXPECT_EQ(c.show(), c.answer) << c.what;
        buttons.sort();
        EXPECT_EQ(buttons, c.buttons) << c.what;
    }
}

class ProbeForm : public ui::FormBase {
    Q_OBJECT
public:
    ProbeForm()
    {
        ED1 = new QLineEdit(this);
        KAYDET = new QPushButton(this);
        connect(KAYDET, &QPushButton::clicked, this, ui::guard(this, &ProbeForm::KAYDETClick));
    }
    void KAYDETClick()
    {
        db::Connection broken;
        broken.setDatabase(QStringLiteral("Test"));
        broken.exec(QStringLiteral("SELEC nonsense"));
        ED1->setText(QStringLiteral("not reached"));
    }
    void FormKeyDown(int key, Qt::KeyboardModifiers) override { keys << key; }
    QLineEdit* ED1;
    QPushButton* KAYDET;
    QList<int> keys;
};

// A refused statement inside a handler shows its Turkish message and the
// form stays open with what was typed.
TEST(HandlerBoundary, DatabaseErrorIsShownAndFormStaysOpen)
{
    ui::ScriptedDialogs dialogs;
    ui::ModalScripts scripts;
    bool stillOpen = false;
    QString typed;
    scripts.on(QStringLiteral("ProbeForm"), [&](QDialog& d) {
        auto& f = static_cast<ProbeForm&>(d);
        keys::type(f.ED1, QStringLiteral("Şükrü"));
        f.KAYDET->click();
        stillOpen = f.isVisible();
        typed = f.ED1->text();
        keys::press(&f, Qt::Key_F8);
        keys::press(&f, Qt::Key_Escape);
        EXPECT_EQ(f.keys, (QList<int>{119, 27}));
        f.accept();
    });
    ProbeForm form;
    EXPECT_EQ(ui::runModal(form), QDialog::Accepted);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(typed, QStringLiteral("Şükrü"));
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_TRUE(dialogs.errors().first().startsWith(QStringLiteral("SQL komutunda yazım hatası var ('SELEC nonsense' yakınında")))
        << dialogs.errors().first().toStdString();
}

// An object whose events run a fault, as a handler connected without the
// guard would.
class FaultyObject : public QObject {
public:
    explicit FaultyObject(std::function<void()> fault) : m_fault(std::move(fault)) {}
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            m_fault();
        return QObject::event(e);
    }

private:
    std::function<void()> m_fault;
};

// A fault the programs do not name themselves (memory run out, a library's
// own exception) stops the handler with a Turkish message instead of ending
// the program, in a guarded handler and in any other event alike.
TEST(HandlerBoundary, UnnamedFaultIsShownInTurkishAndTheProgramGoesOn)
{
    const struct {
        std::function<void()> fault;
        const char* message;
    } cases[] = {
        {[] { throw std::bad_alloc(); }, "İşlem tamamlanamadı : bellek yetmedi."},
        {[] { throw std::length_error("basic_string::_M_create"); }, "İşlem tamamlanamadı : beklenmeyen bir hata oluştu."},
    };
    for (const auto& c : cases) {
        ui::ScriptedDialogs dialogs;
        EXPECT_FALSE(ui::runGuarded(c.fault));
        FaultyObject target(c.fault);
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&target, &event);
        const QString message = QString::fromUtf8(c.message);
        EXPECT_EQ(dialogs.errors(), (QStringList{message, message}));
    }
}

TEST(ModalRunner, UnscriptedFormIsClosedAndNoted)
{
    ui::ModalScripts scripts;
    ProbeForm form;
    EXPECT_EQ(ui::runModal(form), QDialog::Rejected);
    EXPECT_EQ(scripts.unscripted(), QStringList{"ProbeForm"});
}

// A form with a panel taller than the screen that its show handler hides,
// as a page of two or a result view.
class PanelsForm : public ui::FormBase {
    Q_OBJECT
public:
    explicit PanelsForm(QWidget* parent, const QString& caption) : ui::FormBase(parent)
    {
        setWindowTitle(caption);
        auto* layout = new QVBoxLayout(this);
        tall = new QWidget(this);
        tall->setMinimumSize(300, 1500);
        layout->addWidget(new QLineEdit(this));
        layout->addWidget(tall);
        layout->addWidget(new QPushButton(QStringLiteral("Kaydet"), this));
    }
    void FormShow() override { tall->hide(); }
    QWidget* tall;
};

// A form is fitted to what its show handler leaves shown and to its caption
// before it is placed: centred over the window it opens over, or on the
// screen, with its title bar on the screen. A form that asked for no size
// (a login) is not cut to the size a window has before it is shown.
TEST(ModalRunner, FormsAreFittedThenCentredOnTheScreen)
{
    const QString caption = QStringLiteral("Frm : [ FEVGIR ]   ZEVRA KONAKLAMA / GİRİŞ");
    QWidget menu;
    menu.setGeometry(60, 80, 900, 600);
    menu.show();
    struct Case {
        const char* what;
        QWidget* parent;
        QSize asked;
    };
    const Case cases[] = {{"asked a size, alone", nullptr, {400, 250}},
                          {"asked a size, over the menu", &menu, {400, 250}},
                          {"asked no size, over the menu", &menu, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::ModalScripts scripts;
        PanelsForm form(c.parent, caption);
        if (c.asked.isValid())
            form.resize(c.asked);
        scripts.on(QStringLiteral("PanelsForm"), [&](QDialog& d) {
            EXPECT_LT(d.height(), 400);
            EXPECT_GE(d.width(), d.fontMetrics().horizontalAdvance(caption));
            EXPECT_TRUE(fits::placedOnScreen(&d));
            if (c.parent) {
                EXPECT_LE((d.geometry().center() - menu.geometry().center()).manhattanLength(), 1);
            }
        });
        ui::runModal(form);
        EXPECT_EQ(scripts.shown(), QStringList{QStringLiteral("PanelsForm")});
    }
}

// A form whose show handler reads before it hides its tall panel, as a
// list form reads its company's settings first.
class ReadingForm : public PanelsForm {
    Q_OBJECT
public:
    explicit ReadingForm(const QString& read) : PanelsForm(nullptr, QStringLiteral("Frm : [ OKUMA ]")), m_read(read) {}
    void FormShow() override
    {
        db::Connection connection;
        connection.setDatabase(QStringLiteral("Test"));
        connection.select(m_read);
        PanelsForm::FormShow();
    }

private:
    QString m_read;
};

// A form whose read fails says so and closes, in the scripted runner and
// in a real modal loop alike; opened again once the read succeeds, it is
// whole. It once stayed on the screen half-built, every panel shown and
// taller than the screen, until the program was restarted.
TEST(ModalRunner, FormWhoseReadFailsClosesAndOpensWholeAgain)
{
    struct Case {
        const char* what;
        bool scripted;
        QString read;
        bool shown;
    };
    const Case cases[] = {{"failed, scripted", true, QStringLiteral("Select * from YokTablo"), false},
                          {"failed, modal loop", false, QStringLiteral("Select * from YokTablo"), false},
                          {"read again, scripted", true, QStringLiteral("Select 1"), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::ScriptedDialogs dialogs;
        std::optional<ui::ModalScripts> scripts;
        if (c.scripted)
            scripts.emplace();
        bool whole = false;
        if (scripts)
            scripts->on(QStringLiteral("ReadingForm"), [&](QDialog& d) { whole = !static_cast<ReadingForm&>(d).tall->isVisible(); });
        ReadingForm form(c.read);
        // A form left open by the loop is closed after a while, and noted.
        bool leftOpen = false;
        QTimer::singleShot(3000, &form, [&] {
            leftOpen = true;
            form.reject();
        });
        EXPECT_EQ(ui::runModal(form), QDialog::Rejected);
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(leftOpen);
        EXPECT_EQ(dialogs.errors().size(), c.shown ? 0 : 1) << dialogs.errors().join('|').toStdString();
        EXPECT_EQ(whole, c.shown);
    }
}

TEST(KeyMap, QtKeysBecomeVirtualKeyCodes)
{
    struct Case { int key; Qt::KeyboardModifiers mods; const char* text; int vk; };
    const Case cases[] = {
        {Qt::Key_F1, Qt::NoModifier, "", 112}, {Qt::Key_F8, Qt::NoModifier, "", 119},
        {Qt::Key_F12, Qt::ShiftModifier, "", 123}, {Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {Qt::Key_Escape, Qt::NoModifier, "", 27}, {Qt::Key_5, Qt::NoModifier, "5", 53},
        {Qt::Key_5, Qt::KeypadModifier, "5", 101}, {Qt::Key_A, Qt::NoModifier, "a", 65},
        {0, Qt::NoModifier, "ş", 186}, {0, Qt::NoModifier, "Ö", 191}, {0, Qt::NoModifier, "ğ", 219},
        {0, Qt::NoModifier, "ç", 220}, {0, Qt::NoModifier, "Ü", 221},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::virtualKey(c.key, c.mods, QString::fromUtf8(c.text)), c.vk) << c.text << " " << c.key;
}

} // namespace

#include "DialogsTest.moc"
