#include "tallix/ItemPainter.h"

#include "tallix/DottedBrush.h"
#include "tallix/FontSign.h"
#include "tallix/FrameControl.h"
#include "tallix/InnerList.h"
#include "tallix/Painting.h"
#include "tallix/TallixPrivate.h"
#include "tallix/TextDrawing.h"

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

ItemPainter::ItemPainter(TallixPrivate& control)
    : m_control(control)
    , m_dotted(std::make_unique<DottedBrush>())
{
}

ItemPainter::~ItemPainter() = default;

int ItemPainter::LineOrPictureHeight(const ItemRecord& r) const
{
    return qMax(m_control.metrics().height(), m_control.pictureOf(r).height());
}

int ItemPainter::SingleLineHeight(const QString& text, int lineOrPicture) const
{
    // A single line does not depend on the room it is given.
    const QRect block = TextDrawing::Measure(m_control.measureFont, QRect(0, 0, 0x7FFF, 0x7FFF), text,
                                             ItemTextFlags | cdtfSingleLine);
    return qMax(block.height(), lineOrPicture) + 6;
}

int ItemPainter::MeasureHeight(const ItemRecord& r, const QString& text) const
{
    const TallixPrivate& c = m_control;
    const TallixSettings& s = c.settings;
    if (s.SizeMode == tqasmFixedHeight && s.FixedHeight > 0)
        return s.FixedHeight;
    if (r.Height > 0)
        return r.Height;
    if (r.HasColor)
        return s.ColorBoxHeight;
    if (!s.WordWrap)
        return SingleLineHeight(text, LineOrPictureHeight(r));
    const Picture picture = c.pictureOf(r);
    int x = s.TextMargin != 0 ? s.TextMargin : s.LeftMargin;
    if (!picture.isNull() && s.TextMargin == 0)
        x = picture.width() + s.Gap + (c.checkboxesShown() ? FrameControl::CheckMarkSize().width() + 4 : 0);
    const int right = c.q.width() - (FrameControl::VerticalScrollBarWidth() + s.RightMargin);
    const QRect block = TextDrawing::Measure(c.measureFont, QRect(x, 0, qMax(1, right - x), 0x7FFF), text,
                                             ItemTextFlags | cdtfWordBreak);
    return qMax(block.height(), LineOrPictureHeight(r)) + 6;
}

int ItemPainter::WidthWithoutText(const ItemRecord& r) const
{
    const TallixSettings& s = m_control.settings;
    int width = s.RightMargin + (s.TextMargin != 0 ? s.TextMargin : s.LeftMargin);
    width += m_control.pictureOf(r).width();
    if (s.TextMargin == 0)
        width += s.Gap;
    return width;
}

bool ItemPainter::wholeRowHighlight() const
{
    const TallixPrivate& c = m_control;
    return c.settings.FullRowSelect || c.settings.OwnerdrawMode == tqaodItem || c.settings.Alignment != tqaaLeftJustify;
}

ItemPainter::Colors ItemPainter::colorsFor(int position, bool selected, bool focus) const
{
    const TallixPrivate& c = m_control;
    const bool enabled = c.q.isEnabled();
    Colors colors{TranslateColor(enabled ? c.settings.BackColor : c.settings.DisabledBackColor),
                  TranslateColor(enabled ? c.foreColor(position) : c.settings.DisabledForeColor), QColor()};
    if (!selected || !enabled)
        return colors;
    const bool shown = c.settings.HideSelection == tqahsNormal || focus;
    const bool grayed = c.settings.HideSelection == tqahsGrayed;
    if (wholeRowHighlight()) {
        if (shown) {
            colors.back = TranslateColor(c.settings.HighlightBackColor);
            colors.text = TranslateColor(c.settings.HighlightForeColor);
        } else {
            colors.back = TranslateColor(grayed ? c.settings.DisabledBackColor : c.settings.BackColor);
        }
        return colors;
    }
    colors.text = TranslateColor(shown ? c.settings.HighlightForeColor : c.settings.ForeColor);
    colors.box = TranslateColor(shown ? c.settings.HighlightBackColor : grayed ? c.settings.DisabledBackColor : c.settings.BackColor);
    return colors;
}

QFont ItemPainter::fontFor(int position) const
{
    const TallixPrivate& c = m_control;
    if (c.settings.Style == tqasFontsWYSIWYG) {
        QFont f(c.list->text(position));
        f.setPointSizeF(c.q.font().pointSizeF());
        return f;
    }
    const ItemRecord& r = c.view(position);
    return r.Font ? *r.Font : c.q.font();
}

