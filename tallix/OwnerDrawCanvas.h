#pragma once

#include "CanvasSurface.h"
#include "ColorValue.h"
#include "Picture.h"
#include "TallixEnums.h"

#include <QPainter>
#include <memory>

namespace tallix {

class DottedBrush;

// The drawing surface handed to the host for one item. All coordinates are
// pixels of the surface; colour arguments of -1 mean "not given".
class TALLIX_EXPORT OwnerDrawCanvas {
public:
    explicit OwnerDrawCanvas(CanvasSurface& surface);
    ~OwnerDrawCanvas();

    void DrawControl(int Left, int Top, int Width, int Height, qint32 Control = cfctButton,
                     qint32 Flags = cfcsButtonPush);
    void PaintPicture(const Picture& picture, int Left, int Top, ColorValue MaskColor = NoColor,
                      bool Enabled = true, bool Dithered = false);
    qint32 DrawFocus(int Left, int Top, int Width, int Height);

    float FontSize() const;
    void setFontSize(float size);
    bool FontBold() const { return m_surface.font.bold(); }
    void setFontBold(bool on) { m_surface.font.setBold(on); }
    bool FontItalic() const { return m_surface.font.italic(); }
    void setFontItalic(bool on) { m_surface.font.setItalic(on); }
    bool FontUnderline() const { return m_surface.font.underline(); }
    void setFontUnderline(bool on) { m_surface.font.setUnderline(on); }
    bool FontStrikethru() const { return m_surface.font.strikeOut(); }
    void setFontStrikethru(bool on) { m_surface.font.setStrikeOut(on); }
    QString FontName() const { return m_surface.font.family(); }
    void setFontName(const QString& name) { m_surface.font.setFamily(name); }

    // The native drawing surface; a host may paint on it with its own QPainter.
    QPaintDevice* hDC() const;
    qint32 Height() const { return m_surface.image.height(); }
    qint32 Width() const { return m_surface.image.width(); }

    void DrawCircle(int X, int Y, float Radius, ColorValue Color = NoColor, float StartVal = 0,
                    float EndVal = 6.28319f, float Aspect = 1);
    void PaintText(const QString& Text, int Left, int Top, int Width, int Height,
                   qint32 Flags = cdtfVCenter | cdtfSingleLine | cdtfNoPrefix | cdtfEndEllipsis,
                   ColorValue Colour = NoColor);
    // An omitted X2 means X1, an omitted Y2 means Y1.
    void DrawLine(int X1, int Y1, int X2 = -1, int Y2 = -1, ColorValue Color = NoColor);
    void DrawBox(int Left, int Top, int Width, int Height, ColorValue BorderColor = NoColor,
                 ColorValue FillColor = NoColor);

    ColorValue ForeColor() const { return m_surface.foreColor; }
    void setForeColor(ColorValue color) { m_surface.foreColor = color; }
    ColorValue BackColor() const { return m_surface.backColor; }
    void setBackColor(ColorValue color);
    qint32 DrawWidth() const { return m_surface.drawWidth; }
    void setDrawWidth(qint32 width) { m_surface.drawWidth = qMax(1, width); }
    qint32 DrawStyle() const { return m_surface.drawStyle; }
    void setDrawStyle(qint32 style) { m_surface.drawStyle = style; }
    qint32 DrawMode() const { return m_surface.drawMode; }
    void setDrawMode(qint32 mode) { m_surface.drawMode = mode; }
    qint32 FillStyle() const { return m_surface.fillStyle; }
    void setFillStyle(qint32 style) { m_surface.fillStyle = style; }
    ColorValue FillColor() const { return m_surface.fillColor; }
    void setFillColor(ColorValue color) { m_surface.fillColor = color; }

private:
    // One painter serves every drawing call of the canvas; it is set back to
    // the surface's drawing mode and font for each call.
    QPainter& painter();
    void endPainting() const;
    QPen pen(ColorValue color) const;

    CanvasSurface& m_surface;
    mutable QPainter m_painter;
    std::unique_ptr<DottedBrush> m_dotted;
};

} // namespace tallix
