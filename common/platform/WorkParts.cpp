#include "platform/WorkParts.h"

#include <algorithm>
#include <atomic>

namespace kavra {

namespace {

std::atomic<int>& Cores()
{
    static std::atomic<int> cores{std::max(1, int(std::thread::hardware_concurrency()))};
    return cores;
}

} // namespace

int WorkParts(qsizetype count, qsizetype minimumPerPart)
{
    const qsizetype bySize = minimumPerPart > 0 ? count / minimumPerPart : count;
    return int(std::clamp<qsizetype>(bySize, 1, std::min(Cores().load(), 4)));
}

AssumedCores::AssumedCores(int cores) : m_before(Cores().exchange(std::max(1, cores))) {}

AssumedCores::~AssumedCores()
{
    Cores().store(m_before);
}

} // namespace kavra
