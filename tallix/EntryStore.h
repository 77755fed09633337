#pragma once

#include "tallix/TallixGlobal.h"

#include <QString>
#include <type_traits>
#include <vector>

namespace tallix {

// One entry of the inner list. Its text is kept apart, among the store's
// texts, so that entries are plain values: a long list of entries without
// texts (owner-drawn rows) is cleared without visiting each entry.
struct ListEntry {
    // The host's value.
    qint64 data = 0;
    // 0 or less: not measured yet (see InnerList::addEntry).
    mutable qint32 height = 0;
    // The entry's text among the store's texts, numbered from 1; 0 for none.
    qint32 text = 0;
    bool selected = false;
};
static_assert(std::is_trivially_destructible_v<ListEntry>);

// An entry to add, with its text (null for none).
struct NewEntry {
    QString text;
    qint64 data = 0;
    qint32 height = 0;
};

// The inner list's entries in blocks, so inserting into a long sorted list
// moves a few hundred entries rather than all that follow.
class EntryStore {
public:
    EntryStore();

    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    const ListEntry& at(int position) const;
    ListEntry& at(int position);
    // The entry's text; a null text for an entry added without one.
    const QString& text(int position) const { return textOf(at(position)); }
    void setText(int position, const QString& text);

    void insert(int position, NewEntry entry);
    // Appends `count` entries made by `make(i)`, filling blocks in order. The
    // room is there before an entry is made, so one that is made is stored.
    template <typename F>
    void append(int count, F&& make)
    {
        for (int i = 0; i < count; ++i) {
            if (m_blocks.back().size() >= MaxBlock) {
                m_starts.push_back(m_size);
                m_blocks.push_back(newBlock());
            } else if (m_blocks.back().size() == m_blocks.back().capacity()) {
                m_blocks.back().reserve(MaxBlock);
            }
            NewEntry entry = make(i);
            m_blocks.back().push_back(ListEntry{entry.data, entry.height, keepText(std::move(entry.text)), false});
            ++m_size;
        }
    }
    void remove(int position);
    void clear();

    // First position whose text sorts after `text` (letter case ignored), so
    // an item equal to others goes after them.
    int upperBound(const QString& text) const;

    template <typename F>
    void forEach(F&& f)
    {
        int position = 0;
        for (auto& block : m_blocks)
            for (ListEntry& e : block)
                f(position++, e);
    }

    static int compareTexts(const QString& a, const QString& b);

    static constexpr size_t MaxBlock = 256;

private:
    struct Location {
        int block;
        int offset;
    };
    Location locate(int position) const;
    const QString& textOf(const ListEntry& entry) const;
    // The number a text is kept under, 0 for a null text; and giving it up.
    qint32 keepText(QString text);
    void dropText(qint32 number);
    // An empty block with room for MaxBlock entries: one a clear left, or a new one.
    std::vector<ListEntry> newBlock();
    void shiftStartsAfter(int block, int by);

    std::vector<std::vector<ListEntry>> m_blocks;
    // Emptied blocks kept with their room: a list cleared and filled again
    // (a filter typed) reuses them rather than giving the memory back and
    // faulting it in anew. At most what the longest fill used.
    std::vector<std::vector<ListEntry>> m_spare;
    std::vector<int> m_starts;
    int m_size = 0;
    // The entries' texts by number less 1, and the numbers no entry holds.
    std::vector<QString> m_texts;
    std::vector<qint32> m_freeTexts;
};

} // namespace tallix
