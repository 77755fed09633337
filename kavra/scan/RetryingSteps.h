#pragma once

#include <QList>
#include <functional>

namespace kavra {

// Runs the steps of a long run in order. A step that fails (throws) is run
// again; failures are counted over the whole run, and the sixth ends it, as
// does a failure of a step that may not be repeated (the scan itself: its
// results are what the later steps work on).
class RetryingSteps {
public:
    static constexpr int MaxRetries = 5;

    struct Step {
        // False when the user stopped the run.
        std::function<bool()> run;
        bool mayRetry = true;
    };

    enum class Result { Completed, Stopped, Failed };
    struct Outcome {
        Result result = Result::Completed;
        int failures = 0;
        int failedStep = -1; // the step that ended a failed run
    };

    [[nodiscard]] static Outcome Run(const QList<Step>& steps);
};

} // namespace kavra
