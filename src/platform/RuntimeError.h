#pragma once
// The one error type of the platform layer. A platform service that fails
// throws it; the calling handler then follows its failure policy (see
// FailurePolicy.h): steps ignored one by one, the command ended silently, or
// no handling, where the event dispatcher reports it to the user.

#include <QString>

#include <stdexcept>

namespace platform {

class RuntimeError : public std::runtime_error {
public:
    // `what` names the operation or the file; `reason` says why, in plain
    // words. `number` is the error number where a caller tells errors apart
    // by it (a cancelled common dialog is 32755); 0 otherwise.
    RuntimeError(QString what, QString reason, int number = 0)
        : std::runtime_error((what + QStringLiteral(": ") + reason).toStdString())
        , m_what(std::move(what))
        , m_reason(std::move(reason))
        , m_number(number)
    {
    }

    const QString& subject() const noexcept { return m_what; }
    const QString& reason() const noexcept { return m_reason; }
    QString message() const { return m_what + QStringLiteral(": ") + m_reason; }
    int number() const noexcept { return m_number; }

private:
    QString m_what;
    QString m_reason;
    int m_number;
};

} // namespace platform
