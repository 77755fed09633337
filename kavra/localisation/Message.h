#pragma once

#include <string_view>

namespace kavra {

// Every message the program shows, by name and position in the language's
// message file (counted from 0 in file order). The language file tests walk
// this list, so a message missing from a language fails there. Notes say what
// the replacement text is when the message takes one.
#define KAVRA_MESSAGES(M)                                                                                          \
    M(ExtractionFailed, 1)             /* detail: why */                                                           \
    M(RemoveGame, 2)                   /* the game's name */                                                       \
    M(NoEmulatorForGame, 3)                                                                                        \
    M(CloseKavra, 5)                                                                                               \
    M(FileNotWritten, 6)               /* the file's name or path */                                               \
    M(NoEmulatorForGames, 7)                                                                                       \
    M(EmulatorNotImported, 8)                                                                                      \
    M(RemoveFoundGame, 10)                                                                                         \
    M(ApplyToAll, 12)                                                                                              \
    M(UnApplyFromAll, 13)                                                                                          \
    M(ClearAllGroups, 14)                                                                                          \
    M(CopyGamesToo, 15)                /* the emulator's name */                                                   \
    M(DeleteEmulator, 16)              /* the emulator's name */                                                   \
    M(DeleteParameterEntry, 17)        /* a parameter or a distinct-set option */                                  \
    M(RemoveFromGroup, 18)                                                                                         \
    M(FileUnreadable, 21)              /* the file's name or path */                                               \
    M(NoEmulatorChosen, 22)                                                                                        \
    M(NoParameterOn, 23)                                                                                           \
    M(ChangeKeptUnsaved, 24)           /* the file's name */                                                       \
    M(NoGamesFound, 26)                                                                                            \
    M(WizardWithoutEmulator, 27)                                                                                   \
    M(DeleteListEntry, 28)             /* the kind of entry */                                                     \
    M(NoOpenerForType, 30)             /* the extension */                                                         \
    M(FileNotFound, 31)                /* the path */                                                              \
    M(FileNotOpened, 32)               /* the path */                                                              \
    M(OpenOutput, 33)                  /* the output file's path */                                                \
    M(ConfigurationUnreadable, 36)     /* the configuration file's path */                                         \
    M(ProgramNotFound, 37)             /* the program's path */                                                    \
    M(GameFileNotFound, 38)            /* the game file's path */                                                  \
    M(ZipDamaged, 39)                  /* the ZIP file's path */                                                   \
    M(RemoveAllGames, 40)              /* the emulator's name */                                                   \
    M(UnresolvedZipFiles, 41)                                                                                      \
    M(NoExtractPath, 42)               /* the emulator's name */                                                   \
    M(EmulatorExported, 43)            /* the file's path */                                                       \
    M(ShowMissingMedia, 47)                                                                                        \
    M(RemoveMissingGames, 48)          /* the emulator's name */                                                   \
    M(MinimumNotBelowMaximum, 51)                                                                                  \
    M(MaximumNotAboveMinimum, 52)                                                                                  \
    M(ZipUnreadable, 53)               /* the ZIP file's path */                                                   \
    M(UntestedGame, 54)                /* the game's name */                                                       \
    M(GameWorked, 55)                  /* the game's name */                                                       \
    M(NewExtractPathForGames, 56)      /* the emulator's name */                                                   \
    M(DeleteSelectedEntry, 57)                                                                                     \
    M(InsertVolume, 58)                /* the volume name and drive */                                             \
    M(ShortcutMade, 59)                /* the game's name */                                                       \
    M(ShortcutStatisticsUnreadable, 60)                                                                            \
    M(MissingGamesRemoved, 61)         /* how many */                                                              \
    M(EmulatorNameEmpty, 62)                                                                                       \
    M(EmulatorNameCharacter, 63)       /* the character */                                                         \
    M(EmulatorNameTooLong, 64)         /* the longest length allowed */                                            \
    M(EmulatorNameDuplicate, 65)       /* the name */                                                              \
    M(MatchTextNotANumber, 70)         /* the match text */                                                        \
    M(NamesLeftUnreplaced, 71)         /* how many */                                                              \
    M(NoGamesToWrite, 72)              /* the emulator's name */                                                   \
    M(NotAResourceFile, 73)            /* the file's path */                                                       \
    M(DuplicateNames, 74)              /* the emulator's name; detail: the names */                                \
    M(ImportedNameTaken, 84)           /* the emulator's name */                                                   \
    M(MediaSearchFailed, 85)           /* why */                                                                   \
    M(GamesNotImported, 86)            /* why */                                                                   \
    M(ImportStopped, 87)                                                                                           \
    M(EmulatorNameReserved, 88)        /* the name */                                                              \
    M(ResourceDamaged, 89)             /* the file, line and reason */                                             \
    M(CatalogueNotCreated, 92)         /* the folder */                                                            \
    M(NoGameSelected, 93)                                                                                          \
    M(StandaloneDataUnreadable, 94)    /* the data file's path */                                                  \
    M(StatisticsNotSaved, 95)          /* the statistics file's path */                                            \
    M(EndedWithErrorNotCounted, 100)   /* the exit status */                                                       \
    M(EndedWithError, 101)             /* the exit status */                                                       \
    M(ProgramMissing, 102)             /* the program's path */                                                    \
    M(ProgramNotExecutable, 103)       /* the program's path */                                                    \
    M(NoFunctionOutput, 104)           /* the output file's path */                                                \
    M(DiscardChanges, 105)                                                                                         \
    M(NoExtensionTicked, 106)                                                                                      \
    M(DuplicateEntry, 107)             /* the entry */                                                             \
    M(SingleGameKeepsOneGame, 108)     /* the emulator's name */                                                   \
    M(PresetNotMade, 109)              /* why */                                                                   \
    M(SetupProblems, 110)              /* what went wrong, one line each */                                        \
    M(ClearOnlineCache, 111)           /* the source */                                                            \
    M(AccountsNotKept, 112)            /* the details, one line each */                                            \
    M(CouchModeNotLoaded, 113)         /* detail: why */                                                           \
    M(OnlineTransportNotLoaded, 114)   /* detail: why */

enum class Message : int {
#define KAVRA_MESSAGE_ENUMERATOR(name, position) name = position,
    KAVRA_MESSAGES(KAVRA_MESSAGE_ENUMERATOR)
#undef KAVRA_MESSAGE_ENUMERATOR
};

struct NamedMessage {
    Message message;
    std::string_view name;
};

// Every message with its name, in the order above.
inline constexpr NamedMessage AllMessages[] = {
#define KAVRA_MESSAGE_ENTRY(name, position) {Message::name, #name},
    KAVRA_MESSAGES(KAVRA_MESSAGE_ENTRY)
#undef KAVRA_MESSAGE_ENTRY
};

// The enumerator's name; empty for a number that is none.
constexpr std::string_view MessageName(Message message)
{
    for (const NamedMessage& named : AllMessages) {
        if (named.message == message)
            return named.name;
    }
    return {};
}

#undef KAVRA_MESSAGES

} // namespace kavra
