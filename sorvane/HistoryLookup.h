#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <unordered_map>
#include <vector>

namespace sorvane {

// History texts for MAME sets, from a history.dat text ("$info=a,b," / "$bio" /
// text / "$end", CR LF line ends) or a history.xml text (<entry> elements that
// list their sets under <systems>). A .dat entry belongs to the first set list
// that holds the set name anywhere, even inside a longer name; those lists are
// indexed once, so a lookup does not scan the text.
class HistoryLookup {
public:
    explicit HistoryLookup(QString mstrHistoryText);

    // The set's history reshaped by FormatHistoryText; empty when there is none.
    QString LookUpHistory(const QString& setName) const;

    // The same answer by searching the whole .dat text; the index must agree with it.
    QString LookUpHistoryBySearch(const QString& setName) const;

private:
    void indexDat();
    void indexCandidate(qsizetype number, const QString& text);
    void indexHashMarks();
    void readXml();
    qsizetype candidateEnd(qsizetype number) const;
    bool candidateHolds(qsizetype number, const QString& setName) const;
    qsizetype hashMarkBefore(const QString& setName) const;
    QString entryAt(qsizetype start) const;

    QString mstrHistoryText;
    QString lowered; // the text in lower case, position for position
    bool xml = false;

    std::vector<qsizetype> infoStarts;
    std::vector<qsizetype> bioStarts;
    std::vector<qsizetype> endStarts;
    std::unordered_map<size_t, qsizetype> candidateOf; // hash of a text inside a set list -> first list holding it
    std::unordered_map<size_t, qsizetype> hashMarkOf;  // hash of a text after a "#" -> first such "#"

    QHash<QString, qsizetype> xmlEntryOf;
    QStringList xmlTexts;
};

// A history entry's lines joined into paragraphs: a single line break becomes
// a blank, an empty line ends the paragraph with CR LF, each further empty line
// adds one, lone CR and LF are dropped and double blanks become one.
QString FormatHistoryText(const QString& entryText);

} // namespace sorvane
