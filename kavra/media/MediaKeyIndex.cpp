/*
 * Builds a lookup from media keys to file names that ignores letter case. Add turns every name
 * ending in one of a source's items into a candidate, keyed by the text before that item. The
 * first lookup sorts the candidates and stores each group of equal keys in an open-addressed slot
 * table. A lookup hashes the asked key the same folded way, probes the table, checks the key text,
 * and picks one name per source from the group.
 */
#include "media/MediaKeyIndex.h"

#include "media/MediaFolderListing.h"

#include <algorithm>

namespace kavra {

namespace {

char32_t FoldedCodePoint(char32_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? c + 32 : c;
    return QChar::toCaseFolded(c);
}

// Spreads the bits of a hash, so that its low bits pick slots well.
quint64 Mixed(quint64 h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

char16_t FoldedAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? c + 32 : c;
}

// Qt's comparison ignoring case, which is slow, only from the first
// difference that is not one of ASCII letter case: keys mostly are the same
// text, or ASCII.
int CompareIgnoringCase(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    qsizetype i = 0;
    for (; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        // A difference outside ASCII may still be one of letter case only, so Qt's comparison
        // takes over from here.
        if (x >= 0x80 || y >= 0x80)
            break;
        if (FoldedAscii(x) != FoldedAscii(y))
            return FoldedAscii(x) < FoldedAscii(y) ? -1 : 1;
    }
    if (i == common)
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    // A pair of surrogates is folded whole.
    if (i > 0 && a[i - 1].isHighSurrogate())
        --i;
    return a.mid(i).compare(b.mid(i), Qt::CaseInsensitive);
}

bool SameIgnoringCase(QStringView a, QStringView b)
{
    return a.size() == b.size() && CompareIgnoringCase(a, b) == 0;
}

} // namespace

quint64 MediaKeyIndex::FoldedHash(QStringView text)
{
    quint64 h = 0xcbf29ce484222325ULL; // FNV-1a
    const QChar* c = text.begin();
    const QChar* end = text.end();
    while (c != end) {
        char32_t code = c->unicode();
        // A valid surrogate pair is folded as one code point; a lone surrogate is hashed as its
        // own unit.
        if (c->isHighSurrogate() && c + 1 != end && (c + 1)->isLowSurrogate()) {
            code = QChar::surrogateToUcs4(*c, *(c + 1));
            ++c;
        }
        ++c;
        h = (h ^ FoldedCodePoint(code)) * 0x100000001b3ULL;
    }
    return Mixed(h);
}

int MediaKeyIndex::Add(const MediaFolderListing& listing, const QStringList& items)
{
    const int source = int(m_sources.size());
    m_sources.push_back({listing.names(), items});
    // Const access only, so the names never move while candidates point at them.
    const QStringList& names = std::as_const(m_sources.back().names);
    for (const QString* name = names.constData(); name != names.constData() + names.size(); ++name) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QString& item = items[i];
            // "Game.PNG" matches ".png" ignoring case, which gives keyLength 4 and the key "Game";
            // a name that is only the item gives an empty key.
            if (name->size() >= item.size() && name->endsWith(item, Qt::CaseInsensitive)) {
                const int keyLength = int(name->size() - item.size());
                m_candidates.push_back({FoldedHash(QStringView(*name).left(keyLength)), name, source, int(i), keyLength});
            }
        }
    }
    // Any Add after a lookup makes the next lookup sort the candidates and fill the slots again.
    m_built = false;
    return source;
}

void MediaKeyIndex::build() const
{
    if (m_built)
        return;
    m_built = true;
    // The sort brings each key's candidates together, grouped by source and, within a source, by
    // item; best and both Find methods rely on this order.
    std::sort(m_candidates.begin(), m_candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.hash != b.hash)
            return a.hash < b.hash;
        // Keys of one hash but another text (rare) stay apart.
        if (const int key = CompareIgnoringCase(a.key(), b.key()); key != 0)
            return key < 0;
        if (a.source != b.source)
            return a.source < b.source;
        if (a.item != b.item)
            return a.item < b.item;
        return *a.name < *b.name;
    });
    size_t size = 16;
    // The size is a power of two at least twice the candidate count, so the mask works and at most
    // half the slots fill, which keeps every probe finite: 10 candidates give 32 slots.
    while (size < m_candidates.size() * 2)
        size *= 2;
    m_slots.assign(size, Slot{});
    const size_t mask = size - 1;
    for (size_t begin = 0; begin < m_candidates.size();) {
        const Candidate& first = m_candidates[begin];
        size_t end = begin + 1;
        while (end < m_candidates.size() && m_candidates[end].hash == first.hash
               && SameIgnoringCase(m_candidates[end].key(), first.key()))
            ++end;
        size_t slot = first.hash & mask;
        // A filled slot's end is at least begin + 1, so an end of 0 can only mean a free slot.
        while (m_slots[slot].end != 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = {first.hash, quint32(begin), quint32(end)};
        begin = end;
    }
}

std::pair<const MediaKeyIndex::Candidate*, const MediaKeyIndex::Candidate*>
MediaKeyIndex::candidatesOf(QStringView key) const
{
    build();
    // Without candidates the slots may never have been filled, so there is nothing to probe.
    if (m_candidates.empty())
        return {nullptr, nullptr};
    const quint64 hash = FoldedHash(key);
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = hash & mask; m_slots[slot].end != 0; slot = (slot + 1) & mask) {
        const Slot& found = m_slots[slot];
        // Distinct keys can share a hash, so the group's first key text confirms the match.
        if (found.hash == hash && SameIgnoringCase(m_candidates[found.begin].key(), key))
            return {m_candidates.data() + found.begin, m_candidates.data() + found.end};
    }
    return {nullptr, nullptr};
}

const QString* MediaKeyIndex::best(QStringView key, const Candidate* begin, const Candidate* end,
                                   const Candidate** next) const
{
    const QString& item = m_sources[size_t(begin->source)].items[begin->item];
    const QString* exact = nullptr;
    const Candidate* c = begin;
    // Scanning to the end of this source's run looks for the exact spelling and also tells the
    // caller where the next source begins. Only names of the first item count as exact, and
    // startsWith and endsWith are case-sensitive here.
    for (; c != end && c->source == begin->source; ++c) {
        if (!exact && c->item == begin->item && c->name->size() == key.size() + item.size()
            && c->name->startsWith(key) && c->name->endsWith(item))
            exact = c->name;
    }
    *next = c;
    // Without an exact spelling, the sort order makes begin the lowest name of the first item.
    return exact ? exact : begin->name;
}

void MediaKeyIndex::Find(QStringView key, const QString** found) const
{
    // Every entry starts null, so a source with no candidate for the key reports none; each pass
    // of the loop handles one source's run.
    std::fill(found, found + m_sources.size(), nullptr);
    const auto [begin, end] = candidatesOf(key);
    for (const Candidate* c = begin; c != end;) {
        const int source = c->source;
        found[source] = best(key, c, end, &c);
    }
}

const QString* MediaKeyIndex::Find(QStringView key, int source) const
{
    const auto [begin, end] = candidatesOf(key);
    // Within the group, candidates are sorted by source, so the first of this source starts its
    // run; an empty range is a pair of nullptr, which find_if returns as not found.
    const Candidate* c = std::find_if(begin, end, [source](const Candidate& k) { return k.source == source; });
    return c == end ? nullptr : best(key, c, end, &c);
}

} // namespace kavra
