#include "catalogue/GameNameFilter.h"

#include "platform/Prefetch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <vector>

namespace kavra {

namespace {
// a-z and 0-9, each a bit of LetterMask.
constexpr int MaskedLetters = 36;

// Any text: decomposed, combining marks dropped, case folded.
QString FoldAny(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining
            && category != QChar::Mark_Enclosing)
            folded.append(c);
    }
    return folded.toCaseFolded();
}

// The same for each Latin-1 character that folds to one character (0 for
// the others), so names in Western scripts fold without decomposing.
const std::array<char16_t, 256>& Latin1Folds()
{
    static const std::array<char16_t, 256> folds = [] {
        std::array<char16_t, 256> table{};
        for (int c = 0; c < 256; ++c) {
            const QString folded = FoldAny(QString(QChar(c)));
            table[size_t(c)] = folded.size() == 1 ? folded.at(0).unicode() : 0;
        }
        return table;
    }();
    return folds;
}

// A bit for each of a-z and 0-9 in the text.
quint64 LetterMask(QStringView text)
{
    quint64 mask = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            mask |= quint64(1) << (u - u'a');
        else if (u >= u'0' && u <= u'9')
            mask |= quint64(1) << (26 + u - u'0');
    }
    return mask;
}

// Whether the name holds the word. Names are short: each place of the word's
// first letter is compared, without the setting up of a general search.
bool HoldsWord(QStringView name, QStringView word)
{
    const qsizetype last = name.size() - word.size();
    for (qsizetype at = name.indexOf(word[0]); at >= 0 && at <= last; at = name.indexOf(word[0], at + 1)) {
        if (std::equal(word.begin() + 1, word.end(), name.begin() + at + 1))
            return true;
    }
    return false;
}

// Each earlier word is the start of the word in the same place, so every name
// the new words match was matched before.
bool Narrows(const QStringList& words, const QStringList& before)
{
    if (before.size() > words.size())
        return false;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (!words[i].startsWith(before[i]))
            return false;
    }
    return true;
}
} // namespace

namespace {
// Appends the folded text; Latin-1 texts fold character by character.
void AppendFolded(QString& to, const QString& text)
{
    const std::array<char16_t, 256>& folds = Latin1Folds();
    const qsizetype start = to.size();
    to.resize(start + text.size());
    QChar* out = to.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const char16_t simple = c < 256 ? folds[c] : 0;
        if (simple == 0) {
            to.resize(start);
            to.append(FoldAny(text));
            return;
        }
        out[i] = QChar(simple);
    }
}
} // namespace

void GameNameFilter::setGames(const Catalogue& catalogue, const QList<int>& rows)
{
    Begin(catalogue, rows);
    FoldSome(catalogue, rows.size());
}

void GameNameFilter::Begin(const Catalogue& catalogue, const QList<int>& rows)
{
    clear();
    // The rows in the order of their games, by counting: rows of one game
    // (a list may show a game twice) keep their order.
    std::vector<int>& next = m_rowsEnd;
    next.assign(static_cast<size_t>(catalogue.gameIdEnd()) + 1, 0);
    for (int game : rows)
        ++next[static_cast<size_t>(game) + 1];
    for (size_t game = 0; game + 1 < next.size(); ++game) {
        if (next[game + 1] > 0)
            m_listed.push_back(static_cast<int>(game));
        next[game + 1] += next[game];
    }
    m_rowAt.resize(rows.size());
    for (int row = 0; row < rows.size(); ++row)
        m_rowAt[next[static_cast<size_t>(rows[row])]++] = row;
    // Each listed game's count now ends where its rows end.
    m_starts.reserve(rows.size() + 1);
    m_letterMaps.assign(MaskedLetters * MapWords(), 0);
    m_folded.reserve(rows.size() * 16); // grows on for longer names
}

void GameNameFilter::FoldSome(const Catalogue& catalogue, qsizetype count)
{
    const size_t end = std::min(m_listed.size(), m_nextListed + static_cast<size_t>(std::max<qsizetype>(count, 0)));
    qsizetype position = m_starts.size() - 1;
    const size_t mapWords = MapWords();
    for (size_t k = m_nextListed; k < end; ++k) {
        // Each name is behind its record: both are asked for ahead.
        if (k + 16 < m_listed.size())
            Prefetch(&catalogue.game(GameId(m_listed[k + 16])).strName);
        if (k + 8 < m_listed.size())
            Prefetch(catalogue.game(GameId(m_listed[k + 8])).strName.constData());
        const QString& name = catalogue.game(GameId(m_listed[k])).strName;
        for (; position < m_rowsEnd[static_cast<size_t>(m_listed[k])]; ++position) {
            const qsizetype start = m_folded.size();
            AppendFolded(m_folded, name);
            const auto at = static_cast<size_t>(position);
            quint64 letters = LetterMask(QStringView(m_folded).sliced(start));
            for (; letters != 0; letters &= letters - 1) {
                const auto letter = static_cast<size_t>(std::countr_zero(letters));
                m_letterMaps[letter * mapWords + at / 64] |= quint64(1) << (at % 64);
            }
            m_starts.append(m_folded.size());
        }
    }
    m_nextListed = end;
    if (Ready()) {
        m_listed = std::vector<int>();
        m_rowsEnd = std::vector<int>();
        m_nextListed = 0;
    }
}

