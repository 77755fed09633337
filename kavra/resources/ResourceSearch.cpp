#include "resources/ResourceSearch.h"

#include "resources/ResourceFile.h"
#include "text/AnsiText.h"
#include "resources/FoldedKey.h"
#include "platform/Prefetch.h"

#include <QUtf8StringView>

#include <algorithm>
#include <cstring>
#include <future>
#include <limits>
#include <optional>

namespace kavra {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// From this size on, the UTF-8 check runs beside the indexing.
constexpr qsizetype kCheckAsideSize = 1 << 20;

char16_t CodeUnit(QChar c)
{
    return c.unicode();
}

char16_t CodeUnit(char c)
{
    return uchar(c);
}

// Whether the bytes from a line's start hold the plain ASCII `key` and then
// the separator, letter case aside. Without a decision (nullopt) when the
// line goes beyond ASCII first: a char beyond it may fold into ASCII.
template <typename Key>
std::optional<bool> OpensWithAsciiKey(QByteArrayView line, const Key& key, QByteArrayView separator)
{
    // Every char takes at least one byte.
    const qsizetype size = key.size();
    if (line.size() < size + separator.size())
        return false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t byte = uchar(line[i]);
        if (byte >= 0x80)
            return std::nullopt;
        if (AsciiLower(byte) != AsciiLower(CodeUnit(key[i])))
            return false;
    }
    // Anything else there continues the key: no char folds into nothing.
    return std::memcmp(line.data() + size, separator.data(), size_t(separator.size())) == 0;
}

bool IsLineBreak(QChar c)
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
    case XmlDat:
    case ClrMameProDat:
        break;
    }
    return kResourceFieldSeparator;
}

} // namespace

ResourceSearch::ResourceSearch(QByteArray bytes, Method method) : m_bytes(std::move(bytes)), m_method(method)
{
    // The choice DecodeAnsi makes for the whole file. Checking a large file
    // takes about as long as indexing its keys, and valid UTF-8 is by far the
    // usual case: the keys are indexed as UTF-8 while another thread checks,
    // and again when the file turns out to be Windows-1252.
    if (m_method == Direct || m_bytes.size() < kCheckAsideSize) {
        readAs(IsValidUtf8(m_bytes));
        buildIndex();
        return;
    }
    readAs(true);
    // An XML DAT says its own encoding, and without a byte order mark its
    // first line reads alike in both.
    if (m_format == XmlDat && !QByteArrayView(m_bytes).startsWith(Utf8ByteOrderMark)) {
        buildIndex();
        return;
    }
    std::future<bool> utf8 =
        std::async(std::launch::async, [](QByteArrayView all) { return IsValidUtf8(all); }, QByteArrayView(m_bytes));
    // The credits table is made from the decoded text, which does not depend on a guess.
    if (m_format == Credits)
        readAs(utf8.get());
    buildIndex();
    if (utf8.valid() && !utf8.get()) {
        readAs(false);
        buildIndex();
    }
}

void ResourceSearch::readAs(bool utf8)
{
    m_utf8 = utf8;
    // A file that is not UTF-8 throughout decides line by line, as DecodeAnsi
    // does: one stray byte garbles only its own line.
    m_lineUtf8.clear();
    if (!m_utf8) {
        collectLineFeeds();
        m_lineUtf8.reserve(size_t(m_lineFeeds.size()) + 1);
        qsizetype start = 0;
        for (const qsizetype lineFeed : std::as_const(m_lineFeeds)) {
            m_lineUtf8.push_back(IsValidUtf8(QByteArrayView(m_bytes).sliced(start, lineFeed - start)));
            start = lineFeed + 1;
        }
        m_lineUtf8.push_back(IsValidUtf8(QByteArrayView(m_bytes).sliced(start)));
    }
    // The first line decodes as the start of the whole file, whose byte order
    // mark goes; a CR before its LF belongs to the line break.
    const char* data = m_bytes.constData();
    const void* lineFeed = std::memchr(data, '\n', size_t(m_bytes.size()));
    qsizetype firstEnd = lineFeed ? static_cast<const char*>(lineFeed) - data : m_bytes.size();
    if (lineFeed && firstEnd > 0 && data[firstEnd - 1] == '\r')
        --firstEnd;
    QByteArrayView firstLine(data, firstEnd);
    if (firstLine.startsWith(Utf8ByteOrderMark))
        firstLine = firstLine.sliced(Utf8ByteOrderMark.size());
    m_format = ClassifyResourceFile(DecodeAnsiPart(firstLine, utf8At(0)));
    m_separator = KeySeparator(m_format);
    const bool fieldSeparated = m_separator == kResourceFieldSeparator;
    const QByteArray plain(1, char(m_separator.unicode()));
    m_keySeparators[true] = fieldSeparated ? m_fieldSeparators[true] : plain;
    m_keySeparators[false] = fieldSeparated ? m_fieldSeparators[false] : plain;
}

