#include "velmar/CommandButtonEX.h"

#include "velmar/ButtonEdge.h"
#include "velmar/CaptionText.h"
#include "velmar/MouseOver.h"
#include "velmar/Rounding.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace velmar {

namespace {

constexpr quint32 kMagenta = 0xFF00FFu;
constexpr int kTrackingInterval = 10;
constexpr int kAccessKeyDownTime = 100;

// An inverting dotted frame: every other pixel of the outline.
void DrawFocusRect(QPainter& painter, const QRect& rect)
{
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    for (int x = rect.left(); x <= rect.right(); x += 2) {
        painter.fillRect(QRect(x, rect.top(), 1, 1), Qt::black);
        painter.fillRect(QRect(x, rect.bottom(), 1, 1), Qt::black);
    }
    for (int y = rect.top() + 2; y < rect.bottom(); y += 2) {
        painter.fillRect(QRect(rect.left(), y, 1, 1), Qt::black);
        painter.fillRect(QRect(rect.right(), y, 1, 1), Qt::black);
    }
    painter.restore();
}

} // namespace

CommandButtonEX::CommandButtonEX(QWidget* parent)
    : ControlSurface(parent)
    , m_timer(new QTimer(this))
{
    setFocusPolicy(Qt::StrongFocus);
    m_timer->setInterval(kTrackingInterval);
    connect(m_timer, &QTimer::timeout, this, &CommandButtonEX::TrackPointer);
}

void CommandButtonEX::InitNewControl(const QString& name)
{
    setCaption(name);
}

void CommandButtonEX::setBackColor(const QColor& colour)
{
    m_backColor = OleColour::FromColor(colour);
    Redraw();
}

void CommandButtonEX::setForeColor(const QColor& colour)
{
    m_foreColor = OleColour::FromColor(colour);
    Redraw();
}

void CommandButtonEX::setCaption(const QString& caption)
{
    m_caption = caption;
    SetAccessKey(GetAccessKey(caption));
    Redraw();
}

void CommandButtonEX::setAlignment(ButtonAlignment alignment)
{
    m_alignment = alignment;
    Redraw();
}

void CommandButtonEX::setNormalPicture(const QPixmap& picture)
{
    m_normalPicture = picture;
    Redraw();
}

void CommandButtonEX::setUseMaskColor(bool use)
{
    m_useMaskColor = use;
    Redraw();
}

void CommandButtonEX::setToolTipText(const QString& text)
{
    m_toolTipText = text;
    setToolTip(text);
}

void CommandButtonEX::setEnableActive(bool active)
{
    m_enableActive = active;
    UpdateTimer();
}

void CommandButtonEX::UpdateTimer()
{
    if (m_enableActive && isVisible())
        m_timer->start();
    else
        m_timer->stop();
}

void CommandButtonEX::Redraw()
{
    DrawLook(m_timer->isActive() && IsMouseOverWindow(this));
}

void CommandButtonEX::DrawLook(bool hover)
{
    QImage& surface = SurfaceImage();
    const int width = surface.width();
    const int height = surface.height();
    QPainter painter(&surface);
    const quint32 transparent = m_useMaskColor ? m_maskColor : kMagenta;
    painter.fillRect(surface.rect(), backColor());

    if (hover && m_hoverPicture.isNull())
        m_hoverPicture = m_normalPicture;
    const QPixmap& picture = hover ? m_hoverPicture : m_normalPicture;
    const int pw = picture.isNull() ? 0 : picture.width();
    const int ph = picture.isNull() ? 0 : picture.height();
    const QSize text = TextExtent(*this, StripAccessMarks(m_caption), font());
    const int tw = text.width();
    const int th = text.height();

    int px = 3;
    int tx = pw + 5;
    if (m_alignment == buttonalignCentre) {
        px = Half(width - pw - tw);
        tx = Half(width - tw + pw + 2);
    } else if (m_alignment == buttonalignRight) {
        px = width - pw - 3;
        tx = width - tw - pw - 6;
    }
    int py = Half(height - ph);
    int ty = Half(height - th);
    const bool down = hover && m_pressed;
    if (down) {
        ++px, ++py, ++tx, ++ty;
    }

    if (isEnabled())
        m_effects.PaintTransparentPicture(painter, Picture(picture), px, py, pw, ph, 0, 0, transparent);
    else
        // The transparent colour is background here too, not part of the embossed shape.
        m_effects.PaintDisabledPictureEx(painter, px, py, pw, ph, Picture(picture), 0, 0, transparent,
                                         OleColour::ButtonHighlight, OleColour::ButtonShadow);

    DrawCaptionText(painter, tx, ty, m_caption, font(), 0, isEnabled(), hover ? m_hoverColor : m_foreColor, false);
    DrawEdge(painter, surface.rect(), !hover ? m_borderNormal : down ? m_borderDown : m_borderHover);
    if (m_showFocusRect && hasFocus())
        DrawFocusRect(painter, QRect(QPoint(tx - 1, ty - 1), QPoint(tx + tw + 2, ty + th + 2)));
    update();
}

void CommandButtonEX::TrackPointer()
{
    const bool over = IsMouseOverWindow(this);
    if (over == m_lastOver)
        return;
    m_lastOver = over;
    DrawLook(over);
    if (over)
        Q_EMIT MouseEnter();
    else
        Q_EMIT MouseLeave();
}