bool ItemPainter::ownerDraw(QPainter& dest, int position, const QRect& rect, const Colors& colors, bool selected,
                            bool focus)
{
    TallixPrivate& c = m_control;
    CanvasSurface& surface = c.surface;
    surface.bind();
    // The canvas has the list's device pixels, so what the host draws stays crisp.
    surface.setSize(rect.size(), dest.device()->devicePixelRatio());
    surface.setBackColor(ColorValueOf(colors.back));
    surface.foreColor = ColorValueOf(colors.text);
    surface.font = c.q.font();
    bool cancel = false;
    {
        // The canvas stops painting when it goes: an image still painted on
        // would be copied whole before it is drawn into the list.
        OwnerDrawCanvas canvas(surface);
        Q_EMIT c.q.OwnerDraw(position, canvas, selected, focus, cancel);
    }
    if (cancel)
        return false;
    // The mask colour lets the list's background show.
    Painting::PaintTransparentDC(dest, {rect.left(), rect.top(), rect.width(), rect.height(), 0, 0}, surface.image,
                                 TranslateColor(c.settings.MaskColor), c.list->background());
    return true;
}

int ItemPainter::drawCheckBox(QPainter& dest, int position, const QRect& rect) const
{
    const QSize mark = FrameControl::CheckMarkSize();
    const QRect box(rect.left() + 2, rect.top() + (rect.height() - mark.height()) / 2, mark.width(), mark.height());
    FrameControl::DrawFlatCheckBox(dest, box, m_control.view(position).Checked, m_control.q.isEnabled());
    return rect.left() + mark.width() + 4;
}

int ItemPainter::drawFontSign(QPainter& dest, const QRect& rect, int x) const
{
    const Picture sign = FontSign::picture(dest.device()->devicePixelRatio());
    const Painting::Area area = Painting::WholeAt(sign, x + 2, rect.top() + (rect.height() - sign.height()) / 2);
    if (m_control.q.isEnabled())
        Painting::PaintTransparentPicture(dest, area, sign, Magenta);
    else
        Painting::PaintDisabledPicture(dest, area, sign, Magenta);
    return x + sign.width() + 4;
}

int ItemPainter::drawColorBox(QPainter& dest, int position, const QRect& rect, int x) const
{
    const TallixPrivate& c = m_control;
    const bool enabled = c.q.isEnabled();
    const int width = c.settings.ColorBoxWidth != 0 ? c.settings.ColorBoxWidth : rect.right() + 1 - x;
    const int height = qMin(c.settings.ColorBoxHeight, rect.height());
    const QRect box(x, rect.top() + (rect.height() - height) / 2, width, height);
    const bool raised = c.settings.ColorBoxAppearance == tqaa3D;
    if (c.settings.ColorBoxWidth != 0 || raised) {
        const QColor fill = !enabled ? TranslateColor(c.settings.DisabledBackColor)
            : raised                 ? TranslateColor(SystemColorValue(colorButtonFace))
                                     : TranslateColor(c.settings.BackColor);
        dest.fillRect(box, fill);
    }
    const QColor color = TranslateColor(enabled ? c.view(position).Color : c.settings.DisabledForeColor);
    const QPalette palette = c.q.palette();
    if (raised) {
        qDrawWinPanel(&dest, box, palette, false);
        qDrawShadeRect(&dest, box.adjusted(4, 4, -4, -4), palette, true, 1, 0);
        dest.fillRect(box.adjusted(6, 6, -6, -6), color);
    } else {
        const QRect inner = box.adjusted(4, 4, -4, -4);
        dest.fillRect(inner, color);
        dest.setPen(TranslateColor(c.settings.ForeColor));
        dest.setBrush(Qt::NoBrush);
        dest.drawRect(inner.adjusted(0, 0, -1, -1));
    }
    return x + c.settings.ColorBoxWidth + 4;
}

