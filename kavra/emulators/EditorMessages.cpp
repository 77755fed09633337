#include "emulators/EditorMessages.h"

namespace kavra::editormessages {

std::optional<NameMessage> NameProblemMessage(const EmulatorNames::Check& check)
{
    using Problem = EmulatorNames::Problem;
    switch (check.problem) {
    case Problem::Empty:
        return NameMessage{Message::EmulatorNameEmpty, QString()};
    case Problem::NotAllowedCharacter: {
        // A control character is shown by its code: it has no picture of its own.
        const QString code = QStringLiteral("U+%1").arg(check.character.unicode(), 4, 16, QLatin1Char('0')).toUpper();
        const QString shown = check.character.isPrint() ? QString(check.character) : code;
        return NameMessage{Message::EmulatorNameCharacter, shown};
    }
    case Problem::TooLong:
        return NameMessage{Message::EmulatorNameTooLong, QString::number(EmulatorNames::MaximumLength)};
    case Problem::Duplicate:
        return NameMessage{Message::EmulatorNameDuplicate, check.name};
    case Problem::Reserved:
        return NameMessage{Message::EmulatorNameReserved, check.name};
    case Problem::None:
        break;
    }
    return std::nullopt;
}

} // namespace kavra::editormessages