bool ResourceSearch::utf8At(qsizetype position) const
{
    if (m_utf8)
        return true;
    // The line holding a position follows as many LFs as lie before it.
    const auto line = std::lower_bound(m_lineFeeds.cbegin(), m_lineFeeds.cend(), position) - m_lineFeeds.cbegin();
    return m_lineUtf8[size_t(line)];
}

bool ResourceSearch::readsAsUtf8(QByteArrayView part) const
{
    if (m_utf8)
        return true;
    const qsizetype position = part.data() - m_bytes.constData();
    if (part.data() < m_bytes.constData() || position > m_bytes.size())
        return IsValidUtf8(part); // not a part of the file's lines
    return utf8At(position);
}

QByteArrayView ResourceSearch::fieldSeparator(QByteArrayView line) const
{
    return m_fieldSeparators[readsAsUtf8(line)];
}

QByteArrayView ResourceSearch::keySeparatorAt(qsizetype lineStart) const
{
    return m_keySeparators[utf8At(lineStart)];
}

void ResourceSearch::buildIndex()
{
    m_dat.reset();
    if (IsDatFormat(m_format)) {
        m_dat.emplace(m_bytes, m_format, m_utf8, m_method == Indexed);
        return;
    }
    collectLineFeeds();
    if (m_method == Direct)
        return;
    if (m_format == Credits)
        indexFieldStarts();
    else
        indexLineKeys();
}

void ResourceSearch::collectLineFeeds()
{
    // DAT files have no lines to index, unless a file that is not UTF-8
    // throughout needs them to decide its lines' encodings.
    if (m_lineFeedsCollected)
        return;
    m_lineFeedsCollected = true;
    const char* data = m_bytes.constData();
    const char* end = data + m_bytes.size();
    for (const char* at = data; (at = static_cast<const char*>(std::memchr(at, '\n', end - at))); ++at)
        m_lineFeeds.append(at - data);
}

bool ResourceSearch::isEmpty() const
{
    // A lone byte order mark decodes to no text.
    return m_bytes.isEmpty() || QByteArrayView(m_bytes) == Utf8ByteOrderMark;
}

QString ResourceSearch::FindResourceLine(QStringView key) const
{
    const QByteArrayView line = FindResourceLineBytes(key);
    return line.isEmpty() ? QString() : decoded(line);
}

QByteArrayView ResourceSearch::FindResourceLineBytes(QStringView key) const
{
    if (m_dat)
        return {};
    qsizetype lineStart = -1;
    if (m_method == Direct || std::any_of(key.begin(), key.end(), IsLineBreak)) {
        // A key with a line break may run across lines, which the tables do
        // not cover. The whole-text search answers with the text after a CR LF.
        const QStringView found = kavra::FindResourceLine(text(), key, m_format);
        lineStart = found.isNull() ? -1 : lineAfterTextBreak(found.constData() - text().constData() - 2);
    } else if (m_format == Credits) {
        lineStart = fieldEntryAt(FoldCase(key));
    } else {
        lineStart = lineEntryAt(key);
    }
    return lineStart < 0 ? QByteArrayView() : lineAt(lineStart);
}

void ResourceSearch::FindResourceLinesBytes(const QStringView* keys, qsizetype count, QByteArrayView* lines) const
{
    if (m_method == Direct || m_format == Credits || m_dat) {
        for (qsizetype i = 0; i < count; ++i)
            lines[i] = FindResourceLineBytes(keys[i]);
        return;
    }
    findInGroups(keys, lines, count);
}

