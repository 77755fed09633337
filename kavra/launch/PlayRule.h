#pragma once

#include "process/ShellResult.h"

#include <QtGlobal>

namespace kavra {

// What the end of an emulator's run means, the same for the main window,
// kavra-cli and the stand-alone launcher: an emulator that ends with an error
// status (an exit code other than 0, or a signal) is reported with that
// status and the last lines of its error output, and one that does so within
// a few seconds of its start did not let anyone play: it is not counted.
class PlayRule {
public:
    static constexpr qint64 ShortestFailedPlayMilliseconds = 3000;

    // The emulator ran and ended with an error status.
    static bool EndedWithError(const ShellResult& run);
    // The run counts as a play (count and time) of the game.
    static bool Counts(const ShellResult& run, qint64 milliseconds);
};

} // namespace kavra
