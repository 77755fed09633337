#include "process/ShellResult.h"

namespace kavra {

QString ShellResult::describe() const
{
    switch (m_outcome) {
    case Outcome::NotStarted:
        return QStringLiteral("did not start: ") + m_errorText;
    case Outcome::Exited:
        return QStringLiteral("exited with code %1").arg(m_number);
    case Outcome::Stopped:
        return QStringLiteral("was stopped: ") + m_errorText;
    case Outcome::Killed:
        break;
    }
    return QStringLiteral("was ended by signal %1").arg(m_number);
}

} // namespace kavra
