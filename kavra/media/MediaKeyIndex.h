#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace kavra {

class MediaFolderListing;

// The files of listed folders by the keys a media lookup asks for: a file
// named key + item (an item is what an extension pattern leaves without its
// "*", such as ".png") is found by its key, in any letter case. Each folder
// added is a source with its own items; one lookup answers for every source,
// so a game costs one lookup however many locations are searched. For each
// source the answer is exactly what testing the names key + item one at a
// time would give: the first item that has a file wins; of several names
// that differ only in letter case, the one spelled exactly as asked, else
// the lowest.
//
// A key is kept as a hash of its case-folded text beside the name on disk it
// comes from, in one array sorted at the first lookup, so that indexing a
// large folder makes no text of its own. Not for use by several threads.
class MediaKeyIndex {
public:
    MediaKeyIndex() = default;
    // Its candidates point into its own lists of names.
    MediaKeyIndex(const MediaKeyIndex&) = delete;
    MediaKeyIndex& operator=(const MediaKeyIndex&) = delete;

    // Adds the listed folder's files; returns its source number, from 0.
    int Add(const MediaFolderListing& listing, const QStringList& items);
    int SourceCount() const { return int(m_sources.size()); }

    // The name on disk of the file for `key` in each source (null where none
    // is), in `found`, which has SourceCount() entries.
    void Find(QStringView key, const QString** found) const;
    // The same for one source.
    const QString* Find(QStringView key, int source) const;

    // A hash of the text as it reads ignoring letter case: texts that compare
    // equal ignoring case have the same hash.
    static quint64 FoldedHash(QStringView text);

private:
    struct Source {
        QStringList names;
        QStringList items;
    };
    struct Candidate {
        quint64 hash;       // of the key
        const QString* name; // in its source's names
        int source;
        int item;
        int keyLength;

        QStringView key() const { return QStringView(*name).left(keyLength); }
    };
    // The candidates of one key: [begin, end) in m_candidates.
    struct Slot {
        quint64 hash = 0;
        quint32 begin = 0;
        quint32 end = 0; // 0: an empty slot
    };

    // Sorts the candidates and fills the slots, once after the last Add.
    void build() const;
    // The candidates of `key`, or an empty range.
    std::pair<const Candidate*, const Candidate*> candidatesOf(QStringView key) const;
    // The best of the candidates of one source, from `begin` on, and where
    // the next source's start.
    const QString* best(QStringView key, const Candidate* begin, const Candidate* end, const Candidate** next) const;

    std::vector<Source> m_sources;
    // By key hash, key, source, item and name once built.
    mutable std::vector<Candidate> m_candidates;
    mutable std::vector<Slot> m_slots; // open addressing by key hash
    mutable bool m_built = true;
};

} // namespace kavra
