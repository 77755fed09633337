#include "tools/FoldedKey.h"

namespace kavra {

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

size_t HashOfKey(QStringView key)
{
    FoldedKeyHash hash;
    for (const QChar c : key) {
        if (c.unicode() >= 0x80) {
            FoldBuffer folded;
            return HashOfFolded(FoldCase(key, folded));
        }
        hash.add(AsciiLower(c.unicode()));
    }
    return hash.value();
}

bool SameKey(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    FoldBuffer foldedA;
    FoldBuffer foldedB;
    return FoldCase(a, foldedA) == FoldCase(b, foldedB);
}

} // namespace kavra
