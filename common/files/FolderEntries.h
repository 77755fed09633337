#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace kavra {

// One entry of a folder as the system lists it, links followed.
struct FolderEntry {
    QByteArrayView name; // the file system's bytes; valid during the call only
    bool isFolder = false;
    bool isFile = false; // a regular file
    bool isLink = false; // reached through a symbolic link
    bool isHidden = false; // a name starting with "." (Windows: the hidden attribute)
};

// Calls `take` with each entry of `folder` in listing order, "." and ".."
// left out, and so are links that lead nowhere; devices, pipes and sockets
// come as neither file nor folder. `take` returns false to end the listing
// early. Returns false when the folder cannot be read. Large scans list
// hundreds of thousands of entries: this reads them with no file
// information object per entry, which alone costs several times the listing.
[[nodiscard]] bool ReadFolderEntries(const QString& folder, const std::function<bool(const FolderEntry&)>& take);

} // namespace kavra