void ResourceSearch::findInGroups(const QStringView* keys, QByteArrayView* lines, qsizetype count) const
{
    // A group's keys go through each step together: first their slots, then
    // the line each first candidate slot points to, then the comparisons. So
    // the cache misses of a group overlap instead of following one another.
    constexpr qsizetype kGroup = 16;
    size_t hashes[kGroup];
    const size_t mask = size_t(m_slots.size()) - 1;
    const Slot* table = m_slots.constData();
    for (qsizetype base = 0; base < count; base += kGroup) {
        const qsizetype size = std::min(kGroup, count - base);
        for (qsizetype i = 0; i < size; ++i) {
            hashes[i] = HashOfKey(keys[base + i]);
            Prefetch(table + (hashes[i] & mask));
        }
        for (qsizetype i = 0; i < size; ++i) {
            size_t at = hashes[i] & mask;
            while (table[at].lineStart >= 0 && table[at].hash != hashes[i])
                at = (at + 1) & mask;
            if (table[at].lineStart >= 0)
                Prefetch(m_bytes.constData() + table[at].lineStart);
        }
        for (qsizetype i = 0; i < size; ++i) {
            const QStringView key = keys[base + i];
            if (std::any_of(key.begin(), key.end(), [this](QChar c) { return IsLineBreak(c) || c == m_separator; })) {
                lines[base + i] = FindResourceLineBytes(key);
            } else {
                const qsizetype lineStart = lineWithKey(key, hashes[i]);
                lines[base + i] = lineStart < 0 ? QByteArrayView() : lineAt(lineStart);
            }
        }
    }
}

QStringView ResourceSearch::decode(QByteArrayView part, DecodeBuffer& buffer) const
{
    // ASCII reads alike in both encodings, so it is only widened.
    buffer.resize(part.size());
    qsizetype ascii = 0;
    for (; ascii < part.size() && uchar(part[ascii]) < 0x80; ++ascii)
        buffer[ascii] = QLatin1Char(part[ascii]);
    if (ascii < part.size()) {
        const QString rest = decoded(part.sliced(ascii));
        buffer.resize(ascii + rest.size());
        std::copy(rest.cbegin(), rest.cend(), buffer.begin() + ascii);
    }
    return QStringView(buffer.constData(), buffer.size());
}

QString ResourceSearch::decoded(QByteArrayView part) const
{
    return DecodeAnsiPart(part, readsAsUtf8(part));
}

QByteArrayView ResourceSearch::lineAt(qsizetype start) const
{
    // The line runs to the next LF; a CR just before that LF is the CR of the
    // text's CR LF. The last line runs to the end of the file.
    const char* begin = m_bytes.constData() + start;
    const char* end = m_bytes.constData() + m_bytes.size();
    const char* lineFeed = static_cast<const char*>(std::memchr(begin, '\n', end - begin));
    if (!lineFeed)
        return QByteArrayView(begin, end);
    return QByteArrayView(begin, lineFeed > begin && lineFeed[-1] == '\r' ? lineFeed - 1 : lineFeed);
}

QByteArrayView ResourceSearch::keyAt(qsizetype lineStart) const
{
    // The key runs to the separator; a line break before it leaves the line
    // without a key (a null view).
    const char* start = m_bytes.constData() + lineStart;
    const char* end = m_bytes.constData() + m_bytes.size();
    const QByteArrayView separator = keySeparatorAt(lineStart);
    const char first = separator.front();
    for (const char* at = start; at < end; ++at) {
        if (*at == '\r' || *at == '\n')
            return {};
        if (*at == first && end - at >= separator.size()
            && std::memcmp(at, separator.data(), size_t(separator.size())) == 0)
            return QByteArrayView(start, at);
    }
    return {};
}

size_t ResourceSearch::keyHash(QByteArrayView key) const
{
    // The hash of the folded text, as HashOfKey gives it for text.
    return HashOfKeyBytes(key, [this](QByteArrayView part) { return decoded(part); });
}

QByteArrayView ResourceSearch::restFrom(qsizetype lineStart) const
{
    return QByteArrayView(m_bytes).sliced(lineStart);
}

bool ResourceSearch::sameKey(QByteArrayView key, QStringView other) const
{
    return SameKeyBytes(key, other, [this](QByteArrayView part) { return decoded(part); });
}

