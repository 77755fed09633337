#pragma once

#include <QObject>

namespace kavra {

// Sizes readable from three metres, following the screen's height: a theme
// gives every size as it would be at 1080 lines (`px(34)`), and on a 720p
// screen it is two thirds of that, on a 4K one twice. Text never gets so
// small that a window on a desk cannot be read.
class ScreenSizing : public QObject {
    Q_OBJECT
    Q_PROPERTY(qreal height READ height WRITE setHeight NOTIFY changed)
    Q_PROPERTY(qreal unit READ unit NOTIFY changed)
    Q_PROPERTY(int text READ text NOTIFY changed)
    Q_PROPERTY(int smallText READ smallText NOTIFY changed)
    Q_PROPERTY(int titleText READ titleText NOTIFY changed)
    Q_PROPERTY(int margin READ margin NOTIFY changed)
    Q_PROPERTY(int spacing READ spacing NOTIFY changed)
    Q_PROPERTY(int tileWidth READ tileWidth NOTIFY changed)
    Q_PROPERTY(int tileHeight READ tileHeight NOTIFY changed)
public:
    static constexpr qreal ReferenceHeight = 1080;
    static constexpr int MinimumText = 14;

    explicit ScreenSizing(QObject* parent = nullptr) : QObject(parent) {}

    qreal height() const { return m_height; }
    void setHeight(qreal height);
    qreal unit() const { return m_height / ReferenceHeight; }

    // A size given at 1080 lines, on this screen.
    Q_INVOKABLE int px(qreal at1080) const { return Scaled(at1080, m_height); }
    // A text size given at 1080 lines, on this screen.
    Q_INVOKABLE int textPx(qreal at1080) const { return qMax(MinimumText, px(at1080)); }
    static int Scaled(qreal at1080, qreal screenHeight);

    int text() const { return textPx(34); }
    int smallText() const { return textPx(26); }
    int titleText() const { return textPx(54); }
    int margin() const { return px(48); }
    int spacing() const { return px(24); }
    // Box art is mostly portrait, three to four.
    int tileWidth() const { return px(240); }
    int tileHeight() const { return px(320); }

Q_SIGNALS:
    void changed();

private:
    qreal m_height = ReferenceHeight;
};

} // namespace kavra
