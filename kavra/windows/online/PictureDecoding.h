#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QObject;

namespace kavra {

// Reads the picture at `path` on a worker thread, fitted into `size`
// (keeping its proportions), so that a window goes on while
// pictures arrive. `done` runs on `receiver`'s thread with the picture (null
// when the file is no picture), and not at all once the receiver is gone.
void DecodePicture(const QString& path, const QSize& size, QObject* receiver, std::function<void(const QImage&)> done);

} // namespace kavra
