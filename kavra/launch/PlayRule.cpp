#include "launch/PlayRule.h"

namespace kavra {

bool PlayRule::EndedWithError(const ShellResult& run)
{
    return run.started() && !run.succeeded();
}

bool PlayRule::Counts(const ShellResult& run, qint64 milliseconds)
{
    if (!run.started())
        return false;
    return !EndedWithError(run) || milliseconds >= ShortestFailedPlayMilliseconds;
}

} // namespace kavra
