#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <thread>
#include <vector>

namespace kavra {

// How many parts a pass over `count` items is cut into: one per core, at most
// four, but no part with fewer than `minimumPerPart` items, since a thread
// costs more than a few thousand small steps. Always at least one.
int WorkParts(qsizetype count, qsizetype minimumPerPart);

// Makes WorkParts count `cores` cores while it lives, so that tests see what
// machines with more cores than theirs do.
class AssumedCores {
public:
    explicit AssumedCores(int cores);
    ~AssumedCores();

    AssumedCores(const AssumedCores&) = delete;
    AssumedCores& operator=(const AssumedCores&) = delete;

private:
    int m_before;
};

// Calls work(part, begin, end) for `parts` nearly equal, consecutive slices
// of [0, count): the first slice on this thread, each other on a thread of
// its own. Returns when all are done. Parts must not write what another
// part reads. Copying one shared text or list in every part is safe but
// slow, as the cores then take turns at its reference count: a part that
// hands one out to each of its items takes its PartCopy first.
// What part `part` hands out to each of its items: for the first part the
// value itself, for the others a copy that shares no reference count with
// it (the texts of a list copied too).
QString PartCopy(const QString& shared, int part);
QStringList PartCopy(const QStringList& shared, int part);
QList<bool> PartCopy(const QList<bool>& shared, int part);

template <typename Work>
void RunInParts(qsizetype count, int parts, const Work& work)
{
    const auto start = [count, parts](int part) { return count * part / parts; };
    std::vector<std::jthread> others;
    others.reserve(std::size_t(parts > 1 ? parts - 1 : 0));
    for (int part = 1; part < parts; ++part)
        others.emplace_back([&work, part, begin = start(part), end = start(part + 1)] { work(part, begin, end); });
    work(0, start(0), start(1));
}

} // namespace kavra
