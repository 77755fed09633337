/*
 * Checks how RetryingSteps::Run treats steps that throw or return false. Each test step counts its
 * own runs and throws a set number of times before it succeeds. The cases show that a run ends as
 * Failed on its sixth failure in all, or on the first failure of a first step that may not retry.
 * A step that returns false ends the run as Stopped.
 */
#include "scan/RetryingSteps.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kavra;

namespace {

TEST(RetryingStepsTest, FailedStepsAreRunAgainUpToFiveTimesInAll)
{
    struct Case {
        const char* label;
        QList<int> failuresPerStep; // how often each step throws before it succeeds
        // Becomes the step's second field for step 0 only; later steps always get true through i >
        // 0.
        bool firstMayRetry;
        RetryingSteps::Result result;
        int failures;
        QList<int> runs; // how often each step ran
    };
    using R = RetryingSteps::Result;
    // In "sixth failure", step 2 throws three times and succeeds on its fourth run, giving five
    // failures; the third throw of step 3 is the sixth, so the run fails with step 3 run three
    // times.
    const QList<Case> cases{
        {"clean", {0, 0, 0}, false, R::Completed, 0, {1, 1, 1}},
        {"retried", {0, 2, 3}, false, R::Completed, 5, {1, 3, 4}},
        {"sixth failure", {0, 3, 3}, false, R::Failed, 6, {1, 4, 3}},
        {"scan fails", {1, 0, 0}, false, R::Failed, 1, {1, 0, 0}},
        {"repeatable first", {1, 0, 0}, true, R::Completed, 1, {2, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QList<int> runs(c.failuresPerStep.size(), 0);
        QList<RetryingSteps::Step> steps;
        for (int i = 0; i < c.failuresPerStep.size(); ++i) {
            // Captures runs by reference so the test can read the counts afterwards, and i by
            // value so each lambda keeps its own index; the count goes up before the throw
            // decision.
            steps.append({[&runs, &c, i] {
                              if (++runs[i] <= c.failuresPerStep[i])
                                  throw std::runtime_error("disk gone");
                              return true;
                          },
                          i > 0 || c.firstMayRetry});
        }
        const RetryingSteps::Outcome outcome = RetryingSteps::Run(steps);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.failures, c.failures);
        EXPECT_EQ(runs, c.runs);
    }
}

TEST(RetryingStepsTest, StopEndsTheRun)
{
    int later = 0;
    // The second step returns false, so the third never runs and later stays 0.
    const RetryingSteps::Outcome outcome =
        RetryingSteps::Run({{[] { return true; }}, {[] { return false; }}, {[&later] { return ++later > 0; }}});
    EXPECT_EQ(outcome.result, RetryingSteps::Result::Stopped);
    EXPECT_EQ(later, 0);
}

} // namespace
