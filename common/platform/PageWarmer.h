#pragma once

#include <cstddef>
#include <thread>

namespace kavra {

// Faults in, on a thread of its own, the pages of a block about to be filled
// for the first time, so that the thread filling it does not stop at each new
// page: making a large list of records costs as much in new pages as in the
// records. Nothing happens for small blocks, nor where the system cannot
// (Linux before 5.14, other systems). The block's contents stay as they are.
// Waits for its thread when destroyed.
class PageWarmer {
public:
    PageWarmer(const void* block, std::size_t bytes);

    PageWarmer(const PageWarmer&) = delete;
    PageWarmer& operator=(const PageWarmer&) = delete;

private:
    std::jthread m_thread;
};

} // namespace kavra
