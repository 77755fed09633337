#pragma once

#include <QChar>
#include <QString>

namespace kavra {

class Catalogue;

// What an emulator may be called. Games name their emulator in the games file
// and are attached to the first emulator of that name, ignoring case, when it
// loads; the emulators file is one field per line; the resource registry and
// the selected-emulators setting separate names with "|", stand-alone game
// files and run statistics with "¬". So a name is unique ignoring case
// (the favourites entry included) and holds none of those separators.
// Characters that file names cannot hold are fine in a name: file names made
// from it replace them (FileNameOf).
class EmulatorNames {
public:
    static constexpr int MaximumLength = 100;

    enum class Problem {
        None,
        Empty,
        NotAllowedCharacter, // a line break or other control character, "|" or "¬"
        TooLong,
        Duplicate,
        Reserved, // the favourites entry's name, which no emulator can share
    };

    struct Check {
        Problem problem = Problem::None;
        QString name;      // the name as it would be stored
        QChar character;   // the first character not allowed
        int otherEmulator = -1; // the emulator that already has the name

        bool ok() const { return problem == Problem::None; }
    };

    // Blanks at both ends are not part of a name.
    static QString Cleaned(const QString& typed);

    // Whether `typed` can name emulator `self` (-1 for one not in the catalogue yet).
    static Check CheckName(const Catalogue& catalogue, const QString& typed, int self);

    // A name for a copy of `name` that no emulator has: "Name (copy)", "Name (copy 2)", ...
    static QString CopyName(const Catalogue& catalogue, const QString& name);

    // A file name (without extension) made from an emulator's name, usable on
    // Windows and POSIX alike: \ / : * ? " < > | and control characters become
    // "_", trailing dots and blanks go, a device name such as CON gets "_".
    static QString FileNameOf(const QString& name);

    // One line for the command line: what is wrong with the name.
    static QString ProblemText(const Check& check);
};

} // namespace kavra
