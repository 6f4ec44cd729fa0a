#include "platform/ui/Calculator.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace ui {

Calculator::Calculator(QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    m_display = new QLineEdit(this);
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight);
    // Neither the display nor the buttons take the focus, so typed keys keep arriving at
    // keyPressEvent of the calculator after a click.
    m_display->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(m_display, 0, 0, 1, 4);
    // Each character is both the button's label and the key it sends to press, so a character
    // added here must be one that press knows.
    static const char* const rows[] = {"789/", "456*", "123-", "0,=+"};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const QChar key = QLatin1Char(rows[r][c]);
            auto* b = new QPushButton(QString(key), this);
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QPushButton::clicked, this, [this, key] { press(key); });
            grid->addWidget(b, r + 1, c);
        }
    auto* clear = new QPushButton(QStringLiteral("C"), this);
    clear->setFocusPolicy(Qt::NoFocus);
    connect(clear, &QPushButton::clicked, this, [this] { press(QLatin1Char('C')); });
    grid->addWidget(clear, 5, 0, 1, 4);
    setFocusPolicy(Qt::StrongFocus);
    show(0);
}

QString Calculator::display() const { return m_display->text(); }

// While a number is being typed it is the value; right after an operator or "=" the entry is empty
// and the total counts.
double Calculator::current() const { return m_entry.isEmpty() ? m_total : m_entry.toDouble(); }

// With this name it hides QWidget::show() for callers that hold a Calculator.
void Calculator::show(double value)
{
    // Reached by a division by zero, which apply turns into NAN, or by a result too large for a
    // double.
    if (!std::isfinite(value)) {
        m_error = true;
        m_display->setText(QStringLiteral("Hata"));
        return;
    }
    // Up to ten decimals, without trailing zeros, "," as decimal mark.
    QString text = QString::number(value, 'f', 10);
    // The test for "." ends the loop once the mark itself is gone: "100.0000000000" stops at "100"
    // and does not shrink to "1".
    while (text.contains('.') && (text.endsWith('0') || text.endsWith('.')))
        text.chop(1);
    // A tiny negative value such as -0.00000000001 rounds to "-0.0000000000" and is cut to "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    m_display->setText(text.replace('.', ','));
}

void Calculator::apply()
{
    const double right = m_entry.toDouble();
    switch (m_operator.unicode()) {
    case '+': m_total += right; break;
    case '-': m_total -= right; break;
    case '*': m_total *= right; break;
    case '/': m_total = right == 0 ? NAN : m_total / right; break;
    // No operator is waiting, as at the start or after "=", so the number typed begins a new
    // calculation.
    default: m_total = right; break;
    }
}

void Calculator::press(QChar key)
{
    // Handled ahead of the m_error test, since C is the one key that leads out of the error state.
    if (key == QLatin1Char('C') || key == QLatin1Char('c')) {
        m_entry.clear();
        m_total = 0;
        m_operator = QChar();
        m_error = false;
        show(0);
        return;
    }
    if (m_error)
        return;
    if (key.isDigit()) {
        // A lone leading zero gives way to the next digit: 0 then 5 reads "5", while "0.5" is left
        // alone.
        if (m_entry == QLatin1String("0"))
            m_entry.clear();
        m_entry += key;
        m_display->setText(QString(m_entry).replace('.', ','));
    } else if (key == QLatin1Char(',') || key == QLatin1Char('.')) {
        if (!m_entry.contains('.'))
            m_entry += m_entry.isEmpty() ? QStringLiteral("0.") : QStringLiteral(".");
        m_display->setText(QString(m_entry).replace('.', ','));
    } else if (key == QLatin1Char('<')) {
        // Only the entry is shortened. With no entry the display shows 0, but the total and the
        // waiting operator stay.
        m_entry.chop(1);
        m_display->setText(m_entry.isEmpty() ? QStringLiteral("0") : QString(m_entry).replace('.', ','));
    } else if (QStringLiteral("+-*/=").contains(key)) {
        // An operator right after another one only replaces it.
        if (!m_entry.isEmpty()) {
            apply();
            m_entry.clear();
            show(m_total);
        }
        // After "=" the total stays, so "+" goes on from the result, while a digit leads to a
        // fresh number.
        m_operator = key == QLatin1Char('=') ? QChar() : key;
    }
}

// Enter, Backspace and Delete are matched by key code and translated to the characters press
// expects. Keys the calculator does not use go to QWidget, so that a parent can still act on them.
void Calculator::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        press(QLatin1Char('='));
    else if (event->key() == Qt::Key_Backspace)
        press(QLatin1Char('<'));
    else if (event->key() == Qt::Key_Delete)
        press(QLatin1Char('C'));
    else if (text.size() == 1 && QStringLiteral("0123456789,.+-*/=Cc").contains(text.at(0)))
        press(text.at(0));
    else
        QWidget::keyPressEvent(event);
}

} // namespace ui
