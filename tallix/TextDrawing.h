#pragma once

#include "tallix/TallixGlobal.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QRect>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace tallix {

// What it takes to fit texts into widths, kept for the few fonts last asked
// about: the advances of their Latin-1 characters, which bound a text's width
// without laying it out, and the texts last shortened to a width, as a list
// shortens the same labels on every row.
class TextFitting {
public:
    // An upper bound of the width of printable Latin-1 text in the font: the
    // sum of its characters' own advances plus a pixel each for kerning.
    // Nothing for other text, or for a font with extra spacing.
    std::optional<int> Bound(const QFont& font, const QString& text);
    // What QFontMetrics::elidedText gives, laid out only when the text may
    // not fit and was not shortened to the same width before.
    QString Elided(const QFont& font, const QString& text, Qt::TextElideMode mode, int width, int flags);

private:
    struct Shortened {
        QString text;
        int mode;
        int width;
        int flags;
        bool operator==(const Shortened&) const = default;
    };
    friend size_t qHash(const Shortened& key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.text, key.mode, key.width, key.flags);
    }
    struct Font {
        QFont font;
        std::array<int, 256> advances;
        QHash<Shortened, QString> shortened;
    };
    Font& kept(const QFont& font);

    std::vector<Font> m_fonts;
};

// Text layout with the canvas text flags (CanvasDrawTextFlags): alignment,
// single line or word break, access prefixes, tab expansion and ellipses.
class TextDrawing {
public:
    // Size of the laid-out text block within `rect`.
    static QRect Measure(const QFont& font, const QRect& rect, const QString& text, qint32 flags,
                         TextFitting* fitting = nullptr);
    // Draws without a background of its own; nothing for cdtfCalcRect.
    // With `fitting`, a text with an ellipsis flag is laid out to find
    // whether it needs the ellipsis only when it may and was not before.
    static void Draw(QPainter& dest, const QRect& rect, const QString& text, qint32 flags,
                     TextFitting* fitting = nullptr);

private:
    static int qtFlags(qint32 flags);
    static QString shownText(const QFont& font, const QRect& rect, const QString& text, qint32 flags,
                             TextFitting* fitting);
};

} // namespace tallix
