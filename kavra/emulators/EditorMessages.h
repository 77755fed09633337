#pragma once

#include "emulators/EmulatorNames.h"
#include "prompts/Prompter.h"

#include <QString>

namespace kavra::editormessages {

// Numbers of the language's messages that the emulator editor, the parameter
// editors and the preferences show, with the box style each is shown in.
constexpr int FileNotSaved = 6;             // replacement: the file name
constexpr int ApplyToAll = 12;
constexpr int UnApply = 13;
constexpr int ClearAllGroups = 14;
constexpr int CopyGamesToo = 15;            // replacement: the emulator's name
constexpr int DeleteEmulator = 16;          // replacement: the emulator's name
constexpr int DeleteEntry = 17;             // a parameter or a distinct-set option
constexpr int RemoveFromGroup = 18;
constexpr int DeleteListEntry = 28;         // replacement: the kind of entry, "TSR"
constexpr int ConfigurationUnreadable = 36; // replacement: the configuration file's path
constexpr int MinimumNotBelowMaximum = 51;
constexpr int MaximumNotAboveMinimum = 52;
constexpr int NewExtractPathForGames = 56;  // replacement: the emulator's name
// A name the emulator cannot have (EmulatorNames::Problem).
constexpr int EmulatorNameEmpty = 62;
constexpr int EmulatorNameCharacter = 63;   // replacement: the character
constexpr int EmulatorNameTooLong = 64;     // replacement: the longest length allowed
constexpr int EmulatorNameDuplicate = 65;   // replacement: the name
constexpr int EmulatorNameReserved = 88;    // replacement: the name
constexpr int ProgramMissing = 102;         // replacement: the program's path
constexpr int ProgramNotExecutable = 103;   // replacement: the program's path
constexpr int DiscardChanges = 105;
constexpr int SingleGameKeepsOneGame = 108; // replacement: the emulator's name

// The message that says why a name cannot be the emulator's, and its replacement.
struct NameMessage {
    int number = 0;
    QString replacement;
};
NameMessage NameProblemMessage(const EmulatorNames::Check& check);

constexpr int QuestionStyle = msgbox::YesNo + msgbox::Question;
// A question whose Yes loses work or keeps a fault: No is the default.
constexpr int QuestionNoStyle = QuestionStyle + msgbox::DefaultButton2;
constexpr int WarningStyle = msgbox::Exclamation;

} // namespace kavra::editormessages
