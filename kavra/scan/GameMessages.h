#pragma once

#include "prompts/Prompter.h"

namespace kavra::gamemessages {

// Numbers of the language's messages that the game manager and the multi-add
// wizard show, with the box style each is shown in.
constexpr int FileNotSaved = 6;        // replacement: the file name; the wizard's merge
constexpr int RemoveFoundGame = 10;
constexpr int NoEmulatorChosen = 22;
constexpr int NoParameterOn = 23;
constexpr int GamesFileNotSaved = 24;  // replacement: the file name; the game manager
constexpr int NoGamesFound = 26;
constexpr int WizardWithoutEmulator = 27;
constexpr int UnresolvedZipFiles = 41;
constexpr int ZipUnreadable = 53;      // replacement: the ZIP file's path
constexpr int ResourceDamaged = 89;    // replacement: the file, line and reason

constexpr int QuestionStyle = msgbox::YesNo + msgbox::Question;
constexpr int QuestionNoStyle = msgbox::YesNo + msgbox::Question + msgbox::DefaultButton2;
constexpr int WarningStyle = msgbox::Exclamation;
constexpr int InformationStyle = msgbox::Information;

} // namespace kavra::gamemessages
