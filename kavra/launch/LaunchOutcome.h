#pragma once

#include "process/ShellResult.h"

#include <optional>

namespace kavra {

// How a launch session ended.
struct [[nodiscard]] LaunchOutcome {
    enum class Ending {
        Ran,        // the emulator ran; the play is counted, `run` says how it ended
        Failed,     // the emulator ended with an error status at once (shown); nothing counted
        NotStarted, // the emulator could not be started (Message::ProgramNotFound shown); nothing counted
        Stopped,    // ended before the run: a check failed or the user cancelled (its message shown)
    };
    Ending ending = Ending::Stopped;
    std::optional<ShellResult> run; // for Ran, Failed and NotStarted

    bool ran() const { return ending == Ending::Ran; }
};

} // namespace kavra
