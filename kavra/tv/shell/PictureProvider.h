#pragma once

#include <QQuickAsyncImageProvider>
#include <memory>

namespace kavra {

class PictureStore;

// "image://picture/<path>": the couch mode's pictures, through PictureStore.
// The engine owns the provider; the store outlives whichever goes first.
class PictureProvider : public QQuickAsyncImageProvider {
public:
    explicit PictureProvider(std::shared_ptr<PictureStore> store) : m_store(std::move(store)) {}
    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

private:
    std::shared_ptr<PictureStore> m_store;
};

} // namespace kavra
