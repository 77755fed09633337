#pragma once

#include "ListInfoGame.h"

#include <QString>

namespace sorvane {

// The information file texts of one set, without the final CR LF that
// writing adds.
QString PlainTextGameInfo(const ListInfoGame& game);

// The HTML page. Texts from MAME, history.dat and catver.ini are escaped, so
// that "Tom & Jerry <proto>" shows as written.
QString HtmlGameInfo(const ListInfoGame& game);

} // namespace sorvane
