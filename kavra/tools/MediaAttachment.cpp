#include "tools/MediaAttachment.h"

#include "catalogue/GameRecord.h"
#include "localisation/clsLocaliser.h"
#include "text/TextTokens.h"

#include <QHash>

namespace kavra {

void AttachMediaFile(GameRecord& game, const MediaSearchPath& location, const QString& file)
{
    MediaSearchPath media;
    media.mtpMediaType = location.mtpMediaType;
    media.strLongName = location.strLongName;
    media.strShortName = location.strShortName;
    media.strSearchPath = file;
    media.booPlayInBackground = false;
    if (game.MediaLocations.size() == 1 && game.MediaLocations.first().strSearchPath.isEmpty())
        game.MediaLocations.first() = media;
    else
        game.MediaLocations.append(media);
}

bool GameHasMediaFile(const GameRecord& game, const QString& file)
{
    for (const MediaSearchPath& media : game.MediaLocations) {
        // Texts equal but for letter case have the same length.
        if (media.strSearchPath.size() == file.size() && media.strSearchPath.compare(file, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString MediaExtensionList(const clsLocaliser& localiser, qint32 mediaType, const QString& previous)
{
    // The file-dialog filter of each kind: a description, "|", then the patterns.
    static const QHash<qint32, int> filterTexts{{mediatypePicture, 162}, {mediatypeVideo, 243},
                                                {mediatypeAudio, 244},   {mediatypeText, 245},
                                                {mediatypeHTML, 164}};
    const auto text = filterTexts.constFind(mediaType);
    if (text == filterTexts.constEnd())
        return previous;
    return TextAfter(localiser.RuntimeTextItem(*text), QStringLiteral("|"));
}

} // namespace kavra
