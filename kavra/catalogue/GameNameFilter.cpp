#include "catalogue/GameNameFilter.h"

#include <array>

namespace kavra {

namespace {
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

void GameNameFilter::setNames(QStringList names)
{
    m_names = std::move(names);
    // Folded on the first query: most starts never filter.
    m_folded.clear();
    m_starts.clear();
    m_lastWords.clear();
    m_lastMatches.clear();
    m_hasLast = false;
}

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

QString GameNameFilter::Fold(const QString& text)
{
    QString folded;
    AppendFolded(folded, text);
    return folded;
}

void GameNameFilter::FoldNames()
{
    // All folded names in one text: one allocation instead of one per name.
    qsizetype total = 0;
    for (const QString& name : std::as_const(m_names))
        total += name.size();
    m_folded.clear();
    m_folded.reserve(total + total / 16);
    m_starts.clear();
    m_starts.reserve(m_names.size() + 1);
    for (const QString& name : std::as_const(m_names)) {
        m_starts.append(m_folded.size());
        AppendFolded(m_folded, name);
    }
    m_starts.append(m_folded.size());
}

bool GameNameFilter::Holds(int position, const QStringList& words) const
{
    const QStringView name = QStringView(m_folded).mid(m_starts[position], m_starts[position + 1] - m_starts[position]);
    for (const QString& word : words) {
        if (!name.contains(word))
            return false;
    }
    return true;
}

QList<int> GameNameFilter::Matching(const QString& query)
{
    const QStringList words = Fold(query).split(u' ', Qt::SkipEmptyParts);
    QList<int> matches;
    if (words.isEmpty()) {
        matches.reserve(m_names.size());
        for (int i = 0; i < m_names.size(); ++i)
            matches.append(i);
    } else {
        if (m_starts.isEmpty())
            FoldNames();
        if (m_hasLast && Narrows(words, m_lastWords)) {
            for (int i : std::as_const(m_lastMatches)) {
                if (Holds(i, words))
                    matches.append(i);
            }
        } else {
            for (int i = 0; i < m_names.size(); ++i) {
                if (Holds(i, words))
                    matches.append(i);
            }
        }
    }
    m_lastWords = words;
    m_lastMatches = matches;
    m_hasLast = true;
    return matches;
}

} // namespace kavra
