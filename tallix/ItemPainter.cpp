#include "ItemPainter.h"

#include "DottedBrush.h"
#include "FontSign.h"
#include "FrameControl.h"
#include "InnerList.h"
#include "Painting.h"
#include "Tallix.h"
#include "TextDrawing.h"

#include <qdrawutil.h>

namespace tallix {

namespace {
constexpr qint32 ItemTextFlags = cdtfNoPrefix | cdtfExpandTabs;
const QColor Magenta(255, 0, 255);
} // namespace

struct ItemPainter::Colors {
    QColor back;
    QColor text;
    QColor box; // behind the text in text-highlight mode; invalid otherwise
};

ItemPainter::ItemPainter(Tallix& control)
    : m_control(control)
    , m_dotted(std::make_unique<DottedBrush>())
{
}

ItemPainter::~ItemPainter() = default;

int ItemPainter::MeasureHeight(int position) const
{
    const Tallix& c = m_control;
    if (c.m_sizeMode == tqasmFixedHeight && c.m_fixedHeight > 0)
        return c.m_fixedHeight;
    const ItemRecord& r = c.record(position);
    if (r.Height > 0)
        return r.Height;
    if (r.HasColor)
        return c.m_colorBoxHeight;
    const Picture picture = c.ItemPictureEx(position);
    const int h = qMax(c.metrics().height(), picture.height());
    int x = c.m_textMargin != 0 ? c.m_textMargin : c.m_leftMargin;
    if (!picture.isNull() && c.m_textMargin == 0)
        x = picture.width() + c.m_gap + (c.checkboxesShown() ? FrameControl::CheckMarkSize().width() + 4 : 0);
    const int right = c.width() - (FrameControl::VerticalScrollBarWidth() + c.m_rightMargin);
    const qint32 flags = ItemTextFlags | (c.m_wordWrap ? cdtfWordBreak : cdtfSingleLine);
    const QRect block =
        TextDrawing::Measure(c.font(), QRect(x, 0, qMax(1, right - x), 0x7FFF), c.List(position), flags);
    return qMax(block.height(), h) + 6;
}

namespace {
// An upper bound of the width of printable Latin-1 text: the sum of its
// characters' own advances plus a pixel each for kerning. -1 for other text.
qint64 latin1WidthBound(const QString& text, const std::array<int, 256>& advances)
{
    qint64 sum = 0;
    for (QChar ch : text) {
        if (ch.unicode() > 0xFF || ch.unicode() < 0x20)
            return -1;
        sum += advances[ch.unicode()] + 1;
    }
    return sum;
}
} // namespace

int ItemPainter::MeasureWidth(int position, int atLeast) const
{
    const Tallix& c = m_control;
    int width = c.m_rightMargin + (c.m_textMargin != 0 ? c.m_textMargin : c.m_leftMargin);
    width += c.ItemPictureEx(position).width();
    if (c.m_textMargin == 0)
        width += c.m_gap;
    const QString& text = c.m_list->entry(position).text;
    if (text.isEmpty())
        return width;
    // Shaping text is the dearest part of adding an item; skip it when even the
    // widest glyphs could not reach `atLeast`.
    const qint64 bound = latin1WidthBound(text, c.latin1Advances());
    if (bound >= 0 && width + bound <= atLeast)
        return atLeast;
    return width + c.metrics().horizontalAdvance(text);
}

bool ItemPainter::wholeRowHighlight() const
{
    const Tallix& c = m_control;
    return c.m_fullRowSelect || c.m_ownerdrawMode == tqaodItem || c.m_alignment != tqaaLeftJustify;
}

ItemPainter::Colors ItemPainter::colorsFor(int position, bool selected, bool focus) const
{
    const Tallix& c = m_control;
    const bool enabled = c.isEnabled();
    Colors colors{TranslateColor(enabled ? c.m_backColor : c.m_disabledBackColor),
                  TranslateColor(enabled ? c.record(position).ForeColor : c.m_disabledForeColor), QColor()};
    if (!selected || !enabled)
        return colors;
    const bool shown = c.m_hideSelection == tqahsNormal || focus;
    const bool grayed = c.m_hideSelection == tqahsGrayed;
    if (wholeRowHighlight()) {
        if (shown) {
            colors.back = TranslateColor(c.m_highlightBackColor);
            colors.text = TranslateColor(c.m_highlightForeColor);
        } else {
            colors.back = TranslateColor(grayed ? c.m_disabledBackColor : c.m_backColor);
        }
        return colors;
    }
    colors.text = TranslateColor(shown ? c.m_highlightForeColor : c.m_foreColor);
    colors.box = TranslateColor(shown ? c.m_highlightBackColor : grayed ? c.m_disabledBackColor : c.m_backColor);
    return colors;
}

QFont ItemPainter::fontFor(int position) const
{
    const Tallix& c = m_control;
    if (c.m_style == tqasFontsWYSIWYG) {
        QFont f(c.List(position));
        f.setPointSizeF(c.font().pointSizeF());
        return f;
    }
    const ItemRecord& r = c.record(position);
    return r.Font ? *r.Font : c.font();
}

bool ItemPainter::ownerDraw(QPainter& dest, int position, const QRect& rect, const Colors& colors, bool selected,
                            bool focus)
{
    Tallix& c = m_control;
    CanvasSurface& surface = c.m_surface;
    surface.bind();
    surface.setSize(rect.size());
    surface.setBackColor(ColorValueOf(colors.back));
    surface.foreColor = ColorValueOf(colors.text);
    surface.font = c.font();
    OwnerDrawCanvas canvas(surface);
    bool cancel = false;
    Q_EMIT c.OwnerDraw(position, canvas, selected, focus, cancel);
    if (cancel)
        return false;
    Painting::PaintTransparentDC(dest, {rect.left(), rect.top(), rect.width(), rect.height(), 0, 0}, surface.image,
                                 TranslateColor(c.m_maskColor));
    return true;
}

int ItemPainter::drawCheckBox(QPainter& dest, int position, const QRect& rect) const
{
    const QSize mark = FrameControl::CheckMarkSize();
    const QRect box(rect.left() + 2, rect.top() + (rect.height() - mark.height()) / 2, mark.width(), mark.height());
    FrameControl::DrawFlatCheckBox(dest, box, m_control.record(position).Checked, m_control.isEnabled());
    return rect.left() + mark.width() + 4;
}

int ItemPainter::drawFontSign(QPainter& dest, const QRect& rect, int x) const
{
    const Picture& sign = FontSign::picture();
    const Painting::Area area = Painting::WholeAt(sign, x + 2, rect.top() + (rect.height() - sign.height()) / 2);
    if (m_control.isEnabled())
        Painting::PaintTransparentPicture(dest, area, sign, Magenta);
    else
        Painting::PaintDisabledPicture(dest, area, sign, Magenta);
    return x + sign.width() + 4;
}

int ItemPainter::drawColorBox(QPainter& dest, int position, const QRect& rect, int x) const
{
    const Tallix& c = m_control;
    const bool enabled = c.isEnabled();
    const int width = c.m_colorBoxWidth != 0 ? c.m_colorBoxWidth : rect.right() + 1 - x;
    const int height = qMin(c.m_colorBoxHeight, rect.height());
    const QRect box(x, rect.top() + (rect.height() - height) / 2, width, height);
    const bool raised = c.m_colorBoxAppearance == tqaa3D;
    if (c.m_colorBoxWidth != 0 || raised) {
        const QColor fill = !enabled ? TranslateColor(c.m_disabledBackColor)
            : raised                 ? SystemColor(colorButtonFace)
                                     : TranslateColor(c.m_backColor);
        dest.fillRect(box, fill);
    }
    const QColor color = TranslateColor(enabled ? c.record(position).Color : c.m_disabledForeColor);
    const QPalette palette = c.palette();
    if (raised) {
        qDrawWinPanel(&dest, box, palette, false);
        qDrawShadeRect(&dest, box.adjusted(4, 4, -4, -4), palette, true, 1, 0);
        dest.fillRect(box.adjusted(6, 6, -6, -6), color);
    } else {
        const QRect inner = box.adjusted(4, 4, -4, -4);
        dest.fillRect(inner, color);
        dest.setPen(TranslateColor(c.m_foreColor));
        dest.setBrush(Qt::NoBrush);
        dest.drawRect(inner.adjusted(0, 0, -1, -1));
    }
    return x + c.m_colorBoxWidth + 4;
}

int ItemPainter::drawPicture(QPainter& dest, int position, const QRect& rect, int x)
{
    Tallix& c = m_control;
    const Picture picture = c.ItemPictureEx(position);
    if (picture.isNull())
        return x;
    ItemRecord& r = c.record(position);
    const int y = rect.top() + (rect.height() - picture.height()) / 2;
    const int px = x + (r.HasColor ? 0 : c.m_leftMargin);
    r.PictureRect = QRect(px, y, picture.width(), picture.height());
    if (!c.isEnabled()) {
        Painting::PaintDisabledPicture(dest, Painting::WholeAt(picture, px, y), picture, Magenta);
    } else if (picture.kind() == Picture::Kind::Icon) {
        Painting::PaintStandardPicture(dest, Painting::WholeAt(picture, x + c.m_leftMargin, y), picture);
    } else if (!c.m_useMaskColor || r.HasColor) {
        Painting::PaintStandardPicture(dest, Painting::WholeAt(picture, px, y), picture);
    } else {
        Painting::PaintTransparentPicture(dest, Painting::WholeAt(picture, px, y), picture,
                                          TranslateColor(c.m_maskColor));
    }
    return c.m_textMargin == 0 ? x + picture.width() + c.m_gap : x;
}

void ItemPainter::drawText(QPainter& dest, int position, const QRect& rect, int x, const Colors& colors, bool focus)
{
    const Tallix& c = m_control;
    x += c.m_textMargin != 0 ? c.m_textMargin : c.m_leftMargin;
    qint32 flags = ItemTextFlags | (c.m_wordWrap ? cdtfWordBreak : cdtfSingleLine);
    if (c.m_alignment == tqaaRightJustify)
        flags |= cdtfRight;
    else if (c.m_alignment == tqaaCenter)
        flags |= cdtfCenter;
    QRect textRect(QPoint(x, rect.top()), QPoint(rect.right() - c.m_rightMargin, rect.bottom()));
    const QString text = c.List(position);
    const QRect block = TextDrawing::Measure(dest.font(), textRect, text, flags);
    textRect.setTop(textRect.top() + int((rect.height() - block.height()) / 2.0 + 0.5));
    if (colors.box.isValid()) {
        const QRect box(x - 2, textRect.top() - 2, block.width() + 3, block.height() + 3);
        dest.fillRect(box, colors.box);
        if (focus)
            m_dotted->Rectangle(dest, box.left(), box.top(), box.width() - 1, box.height() - 1, 1,
                                DottedBrush::PatternInvert, false, QColor(), QColor());
    }
    dest.setPen(colors.text);
    TextDrawing::Draw(dest, textRect, text, flags);
}

void ItemPainter::Draw(QPainter& dest, int position, const QRect& rect, bool selected, bool focus)
{
    Tallix& c = m_control;
    if (c.ListCount() == 0)
        return;
    const Colors colors = colorsFor(position, selected, focus);
    if (c.m_ownerdrawMode == tqaodItem && ownerDraw(dest, position, rect, colors, selected, focus))
        return;
    dest.save();
    dest.setFont(fontFor(position));
    ItemRecord& r = c.record(position);
    const bool checks = c.checkboxesShown();
    const int fillLeft = rect.left() + (checks ? FrameControl::CheckMarkSize().width() + 4 : 0)
        + (r.HasColor ? c.m_colorBoxWidth : 0);
    const QRect filled(QPoint(fillLeft, rect.top()), rect.bottomRight());
    dest.fillRect(filled, colors.back);
    if (focus && wholeRowHighlight())
        m_dotted->Rectangle(dest, filled.left(), filled.top(), filled.width() - 1, filled.height() - 1, 1,
                            DottedBrush::PatternCopy, false, TranslateColor(c.m_highlightBackColor),
                            TranslateColor(selected ? c.m_highlightForeColor : c.m_backColor));
    int x = rect.left();
    if (checks)
        x = drawCheckBox(dest, position, rect);
    if (c.isFontStyle())
        x = drawFontSign(dest, rect, x);
    if (r.HasColor)
        x = drawColorBox(dest, position, rect, x);
    r.PictureRect = QRect();
    if (!(r.HasColor && c.m_colorBoxWidth == 0)) {
        x = drawPicture(dest, position, rect, x);
        drawText(dest, position, rect, x, colors, focus);
    }
    dest.restore();
}

} // namespace tallix
