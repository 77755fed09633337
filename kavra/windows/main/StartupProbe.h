#pragma once

class QWidget;

namespace kavra {

// The start-up benchmark's probe. When KAVRA_BENCH_START holds the
// CLOCK_MONOTONIC time (in nanoseconds) at which the benchmark started this
// process, the first paint of `window` prints "painted <nanoseconds since then>"
// and the program ends at once, saving nothing. Otherwise it does nothing.
class StartupProbe {
public:
    static void Watch(QWidget* window);
};

} // namespace kavra
