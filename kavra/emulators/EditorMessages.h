#pragma once

#include "emulators/EmulatorNames.h"
#include "localisation/Message.h"
#include "prompts/Prompter.h"

#include <QString>
#include <optional>

namespace kavra::editormessages {

// The message that says why a name cannot be the emulator's, and its replacement.
struct NameMessage {
    Message message;
    QString replacement;
};
// Nothing for a name without a problem.
std::optional<NameMessage> NameProblemMessage(const EmulatorNames::Check& check);

// The box styles the emulator editor, the parameter editors and the
// preferences show their messages in.
constexpr int QuestionStyle = msgbox::YesNo + msgbox::Question;
// A question whose Yes loses work or keeps a fault: No is the default.
constexpr int QuestionNoStyle = QuestionStyle + msgbox::DefaultButton2;
constexpr int WarningStyle = msgbox::Exclamation;

} // namespace kavra::editormessages
