#include "shell/PictureResponse.h"

#include <QMetaObject>
#include <QQuickTextureFactory>

namespace kavra {

QQuickTextureFactory* PictureResponse::textureFactory() const
{
    return m_image.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(m_image);
}

void PictureResponse::finish(const QImage& image, const QString& error)
{
    m_image = image;
    m_error = error;
    m_finished = true;
    Q_EMIT finished();
}

void PictureResponse::finishLater(const QImage& image)
{
    m_image = image;
    QMetaObject::invokeMethod(this, [this] {
        m_finished = true;
        Q_EMIT finished();
    }, Qt::QueuedConnection);
}

} // namespace kavra
