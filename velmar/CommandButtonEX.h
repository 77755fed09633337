#pragma once

#include "velmar/ControlSurface.h"
#include "velmar/OleColour.h"
#include "velmar/PropertyBag.h"
#include "velmar/ascPaintEffects.h"

#include <QPixmap>

class QTimer;

namespace velmar {

// A flat push button with a picture and a caption, drawn in a normal, hover or down look,
// each with its own edge. It follows the pointer every 10 ms and answers its access key.
class VELMAR_EXPORT CommandButtonEX : public ControlSurface
{
    Q_OBJECT
    Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(QColor ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QColor MaskColor READ maskColor WRITE setMaskColor)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(ButtonAlignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(QColor HoverColor READ hoverColor WRITE setHoverColor)
    Q_PROPERTY(QPixmap NormalPicture READ normalPicture WRITE setNormalPicture)
    Q_PROPERTY(QPixmap HoverPicture READ hoverPicture WRITE setHoverPicture)
    Q_PROPERTY(bool UseMaskColor READ useMaskColor WRITE setUseMaskColor)
    Q_PROPERTY(ButtonBorderStyle BorderStyleNormal READ borderStyleNormal WRITE setBorderStyleNormal)
    Q_PROPERTY(ButtonBorderStyle BorderStyleHover READ borderStyleHover WRITE setBorderStyleHover)
    Q_PROPERTY(ButtonBorderStyle BorderStyleDown READ borderStyleDown WRITE setBorderStyleDown)
    Q_PROPERTY(QString ToolTipText READ toolTipText WRITE setToolTipText)
    Q_PROPERTY(bool ShowFocusRect READ showFocusRect WRITE setShowFocusRect)
    Q_PROPERTY(bool EnableActive READ enableActive WRITE setEnableActive)

public:
    enum ButtonAlignment { buttonalignLeft = 0, buttonalignCentre = 1, buttonalignRight = 2 };
    Q_ENUM(ButtonAlignment)
    enum ButtonBorderStyle {
        bbsNone = 0,
        bbsSoftSunken = 2,
        bbsSoftRaised = 4,
        bbsNormalRaised = 5,
        bbsNormalSunken = 10,
    };
    Q_ENUM(ButtonBorderStyle)

    explicit CommandButtonEX(QWidget* parent = nullptr);

    // The values of a button newly placed on a window: the host's name for it as caption.
    void InitNewControl(const QString& name);

    QColor backColor() const { return OleColour::Resolve(m_backColor, palette()); }
    void setBackColor(const QColor& colour);
    QColor foreColor() const { return OleColour::Resolve(m_foreColor, palette()); }
    void setForeColor(const QColor& colour);
    QColor maskColor() const { return OleColour::Resolve(m_maskColor, palette()); }
    void setMaskColor(const QColor& colour) { m_maskColor = OleColour::FromColor(colour); }
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    ButtonAlignment alignment() const { return m_alignment; }
    void setAlignment(ButtonAlignment alignment);
    QColor hoverColor() const { return OleColour::Resolve(m_hoverColor, palette()); }
    void setHoverColor(const QColor& colour) { m_hoverColor = OleColour::FromColor(colour); }
    QPixmap normalPicture() const { return m_normalPicture; }
    void setNormalPicture(const QPixmap& picture);
    QPixmap hoverPicture() const { return m_hoverPicture; }
    void setHoverPicture(const QPixmap& picture) { m_hoverPicture = picture; }
    bool useMaskColor() const { return m_useMaskColor; }
    void setUseMaskColor(bool use);
    ButtonBorderStyle borderStyleNormal() const { return m_borderNormal; }
    void setBorderStyleNormal(ButtonBorderStyle style) { m_borderNormal = style; }
    ButtonBorderStyle borderStyleHover() const { return m_borderHover; }
    void setBorderStyleHover(ButtonBorderStyle style) { m_borderHover = style; }
    ButtonBorderStyle borderStyleDown() const { return m_borderDown; }
    void setBorderStyleDown(ButtonBorderStyle style) { m_borderDown = style; }
    QString toolTipText() const { return m_toolTipText; }
    void setToolTipText(const QString& text);
    bool showFocusRect() const { return m_showFocusRect; }
    void setShowFocusRect(bool show) { m_showFocusRect = show; }
    bool enableActive() const { return m_enableActive; }
    void setEnableActive(bool active);
    QString accessKey() const { return AccessKey(); }

    // Has no effect: the button redraws itself when a drawing property changes.
    void Refresh() {}

    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

Q_SIGNALS:
    void MouseEnter();
    void MouseLeave();

protected:
    void Redraw() override;
    void AccessKeyPressed() override;

    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void DrawLook(bool hover);
    void TrackPointer();
    void UpdateTimer();

    ascPaintEffects m_effects;
    QTimer* m_timer = nullptr;
    quint32 m_backColor = OleColour::ButtonFace;
    quint32 m_foreColor = OleColour::ButtonText;
    quint32 m_maskColor = OleColour::White;
    quint32 m_hoverColor = OleColour::HighlightText;
    QString m_caption;
    ButtonAlignment m_alignment = buttonalignLeft;
    QPixmap m_normalPicture;
    QPixmap m_hoverPicture;
    bool m_useMaskColor = false;
    ButtonBorderStyle m_borderNormal = bbsSoftRaised;
    ButtonBorderStyle m_borderHover = bbsSoftRaised;
    ButtonBorderStyle m_borderDown = bbsSoftSunken;
    QString m_toolTipText;
    bool m_showFocusRect = false;
    bool m_enableActive = true;
    bool m_pressed = false;
    bool m_lastOver = true; // the first tick away from the button reports MouseLeave
    bool m_accessBusy = false;
};

} // namespace velmar
