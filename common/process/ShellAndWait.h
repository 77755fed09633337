#pragma once

#include "process/ShellResult.h"

#include <QString>

#include <functional>
#include <optional>

namespace kavra {

class ErrorOutputTail;
class Prompter;

// Runs a command line as a new process (no shell: the line is split by
// SplitCommandLine) and waits for it, letting the prompter's pending events run
// every 100 ms. The result tells a program that could not start (and why)
// from one that ran and ended with an exit code or by a signal. `windowStyle`
// (0 hidden, 1 normal) has no meaning for POSIX programs and is ignored. The
// child shares this program's standard input and output. An empty
// `workingFolder` keeps the current one.
//
// The child never outlives this program: it is ended (SIGTERM) when this
// program ends, however it ends. `stop`, when given, is asked at every poll;
// a reason from it ends the child (SIGTERM, then SIGKILL after a grace
// period) and the result is Stopped with that reason. Such a child leads a
// process group of its own, and stopping it ends the whole group.
using StopCheck = std::function<std::optional<QString>()>;
[[nodiscard]] ShellResult ShellAndWait(const QString& commandLine, int windowStyle, Prompter& prompter,
                                       const QString& workingFolder = {}, const StopCheck& stop = {});

// The same, keeping the last lines of what the child writes to its standard
// error in `errorOutput` (it still reaches this program's standard error),
// to say why a program ended badly.
[[nodiscard]] ShellResult ShellAndWaitKeepingErrors(const QString& commandLine, int windowStyle, Prompter& prompter,
                                                    const QString& workingFolder, const StopCheck& stop,
                                                    ErrorOutputTail& errorOutput);

} // namespace kavra
