#pragma once

#include <QString>

namespace kavra {

class Prompter;

// Error numbers ShellAndWait returns when the program cannot be started
// (the errno values of the same failures).
namespace shellerror {
constexpr int NotFound = 2;       // empty command line, program or working folder missing
constexpr int CannotExecute = 8;  // the system refused to run it
constexpr int AccessDenied = 13;  // the program is not executable
} // namespace shellerror

// Exit code ShellAndWait returns for a program ended by a signal.
constexpr int kShellCrashed = -1;

// Runs a command line as a new process (no shell: the line is split by
// SplitCommandLine) and waits for it, letting the prompter's pending events run
// every 100 ms. Returns the process's exit code, or a shellerror number when it
// cannot be started. `windowStyle` (0 hidden, 1 normal) has no meaning for
// POSIX programs and is ignored. The child shares this program's standard
// input and output. An empty `workingFolder` keeps the current one.
int ShellAndWait(const QString& commandLine, int windowStyle, Prompter& prompter, const QString& workingFolder = {});

} // namespace kavra
