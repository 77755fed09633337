#pragma once

#include <QString>

namespace kavra::cli {

// Ends a command with a non-zero exit status. An empty text means the cause
// was already shown (an engine message on standard error).
struct CommandError {
    QString text;
    int exitCode = 1;
};

// Wrong arguments: the command's usage applies.
constexpr int kUsageExitCode = 2;

// The game's emulator ended with an exit code other than 0 or by a signal
// (its play is counted only when it ran for a while: PlayRule).
constexpr int kGameEndedBadlyExitCode = 3;

// A scrape ended early because a source's quota is used up; what it did is saved.
constexpr int kQuotaReachedExitCode = 4;

} // namespace kavra::cli
