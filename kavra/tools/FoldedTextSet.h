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
    bool contains(QStringView text) const;
    bool isEmpty() const { return m_count == 0; }

private:
    struct Slot {
        size_t hash = 0;
        QStringView text; // null: an empty slot
    };

    // The slot of an equal text, or the empty slot where it would go.
    size_t slotOf(QStringView text, size_t hash) const;
    void grow();

    std::vector<Slot> m_slots;
    qsizetype m_count = 0;
};

} // namespace kavra
