#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QComboBox;
class QPainter;

namespace kavra {

// Draws a flat, hover-sensitive 3-D border over a combo box, or around any
// other control (which is moved inward to make room). Watches the control's
// events through an event filter.
class clsFlatControl : public QObject {
    Q_OBJECT
public:
    static constexpr const char* AttachError
        = "Incorrect control type passed to 'Attach' parameter - must be a control with a hWnd property.";

    explicit clsFlatControl(QObject* parent = nullptr);
    ~clsFlatControl() override;

    // Throws std::invalid_argument (with AttachError) for a null control.
    void Attach(QWidget* control);
    void Detach();
    // True when the decorated control is a combo box whose list is open.
    bool DroppedDown() const;

    bool isAttached() const { return m_decorated != nullptr; }
    bool isHovering() const { return m_hovering; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum DrawState { StateFlat = 1, StateRaised = 2, StatePressed = 4 };
    struct Look {
        QColor outerTopLeft;
        QColor outerBottomRight;
        DrawState state;
    };

    void watch(QWidget* widget);
    bool hasFocus() const;
    Look currentLook();
    void paintBorder(QWidget* surface);
    void paintComboBorder(QPainter& painter, const Look& look);
    void paintFrameAround(QPainter& painter, const Look& look);
    void onMouseOver();
    void onHoverTick();
    void stopHover();
    void redraw();

    QPointer<QWidget> m_decorated;
    QPointer<QWidget> m_edit;
    QPointer<QWidget> m_popup; // the combo's list, whose closing counts as a close-up
    QPointer<QWidget> m_container; // parent drawn into for controls that are not combos
    bool m_isCombo = false;
    bool m_hovering = false;
    QTimer m_hoverTimer;
};

} // namespace kavra