void CommandButtonEX::AccessKeyPressed()
{
    if (m_accessBusy)
        return;
    m_accessBusy = true;
    const bool wasPressed = m_pressed;
    m_pressed = true;
    DrawLook(true);
    Q_EMIT Click();
    m_pressed = wasPressed;
    QTimer::singleShot(kAccessKeyDownTime, this, [this] {
        Redraw();
        m_accessBusy = false;
    });
}

void CommandButtonEX::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    DrawLook(true);
    RaiseMouseDown(event);
}

void CommandButtonEX::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressed) {
        m_pressed = false;
        if (IsMouseOverWindow(this))
            Q_EMIT Click();
    } else {
        RaiseMouseUp(event);
    }
    DrawLook(IsMouseOverWindow(this));
}

void CommandButtonEX::changeEvent(QEvent* event)
{
    ControlSurface::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange)
        Redraw();
}

void CommandButtonEX::focusInEvent(QFocusEvent* event)
{
    ControlSurface::focusInEvent(event);
    Redraw();
}

void CommandButtonEX::focusOutEvent(QFocusEvent* event)
{
    ControlSurface::focusOutEvent(event);
    Redraw();
}

void CommandButtonEX::showEvent(QShowEvent* event)
{
    ControlSurface::showEvent(event);
    UpdateTimer();
}

void CommandButtonEX::hideEvent(QHideEvent* event)
{
    ControlSurface::hideEvent(event);
    UpdateTimer();
}

void CommandButtonEX::ReadProperties(const PropertyBag& bag)
{
    m_backColor = bag.ReadColour(QStringLiteral("BackColor"), OleColour::ButtonFace);
    m_foreColor = bag.ReadColour(QStringLiteral("ForeColor"), OleColour::ButtonText);
    m_maskColor = bag.ReadColour(QStringLiteral("MaskColor"), OleColour::White);
    m_caption = bag.ReadProperty(QStringLiteral("Caption"), QString()).toString();
    SetAccessKey(GetAccessKey(m_caption));
    setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    setFont(bag.ReadFont(QStringLiteral("Font"), HostFont(this)));
    m_hoverColor = bag.ReadColour(QStringLiteral("HoverColour"), OleColour::HighlightText);
    m_normalPicture = bag.ReadProperty(QStringLiteral("NormalPicture"), QPixmap()).value<QPixmap>();
    m_hoverPicture = bag.ReadProperty(QStringLiteral("HoverPicture"), QPixmap()).value<QPixmap>();
    m_alignment = ButtonAlignment(bag.ReadProperty(QStringLiteral("Alignment"), 0).toInt());
    m_useMaskColor = bag.ReadProperty(QStringLiteral("UseMaskColor"), false).toBool();
    m_borderNormal = ButtonBorderStyle(bag.ReadProperty(QStringLiteral("BorderStyleNormal"), int(bbsSoftRaised)).toInt());
    m_borderHover = ButtonBorderStyle(bag.ReadProperty(QStringLiteral("BorderStyleHover"), int(bbsSoftRaised)).toInt());
    m_borderDown = ButtonBorderStyle(bag.ReadProperty(QStringLiteral("BorderStyleDown"), int(bbsSoftSunken)).toInt());
    setToolTipText(bag.ReadProperty(QStringLiteral("ToolTipText"), QString()).toString());
    m_showFocusRect = bag.ReadProperty(QStringLiteral("ShowFocusRect"), false).toBool();
    Redraw();
}

void CommandButtonEX::WriteProperties(PropertyBag& bag) const
{
    const auto writePicture = [&bag](const QString& key, const QPixmap& picture) {
        if (picture.isNull())
            bag.WriteProperty(key, QVariant(), QVariant());
        else
            bag.WriteProperty(key, picture);
    };
    bag.WriteColour(QStringLiteral("BackColor"), m_backColor, OleColour::ButtonFace);
    bag.WriteColour(QStringLiteral("ForeColor"), m_foreColor, OleColour::ButtonText);
    bag.WriteColour(QStringLiteral("MaskColor"), m_maskColor, OleColour::White);
    bag.WriteProperty(QStringLiteral("Caption"), m_caption, QString());
    bag.WriteProperty(QStringLiteral("Enabled"), !testAttribute(Qt::WA_ForceDisabled), true);
    bag.WriteProperty(QStringLiteral("Font"), font(), HostFont(this));
    bag.WriteColour(QStringLiteral("HoverColour"), m_hoverColor, OleColour::HighlightText);
    writePicture(QStringLiteral("NormalPicture"), m_normalPicture);
    writePicture(QStringLiteral("HoverPicture"), m_hoverPicture);
    bag.WriteProperty(QStringLiteral("Alignment"), int(m_alignment), 0);
    bag.WriteProperty(QStringLiteral("UseMaskColor"), m_useMaskColor, false);
    bag.WriteProperty(QStringLiteral("BorderStyleNormal"), int(m_borderNormal), int(bbsSoftRaised));
    bag.WriteProperty(QStringLiteral("BorderStyleHover"), int(m_borderHover), int(bbsSoftRaised));
    bag.WriteProperty(QStringLiteral("BorderStyleDown"), int(m_borderDown), int(bbsSoftSunken));
    bag.WriteProperty(QStringLiteral("ToolTipText"), m_toolTipText, QString());
    bag.WriteProperty(QStringLiteral("ShowFocusRect"), m_showFocusRect, false);
}

} // namespace velmar
