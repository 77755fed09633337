#pragma once

#include "online/ScrapeKinds.h"

#include <QByteArray>
#include <QString>

namespace kavra {

// What a fetched media file is, read from its first bytes: the extension it
// is kept under, or why it is not what its kind needs (an error page sent as
// a picture, a picture of a format Kavra does not show, a file cut short).
struct MediaCheck {
    QString extension; // "png"; empty when refused
    QString problem;

    bool ok() const { return !extension.isEmpty(); }
};

MediaCheck CheckMedia(MediaKind kind, const QByteArray& bytes);

} // namespace kavra
