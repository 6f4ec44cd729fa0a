#pragma once

#include <QString>
#include <stdexcept>

namespace fmt {

// A typed text that had to be a number and is not. Like a refusal of the
// server, it stops the handler; the handler boundary shows its message.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& text)
        : std::runtime_error(text.toStdString())
        , m_message(QStringLiteral("'%1' geçerli bir sayı değil.").arg(text))
    {
    }
    // The same, naming the field it was typed into: "Kat No: 'x' ...".
    ConversionError(const QString& text, const QString& field)
        : std::runtime_error(text.toStdString())
        , m_message(text.isEmpty() ? QStringLiteral("%1: bir sayı girilmelidir.").arg(field)
                                   : QStringLiteral("%1: '%2' geçerli bir sayı değil.").arg(field, text))
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace fmt
