#include "media/MediaAttachment.h"

#include "catalogue/GameRecord.h"
#include "localisation/clsLocaliser.h"
#include "text/TextTokens.h"

#include <QFile>
#include <QFileInfo>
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

namespace {
// Whether two files hold the same bytes; files that cannot be read are not the same.
bool SameBytes(const QString& first, const QString& second)
{
    QFile a(first);
    QFile b(second);
    if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kChunk = 64 * 1024;
    while (!a.atEnd()) {
        const QByteArray left = a.read(kChunk);
        if (left.isEmpty() || left != b.read(kChunk))
            return false;
    }
    return true;
}
} // namespace

bool GameShowsMediaFile(const GameRecord& game, qint32 mediaType, const QString& file)
{
    if (GameHasMediaFile(game, file))
        return true;
    const QFileInfo found(file);
    for (const MediaSearchPath& media : game.MediaLocations) {
        if (media.mtpMediaType != mediaType || media.strSearchPath.isEmpty())
            continue;
        const QFileInfo shown(media.strSearchPath);
        if (shown.absolutePath() == found.absolutePath() && shown.isFile() && SameBytes(shown.filePath(), file))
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
