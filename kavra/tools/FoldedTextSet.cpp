#include "tools/FoldedTextSet.h"

#include "tools/FoldedKey.h"

namespace kavra {

namespace {

size_t TableSizeFor(qsizetype count)
{
    // At most half full: probes stay short.
    size_t size = 16;
    while (count > 0 && size < size_t(count) * 2)
        size *= 2;
    return size;
}

} // namespace

FoldedTextSet::FoldedTextSet(qsizetype expected) : m_slots(TableSizeFor(expected)) {}

size_t FoldedTextSet::slotOf(QStringView text, size_t hash) const
{
    const size_t mask = m_slots.size() - 1;
    size_t slot = hash & mask;
    // A null view marks an empty slot; an empty text is kept as a view of "".
    while (!m_slots[slot].text.isNull()) {
        if (m_slots[slot].hash == hash && SameKey(m_slots[slot].text, text))
            return slot;
        slot = (slot + 1) & mask;
    }
    return slot;
}

void FoldedTextSet::grow()
{
    std::vector<Slot> old(TableSizeFor(m_count + 1));
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot& entry : old) {
        if (entry.text.isNull())
            continue;
        size_t slot = entry.hash & mask;
        while (!m_slots[slot].text.isNull())
            slot = (slot + 1) & mask;
        m_slots[slot] = entry;
    }
}

bool FoldedTextSet::insert(QStringView text)
{
    if (size_t(m_count + 1) * 2 > m_slots.size())
        grow();
    const size_t hash = HashOfKey(text);
    const size_t slot = slotOf(text, hash);
    if (!m_slots[slot].text.isNull())
        return false;
    m_slots[slot] = {hash, text.isNull() ? QStringView(u"") : text};
    ++m_count;
    return true;
}

bool FoldedTextSet::contains(QStringView text) const
{
    return !m_slots[slotOf(text, HashOfKey(text))].text.isNull();
}

} // namespace kavra
