#pragma once

#include "text/AnsiText.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>

namespace kavra {

// Keys of resource files compare as the case-insensitive text search
// compares: char by char, case-folded. These helpers fold, hash and compare
// keys given as text or as bytes of a file, so that an index answers what
// that search answers.

inline char16_t AsciiLower(char16_t c)
{
    return char16_t(c + (unsigned(c - u'A') < 26u ? 32 : 0));
}

// `out` takes as many chars as `text` has.
void FoldCaseInto(QStringView text, char16_t* out);
QString FoldCase(QStringView text);

// Keys are short: folding them needs no allocation.
using FoldBuffer = QVarLengthArray<char16_t, 64>;
QStringView FoldCase(QStringView text, FoldBuffer& buffer);

// FNV-1a over the UTF-16 code units of the folded key, mixed at the end as
// murmur3 does so that a table's low bits spread: the same value whether the
// key comes as bytes of a file or as text.
class FoldedKeyHash {
public:
    void add(char16_t c) { m_state = (m_state ^ c) * 0x100000001b3ULL; }
    // Folds and adds a part of a key: a key hashed in parts cut before or
    // after an ASCII char (such as a path separator) hashes as HashOfKey
    // hashes it whole, so a part many keys share may be hashed once.
    void addKey(QStringView part);
    size_t value() const
    {
        quint64 h = m_state;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ULL;
        h ^= h >> 33;
        return size_t(h);
    }

private:
    quint64 m_state = 0xcbf29ce484222325ULL;
};

size_t HashOfFolded(QStringView folded);
// The hash of a key as text; ASCII folds as it goes.
size_t HashOfKey(QStringView key);

// The same hash for a key as bytes of a file; `decode` reads bytes beyond
// ASCII as the file's text.
template <typename Decode>
size_t HashOfKeyBytes(QByteArrayView key, const Decode& decode)
{
    FoldedKeyHash hash;
    for (const char c : key) {
        if (uchar(c) >= 0x80) {
            FoldBuffer folded;
            return HashOfFolded(FoldCase(decode(key), folded));
        }
        hash.add(AsciiLower(uchar(c)));
    }
    return hash.value();
}

// Whether a key as bytes of a file equals `other`, letter case aside. ASCII
// compares as it folds; from the first char beyond it the rest of both is
// folded in full: a char may fold into ASCII (KELVIN SIGN into "k") and a
// surrogate pair folds as one.
template <typename Decode>
bool SameKeyBytes(QByteArrayView key, QStringView other, const Decode& decode)
{
    const qsizetype common = std::min(key.size(), other.size());
    qsizetype i = 0;
    for (; i < common; ++i) {
        const char16_t byte = uchar(key[i]);
        const char16_t c = other[i].unicode();
        if ((byte | c) >= 0x80)
            break;
        if (AsciiLower(byte) != AsciiLower(c))
            return false;
    }
    if (i == common)
        return key.size() == other.size();
    FoldBuffer restOfKey;
    FoldBuffer restOfOther;
    return FoldCase(decode(key.sliced(i)), restOfKey) == FoldCase(other.sliced(i), restOfOther);
}

// Two keys as text, letter case aside.
bool SameKey(QStringView a, QStringView b);

} // namespace kavra
