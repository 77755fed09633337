#pragma once

#include <QImage>
#include <QQuickImageResponse>
#include <QString>
#include <atomic>

namespace kavra {

// One picture QML asked for, answered by PictureStore.
class PictureResponse : public QQuickImageResponse {
    Q_OBJECT
public:
    QQuickTextureFactory* textureFactory() const override;
    QString errorString() const override { return m_error; }
    void cancel() override { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }
    bool isFinished() const { return m_finished; }

    // Sets the result and says so (from any thread, once).
    void finish(const QImage& image, const QString& error);
    // The same, on the response's own thread after the caller has returned
    // it: QML listens only once it has the response.
    void finishLater(const QImage& image);

private:
    QImage m_image;
    QString m_error;
    std::atomic<bool> m_cancelled = false;
    std::atomic<bool> m_finished = false;
};

} // namespace kavra
