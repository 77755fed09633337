#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <memory>

class QQmlEngine;

namespace kavra {

class PictureStore;

// What QML sees as `Pictures`: turns a picture file's path into the address
// an Image asks the picture provider for, and tells how the cache does.
//
//     Image { source: Pictures.url(picture); sourceSize: Qt.size(width, height) }
//
// sourceSize is the size the picture is shown at: it is decoded and cached at
// that size, never whole.
class PictureLibrary : public QObject {
    Q_OBJECT
public:
    static constexpr auto ProviderId = "picture";
    static constexpr qint64 DefaultCacheBytes = 96ll * 1024 * 1024;
    // Room for three screens of pictures on a screen of `pixels`: what shows
    // and a screen each way of a scroll. At least 16 MiB.
    static qint64 CacheBytesFor(QSize pixels);

    explicit PictureLibrary(qint64 cacheBytes = DefaultCacheBytes, QObject* parent = nullptr);
    ~PictureLibrary() override;

    // Adds the provider to the engine, which owns it.
    void install(QQmlEngine& engine);

    // "image://picture/%2Fhome%2F..."; empty for an empty path.
    Q_INVOKABLE QString url(const QString& path) const;
    Q_INVOKABLE int decodes() const;

    PictureStore& store() { return *m_store; }

private:
    std::shared_ptr<PictureStore> m_store;
};

} // namespace kavra
