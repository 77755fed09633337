#pragma once

#include <QImage>
#include <QQuickItem>
#include <QVideoSink>

namespace kavra {

// Shows the frames a media player gives its sink, fitted into the item. It
// draws with the scene graph's own picture node, so it shows on every
// renderer, Qt Quick's software renderer included, where VideoOutput shows
// nothing. A media player takes it as its video output (videoSink()).
class VideoFrames : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(bool hasFrame READ hasFrame NOTIFY hasFrameChanged)
public:
    explicit VideoFrames(QQuickItem* parent = nullptr);

    Q_INVOKABLE QVideoSink* videoSink() { return &m_sink; }
    bool hasFrame() const { return !m_image.isNull(); }

Q_SIGNALS:
    void hasFrameChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    void take(const QVideoFrame& frame);

    QVideoSink m_sink;
    QImage m_image;
    bool m_newImage = false;
};

} // namespace kavra
