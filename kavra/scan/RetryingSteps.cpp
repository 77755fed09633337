/*
 * Runs a list of steps in order, retrying a failing step until the run-wide failure count passes
 * MaxRetries.
 */
#include "scan/RetryingSteps.h"

#include <exception>

namespace kavra {

RetryingSteps::Outcome RetryingSteps::Run(const QList<Step>& steps)
{
    Outcome outcome;
    // i only advances when a step succeeds, so a step that throws is run again at the same index.
    for (int i = 0; i < steps.size();) {
        try {
            if (!steps[i].run()) {
                outcome.result = Result::Stopped;
                return outcome;
            }
            ++i;
        } catch (const std::exception&) {
            ++outcome.failures;
            // With MaxRetries 5, the sixth throw anywhere in the run ends it; for example, four
            // failures in one step and two in another.
            if (!steps[i].mayRetry || outcome.failures > MaxRetries) {
                outcome.result = Result::Failed;
                outcome.failedStep = i;
                return outcome;
            }
        }
    }
    return outcome;
}

} // namespace kavra
