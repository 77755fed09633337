#pragma once

#include "media/MediaFolderListing.h"
#include "media/UnmatchedMedia.h"

#include <QList>
#include <QString>

namespace kavra {

// What one media search did, and why it did less than asked where it did.
struct MediaSearchResult {
    enum class End {
        Finished,
        Stopped, // the user pressed Stop; what was attached stays
        Failed,  // an error ended it; `failure` says which
    };
    // A location that was not searched: its games are all misses.
    struct SkippedLocation {
        int location = -1;
        QString folder;
        MediaFolderListing::Status status = MediaFolderListing::Status::Missing;
    };
    // A game whose CRC was needed but whose file (or ZIP element) could not be read.
    struct UnreadableGame {
        int game = -1;
        QString file;
    };

    End end = End::Finished;
    QString failure;
    QList<UnmatchedMedia> misses;
    QList<SkippedLocation> skipped;
    QList<UnreadableGame> unreadable;
    int attached = 0;     // media items added
    int removed = 0;      // media items removed or emptied because their files are gone
    int crcsWorkedOut = 0; // games whose CRC the search needed
};

} // namespace kavra
