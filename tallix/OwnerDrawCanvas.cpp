#include "OwnerDrawCanvas.h"

#include "DottedBrush.h"
#include "FrameControl.h"
#include "Painting.h"
#include "TextDrawing.h"

#include <QtMath>

namespace tallix {

namespace {
constexpr qint32 InvertMode = 6;
constexpr qint32 XorPenMode = 7;
constexpr qint32 TransparentFill = 1;

Qt::PenStyle penStyleOf(qint32 drawStyle)
{
    switch (drawStyle) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}
} // namespace

OwnerDrawCanvas::OwnerDrawCanvas(CanvasSurface& surface)
    : m_surface(surface)
{
}

OwnerDrawCanvas::~OwnerDrawCanvas()
{
    endPainting();
}

QPainter& OwnerDrawCanvas::painter()
{
    if (!m_painter.isActive())
        m_painter.begin(&m_surface.image);
    m_painter.setFont(m_surface.font);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(Qt::NoBrush);
    if (m_surface.drawMode == XorPenMode)
        m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    else if (m_surface.drawMode == InvertMode)
        m_painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    else
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return m_painter;
}

void OwnerDrawCanvas::endPainting() const
{
    if (m_painter.isActive())
        m_painter.end();
}

QPaintDevice* OwnerDrawCanvas::hDC() const
{
    // The host paints with its own painter from here on.
    endPainting();
    return &m_surface.image;
}

void OwnerDrawCanvas::setBackColor(ColorValue color)
{
    endPainting();
    m_surface.setBackColor(color);
}

QPen OwnerDrawCanvas::pen(ColorValue color) const
{
    QPen p(TranslateColor(color == NoColor ? m_surface.foreColor : color));
    p.setWidth(m_surface.drawWidth);
    p.setStyle(penStyleOf(m_surface.drawStyle));
    return p;
}

void OwnerDrawCanvas::DrawControl(int Left, int Top, int Width, int Height, qint32 Control, qint32 Flags)
{
    QPainter& painter = this->painter();
    FrameControl::Draw(painter, QRect(Left, Top, Width, Height), Control, Flags);
}

void OwnerDrawCanvas::PaintPicture(const Picture& picture, int Left, int Top, ColorValue MaskColor,
                                   bool Enabled, bool Dithered)
{
    if (picture.isNull())
        return;
    QPainter& painter = this->painter();
    const Painting::Area area = Painting::WholeAt(picture, Left, Top);
    // Disabled and dithered drawing need a mask colour; magenta is the usual one.
    const QColor mask = TranslateColor(MaskColor == NoColor ? RgbValue(255, 0, 255) : MaskColor);
    if (!Enabled)
        Painting::PaintDisabledPicture(painter, area, picture, mask);
    else if (Dithered)
        Painting::PaintDitheredPicture(painter, area, picture, SystemColor(colorButtonShadow));
    else if (MaskColor != NoColor)
        Painting::PaintTransparentPicture(painter, area, picture, mask);
    else
        Painting::PaintStandardPicture(painter, area, picture);
}

qint32 OwnerDrawCanvas::DrawFocus(int Left, int Top, int Width, int Height)
{
    QPainter& painter = this->painter();
    if (!m_dotted)
        m_dotted = std::make_unique<DottedBrush>();
    m_dotted->Rectangle(painter, Left, Top, Width - 1, Height - 1, 1, DottedBrush::PatternInvert, false,
                        QColor(), QColor());
    return 0;
}

float OwnerDrawCanvas::FontSize() const
{
    return float(m_surface.font.pointSizeF());
}

void OwnerDrawCanvas::setFontSize(float size)
{
    if (size > 0)
        m_surface.font.setPointSizeF(size);
}

void OwnerDrawCanvas::DrawCircle(int X, int Y, float Radius, ColorValue Color, float StartVal, float EndVal,
                                 float Aspect)
{
    QPainter& painter = this->painter();
    painter.setPen(pen(Color));
    if (m_surface.fillStyle != TransparentFill)
        painter.setBrush(TranslateColor(m_surface.fillColor));
    // An aspect above 1 makes the radius the vertical one.
    const double rx = Aspect > 1 ? Radius / Aspect : Radius;
    const double ry = Aspect > 1 ? Radius : Radius * Aspect;
    const QRectF box(X - rx, Y - ry, 2 * rx, 2 * ry);
    const double span = EndVal - StartVal;
    if (qAbs(span) >= 2 * M_PI - 1e-4) {
        painter.drawEllipse(box);
        return;
    }
    painter.drawArc(box, qRound(qRadiansToDegrees(double(StartVal)) * 16), qRound(qRadiansToDegrees(span) * 16));
}

void OwnerDrawCanvas::PaintText(const QString& Text, int Left, int Top, int Width, int Height, qint32 Flags,
                                ColorValue Colour)
{
    QPainter& painter = this->painter();
    painter.setPen(TranslateColor(Colour == NoColor ? m_surface.foreColor : Colour));
    TextDrawing::Draw(painter, QRect(Left, Top, Width, Height), Text, Flags);
}

void OwnerDrawCanvas::DrawLine(int X1, int Y1, int X2, int Y2, ColorValue Color)
{
    QPainter& painter = this->painter();
    QPen p = pen(Color);
    p.setWidth(1);
    p.setStyle(Qt::SolidLine);
    painter.setPen(p);
    painter.drawLine(X1, Y1, X2 == -1 ? X1 : X2, Y2 == -1 ? Y1 : Y2);
}

void OwnerDrawCanvas::DrawBox(int Left, int Top, int Width, int Height, ColorValue BorderColor,
                              ColorValue FillColor)
{
    if (Width <= 0 || Height <= 0)
        return;
    QPainter& painter = this->painter();
    const QRect box(Left, Top, Width, Height);
    if (FillColor != NoColor)
        painter.fillRect(box, TranslateColor(FillColor));
    if (BorderColor != NoColor) {
        painter.setPen(QPen(TranslateColor(BorderColor), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
}

} // namespace tallix
