#pragma once

#include <QString>
#include <stdexcept>

namespace report {

// A report that cannot be made: a missing or faulty template, a dataset or
// field it names that was not given. The message is for the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace report
