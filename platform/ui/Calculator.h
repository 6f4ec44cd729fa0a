#pragma once

#include <QWidget>

class QLineEdit;

namespace ui {

// A small desk calculator: a display and the keys 0-9, ",", + - * /, =
// and C, by mouse or keyboard. Amounts are shown with "," as decimal mark.
class Calculator : public QWidget {
    Q_OBJECT
public:
    explicit Calculator(QWidget* parent = nullptr);

    // One key: a digit, "," (or "."), "+", "-", "*", "/", "=" (or Enter),
    // "C" (clear) or "<" (drop the last digit).
    void press(QChar key);
    QString display() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void show(double value);
    double current() const;
    void apply();

    QLineEdit* m_display;
    QString m_entry;       // the number being typed, "." as decimal mark
    double m_total = 0;    // the left operand
    QChar m_operator;      // waiting operator, none at the start
    bool m_error = false;
};

} // namespace ui