void ResourceSearch::indexLineKeys()
{
    // At most half the slots in use keeps the probes short.
    qsizetype slots = 16;
    while (slots < 2 * m_lineFeeds.size())
        slots *= 2;
    m_slots.fill(Slot(), slots);
    const size_t mask = size_t(slots) - 1;
    Slot* table = m_slots.data();
    DecodeBuffer buffer;
    for (const qsizetype lineFeed : std::as_const(m_lineFeeds)) {
        const QByteArrayView key = keyAt(lineFeed + 1);
        if (key.isNull())
            continue;
        const size_t hash = keyHash(key);
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            if (table[at].lineStart < 0) {
                table[at] = {hash, lineFeed + 1};
                break;
            }
            // The upper of two lines with one key wins.
            if (table[at].hash != hash)
                continue;
            const auto same = OpensWithAsciiKey(restFrom(table[at].lineStart), key, keySeparatorAt(table[at].lineStart));
            if (same ? *same : sameKey(keyAt(table[at].lineStart), decode(key, buffer)))
                break;
        }
    }
}

qsizetype ResourceSearch::lineWithKey(QStringView key) const
{
    return lineWithKey(key, HashOfKey(key));
}

qsizetype ResourceSearch::lineWithKey(QStringView key, size_t hash) const
{
    // Answers the start of the line.
    const bool ascii = IsAscii(key);
    const size_t mask = size_t(m_slots.size()) - 1;
    const Slot* table = m_slots.constData();
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const qsizetype lineStart = table[at].lineStart;
        if (lineStart < 0)
            return -1;
        if (table[at].hash != hash)
            continue;
        const auto same =
            ascii ? OpensWithAsciiKey(restFrom(lineStart), key, keySeparatorAt(lineStart)) : std::nullopt;
        if (same ? *same : sameKey(keyAt(lineStart), key))
            return lineStart;
    }
}

qsizetype ResourceSearch::lineEntryAt(QStringView key) const
{
    // No char folds into a separator or out of one.
    const auto separator = std::find(key.begin(), key.end(), m_separator);
    const qsizetype first = lineWithKey(QStringView(key.begin(), separator));
    if (first < 0 || separator == key.end())
        return first;
    // The key runs into further fields: only lines from the first one that
    // opens with the same first field can hold it.
    const QStringView all(text());
    const auto lineFeed = std::lower_bound(m_lineFeeds.cbegin(), m_lineFeeds.cend(), first - 1);
    const qsizetype from = m_textLineBreaks[lineFeed - m_lineFeeds.cbegin()];
    QString search;
    search.reserve(key.size() + 3);
    search.append(kCrLf).append(key).append(m_separator);
    return lineAfterTextBreak(all.indexOf(search, from, Qt::CaseInsensitive));
}

const QString& ResourceSearch::text() const
{
    if (!m_textRead) {
        m_text = NormaliseLineEnds(DecodeAnsi(m_bytes));
        const QStringView all(m_text);
        for (qsizetype i = all.indexOf(u'\r'); i >= 0 && i + 1 < all.size(); i = all.indexOf(u'\r', i + 1)) {
            if (all[i + 1] == u'\n')
                m_textLineBreaks.append(i);
        }
        m_textRead = true;
    }
    return m_text;
}

qsizetype ResourceSearch::lineAfterTextBreak(qsizetype lineBreak) const
{
    // The n-th CR LF of the text is the n-th LF of the file.
    if (lineBreak < 0)
        return -1;
    const auto at = std::lower_bound(m_textLineBreaks.cbegin(), m_textLineBreaks.cend(), lineBreak);
    return m_lineFeeds[at - m_textLineBreaks.cbegin()] + 1;
}

void ResourceSearch::indexFieldStarts()
{
    m_folded = FoldCase(text());
    const char16_t* text = reinterpret_cast<const char16_t*>(m_folded.utf16());
    const qsizetype size = m_folded.size();
    const char16_t separator = m_separator.unicode();
    for (qsizetype lineStart = 0; lineStart < size;) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < size && !IsLineBreak(QChar(text[lineEnd])))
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
    const auto lineBreak = std::upper_bound(m_textLineBreaks.cbegin(), m_textLineBreaks.cend(), occurrence);
    return lineBreak == m_textLineBreaks.cbegin() ? -1 : lineAfterTextBreak(*(lineBreak - 1));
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

} // namespace kavra
