#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <algorithm>
#include <deque>
#include <vector>

namespace kavra {

// Values made once for each spelling of a field that repeats across the
// entries of a file: makers, years, standing data. The keys are views into
// the file's bytes, which must outlive the table. The previous entry's field
// is compared first: neighbouring entries, a game and its clones, most often
// share it. A file holds few distinct values, so a small open-addressing
// table with a cheap hash serves.
template <typename Value>
class RepeatedField {
public:
    // The value for `bytes`, made by `make` the first time they come.
    template <typename Make>
    const Value& Of(QByteArrayView bytes, const Make& make)
    {
        if (m_last && SameBytes(bytes, m_last->bytes))
            return m_last->value;
        const size_t hash = HashOfBytes(bytes);
        const size_t mask = m_slots.size() - 1;
        size_t at = hash & mask;
        for (; m_slots[at]; at = (at + 1) & mask) {
            Entry* entry = m_slots[at];
            if (entry->hash == hash && SameBytes(bytes, entry->bytes)) {
                m_last = entry;
                return entry->value;
            }
        }
        m_last = &m_entries.emplace_back(Entry{bytes, hash, make(bytes)});
        m_slots[at] = m_last;
        if (2 * m_entries.size() > m_slots.size())
            Grow();
        return m_last->value;
    }

private:
    struct Entry {
        QByteArrayView bytes;
        size_t hash;
        Value value;
    };

    static bool SameBytes(QByteArrayView a, QByteArrayView b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }
    static size_t HashOfBytes(QByteArrayView bytes)
    {
        // FNV-1a, with the high bits folded down into the ones the mask keeps.
        quint64 hash = 0xcbf29ce484222325ULL;
        for (const char c : bytes)
            hash = (hash ^ uchar(c)) * 0x100000001b3ULL;
        return size_t(hash ^ (hash >> 29));
    }
    void Grow()
    {
        m_slots.assign(2 * m_slots.size(), nullptr);
        const size_t mask = m_slots.size() - 1;
        for (Entry& entry : m_entries) {
            size_t at = entry.hash & mask;
            while (m_slots[at])
                at = (at + 1) & mask;
            m_slots[at] = &entry;
        }
    }

    // A deque keeps the entries in place as it grows.
    std::deque<Entry> m_entries;
    std::vector<Entry*> m_slots = std::vector<Entry*>(64, nullptr);
    Entry* m_last = nullptr;
};

} // namespace kavra
