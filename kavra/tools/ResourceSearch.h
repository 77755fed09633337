#pragma once

#include "resources/ResourceFormat.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

namespace kavra {

// The whole text of one game resource file, ready to be searched for entry
// lines. The indexed method reads the text once and answers each key from
// tables; the direct method searches the whole text for every key. Both give
// the same line for every key.
class ResourceSearch {
public:
    enum Method { Indexed, Direct };

    explicit ResourceSearch(QString text, Method method = Indexed);
    // The tables point into the folded text, so a copy would have to rebuild them.
    ResourceSearch(const ResourceSearch&) = delete;
    ResourceSearch& operator=(const ResourceSearch&) = delete;

    ResourceFormat format() const { return m_format; }
    bool isEmpty() const { return m_text.isEmpty(); }

    // The entry line for `key`, without its line break; empty when there is none.
    QString FindResourceLine(const QString& key) const;

private:
    struct FieldStart {
        qsizetype separator; // position of the "¬" in the text
        QStringView rest;    // case-folded text after it, up to the line's end
    };

    void indexLineStarts();
    void indexFieldStarts();
    qsizetype lineEntryAt(const QString& foldedKey) const;
    qsizetype fieldEntryAt(const QString& foldedKey) const;
    qsizetype firstFieldStartIn(qsizetype from, qsizetype to) const;
    QString lineFrom(qsizetype start) const;

    QString m_text;
    QString m_folded; // credits only: m_text case-folded, position for position
    ResourceFormat m_format = CommaList;
    Method m_method = Indexed;
    QChar m_separator;
    // Formats whose key opens the line: folded first field -> 1 + position of
    // the CR LF before the first line that has it.
    QHash<QString, qsizetype> m_lineStarts;
    // Credits: every field start sorted by its folded rest of line, with a
    // tree of minimum positions over that order.
    QList<FieldStart> m_fieldStarts;
    QList<qsizetype> m_minimumTree;
};

} // namespace kavra
