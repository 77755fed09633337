#include "emulators/EditorMessages.h"

namespace kavra::editormessages {

NameMessage NameProblemMessage(const EmulatorNames::Check& check)
{
    using Problem = EmulatorNames::Problem;
    switch (check.problem) {
    case Problem::Empty:
        return {EmulatorNameEmpty, QString()};
    case Problem::NotAllowedCharacter:
        // A control character is shown by its code: it has no picture of its own.
        return {EmulatorNameCharacter,
                check.character.isPrint() ? QString(check.character)
                                          : QStringLiteral("U+%1").arg(check.character.unicode(), 4, 16, QLatin1Char('0')).toUpper()};
    case Problem::TooLong:
        return {EmulatorNameTooLong, QString::number(EmulatorNames::MaximumLength)};
    case Problem::Duplicate:
        return {EmulatorNameDuplicate, check.name};
    case Problem::Reserved:
        return {EmulatorNameReserved, check.name};
    case Problem::None:
        break;
    }
    return {0, QString()};
}

} // namespace kavra::editormessages
