/*
 * Treats texts as one set member when their case-folded forms match, storing only views of them.
 * insert and contains hash with HashOfKey unless the caller passes the hash, then probe linearly
 * from the hash's low bits through slotOf. Each slot holds a 32-bit hash and a 1-based index into
 * m_texts, so a probe reads a text only when the stored hash matches. insert grows the table
 * before probing whenever one more text would make it more than half full, so every probe finds an
 * empty slot to stop at.
 */
#include "resources/FoldedTextSet.h"

#include "resources/FoldedKey.h"
#include "platform/Prefetch.h"

#include <algorithm>

namespace kavra {

namespace {

size_t TableSizeFor(qsizetype count)
{
    // At most half full: probes stay short.
    size_t size = 16;
    // Doubling from 16 keeps the size a power of two, which the masks need: 20 texts give 16, then
    // 32, then 64.
    while (count > 0 && size < size_t(count) * 2)
        size *= 2;
    return size;
}

} // namespace

FoldedTextSet::FoldedTextSet(qsizetype expected) : m_slots(TableSizeFor(expected))
{
    m_texts.reserve(size_t(std::max<qsizetype>(expected, 0)));
}

size_t FoldedTextSet::slotOf(QStringView text, quint32 hash) const
{
    const size_t mask = m_slots.size() - 1;
    size_t slot = hash & mask;
    while (m_slots[slot].text != 0) {
        if (m_slots[slot].hash == hash && SameKey(m_texts[m_slots[slot].text - 1], text))
            return slot;
        slot = (slot + 1) & mask;
    }
    return slot;
}

void FoldedTextSet::grow()
{
    std::vector<Slot> old(TableSizeFor(qsizetype(m_texts.size()) + 1));
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot& entry : old) {
        if (entry.text == 0)
            continue;
        size_t slot = entry.hash & mask;
        while (m_slots[slot].text != 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = entry;
    }
}

bool FoldedTextSet::insert(QStringView text)
{
    return insert(text, HashOfKey(text));
}

bool FoldedTextSet::insert(QStringView text, size_t hash)
{
    if ((m_texts.size() + 1) * 2 > m_slots.size())
        grow();
    const size_t slot = slotOf(text, quint32(hash));
    if (m_slots[slot].text != 0)
        return false;
    m_texts.push_back(text);
    // Indices are stored as size after the push, so the first text is 1 and 0 stays free to mean
    // empty.
    m_slots[slot] = {quint32(hash), quint32(m_texts.size())};
    return true;
}

void FoldedTextSet::prefetch(size_t hash) const
{
    Prefetch(&m_slots[hash & (m_slots.size() - 1)]);
}

bool FoldedTextSet::contains(QStringView text) const
{
    return contains(text, HashOfKey(text));
}

bool FoldedTextSet::contains(QStringView text, size_t hash) const
{
    return m_slots[slotOf(text, quint32(hash))].text != 0;
}

} // namespace kavra
