#include "shell/VideoFrames.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QVideoFrame>

namespace kavra {

VideoFrames::VideoFrames(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, &VideoFrames::take);
}

void VideoFrames::take(const QVideoFrame& frame)
{
    const bool had = hasFrame();
    // A player that stops sends an empty frame: the last picture goes.
    m_image = frame.isValid() ? frame.toImage() : QImage();
    m_newImage = true;
    update();
    if (had != hasFrame())
        Q_EMIT hasFrameChanged();
}

QSGNode* VideoFrames::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(old);
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_newImage = true;
    }
    if (m_newImage) {
        node->setTexture(window()->createTextureFromImage(m_image));
        m_newImage = false;
    }
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    node->setRect(QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted));
    return node;
}

} // namespace kavra
