#pragma once

#include <QSize>
#include <QString>

namespace kavra::test {

// Writes a small video a media player can play: `frames` pictures of
// changing colours, Motion JPEG in an AVI file, `fps` a second.
bool WriteTestVideo(const QString& path, int frames = 20, QSize size = {160, 120}, int fps = 10);

} // namespace kavra::test
