#include "launch/PlayRule.h"

#include <gtest/gtest.h>

using namespace kavra;

TEST(PlayRule, AnErrorWithinThreeSecondsIsReportedAndNotCounted)
{
    const struct {
        const char* what;
        ShellResult run;
        qint64 milliseconds;
        bool reported;
        bool counted;
    } cases[] = {
        {"clean end at once", ShellResult::exited(0), 10, false, true},
        {"clean end later", ShellResult::exited(0), 600000, false, true},
        {"error at once", ShellResult::exited(1), 5, true, false},
        {"error just before three seconds", ShellResult::exited(1), 2999, true, false},
        {"error after three seconds", ShellResult::exited(1), 3000, true, true},
        {"crash at once", ShellResult::killed(11), 100, true, false},
        {"crash after a long game", ShellResult::killed(11), 3600000, true, true},
        {"never started", ShellResult::notStarted(ShellResult::NotFound, QStringLiteral("gone")), 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlayRule::EndedWithError(c.run), c.reported);
        EXPECT_EQ(PlayRule::Counts(c.run, c.milliseconds), c.counted);
    }
}