int ItemPainter::drawPicture(QPainter& dest, int position, const QRect& rect, int x)
{
    TallixPrivate& c = m_control;
    const Picture picture = c.pictureOf(c.view(position));
    if (picture.isNull())
        return x;
    // Where the picture went is kept for the mouse, so the item needs its record now.
    ItemRecord& r = c.record(position);
    const int y = rect.top() + (rect.height() - picture.height()) / 2;
    const int px = x + (r.HasColor ? 0 : c.settings.LeftMargin);
    r.PictureRect = QRect(px, y, picture.width(), picture.height());
    if (!c.q.isEnabled()) {
        Painting::PaintDisabledPicture(dest, Painting::WholeAt(picture, px, y), picture, Magenta);
    } else if (picture.kind() == Picture::Kind::Icon) {
        Painting::PaintStandardPicture(dest, Painting::WholeAt(picture, x + c.settings.LeftMargin, y), picture);
    } else if (!c.settings.UseMaskColor || r.HasColor) {
        Painting::PaintStandardPicture(dest, Painting::WholeAt(picture, px, y), picture);
    } else {
        Painting::PaintTransparentPicture(dest, Painting::WholeAt(picture, px, y), picture,
                                          TranslateColor(c.settings.MaskColor));
    }
    return c.settings.TextMargin == 0 ? x + picture.width() + c.settings.Gap : x;
}

void ItemPainter::drawText(QPainter& dest, int position, const QRect& rect, int x, const Colors& colors, bool focus)
{
    TallixPrivate& c = m_control;
    x += c.settings.TextMargin != 0 ? c.settings.TextMargin : c.settings.LeftMargin;
    qint32 flags = ItemTextFlags | (c.settings.WordWrap ? cdtfWordBreak : cdtfSingleLine);
    if (c.settings.Alignment == tqaaRightJustify)
        flags |= cdtfRight;
    else if (c.settings.Alignment == tqaaCenter)
        flags |= cdtfCenter;
    QRect textRect(QPoint(x, rect.top()), QPoint(rect.right() - c.settings.RightMargin, rect.bottom()));
    const QString text = c.list->text(position);
    const QRect block = TextDrawing::Measure(dest.font(), textRect, text, flags, &c.textFitting);
    textRect.setTop(textRect.top() + int((rect.height() - block.height()) / 2.0 + 0.5));
    if (colors.box.isValid()) {
        const QRect box(x - 2, textRect.top() - 2, block.width() + 3, block.height() + 3);
        dest.fillRect(box, colors.box);
        if (focus)
            m_dotted->Rectangle(dest, box.left(), box.top(), box.width() - 1, box.height() - 1, 1,
                                DottedBrush::PatternInvert, false, QColor(), QColor());
    }
    dest.setPen(colors.text);
    TextDrawing::Draw(dest, textRect, text, flags, &c.textFitting);
}

void ItemPainter::Draw(QPainter& dest, int position, const QRect& rect, bool selected, bool focus)
{
    TallixPrivate& c = m_control;
    if (c.q.ListCount() == 0)
        return;
    const Colors colors = colorsFor(position, selected, focus);
    if (c.settings.OwnerdrawMode == tqaodItem && ownerDraw(dest, position, rect, colors, selected, focus))
        return;
    dest.save();
    dest.setFont(fontFor(position));
    const bool hasColor = c.view(position).HasColor;
    const bool checks = c.checkboxesShown();
    const int fillLeft = rect.left() + (checks ? FrameControl::CheckMarkSize().width() + 4 : 0)
        + (hasColor ? c.settings.ColorBoxWidth : 0);
    const QRect filled(QPoint(fillLeft, rect.top()), rect.bottomRight());
    // The check box and colour box stand on the list's background.
    if (fillLeft > rect.left())
        dest.fillRect(QRect(rect.topLeft(), QPoint(fillLeft - 1, rect.bottom())), c.list->background());
    dest.fillRect(filled, colors.back);
    if (focus && wholeRowHighlight())
        m_dotted->Rectangle(dest, filled.left(), filled.top(), filled.width() - 1, filled.height() - 1, 1,
                            DottedBrush::PatternCopy, false, TranslateColor(c.settings.HighlightBackColor),
                            TranslateColor(selected ? c.settings.HighlightForeColor : c.settings.BackColor));
    int x = rect.left();
    if (checks)
        x = drawCheckBox(dest, position, rect);
    if (c.isFontStyle())
        x = drawFontSign(dest, rect, x);
    if (hasColor)
        x = drawColorBox(dest, position, rect, x);
    if (ItemRecord* own = c.findRecord(position))
        own->PictureRect = QRect();
    if (!(hasColor && c.settings.ColorBoxWidth == 0)) {
        x = drawPicture(dest, position, rect, x);
        drawText(dest, position, rect, x, colors, focus);
    }
    dest.restore();
}

} // namespace tallix
