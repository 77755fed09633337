#pragma once

#include "ListInfoGame.h"

#include <QIODevice>
#include <QString>
#include <functional>

namespace sorvane {

// Called once per complete game, in list order.
using GameHandler = std::function<void(ListInfoGame&)>;

// MAME's classic game list: blocks from a line "game (" to a line ")", with
// CR LF line ends. Other blocks are skipped; a block cut off by the end of
// the text is incomplete and dropped. Returns false when one was: the list
// was not read to its end.
[[nodiscard]] bool ReadClassicListInfo(const QString& text, const GameHandler& onGame);

// MAME's XML list (-listxml), read as a stream. Each runnable machine gives the
// same values its classic block would; devices and machines that cannot run
// are skipped. Returns false when the XML is damaged; the games before the
// damage have been handed on.
[[nodiscard]] bool ReadXmlListInfo(QIODevice& device, const GameHandler& onGame);

// True when the file starts like XML rather than a classic list.
bool IsXmlListInfo(QIODevice& device);

} // namespace sorvane
