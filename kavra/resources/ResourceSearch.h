#pragma once

#include "resources/ResourceFormat.h"
#include "resources/DatSearch.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <optional>
#include <vector>

namespace kavra {

// One game resource file, ready to be searched for entry lines. The indexed
// method indexes the file's bytes once and answers each key from a table,
// decoding only what a caller asks for; the direct method decodes the whole
// text and searches it for every key. Both give the same line for every key,
// the lines ReadWholeFile's text holds. Lookups may run on one thread while
// another decodes parts of lines. DAT files have no entry lines: their games
// are looked up through dat(), by the same method.
class ResourceSearch {
public:
    enum Method { Indexed, Direct };
    // Decoded text; short parts stay on the stack.
    using DecodeBuffer = QVarLengthArray<QChar, 128>;

    // `bytes` as read from the file, with any line ends: UTF-8, and a line
    // that is not valid UTF-8 in Windows-1252.
    explicit ResourceSearch(QByteArray bytes, Method method = Indexed);
    // The tables point into the file, so a copy would have to rebuild them.
    ResourceSearch(const ResourceSearch&) = delete;
    ResourceSearch& operator=(const ResourceSearch&) = delete;

    ResourceFormat format() const { return m_format; }
    // The games of a DAT file, which has no entry lines; null for the other formats.
    const DatSearch* dat() const { return m_dat ? &*m_dat : nullptr; }
    // Whether the file holds no text at all.
    bool isEmpty() const;

    // The entry line for `key`, without its line break; empty when there is none.
    QString FindResourceLine(QStringView key) const;
    // The same line as bytes of the file; empty when there is none.
    QByteArrayView FindResourceLineBytes(QStringView key) const;
    // The lines for `count` keys, each as FindResourceLineBytes gives it; with
    // the index, the memory reads of several lookups overlap.
    void FindResourceLinesBytes(const QStringView* keys, qsizetype count, QByteArrayView* lines) const;
    // A part of a line as the whole file's text reads it.
    QString decoded(QByteArrayView part) const;
    // Whether a part of a line reads as UTF-8: its line is valid UTF-8.
    // Bytes beyond ASCII read differently on a Windows-1252 line.
    bool readsAsUtf8(QByteArrayView part) const;
    // The same without allocating for a short part: the view points into
    // `buffer` and lasts until the buffer is used again.
    QStringView decode(QByteArrayView part, DecodeBuffer& buffer) const;
    // The field separator as bytes of the file, on the line `line` is a part of.
    QByteArrayView fieldSeparator(QByteArrayView line) const;

private:
    struct Slot {
        size_t hash = 0;
        qsizetype lineStart = -1; // -1: free
    };
    struct FieldStart {
        qsizetype separator; // position of the "¬" in the text
        QStringView rest;    // case-folded text after it, up to the line's end
    };

    void readAs(bool utf8);
    bool utf8At(qsizetype position) const;
    QByteArrayView keySeparatorAt(qsizetype lineStart) const;
    void collectLineFeeds();
    void buildIndex();
    QByteArrayView lineAt(qsizetype lineStart) const;
    QByteArrayView keyAt(qsizetype lineStart) const;
    QByteArrayView restFrom(qsizetype lineStart) const;
    size_t keyHash(QByteArrayView key) const;
    bool sameKey(QByteArrayView key, QStringView other) const;
    void indexLineKeys();
    qsizetype lineWithKey(QStringView key) const;
    qsizetype lineWithKey(QStringView key, size_t hash) const;
    void findInGroups(const QStringView* keys, QByteArrayView* lines, qsizetype count) const;
    qsizetype lineEntryAt(QStringView key) const;

    const QString& text() const;
    qsizetype lineAfterTextBreak(qsizetype lineBreak) const;
    void indexFieldStarts();
    qsizetype fieldEntryAt(const QString& foldedKey) const;
    qsizetype firstFieldStartIn(qsizetype from, qsizetype to) const;

    QByteArray m_bytes;
    bool m_utf8 = true; // the whole file is UTF-8
    // Per line, from the first, whether it is UTF-8; only when the file is not throughout.
    std::vector<bool> m_lineUtf8;
    ResourceFormat m_format = CommaList;
    Method m_method = Indexed;
    QChar m_separator; // what ends a key in the text
    // The same, and "¬", as bytes of a Windows-1252 line [false] and of a UTF-8 one [true].
    QByteArray m_keySeparators[2];
    const QByteArray m_fieldSeparators[2] = {QByteArray("\xAC"), QByteArray("\xC2\xAC")};
    // Position of every LF: entry line n follows the n-th; in the text each
    // of them ends in CR LF.
    QList<qsizetype> m_lineFeeds;
    bool m_lineFeedsCollected = false;
    // Formats whose key opens the line: the first line of every key, in any
    // letter case, by open addressing on the hash of the folded key.
    QList<Slot> m_slots;

    // The whole text, as ReadWholeFile reads it, and its CR LF positions: for
    // the direct method, the credits format and keys the table cannot answer.
    mutable QString m_text;
    mutable QList<qsizetype> m_textLineBreaks;
    mutable bool m_textRead = false;
    // Credits: every field start sorted by its folded rest of line, with a
    // tree of minimum positions over that order.
    QString m_folded;
    QList<FieldStart> m_fieldStarts;
    QList<qsizetype> m_minimumTree;
    std::optional<DatSearch> m_dat;
};

} // namespace kavra
