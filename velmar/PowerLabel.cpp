#include "velmar/PowerLabel.h"

#include "velmar/CaptionText.h"
#include "velmar/Rounding.h"

#include <QEvent>
#include <QPainter>

namespace velmar {

namespace {

// Row (top, centre, bottom) and column (left, centred, right) of a text style.
int RowOf(int textStyle)
{
    return (textStyle - 1) / 3;
}

int ColumnOf(int textStyle)
{
    return (textStyle - 1) % 3;
}

enum { Top = 0, Centre = 1, Bottom = 2 };
enum { Left = 0, Centred = 1, Right = 2 };

// A groove: a shadow line with a highlight line beside it, below (across) or to the right
// (down). A negative length runs left or upwards.
void EtchedLine(QPainter& painter, int x, int y, int length, Qt::Orientation direction)
{
    if (length == 0)
        return;
    const int from = length > 0 ? 0 : length + 1;
    const int count = qAbs(length);
    const QColor shadow = OleColour::Resolve(OleColour::ButtonShadow);
    const QColor highlight = OleColour::Resolve(OleColour::ButtonHighlight);
    if (direction == Qt::Horizontal) {
        painter.fillRect(QRect(x + from, y, count, 1), shadow);
        painter.fillRect(QRect(x + from, y + 1, count, 1), highlight);
    } else {
        painter.fillRect(QRect(x, y + from, 1, count), shadow);
        painter.fillRect(QRect(x + 1, y + from, 1, count), highlight);
    }
}

int Channel(int start, int end, int steps, int i)
{
    return RoundHalfEven(start - double(start - end) / steps * i);
}

QColor Blend(const QColor& start, const QColor& end, int steps, int i)
{
    return QColor(Channel(start.red(), end.red(), steps, i), Channel(start.green(), end.green(), steps, i),
                  Channel(start.blue(), end.blue(), steps, i));
}

} // namespace

struct PowerLabel::Placement
{
    int x = 0;
    int y = 0;
    int line = 0; // line y (across) or line x (upwards)
};

PowerLabel::PowerLabel(QWidget* parent) : ControlSurface(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void PowerLabel::InitNewControl(const QString& name)
{
    setCaption(name);
}

void PowerLabel::setBackColor(const QColor& colour)
{
    m_backColor = OleColour::FromColor(colour);
    Redraw();
}

void PowerLabel::setForeColor(const QColor& colour)
{
    m_foreColor = OleColour::FromColor(colour);
    Redraw();
}

void PowerLabel::setCaption(const QString& caption)
{
    m_caption = caption;
    SetAccessKey(GetAccessKey(caption));
    Redraw();
}

void PowerLabel::SetGradientColour(quint32& field, const QColor& colour)
{
    field = OleColour::FromColor(colour);
    if (m_gradientStyle != gradientstyleNone)
        Redraw();
}

void PowerLabel::setEnabledGradientStartColour(const QColor& colour)
{
    SetGradientColour(m_enabledStart, colour);
}

void PowerLabel::setEnabledGradientEndColour(const QColor& colour)
{
    SetGradientColour(m_enabledEnd, colour);
}

void PowerLabel::setDisabledGradientStartColour(const QColor& colour)
{
    SetGradientColour(m_disabledStart, colour);
}

void PowerLabel::setDisabledGradientEndColour(const QColor& colour)
{
    SetGradientColour(m_disabledEnd, colour);
}

void PowerLabel::setBorderStyle(BorderStyle style)
{
    m_borderStyle = style;
    SetWindowBorder(style == BorderStyle::FixedLine);
    if (style != BorderStyle::FixedLine)
        Redraw();
}

int PowerLabel::renderedTextWidth() const
{
    return MeasureCaptionText(*this, m_caption, font()).width();
}

QSize PowerLabel::MeasureCaption(QPainter& painter) const
{
    if (m_orientation == labelorientationVertical)
        return DrawCaptionText(painter, 0, 0, m_caption, font(), 90, true, 0, true);
    QString measured = m_caption;
    const qsizetype mark = measured.indexOf(QLatin1Char('&'));
    if (mark >= 0 && mark < measured.size() - 1)
        measured.remove(mark, 1);
    return DrawCaptionText(painter, 0, 0, measured, font(), 0, true, 0, true);
}

PowerLabel::Placement PowerLabel::Place(int width, int height, const QSize& extent, int fontPixels) const
{
    const int cx = extent.width();
    const int cy = extent.height();
    const int row = RowOf(m_textStyle);
    const int column = ColumnOf(m_textStyle);
    Placement place;
    if (m_orientation == labelorientationVertical) {
        place.x = row == Top ? 0 : row == Centre ? Half(width - cy) : width - cy;
        place.y = column == Left ? height - 1 : column == Centred ? Half(height + cx) : cx;
        place.line = row == Top ? Half(fontPixels) : place.x + Half(fontPixels);
        return place;
    }
    const int dpi = logicalDpiY();
    place.x = column == Left ? 1 : column == Centred ? Half(width - cx) : width - cx - 2;
    place.y = row == Top ? fontPixels - cy : row == Centre ? Half(height - cy) : height - cy;
    if (m_borderStyle == BorderStyle::FrameStyle) {
        place.y += row == Top ? 3 : row == Bottom ? -3 : 0;
        if (place.x == 1)
            place.x = 4;
    }
    place.line = row == Top ? RoundHalfEven(FontPointsExact(font(), dpi) / 2)
                 : row == Centre ? Half(height) - 1
                                 : place.y + Half(fontPixels);
    return place;
}

void PowerLabel::Redraw()
{
    QImage& surface = SurfaceImage();
    const int width = surface.width();
    const int height = surface.height();
    QPainter painter(&surface);
    painter.fillRect(surface.rect(), backColor());
    if (m_gradientStyle != gradientstyleNone)
        PaintGradient(painter, width, height);
    const bool vertical = m_orientation == labelorientationVertical;
    const int dpi = vertical ? logicalDpiX() : logicalDpiY();
    const int fontPixels = RoundHalfEven(FontPointsExact(font(), dpi) * dpi / 72.0);
    const QSize extent = MeasureCaption(painter);
    const Placement place = Place(width, height, extent, fontPixels);
    if (m_textStyle != textstyleNone)
        DrawCaptionText(painter, place.x, place.y, m_caption, font(), vertical ? 90 : 0, isEnabled(), m_foreColor,
                        false);
    DrawLine(painter, place, width, height, extent, fontPixels);
    if (m_borderStyle == BorderStyle::FrameStyle)
        DrawFrame(painter, width, height);
    update();
}

void PowerLabel::DrawLine(QPainter& painter, const Placement& place, int width, int height, const QSize& extent,
                          int fontPixels) const
{
    LineStyle style = m_lineStyle;
    if (m_textStyle == textstyleNone && (style == linestyleCenteredAroundText || style == linestyleBelowText))
        style = linestyleCentered;
    const int cx = extent.width();
    const int column = ColumnOf(m_textStyle);
    if (m_orientation == labelorientationVertical) {
        const auto down = [&](int x, int y, int n) { EtchedLine(painter, x, y, n, Qt::Vertical); };
        switch (style) {
        case linestyleNone:
            return;
        case linestyleTop:
            return down(0, 0, height);
        case linestyleCentered:
            return down(width / 2 - 1, 0, height);
        case linestyleBelowText:
            return down(place.line + Half(fontPixels), 0, height);
        case linestyleBottom:
            return down(width - 2, 0, height);
        case linestyleCenteredAroundText:
            break;
        }
        if (column == Left)
            return down(place.line, 0, height - cx - 4);
        if (column == Right)
            return down(place.line, cx + 4, height - cx - 4);
        const int s = Half(height + cx) - 2;
        down(place.line, 0, s - cx - 4);
        return down(place.line, height, s + 8 - height);
    }
    const auto across = [&](int x, int y, int n) { EtchedLine(painter, x, y, n, Qt::Horizontal); };
    switch (style) {
    case linestyleNone:
        return;
    case linestyleTop:
        return across(0, 0, width);
    case linestyleCentered:
        return across(0, height / 2 - 1, width);
    case linestyleBelowText:
        return across(0, fontPixels + 3, width);
    case linestyleBottom:
        return across(0, height - 2, width);
    case linestyleCenteredAroundText:
        break;
    }
    if (column == Right)
        return across(0, place.line, width - cx - 4);
    if (column == Left)
        return across(cx + 4, place.line, width - cx - 4);
    const int s = Half(width - cx) - 2;
    across(0, place.line, s);
    across(s + cx + 4, place.line, s);
}

void PowerLabel::DrawFrame(QPainter& painter, int width, int height) const
{
    const int middle = Half(height);
    EtchedLine(painter, 1, 0, width - 1, Qt::Horizontal);
    EtchedLine(painter, 0, middle, -(middle + 1), Qt::Vertical);
    EtchedLine(painter, 0, middle, height - middle, Qt::Vertical);
    EtchedLine(painter, 0, height - 2, width, Qt::Horizontal);
    EtchedLine(painter, width - 2, 0, height, Qt::Vertical);
}

void PowerLabel::PaintGradient(QPainter& painter, int width, int height) const
{
    const bool enabled = isEnabled();
    const QColor start = OleColour::Resolve(enabled ? m_enabledStart : m_disabledStart, palette());
    const QColor end = OleColour::Resolve(enabled ? m_enabledEnd : m_disabledEnd, palette());
    const bool rows = m_gradientStyle == gradientstyleHorizontalChange || m_gradientStyle == gradientstyleHorizontalInOut;
    const bool inOut = m_gradientStyle == gradientstyleHorizontalInOut || m_gradientStyle == gradientstyleVerticalInOut;
    const int span = rows ? height : width;
    const int steps = inOut ? Half(span) : span;
    if (steps <= 0)
        return;
    const auto line = [&](int position, const QColor& colour) {
        painter.fillRect(rows ? QRect(0, position, width, 1) : QRect(position, 0, 1, height), colour);
    };
    for (int i = 0; i <= steps; ++i)
        line(i, Blend(start, end, steps, i));
    if (!inOut)
        return;
    for (int i = steps; i >= 0; --i)
        line(steps + i, Blend(end, start, steps, i));
}

void PowerLabel::changeEvent(QEvent* event)
{
    ControlSurface::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange)
        Redraw();
}

void PowerLabel::ReadProperties(const PropertyBag& bag)
{
    m_backColor = bag.ReadColour(QStringLiteral("BackColor"), OleColour::ButtonFace);
    m_foreColor = bag.ReadColour(QStringLiteral("ForeColor"), OleColour::ButtonText);
    setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    setFont(bag.ReadFont(QStringLiteral("Font"), HostFont(this)));
    m_orientation = LabelOrientation(bag.ReadProperty(QStringLiteral("Orientation"), 0).toInt());
    m_lineStyle = LineStyle(bag.ReadProperty(QStringLiteral("LineStyle"), int(linestyleCenteredAroundText)).toInt());
    m_textStyle = TextStyle(bag.ReadProperty(QStringLiteral("TextStyle"), int(textstyleTopLeft)).toInt());
    m_caption = bag.ReadProperty(QStringLiteral("Caption"), QString()).toString();
    SetAccessKey(GetAccessKey(m_caption));
    m_enabledStart = bag.ReadColour(QStringLiteral("EnabledGradientStartColour"), OleColour::White);
    m_enabledEnd = bag.ReadColour(QStringLiteral("EnabledGradientEndColour"), OleColour::ButtonFace);
    m_gradientStyle = GradientStyle(bag.ReadProperty(QStringLiteral("GradientStyle"), 0).toInt());
    m_disabledStart = bag.ReadColour(QStringLiteral("DisabledGradientStartColour"), OleColour::ButtonFace);
    m_disabledEnd = bag.ReadColour(QStringLiteral("DisabledGradientEndColour"), OleColour::Black);
    setBorderStyle(BorderStyle(bag.ReadProperty(QStringLiteral("BorderStyle"), 0).toInt()));
    Redraw();
}

void PowerLabel::WriteProperties(PropertyBag& bag) const
{
    bag.WriteColour(QStringLiteral("BackColor"), m_backColor, OleColour::ButtonFace);
    bag.WriteColour(QStringLiteral("ForeColor"), m_foreColor, OleColour::ButtonText);
    bag.WriteProperty(QStringLiteral("Enabled"), !testAttribute(Qt::WA_ForceDisabled), true);
    bag.WriteProperty(QStringLiteral("Font"), font(), HostFont(this));
    bag.WriteProperty(QStringLiteral("Orientation"), int(m_orientation), 0);
    bag.WriteProperty(QStringLiteral("LineStyle"), int(m_lineStyle), int(linestyleCenteredAroundText));
    bag.WriteProperty(QStringLiteral("TextStyle"), int(m_textStyle), int(textstyleTopLeft));
    bag.WriteProperty(QStringLiteral("Caption"), m_caption, QString());
    bag.WriteColour(QStringLiteral("EnabledGradientStartColour"), m_enabledStart, OleColour::White);
    bag.WriteColour(QStringLiteral("EnabledGradientEndColour"), m_enabledEnd, OleColour::ButtonFace);
    bag.WriteProperty(QStringLiteral("GradientStyle"), int(m_gradientStyle), 0);
    bag.WriteColour(QStringLiteral("DisabledGradientStartColour"), m_disabledStart, OleColour::ButtonFace);
    bag.WriteColour(QStringLiteral("DisabledGradientEndColour"), m_disabledEnd, OleColour::Black);
    bag.WriteProperty(QStringLiteral("BorderStyle"), int(m_borderStyle), 0);
}

} // namespace velmar
