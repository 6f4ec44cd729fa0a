#pragma once

#include <QString>
#include <stdexcept>

namespace vardos {

// A voucher the store will not write, with the Turkish text the form shows.
// Thrown inside a save, correction or deletion, it rolls the whole group back.
class VoucherRefusal : public std::runtime_error {
public:
    explicit VoucherRefusal(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace vardos
