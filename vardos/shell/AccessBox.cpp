/*
 * Prompts for an access code inside a menu and reports the outcome by signal. open() readies the
 * hidden field, the event filter catches its keys, and matches() decides whether Enter emits
 * accepted().
 */
#include "vardos/shell/AccessBox.h"

#include "platform/format/TurkishText.h"
#include "platform/ui/Widgets.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace vardos {

AccessBox::AccessBox(QWidget* parent, QStringList codes, Letters letters)
    : QWidget(parent), m_codes(std::move(codes)), m_letters(letters)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    LYETKI = ui::label(this, "LYETKI", QStringLiteral("Yetki :"));
    UYETKI = ui::field(this, "UYETKI");
    UYETKI->setEchoMode(QLineEdit::Password);
    layout->addWidget(LYETKI);
    layout->addWidget(UYETKI);
    // Lets eventFilter() see Enter and Escape before the field handles them.
    UYETKI->installEventFilter(this);
    hide();
}

void AccessBox::open()
{
    show();
    UYETKI->clear();
    UYETKI->setFocus();
}

bool AccessBox::matches(const QString& typed) const
{
    const QString text = typed.trimmed();
    // Only the typed side is capitalised, so under Capitals "zqw " matches a stored "ZQW"; under
    // AsTyped it fails.
    return m_codes.contains(m_letters == Letters::Capitals ? fmt::asciiUpper(text) : text);
}

bool AccessBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != UYETKI || event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        // The box stays visible here; hiding it is left to the receiver.
        emit cancelled();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (matches(UYETKI->text())) {
            hide();
            emit accepted();
        }
        // A wrong code is consumed too, keeping the text for correction.
        return true;
    }
    return false;
}

QStringList yearEndCodes()
{
    return {QStringLiteral("ZQW"), QStringLiteral("KZJ"), QStringLiteral("~~^^"), QStringLiteral("^^~~"),
            QStringLiteral("^~"), QStringLiteral("~^")};
}

QStringList freeStatementCodes()
{
    // No letters here, so both Letters modes compare alike.
    return {QStringLiteral("~~^^"), QStringLiteral("^^~~"), QStringLiteral("^~"), QStringLiteral("~^")};
}

} // namespace vardos
