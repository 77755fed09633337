#include "tallix/OwnerDrawCanvas.h"

#include "tallix/CanvasSurface.h"
#include "tallix/DottedBrush.h"
#include "tallix/FrameControl.h"
#include "tallix/Painting.h"
#include "tallix/TextDrawing.h"

#include <QPainter>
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

struct OwnerDrawCanvas::Private {
    explicit Private(CanvasSurface& s) : surface(s) {}

    // One painter serves every drawing call of the canvas; it is set back to the
    // surface's drawing mode and font for each call.
    QPainter& painter();
    void endPainting();
    QPen pen(ColorValue color) const;

    CanvasSurface& surface;
    QPainter activePainter;
    std::unique_ptr<DottedBrush> dotted;
};

OwnerDrawCanvas::OwnerDrawCanvas(CanvasSurface& surface)
    : d(std::make_unique<Private>(surface))
{
}

OwnerDrawCanvas::~OwnerDrawCanvas()
{
    d->endPainting();
}

QPainter& OwnerDrawCanvas::Private::painter()
{
    if (!activePainter.isActive())
        activePainter.begin(&surface.image);
    activePainter.setFont(surface.font);
    activePainter.setPen(Qt::NoPen);
    activePainter.setBrush(Qt::NoBrush);
    if (surface.drawMode == XorPenMode)
        activePainter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    else if (surface.drawMode == InvertMode)
        activePainter.setCompositionMode(QPainter::RasterOp_NotDestination);
    else
        activePainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return activePainter;
}

void OwnerDrawCanvas::Private::endPainting()
{
    if (activePainter.isActive())
        activePainter.end();
}

QPaintDevice* OwnerDrawCanvas::hDC() const
{
    // The host paints with its own painter from here on.
    d->endPainting();
    return &d->surface.image;
}

qint32 OwnerDrawCanvas::Height() const
{
    return d->surface.size().height();
}

qint32 OwnerDrawCanvas::Width() const
{
    return d->surface.size().width();
}

void OwnerDrawCanvas::setBackColor(ColorValue color)
{
    d->endPainting();
    d->surface.setBackColor(color);
}

QPen OwnerDrawCanvas::Private::pen(ColorValue color) const
{
    QPen p(TranslateColor(color == NoColor ? surface.foreColor : color));
    p.setWidth(surface.drawWidth);
    p.setStyle(penStyleOf(surface.drawStyle));
    return p;
}

void OwnerDrawCanvas::DrawControl(int Left, int Top, int Width, int Height, qint32 Control, qint32 Flags)
{
    QPainter& painter = d->painter();
    FrameControl::Draw(painter, QRect(Left, Top, Width, Height), Control, Flags);
}

void OwnerDrawCanvas::PaintPicture(const Picture& picture, int Left, int Top, ColorValue MaskColor,
                                   bool Enabled, bool Dithered)
{
    if (picture.isNull())
        return;
    QPainter& painter = d->painter();
    const Painting::Area area = Painting::WholeAt(picture, Left, Top);
    // Disabled and dithered drawing need a mask colour; magenta is the usual one.
    const QColor mask = TranslateColor(MaskColor == NoColor ? RgbValue(255, 0, 255) : MaskColor);
    if (!Enabled)
        Painting::PaintDisabledPicture(painter, area, picture, mask);
    else if (Dithered)
        Painting::PaintDitheredPicture(painter, area, picture, TranslateColor(SystemColorValue(colorButtonShadow)));
    else if (MaskColor != NoColor)
        Painting::PaintTransparentPicture(painter, area, picture, mask);
    else
        Painting::PaintStandardPicture(painter, area, picture);
}

qint32 OwnerDrawCanvas::DrawFocus(int Left, int Top, int Width, int Height)
{
    QPainter& painter = d->painter();
    if (!d->dotted)
        d->dotted = std::make_unique<DottedBrush>();
    d->dotted->Rectangle(painter, Left, Top, Width - 1, Height - 1, 1, DottedBrush::PatternInvert, false,
                        QColor(), QColor());
    return 0;
}

bool OwnerDrawCanvas::FontBold() const
{
    return d->surface.font.bold();
}

void OwnerDrawCanvas::setFontBold(bool on)
{
    d->surface.font.setBold(on);
}

bool OwnerDrawCanvas::FontItalic() const
{
    return d->surface.font.italic();
}

void OwnerDrawCanvas::setFontItalic(bool on)
{
    d->surface.font.setItalic(on);
}

bool OwnerDrawCanvas::FontUnderline() const
{
    return d->surface.font.underline();
}

void OwnerDrawCanvas::setFontUnderline(bool on)
{
    d->surface.font.setUnderline(on);
}

bool OwnerDrawCanvas::FontStrikethru() const
{
    return d->surface.font.strikeOut();
}

void OwnerDrawCanvas::setFontStrikethru(bool on)
{
    d->surface.font.setStrikeOut(on);
}

QString OwnerDrawCanvas::FontName() const
{
    return d->surface.font.family();
}

void OwnerDrawCanvas::setFontName(const QString& name)
{
    d->surface.font.setFamily(name);
}

ColorValue OwnerDrawCanvas::ForeColor() const
{
    return d->surface.foreColor;
}

void OwnerDrawCanvas::setForeColor(ColorValue color)
{
    d->surface.foreColor = color;
}

ColorValue OwnerDrawCanvas::BackColor() const
{
    return d->surface.backColor;
}

qint32 OwnerDrawCanvas::DrawWidth() const
{
    return d->surface.drawWidth;
}

void OwnerDrawCanvas::setDrawWidth(qint32 width)
{
    d->surface.drawWidth = qMax(1, width);
}

qint32 OwnerDrawCanvas::DrawStyle() const
{
    return d->surface.drawStyle;
}

void OwnerDrawCanvas::setDrawStyle(qint32 style)
{
    d->surface.drawStyle = style;
}

qint32 OwnerDrawCanvas::DrawMode() const
{
    return d->surface.drawMode;
}

void OwnerDrawCanvas::setDrawMode(qint32 mode)
{
    d->surface.drawMode = mode;
}

qint32 OwnerDrawCanvas::FillStyle() const
{
    return d->surface.fillStyle;
}

void OwnerDrawCanvas::setFillStyle(qint32 style)
{
    d->surface.fillStyle = style;
}

ColorValue OwnerDrawCanvas::FillColor() const
{
    return d->surface.fillColor;
}

void OwnerDrawCanvas::setFillColor(ColorValue color)
{
    d->surface.fillColor = color;
}

float OwnerDrawCanvas::FontSize() const
{
    return float(d->surface.font.pointSizeF());
}

void OwnerDrawCanvas::setFontSize(float size)
{
    if (size > 0)
        d->surface.font.setPointSizeF(size);
}

void OwnerDrawCanvas::DrawCircle(int X, int Y, float Radius, ColorValue Color, float StartVal, float EndVal,
                                 float Aspect)
{
    QPainter& painter = d->painter();
    painter.setPen(d->pen(Color));
    if (d->surface.fillStyle != TransparentFill)
        painter.setBrush(TranslateColor(d->surface.fillColor));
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
    QPainter& painter = d->painter();
    painter.setPen(TranslateColor(Colour == NoColor ? d->surface.foreColor : Colour));
    TextDrawing::Draw(painter, QRect(Left, Top, Width, Height), Text, Flags, &d->surface.textFitting);
}

void OwnerDrawCanvas::DrawLine(int X1, int Y1, int X2, int Y2, ColorValue Color)
{
    QPainter& painter = d->painter();
    QPen p = d->pen(Color);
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
    QPainter& painter = d->painter();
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
