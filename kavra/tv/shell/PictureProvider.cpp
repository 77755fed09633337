#include "shell/PictureProvider.h"

#include "shell/PictureResponse.h"
#include "shell/PictureStore.h"

#include <QUrl>

namespace kavra {

QQuickImageResponse* PictureProvider::requestImageResponse(const QString& id, const QSize& requestedSize)
{
    return m_store->request(QUrl::fromPercentEncoding(id.toUtf8()), requestedSize);
}

} // namespace kavra
