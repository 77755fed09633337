#include "windows/online/PictureDecoding.h"

#include <QFutureWatcher>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

namespace kavra {

namespace {

QImage Decode(const QString& path, const QSize& size)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize original = reader.size();
    // Formats that know their size decode straight at the size shown.
    if (original.isValid() && !original.isEmpty())
        reader.setScaledSize(original.scaled(size, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (!image.isNull() && image.size() != image.size().scaled(size, Qt::KeepAspectRatio))
        image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

void DecodePicture(const QString& path, const QSize& size, QObject* receiver, std::function<void(const QImage&)> done)
{
    // The watcher belongs to the receiver: gone with it, the result goes nowhere.
    auto* watcher = new QFutureWatcher<QImage>(receiver);
    QObject::connect(watcher, &QFutureWatcher<QImage>::finished, receiver, [watcher, done = std::move(done)] {
        const QImage image = watcher->result();
        watcher->deleteLater();
        done(image);
    });
    watcher->setFuture(QtConcurrent::run(Decode, path, size));
}

} // namespace kavra
