#pragma once

#include <QString>

namespace kavra::test {

// A game's media file found the slow, obvious way: each name key + item
// tested on its own, the exact spelling first, then by reading the folder
// for names that differ only in letter case (the lowest of them). No listing
// is kept. The indexed search must give exactly its answers.
QString ReferenceFindMediaFile(const QString& gameFile, const QString& zipElement, const QString& searchFolder,
                               const QString& extensionList);

} // namespace kavra::test
