#pragma once

#include "media/MediaType.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavra {

// The details a scrape can fill in a game's record. Description goes into
// the game's information text, the others into the record's own fields.
enum class ScrapeField { Name, Year, Maker, Genre, Players, Rating, Description };

// The kinds of media a scrape can fetch, each kept in a media location of
// its own.
enum class MediaKind { Box, Title, Snap, Marquee, Video, Manual };

inline const QList<ScrapeField>& AllScrapeFields()
{
    static const QList<ScrapeField> fields{ScrapeField::Name,    ScrapeField::Year,   ScrapeField::Maker,
                                           ScrapeField::Genre,   ScrapeField::Players, ScrapeField::Rating,
                                           ScrapeField::Description};
    return fields;
}

inline const QList<MediaKind>& AllMediaKinds()
{
    static const QList<MediaKind> kinds{MediaKind::Box,     MediaKind::Title, MediaKind::Snap,
                                        MediaKind::Marquee, MediaKind::Video, MediaKind::Manual};
    return kinds;
}

// The names the command line and the settings use: "name", "maker", "box", "snap".
QString ScrapeFieldName(ScrapeField field);
QString MediaKindName(MediaKind kind);
std::optional<ScrapeField> ScrapeFieldNamed(const QString& name);
std::optional<MediaKind> MediaKindNamed(const QString& name);

// How a kind is kept: the media location it goes into (named as the
// catalogue's other media items are), the kind of media that location holds,
// and the folder made for it when the emulator has none.
struct MediaKindLocation {
    QString longName;
    QString shortName;
    qint32 mediaType = mediatypePicture;
    QString folderName;
};
MediaKindLocation LocationOfKind(MediaKind kind);
// The location of game information texts, where descriptions go.
MediaKindLocation DescriptionLocation();

// Parses a comma list of names ("box,title") with `named`; `bad` gets the
// first name that is none.
template <typename T, typename Named>
std::optional<QList<T>> ParseNameList(const QString& text, Named named, QString& bad)
{
    QList<T> values;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        const std::optional<T> value = named(part.trimmed());
        if (!value) {
            bad = part.trimmed();
            return std::nullopt;
        }
        if (!values.contains(*value))
            values.append(*value);
    }
    return values;
}

} // namespace kavra
