#include "platform/ui/FocusChain.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/Widgets.h"
#include "tests/support/Keys.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Every control character, as a paste from another program may carry.
QString controlCharacters()
{
    QString text;
    for (char16_t c = 0x01; c <= 0x1F; ++c)
        text += QChar(c);
    return text + QChar(0x7F);
}

// The text fields and the typed pick lists take no control characters:
// typed ones are ignored, pasted or inserted ones are left out of the text
// and the cursor stays after what was put in; a date field keeps its mask.
TEST(TextFields, TakeNoControlCharactersTypedOrPasted)
{
    QWidget parent;
    QLineEdit* field = ui::field(&parent, "F", 80);
    QComboBox* combo = ui::typedCombo(&parent, "C", {QStringLiteral("A")});
    for (QLineEdit* edit : {field, combo->lineEdit()}) {
        edit->clear();
        keys::type(edit, QStringLiteral("Al") + controlCharacters() + QStringLiteral("i"));
        EXPECT_EQ(edit->text(), QStringLiteral("Ali"));
        QGuiApplication::clipboard()->setText(QStringLiteral(" V\te\r\nl") + controlCharacters() + QStringLiteral("i"));
        edit->paste();
        EXPECT_EQ(edit->text(), QStringLiteral("Ali Veli"));
        edit->setCursorPosition(3);
        edit->insert(QStringLiteral("\x1b") + QStringLiteral("%1") + QStringLiteral("\x07"));
        EXPECT_EQ(edit->text(), QStringLiteral("Ali%1 Veli"));
        EXPECT_EQ(edit->cursorPosition(), 5);
    }
    EXPECT_EQ(combo->currentText(), QStringLiteral("Ali%1 Veli"));

    QLineEdit* date = ui::dateField(&parent, "D");
    date->setCursorPosition(0);
    keys::type(date, QStringLiteral("0\x07" "1022026"));
    EXPECT_EQ(date->text(), QStringLiteral("01.02.2026"));
    EXPECT_TRUE(date->hasAcceptableInput());
}

// Enter on a button that has the focus presses it, the keypad's Enter too,
// as Space does; Enter in a field walks the form's chain and never presses
// a button, not even one that had the focus before. A button that never
// takes the focus is never reached by Tab.
TEST(Buttons, EnterPressesTheFocusedButtonOnly)
{
    ui::FormBase form;
    auto* column = new QVBoxLayout(&form);
    QLineEdit* first = ui::field(&form, "first");
    QLineEdit* second = ui::field(&form, "second");
    QPushButton* speed = ui::speedButton(&form, "speed", QStringLiteral("Bul"));
    QPushButton* save = ui::button(&form, "save", QStringLiteral("Kaydet"));
    for (QWidget* w : std::initializer_list<QWidget*>{first, second, speed, save})
        column->addWidget(w);
    new ui::FocusChain(&form, {first, second});
    int saves = 0, finds = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++saves; });
    QObject::connect(speed, &QPushButton::clicked, [&] { ++finds; });
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    first->setFocus();
    keys::press(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
    keys::press(second, Qt::Key_Tab);
    ASSERT_TRUE(save->hasFocus()) << "Tab passes over the button that takes no focus";
    keys::press(save, Qt::Key_Return);
    EXPECT_EQ(saves, 1);
    keys::press(save, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(saves, 2);
    keys::press(save, Qt::Key_Space);
    EXPECT_EQ(saves, 3);

    keys::press(save, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(second->hasFocus());
    keys::press(second, Qt::Key_Return);
    EXPECT_TRUE(first->hasFocus());
    keys::press(first, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(saves, 3);
    EXPECT_EQ(finds, 0);
}

} // namespace
