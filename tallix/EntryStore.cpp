#include "tallix/EntryStore.h"

#include <algorithm>

namespace tallix {

EntryStore::EntryStore()
{
    clear();
}

int EntryStore::compareTexts(const QString& a, const QString& b)
{
    // Sorted fills compare a great deal: ASCII letters are folded here, and Qt
    // compares from the first other difference on, with the same result.
    const char16_t* p = QStringView(a).utf16();
    const char16_t* q = QStringView(b).utf16();
    const qsizetype n = std::min(a.size(), b.size());
    const auto fold = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; };
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == q[i])
            continue;
        if (p[i] >= 128 || q[i] >= 128)
            return QStringView(a).mid(i).compare(QStringView(b).mid(i), Qt::CaseInsensitive);
        const char16_t x = fold(p[i]);
        const char16_t y = fold(q[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

EntryStore::Location EntryStore::locate(int position) const
{
    const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), position);
    const int block = int(it - m_starts.begin()) - 1;
    return {block, position - m_starts[block]};
}

const ListEntry& EntryStore::at(int position) const
{
    const Location l = locate(position);
    return m_blocks[l.block][l.offset];
}

ListEntry& EntryStore::at(int position)
{
    const Location l = locate(position);
    return m_blocks[l.block][l.offset];
}

const QString& EntryStore::textOf(const ListEntry& entry) const
{
    static const QString none;
    return entry.text == 0 ? none : m_texts[size_t(entry.text - 1)];
}

qint32 EntryStore::keepText(QString text)
{
    if (text.isNull())
        return 0;
    if (m_freeTexts.empty()) {
        m_texts.push_back(std::move(text));
        return qint32(m_texts.size());
    }
    const qint32 number = m_freeTexts.back();
    m_freeTexts.pop_back();
    m_texts[size_t(number - 1)] = std::move(text);
    return number;
}

void EntryStore::dropText(qint32 number)
{
    if (number == 0)
        return;
    m_texts[size_t(number - 1)] = QString();
    m_freeTexts.push_back(number);
}

void EntryStore::setText(int position, const QString& text)
{
    ListEntry& entry = at(position);
    if (entry.text != 0 && !text.isNull()) {
        m_texts[size_t(entry.text - 1)] = text;
        return;
    }
    dropText(entry.text);
    entry.text = keepText(text);
}

void EntryStore::shiftStartsAfter(int block, int by)
{
    // A plain loop over ints: cheap even for thousands of blocks.
    int* starts = m_starts.data();
    for (size_t b = size_t(block) + 1; b < m_starts.size(); ++b)
        starts[b] += by;
}

void EntryStore::insert(int position, NewEntry added)
{
    // Appending starts a new block when the last is full, so a list filled in order
    // keeps its blocks full rather than split in halves with room to spare.
    if (position == m_size && m_blocks.back().size() >= MaxBlock) {
        m_starts.push_back(m_size);
        m_blocks.push_back(newBlock());
    }
    // The end of the list belongs to the last block.
    Location l = position == m_size ? Location{int(m_blocks.size()) - 1, int(m_blocks.back().size())}
                                    : locate(position);
    auto& block = m_blocks[l.block];
    const qint32 text = keepText(std::move(added.text));
    try {
        block.insert(block.begin() + l.offset, ListEntry{added.data, added.height, text, false});
    } catch (...) {
        // No room: the text goes with the entry that was not added.
        dropText(text);
        throw;
    }
    ++m_size;
    shiftStartsAfter(l.block, 1);
    if (block.size() > MaxBlock) {
        std::vector<ListEntry> tail(std::make_move_iterator(block.begin() + MaxBlock / 2),
                                    std::make_move_iterator(block.end()));
        block.resize(MaxBlock / 2);
        m_blocks.insert(m_blocks.begin() + l.block + 1, std::move(tail));
        m_starts.insert(m_starts.begin() + l.block + 1, m_starts[l.block] + int(MaxBlock / 2));
    }
}

void EntryStore::remove(int position)
{
    const Location l = locate(position);
    auto& block = m_blocks[l.block];
    dropText(block[size_t(l.offset)].text);
    block.erase(block.begin() + l.offset);
    --m_size;
    shiftStartsAfter(l.block, -1);
    if (block.empty() && m_blocks.size() > 1) {
        // The next block starts where the empty one did.
        m_blocks.erase(m_blocks.begin() + l.block);
        m_starts.erase(m_starts.begin() + l.block);
    }
}

void EntryStore::clear()
{
    m_texts.clear();
    m_freeTexts.clear();
    // Entries are plain values: emptying a block visits none of them.
    for (auto& block : m_blocks) {
        if (block.capacity() < MaxBlock)
            continue;
        block.clear();
        m_spare.push_back(std::move(block));
    }
    m_blocks.clear();
    // A small list's only block grows as it needs.
    m_blocks.push_back(m_spare.empty() ? std::vector<ListEntry>() : newBlock());
    m_starts.assign(1, 0);
    m_size = 0;
}

std::vector<ListEntry> EntryStore::newBlock()
{
    if (m_spare.empty()) {
        std::vector<ListEntry> block;
        block.reserve(MaxBlock);
        return block;
    }
    std::vector<ListEntry> block = std::move(m_spare.back());
    m_spare.pop_back();
    return block;
}

int EntryStore::upperBound(const QString& text) const
{
    const auto after = [&](const std::vector<ListEntry>& block) {
        return !block.empty() && compareTexts(text, textOf(block.back())) < 0;
    };
    // First block whose last entry sorts after the text.
    const auto it = std::partition_point(m_blocks.begin(), m_blocks.end(),
                                         [&](const auto& block) { return !after(block); });
    if (it == m_blocks.end())
        return m_size;
    const int b = int(it - m_blocks.begin());
    const auto in = std::upper_bound(it->begin(), it->end(), text, [this](const QString& t, const ListEntry& e) {
        return compareTexts(t, textOf(e)) < 0;
    });
    return m_starts[b] + int(in - it->begin());
}

} // namespace tallix
