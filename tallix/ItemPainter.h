#pragma once

#include "TallixGlobal.h"

#include <QPainter>
#include <QRect>

namespace tallix {

class Tallix;
class DottedBrush;

// Measures and draws the items of a list control, reading each item's record
// directly. Keeps no state between calls beyond its painting objects.
class TALLIX_EXPORT ItemPainter {
public:
    explicit ItemPainter(Tallix& control);
    ~ItemPainter();

    int MeasureHeight(int position) const;
    // Width for the horizontal extent. A result of `atLeast` means "no wider
    // than atLeast" when the exact width is not needed to know that.
    int MeasureWidth(int position, int atLeast = 0) const;
    void Draw(QPainter& dest, int position, const QRect& rect, bool selected, bool focus);

private:
    struct Colors;
    Colors colorsFor(int position, bool selected, bool focus) const;
    bool wholeRowHighlight() const;
    QFont fontFor(int position) const;
    int drawCheckBox(QPainter& dest, int position, const QRect& rect) const;
    int drawFontSign(QPainter& dest, const QRect& rect, int x) const;
    int drawColorBox(QPainter& dest, int position, const QRect& rect, int x) const;
    int drawPicture(QPainter& dest, int position, const QRect& rect, int x);
    void drawText(QPainter& dest, int position, const QRect& rect, int x, const Colors& colors, bool focus);
    bool ownerDraw(QPainter& dest, int position, const QRect& rect, const Colors& colors, bool selected, bool focus);

    Tallix& m_control;
    std::unique_ptr<DottedBrush> m_dotted;
};

} // namespace tallix
