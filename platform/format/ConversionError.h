#pragma once

#include <QString>
#include <stdexcept>

namespace fmt {

// A typed text that had to be a number or a date and is not. Like a refusal
// of the server, it stops the handler; the handler boundary shows its message.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& text)
        : ConversionError(text, QStringLiteral("'%1' geçerli bir sayı değil.").arg(text))
    {
    }
    // The same, naming the field it was typed into: "Kat No: 'x' ...".
    static ConversionError inField(const QString& text, const QString& field)
    {
        if (field.isEmpty())
            return ConversionError(text);
        return ConversionError(text, text.isEmpty()
                                         ? QStringLiteral("%1: bir sayı girilmelidir.").arg(field)
                                         : QStringLiteral("%1: '%2' geçerli bir sayı değil.").arg(field, text));
    }
    // A number beyond what its field holds, with the field when there is
    // one: the server would store another number in its place.
    static ConversionError outOfRange(const QString& text, const QString& field, const QString& lowest,
                                      const QString& highest)
    {
        const QString range = QStringLiteral("'%1' sınırların dışında; %2 ile %3 arasında olmalı.").arg(text, lowest, highest);
        return ConversionError(text, field.isEmpty() ? range : field + QStringLiteral(": ") + range);
    }
    static ConversionError notADate(const QString& text)
    {
        return ConversionError(text, QStringLiteral("'%1' geçerli bir tarih değil.").arg(text));
    }
    const QString& message() const { return m_message; }

private:
    ConversionError(const QString& text, QString message)
        : std::runtime_error(text.toStdString()), m_message(std::move(message))
    {
    }
    QString m_message;
};

} // namespace fmt
