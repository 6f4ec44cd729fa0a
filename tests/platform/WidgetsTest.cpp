#include "platform/ui/Widgets.h"
#include "tests/support/Keys.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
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

} // namespace
