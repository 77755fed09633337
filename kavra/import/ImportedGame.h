#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavra {

// The kinds of media other front ends keep for a game, each a media item of
// its own in the catalogue.
enum class ImportMediaKind {
    Gameplay, // screenshot
    Box,      // box or cover art
    Marquee,  // marquee, wheel or logo
    Title,    // title screen
    Video,
    Audio,    // music
    Picture,  // any other picture: back of the box, cartridge, bezel...
};

struct ImportedMedia {
    ImportMediaKind kind = ImportMediaKind::Gameplay;
    QString path; // as the list writes it
    // The list's own name for it ("cartridge", "boxFront"): the item's name
    // when an earlier one of the entry took its kind.
    QString name;

    bool operator==(const ImportedMedia&) const = default;
};

// One game of another front end's list, as the list gives it: texts as
// written (an empty one was not given), numbers in the list's own scale.
// Nothing here is checked yet; the import checks each value where it enters
// a game record.
struct ImportedGame {
    qint64 line = 0;         // where the entry starts in the list
    QString path;            // the game file as written, relative to the list's folder or not
    bool pathNotUtf8 = false; // its bytes were not UTF-8 and were read as Windows-1252
    QString zipElement;      // the file inside an archive, when the list names one
    QString name;
    QString year;
    QString maker;
    QString genre;
    QString players;                 // as written: "2", "1-4", "2P sim"
    std::optional<double> rating;    // 0 to 1
    std::optional<bool> favourite;
    std::optional<qint64> playCount;
    std::optional<qint64> playSeconds; // time played
    QString description;               // becomes the game's information text
    QStringList moreFiles;             // the further discs of a game of several
    QList<ImportedMedia> media;
    // The list's names of the fields (the path aside) whose bytes were not
    // UTF-8 and were read as Windows-1252.
    QStringList fieldsNotUtf8;
    // "&"s that start no reference, taken as written.
    bool loneAmpersand = false;

    bool operator==(const ImportedGame&) const = default;
};

} // namespace kavra
