#include "shell/PictureLibrary.h"

#include "shell/PictureProvider.h"
#include "shell/PictureStore.h"

#include <QQmlEngine>
#include <QUrl>

#include <algorithm>

namespace kavra {

PictureLibrary::PictureLibrary(qint64 cacheBytes, QObject* parent)
    : QObject(parent), m_store(std::make_shared<PictureStore>(cacheBytes))
{
}

PictureLibrary::~PictureLibrary() = default;

qint64 PictureLibrary::CacheBytesFor(QSize pixels)
{
    constexpr qint64 Minimum = 16ll * 1024 * 1024;
    return std::max(Minimum, qint64(pixels.width()) * pixels.height() * 4 * 3);
}

void PictureLibrary::install(QQmlEngine& engine)
{
    engine.addImageProvider(QString::fromLatin1(ProviderId), new PictureProvider(m_store));
}

QString PictureLibrary::url(const QString& path) const
{
    if (path.isEmpty())
        return {};
    // Every character that could end the path or be taken for part of the
    // address is escaped, '/' included.
    return QStringLiteral("image://") + QString::fromLatin1(ProviderId) + QLatin1Char('/')
           + QString::fromLatin1(QUrl::toPercentEncoding(path));
}

int PictureLibrary::decodes() const
{
    return int(m_store->statistics().decodes);
}

} // namespace kavra
