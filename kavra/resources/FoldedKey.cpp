/*
 * Folds keys to a case-insensitive form and hashes them so that keys compare with letter case
 * aside. ASCII is lowered directly, other chars go through Qt's case folding, and a surrogate pair
 * is folded as one code point. The folded text keeps the input's length. addKey adds the same
 * chars HashOfFolded adds for the folded key, and only folds from the first non-ASCII char on.
 */
#include "resources/FoldedKey.h"

namespace kavra {

// `out` must hold text.size() chars. A lone surrogate is folded on its own as a single char.
void FoldCaseInto(QStringView text, char16_t* out)
{
    const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i];
        if (c < 0x80) {
            out[i] = AsciiLower(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(in[i + 1])) {
            const char32_t codePoint = QChar::toCaseFolded(QChar::surrogateToUcs4(c, in[i + 1]));
            out[i] = QChar::highSurrogate(codePoint);
            out[i + 1] = QChar::lowSurrogate(codePoint);
            // Skips the low surrogate, which is already written.
            ++i;
        } else {
            out[i] = char16_t(QChar::toCaseFolded(char32_t(c)));
        }
    }
}

QString FoldCase(QStringView text)
{
    QString folded(text.size(), Qt::Uninitialized);
    FoldCaseInto(text, reinterpret_cast<char16_t*>(folded.data()));
    return folded;
}

QStringView FoldCase(QStringView text, FoldBuffer& buffer)
{
    buffer.resize(text.size());
    FoldCaseInto(text, buffer.data());
    return QStringView(buffer.data(), buffer.size());
}

size_t HashOfFolded(QStringView folded)
{
    FoldedKeyHash hash;
    for (const QChar c : folded)
        hash.add(c.unicode());
    return hash.value();
}

void FoldedKeyHash::addKey(QStringView part)
{
    for (qsizetype i = 0; i < part.size(); ++i) {
        const char16_t c = part[i].unicode();
        // A plain ASCII prefix is hashed with no buffer at all.
        if (c >= 0x80) {
            // Folding goes char by char, a surrogate pair as one: the rest
            // folds as it would within the whole key.
            FoldBuffer folded;
            for (const QChar f : FoldCase(part.sliced(i), folded))
                add(f.unicode());
            return;
        }
        add(AsciiLower(c));
    }
}

size_t HashOfKey(QStringView key)
{
    FoldedKeyHash hash;
    hash.addKey(key);
    return hash.value();
}

bool SameKey(QStringView a, QStringView b)
{
    // Folding keeps the length, so keys of different sizes can never match.
    if (a.size() != b.size())
        return false;
    FoldBuffer foldedA;
    FoldBuffer foldedB;
    return FoldCase(a, foldedA) == FoldCase(b, foldedB);
}

} // namespace kavra
