#pragma once

#include <QString>

namespace kavra {

// A manual page in man(7) markup, built from the same texts a program's
// --help prints, so that the two cannot tell different stories. Texts are
// plain: line breaks inside a paragraph are filled, a blank line starts a new
// paragraph, and everything roff would read as markup is escaped.
class ManPage {
public:
    // `name`: the program; `summary`: the one line after it in NAME.
    ManPage(const QString& name, const QString& summary, const QString& version);

    void Synopsis(const QString& usage);
    void Section(const QString& title);
    void Subsection(const QString& title);
    void Paragraphs(const QString& text);
    // A tagged paragraph, as for one option: `tag` in bold, `text` below it.
    void Item(const QString& tag, const QString& text);

    // A line already in man(7) markup, written as it stands.
    void Raw(const QString& markup) { Line(markup); }

    QString Text() const { return m_text; }

    // `text` as roff reads it literally.
    static QString Escape(const QString& text);

private:
    void Line(const QString& line);

    QString m_text;
};

} // namespace kavra