void GameNameFilter::clear()
{
    m_rowAt.clear();
    m_listed.clear();
    m_rowsEnd.clear();
    m_nextListed = 0;
    m_folded.clear();
    m_starts = {0};
    m_letterMaps.clear();
    m_lastWords.clear();
    m_lastMatches.clear();
    m_hasLast = false;
}

QString GameNameFilter::Fold(const QString& text)
{
    QString folded;
    AppendFolded(folded, text);
    return folded;
}

bool GameNameFilter::Holds(int position, const QStringList& words) const
{
    const QStringView name(m_folded.constData() + m_starts[position], m_starts[position + 1] - m_starts[position]);
    return std::all_of(words.cbegin(), words.cend(), [name](const QString& word) { return HoldsWord(name, word); });
}

QList<int> GameNameFilter::Matching(const QString& query)
{
    const QStringList words = Fold(query).split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        m_hasLast = false;
        QList<int> rows(count());
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    // The names that may match: those holding every letter and digit of the
    // query, of the last matches when the query narrows them.
    const quint64 letters = LetterMask(words.join(QString()));
    std::vector<quint64> candidates = NamesWith(letters);
    if (m_hasLast && Narrows(words, m_lastWords)) {
        std::vector<quint64> last(candidates.size(), 0);
        for (int name : std::as_const(m_lastMatches))
            last[static_cast<size_t>(name) / 64] |= quint64(1) << (name % 64);
        for (size_t word = 0; word < candidates.size(); ++word)
            candidates[word] &= last[word];
    }
    QList<int> matches = Marked(candidates);
    // A query of one letter or digit is answered by the maps alone.
    const bool oneLetter = words.size() == 1 && words[0].size() == 1 && letters != 0;
    if (!oneLetter) {
        // The names searched lie apart in the folded text: each, and where
        // it starts, is asked for a few names ahead.
        const QList<qsizetype>& starts = m_starts;
        int* const names = matches.data();
        qsizetype kept = 0;
        for (qsizetype i = 0; i < matches.size(); ++i) {
            if (i + 16 < matches.size())
                Prefetch(&starts[names[i + 16]]);
            if (i + 8 < matches.size())
                Prefetch(m_folded.constData() + starts[names[i + 8]]);
            if (Holds(names[i], words))
                names[kept++] = names[i];
        }
        matches.resize(kept);
    }
    m_lastWords = words;
    m_lastMatches = matches;
    m_hasLast = true;
    return RowsOf(matches);
}

std::vector<quint64> GameNameFilter::NamesWith(quint64 letters) const
{
    std::vector<quint64> map(MapWords(), ~quint64(0));
    for (; letters != 0; letters &= letters - 1) {
        const quint64* with = m_letterMaps.data() + static_cast<size_t>(std::countr_zero(letters)) * map.size();
        for (size_t word = 0; word < map.size(); ++word)
            map[word] &= with[word];
    }
    // No name is past the last.
    if (const size_t used = static_cast<size_t>(count()) % 64; used != 0)
        map.back() &= (quint64(1) << used) - 1;
    return map;
}

QList<int> GameNameFilter::Marked(const std::vector<quint64>& map)
{
    // Read a word at a time, into a list of the size counted first.
    qsizetype marked = 0;
    for (const quint64 word : map)
        marked += std::popcount(word);
    QList<int> places(marked);
    int* place = places.data();
    for (size_t word = 0; word < map.size(); ++word) {
        for (quint64 bits = map[word]; bits != 0; bits &= bits - 1)
            *place++ = static_cast<int>(word * 64 + static_cast<size_t>(std::countr_zero(bits)));
    }
    return places;
}

QList<int> GameNameFilter::RowsOf(const QList<int>& positions) const
{
    // Marked on a map of the rows, which is read in order.
    std::vector<quint64> rows(MapWords(), 0);
    for (int position : positions) {
        const auto row = static_cast<size_t>(m_rowAt[position]);
        rows[row / 64] |= quint64(1) << (row % 64);
    }
    return Marked(rows);
}

} // namespace kavra
