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

QString PartCopy(const QString& shared, int part)
{
    return part == 0 ? shared : QString(shared.constData(), shared.size());
}

QStringList PartCopy(const QStringList& shared, int part)
{
    if (part == 0)
        return shared;
    QStringList copy;
    copy.reserve(shared.size());
    for (const QString& text : shared)
        copy.append(PartCopy(text, part));
    return copy;
}

QList<bool> PartCopy(const QList<bool>& shared, int part)
{
    QList<bool> copy = shared;
    if (part != 0)
        copy.detach();
    return copy;
}

AssumedCores::AssumedCores(int cores) : m_before(Cores().exchange(std::max(1, cores))) {}

AssumedCores::~AssumedCores()
{
    Cores().store(m_before);
}

} // namespace kavra
