#pragma once

#include <QStringView>

#include <vector>

namespace kavra {

// A set of texts that are equal when their case-folded forms are (what
// QString::toCaseFolded gives), kept as views: the texts must outlive the
// set and stay unchanged. Folding, hashing and comparing make no text of
// their own, so that a set of every game of a large scan costs little more
// than its table.
class FoldedTextSet {
public:
    // Room for `expected` texts without growing.
    explicit FoldedTextSet(qsizetype expected = 0);

    // False when an equal text is in the set already; the set is unchanged then.
    [[nodiscard]] bool insert(QStringView text);
    // The same with the text's HashOfKey, for a caller that has it for less.
    [[nodiscard]] bool insert(QStringView text, size_t hash);
    bool contains(QStringView text) const;
    bool contains(QStringView text, size_t hash) const;
    // Asks for the memory an insert with this hash reads first.
    void prefetch(size_t hash) const;
    bool isEmpty() const { return m_texts.empty(); }

private:
    // Eight bytes, a third of a slot holding the view: a large scan's table
    // is read at random, once a text, and the smaller it is the less often
    // that misses the cache. The texts are read only when the hashes match.
    struct Slot {
        quint32 hash = 0; // the hash's low bits, which also place the text
        quint32 text = 0; // 1 + the text's index in m_texts; 0: an empty slot
    };

    // The slot of an equal text, or the empty slot where it would go.
    size_t slotOf(QStringView text, quint32 hash) const;
    void grow();

    std::vector<Slot> m_slots;
    std::vector<QStringView> m_texts;
};

} // namespace kavra
