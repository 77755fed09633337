#include "platform/PageWarmer.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kavra {

PageWarmer::PageWarmer(const void* block, std::size_t bytes)
{
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    // Below this a thread costs more than the pages it would save.
    constexpr std::size_t Smallest = std::size_t(8) << 20;
    if (bytes < Smallest)
        return;
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr first = (quintptr(block) + page - 1) & ~(page - 1);
    const quintptr end = (quintptr(block) + bytes) & ~(page - 1);
    // Only whole pages of the block; a failure leaves the pages to be
    // faulted in as they are first written, as without this.
    m_thread = std::jthread([first, end] {
        static_cast<void>(madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE));
    });
#else
    Q_UNUSED(block) Q_UNUSED(bytes)
#endif
}

} // namespace kavra
