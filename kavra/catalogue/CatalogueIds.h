#pragma once

#include <QHashFunctions>
#include <QList>
#include <QMetaType>

#include <compare>

namespace kavra {

// A handle on an emulator of the catalogue. It stays the same while the
// program runs, whatever is added or removed around it; the files name
// emulators instead, so a handle is not kept across a new read.
struct EmulatorId {
    constexpr EmulatorId() = default;
    constexpr explicit EmulatorId(int handle) : value(handle) {}
    constexpr bool isValid() const { return value >= 0; }
    friend constexpr auto operator<=>(EmulatorId, EmulatorId) = default;

    int value = -1;
};

// A handle on a game of the catalogue, stable as EmulatorId is: a removed
// game's handle is not given to another game until the catalogue is read anew.
struct GameId {
    constexpr GameId() = default;
    constexpr explicit GameId(int handle) : value(handle) {}
    constexpr bool isValid() const { return value >= 0; }
    friend constexpr auto operator<=>(GameId, GameId) = default;

    int value = -1;
};

inline size_t qHash(EmulatorId id, size_t seed = 0) noexcept { return ::qHash(id.value, seed); }
inline size_t qHash(GameId id, size_t seed = 0) noexcept { return ::qHash(id.value, seed); }

// The handles of a catalogue's records that pass `Keep`, in catalogue order,
// without copying them: a catalogue may hold a million games. Reads the
// list itself at each step, so that a record changed on the way (which may
// unshare the list from a copy of the catalogue) is seen as it is now.
template <typename Id, typename Record, bool (*Keep)(const Record&)>
class CatalogueIdRange {
public:
    class Iterator {
    public:
        using value_type = Id;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const QList<Record>* records, int index, int end) : m_records(records), m_index(index), m_end(end)
        {
            Skip();
        }
        Id operator*() const { return Id(m_index); }
        Iterator& operator++()
        {
            ++m_index;
            Skip();
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_index == other.m_index; }

    private:
        void Skip()
        {
            while (m_index < m_end && !Keep(m_records->at(m_index)))
                ++m_index;
        }

        const QList<Record>* m_records = nullptr;
        int m_index = 0;
        int m_end = 0;
    };

    CatalogueIdRange(const QList<Record>* records, int first, int end) : m_records(records), m_first(first), m_end(end) {}
    Iterator begin() const { return Iterator(m_records, m_first, m_end); }
    Iterator end() const { return Iterator(m_records, m_end, m_end); }
    bool isEmpty() const { return begin() == end(); }

private:
    const QList<Record>* m_records;
    int m_first;
    int m_end;
};

} // namespace kavra

Q_DECLARE_METATYPE(kavra::EmulatorId)
Q_DECLARE_METATYPE(kavra::GameId)
