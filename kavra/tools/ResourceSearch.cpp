#include "tools/ResourceSearch.h"

#include "resources/ResourceFile.h"

#include <algorithm>
#include <limits>

namespace kavra {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Case folding char by char, as the case-insensitive text search compares, so
// that equal folded texts are exactly the texts that search calls equal.
QString FoldCase(QStringView text)
{
    QString folded(text.size(), Qt::Uninitialized);
    const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i];
        if (c < 0x80) {
            out[i] = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(in[i + 1])) {
            const char32_t codePoint = QChar::toCaseFolded(QChar::surrogateToUcs4(c, in[i + 1]));
            out[i] = QChar::highSurrogate(codePoint);
            out[i + 1] = QChar::lowSurrogate(codePoint);
            ++i;
        } else {
            out[i] = char16_t(QChar::toCaseFolded(char32_t(c)));
        }
    }
    return folded;
}

bool IsLineBreak(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

bool CodeUnitsLess(QStringView a, QStringView b)
{
    return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(), b.utf16() + b.size());
}

QChar KeySeparator(ResourceFormat format)
{
    switch (format) {
    case OldListing:
        return QLatin1Char(' ');
    case CommaList:
        return QLatin1Char(',');
    case Native:
    case Credits:
        break;
    }
    return kResourceFieldSeparator;
}

} // namespace

ResourceSearch::ResourceSearch(QString text, Method method)
    : m_text(std::move(text)), m_method(method)
{
    const qsizetype firstBreak = m_text.indexOf(kCrLf);
    m_format = ClassifyResourceFile(firstBreak < 0 ? m_text : m_text.left(firstBreak));
    m_separator = KeySeparator(m_format);
    if (m_method == Direct)
        return;
    if (m_format == Credits)
        indexFieldStarts();
    else
        indexLineStarts();
}

void ResourceSearch::indexLineStarts()
{
    const char16_t* text = reinterpret_cast<const char16_t*>(m_text.utf16());
    const qsizetype size = m_text.size();
    const char16_t separator = m_separator.unicode();
    m_lineStarts.reserve(std::count(text, text + size, u'\n'));
    for (qsizetype i = 0; i + 1 < size;) {
        if (text[i] != u'\r' || text[i + 1] != u'\n') {
            ++i;
            continue;
        }
        const qsizetype start = i + 2;
        qsizetype end = start;
        while (end < size && text[end] != separator && !IsLineBreak(text[end]))
            ++end;
        if (end < size && text[end] == separator) {
            qsizetype& first = m_lineStarts[FoldCase(QStringView(m_text).mid(start, end - start))];
            if (first == 0)
                first = i + 1;
        }
        i = end;
    }
}

void ResourceSearch::indexFieldStarts()
{
    m_folded = FoldCase(m_text);
    const char16_t* text = reinterpret_cast<const char16_t*>(m_folded.utf16());
    const qsizetype size = m_folded.size();
    const char16_t separator = m_separator.unicode();
    for (qsizetype lineStart = 0; lineStart < size;) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < size && !IsLineBreak(text[lineEnd]))
            ++lineEnd;
        for (qsizetype i = lineStart; i < lineEnd; ++i) {
            if (text[i] == separator)
                m_fieldStarts.append({i, QStringView(text + i + 1, lineEnd - i - 1)});
        }
        lineStart = lineEnd + 1;
    }
    std::sort(m_fieldStarts.begin(), m_fieldStarts.end(),
              [](const FieldStart& a, const FieldStart& b) { return CodeUnitsLess(a.rest, b.rest); });
    // Leaves hold the positions in sorted order; each inner node the minimum of its two children.
    const qsizetype count = m_fieldStarts.size();
    m_minimumTree.resize(2 * count);
    for (qsizetype i = 0; i < count; ++i)
        m_minimumTree[count + i] = m_fieldStarts[i].separator;
    for (qsizetype i = count - 1; i > 0; --i)
        m_minimumTree[i] = std::min(m_minimumTree[2 * i], m_minimumTree[2 * i + 1]);
}

QString ResourceSearch::FindResourceLine(const QString& key) const
{
    // A key with a line break may run across lines, which the tables do not
    // cover; the whole-text search answers it.
    if (m_method == Direct || key.contains(QLatin1Char('\r')) || key.contains(QLatin1Char('\n')))
        return kavra::FindResourceLine(m_text, key, m_format);
    const QString folded = FoldCase(key);
    const qsizetype start = m_format == Credits ? fieldEntryAt(folded) : lineEntryAt(folded);
    return start < 0 ? QString() : lineFrom(start);
}

qsizetype ResourceSearch::lineEntryAt(const QString& foldedKey) const
{
    const qsizetype separatorAt = foldedKey.indexOf(m_separator);
    const qsizetype first = m_lineStarts.value(separatorAt < 0 ? foldedKey : foldedKey.left(separatorAt)) - 1;
    if (first < 0 || separatorAt < 0)
        return first;
    // The key runs into further fields: only lines from the first one that
    // opens with the same first field can hold it.
    return m_text.indexOf(kCrLf + foldedKey + m_separator, first, Qt::CaseInsensitive);
}

qsizetype ResourceSearch::fieldEntryAt(const QString& foldedKey) const
{
    const QStringView key(foldedKey);
    const auto first = std::lower_bound(
        m_fieldStarts.cbegin(), m_fieldStarts.cend(), key,
        [](const FieldStart& entry, QStringView k) { return CodeUnitsLess(entry.rest, k); });
    const auto last = std::upper_bound(
        first, m_fieldStarts.cend(), key,
        [](QStringView k, const FieldStart& entry) { return CodeUnitsLess(k, entry.rest.left(k.size())); });
    const qsizetype occurrence = firstFieldStartIn(first - m_fieldStarts.cbegin(), last - m_fieldStarts.cbegin());
    if (occurrence < 0)
        return -1;
    // The entry is the line around the first occurrence; the first line is never one.
    return m_text.lastIndexOf(kCrLf, occurrence);
}

qsizetype ResourceSearch::firstFieldStartIn(qsizetype from, qsizetype to) const
{
    const qsizetype count = m_fieldStarts.size();
    qsizetype result = std::numeric_limits<qsizetype>::max();
    for (from += count, to += count; from < to; from /= 2, to /= 2) {
        if (from & 1)
            result = std::min(result, m_minimumTree[from++]);
        if (to & 1)
            result = std::min(result, m_minimumTree[--to]);
    }
    return result == std::numeric_limits<qsizetype>::max() ? -1 : result;
}

QString ResourceSearch::lineFrom(qsizetype start) const
{
    // `start` is a CR LF; the line runs to the next CR LF, which is all the
    // whole-text search removes from it.
    const QStringView text(m_text);
    qsizetype end = start + 2;
    while ((end = text.indexOf(u'\r', end)) >= 0 && !(end + 1 < text.size() && text[end + 1] == u'\n'))
        ++end;
    return m_text.mid(start + 2, (end < 0 ? text.size() : end) - start - 2);
}

} // namespace kavra
