#pragma once

#include "launch/LaunchDialect.h"

#include <QList>
#include <QString>

namespace kavra {

struct EmulatorRecord;
struct GameRecord;
struct ParameterRecord;
class Platform;

// Turns a game and its emulator into the command text that starts the
// emulator: executable, parameter string, game-file argument and their order.
class CommandComposer {
public:
    // What the archive step left for the game-file argument.
    struct Extraction {
        bool extracted = false;
        QString directory;     // where the archive was (or would be) extracted
        QString extractedFile; // the file the extraction step named, if any
    };

    // The pieces of one command text. `program` is already in the form the
    // command names it by, `gameFile` already quoted.
    struct Parts {
        QString program;
        QString parameters;   // S, empty or ending in a space
        QString prefix;       // R
        QString gameFile;     // F
        bool noFile = false;  // the emulator takes the game file from its configuration
        bool parametersBeforeFile = false;
        bool batch = false;
        bool singleGame = false;
    };

    CommandComposer(LaunchDialect dialect, const Platform& platform);

    // The emulator's alternate executable when it has one and the emulator or
    // the game asks for it; otherwise its executable.
    static QString ChosenExecutable(const EmulatorRecord& emulator, const GameRecord* game);

    // Every emitted item is followed by exactly one space.
    static QString BuildParameterString(const EmulatorRecord& emulator, const GameRecord& game);
    // A single-game emulator takes its choices from the parameter list's check
    // marks; `game` (may be null) gives the values.
    static QString BuildSingleGameParameterString(const EmulatorRecord& emulator, const GameRecord* game,
                                                  const QList<bool>& checked);
    static QString FilenamePrefix(const EmulatorRecord& emulator);
    static bool HasGameFileConfigEntry(const EmulatorRecord& emulator);

    // An advanced parameter is configured when it has a range text or a first
    // distinct value.
    static bool IsConfigured(const ParameterRecord& parameter);
    // A value in real units in the "#####0.00" form.
    static QString FormatDecimal(double value);
    // The value text of a range parameter as emitted: the game's text (integer
    // ranges) or its hundredths as a decimal, the default when empty.
    static QString RangeValue(const ParameterRecord& parameter, const QString& valueText);
    // The index a distinct-set value text names, or -1 when it names none.
    static int OptionIndex(const ParameterRecord& parameter, const QString& valueText);
    // The options of a distinct set a launch gives the emulator: the one a
    // number names, or without a number the default ones.
    static QList<int> ChosenOptions(const ParameterRecord& parameter, const QString& valueText);

    // The argument naming the game file, unquoted; a name without a folder
    // that starts with "-" goes as "./name". Nothing is written: a full
    // path holding apostrophes is passed as a copy with underscores, which
    // the caller makes (and deletes after the session); `apostropheCopy`
    // receives the copy's path. Without `copyAllowed` (the copy could not be
    // made) the path is passed as it is.
    QString GameFileArgument(const EmulatorRecord& emulator, const GameRecord& game,
                             const Extraction& extraction, QString* apostropheCopy, bool copyAllowed = true) const;

    static QString Compose(const Parts& parts);

    // Every apostrophe turned into an underscore.
    static QString ReplaceApostrophes(const QString& text);

private:
    QString PathArgument(const EmulatorRecord& emulator, const GameRecord& game, const Extraction& extraction,
                         QString* apostropheCopy, bool copyAllowed) const;
    bool samePath(const QString& a, const QString& b) const;

    LaunchDialect m_dialect;
    const Platform& m_platform;
};

} // namespace kavra
