/*
 * Reads a playlist through a pull parser in three states. toItems walks the top-level object up to
 * the "items" array, each next call reads one item object into a game, and finish consumes what
 * follows the array. Of the keys before "items" only "base_content_directory" is kept, so it
 * applies only when it comes first. Each game gets the thumbnails found on disk, and any JSON
 * error ends reading with a failure at its line.
 */
#include "import/RetroArchPlaylistReader.h"

#include "text/AnsiText.h"

#include <QDir>
#include <QFileInfo>

namespace kavra {

namespace {

// Characters the front end replaces with "_" in the file names of thumbnails.
bool IsThumbnailReplaced(QChar c)
{
    // Each character of this set becomes "_", so the label "A: B?" looks for "A_ B_.png".
    return QStringView(u"&*/:`<>?\\|").contains(c);
}

const struct {
    const char* folder;
    ImportMediaKind kind;
    const char* caption;
} kThumbnailFolders[] = {
    {"Named_Snaps", ImportMediaKind::Gameplay, "Snap"},
    {"Named_Boxarts", ImportMediaKind::Box, "Box art"},
    {"Named_Titles", ImportMediaKind::Title, "Title screen"},
};

bool IsArchive(QStringView path)
{
    return path.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".7z"), Qt::CaseInsensitive);
}

} // namespace

RetroArchPlaylistReader::RetroArchPlaylistReader(QIODevice& device, const QString& file)
    : GameListReader(file), m_json(device), m_utf16(LooksLikeUtf16(device.peek(8)))
{
    const QFileInfo info(file);
    m_playlistName = info.completeBaseName();
    m_favourites = info.fileName() == QLatin1String("content_favorites.lpl");
    // The thumbnails folder sits beside the playlist's folder: for "/x/playlists/a.lpl" it is
    // "/x/thumbnails". It stays empty when that is no folder, which turns addThumbnails off.
    const QString thumbnails = QDir::cleanPath(info.absolutePath() + QStringLiteral("/../thumbnails"));
    if (QFileInfo(thumbnails).isDir())
        m_thumbnails = thumbnails;
}

bool RetroArchPlaylistReader::failFromJson()
{
    fail(m_json.errorLine(), m_json.error(), m_json.errorOffset());
    return false;
}

bool RetroArchPlaylistReader::toItems()
{
    if (m_utf16) {
        fail(1, Utf16Refusal());
        return false;
    }
    // The document must open with an object; for an empty or broken document the parser's error
    // line is reported, otherwise the line where it stopped.
    if (m_json.next() != JsonPullReader::BeginObject) {
        fail(m_json.failed() ? m_json.errorLine() : m_json.line(),
             QStringLiteral("no JSON object: this is not a playlist (the old six-line playlists are not read)"));
        return false;
    }
    for (;;) {
        const JsonPullReader::Token token = m_json.next();
        if (token == JsonPullReader::EndObject)
            return finish();
        if (token != JsonPullReader::Key)
            return failFromJson();
        if (m_json.text() == QLatin1String("base_content_directory")) {
            // Portable playlists write paths relative to it.
            if (m_json.next() == JsonPullReader::String)
                m_baseFolder = m_json.text();
            else if (m_json.failed())
                return failFromJson();
            continue;
        }
        if (m_json.text() != QLatin1String("items")) {
            m_json.skipValue();
            continue;
        }
        const JsonPullReader::Token items = m_json.next();
        if (items == JsonPullReader::BeginArray) {
            m_state = State::Items;
            return true;
        }
        if (items == JsonPullReader::Invalid)
            return failFromJson();
        // Any value other than an array is refused rather than read as no games.
        fail(m_json.line(), QStringLiteral("\"items\" is not a list"));
        return false;
    }
}

bool RetroArchPlaylistReader::finish()
{
    // The rest of the document: further names of the playlist object, then nothing.
    m_state = State::Done;
    // Always returns false: at End there are no more games, and an Invalid token is reported
    // first; keys left in the object have their values skipped.
    for (JsonPullReader::Token token = m_json.next();; token = m_json.next()) {
        if (token == JsonPullReader::End)
            return false;
        if (token == JsonPullReader::Key)
            m_json.skipValue();
        else if (token == JsonPullReader::Invalid)
            return failFromJson();
    }
}

void RetroArchPlaylistReader::addThumbnails(ImportedGame& game, const QString& system) const
{
    if (m_thumbnails.isEmpty() || game.name.isEmpty())
        return;
    QString file = game.name;
    for (QChar& c : file) {
        if (IsThumbnailReplaced(c))
            c = u'_';
    }
    for (const auto& folder : kThumbnailFolders) {
        // One PNG per folder, named by the game's label under the system's folder, as in
        // thumbnails/Arcade/Named_Boxarts/Game.png; only files that exist are added, in the order
        // snap, box art, title.
        const QString path = m_thumbnails + u'/' + system + u'/' + QLatin1String(folder.folder) + u'/' + file
            + QStringLiteral(".png");
        if (QFileInfo::exists(path))
            game.media.append({folder.kind, path, QString::fromLatin1(folder.caption)});
    }
}

bool RetroArchPlaylistReader::readItem(ImportedGame& game)
{
    game.line = m_json.line();
    // Thumbnails are looked up under the playlist's own name unless the item gives a non-empty
    // "db_name"; "Arcade.lpl" becomes "Arcade".
    QString system = m_playlistName;
    for (;;) {
        const JsonPullReader::Token token = m_json.next();
        if (token == JsonPullReader::EndObject)
            break;
        if (token != JsonPullReader::Key)
            return failFromJson();
        const QString key = m_json.text();
        const JsonPullReader::Token value = m_json.next();
        if (value == JsonPullReader::BeginObject || value == JsonPullReader::BeginArray) {
            // Read past the rest of it.
            const int depth = m_json.depth() - 1;
            while (m_json.depth() > depth) {
                if (m_json.next() == JsonPullReader::Invalid)
                    return failFromJson();
            }
            continue;
        }
        if (value == JsonPullReader::Invalid)
            return failFromJson();
        if (value != JsonPullReader::String)
            continue;
        if (key == QLatin1String("path")) {
            game.path = m_json.text();
            game.pathNotUtf8 = !m_json.textWasUtf8();
            // A file inside an archive: "games.zip#game.nes".
            const qsizetype hash = game.path.indexOf(u'#');
            // A "#" splits off a member only after a name ending in ".zip" or ".7z":
            // "roms/a.7z#b.bin" gives path "roms/a.7z" and member "b.bin", while "x#1.nes" stays
            // whole.
            if (hash > 0 && IsArchive(QStringView(game.path).first(hash))) {
                game.zipElement = game.path.mid(hash + 1);
                game.path.truncate(hash);
            }
            // Only relative, non-empty paths are joined to the base folder, after the member has
            // been split off.
            if (!m_baseFolder.isEmpty() && QDir::isRelativePath(game.path) && !game.path.isEmpty())
                game.path = m_baseFolder + u'/' + game.path;
        } else if (key == QLatin1String("label")) {
            game.name = m_json.text();
        } else if (key == QLatin1String("db_name") && !m_json.text().isEmpty()) {
            system = m_json.text();
            if (system.endsWith(QLatin1String(".lpl")))
                system.chop(4);
        }
    }
    if (m_favourites)
        game.favourite = true;
    addThumbnails(game, system);
    return true;
}

bool RetroArchPlaylistReader::next(ImportedGame& game)
{
    if (failed() || m_state == State::Done)
        return false;
    if (m_state == State::Start && !toItems())
        return false;
    for (;;) {
        const JsonPullReader::Token token = m_json.next();
        if (token == JsonPullReader::EndArray) {
            // After the items the playlist object goes on to its end.
            for (JsonPullReader::Token rest = m_json.next(); rest != JsonPullReader::EndObject; rest = m_json.next()) {
                if (rest == JsonPullReader::Invalid)
                    return failFromJson();
                m_json.skipValue();
            }
            return finish();
        }
        if (token == JsonPullReader::Invalid)
            return failFromJson();
        if (token == JsonPullReader::BeginObject) {
            game = ImportedGame();
            return readItem(game);
        }
        // A nested array among the items is skipped whole; other non-object items fall through and
        // the loop reads on.
        if (token == JsonPullReader::BeginArray) {
            const int depth = m_json.depth() - 1;
            while (m_json.depth() > depth) {
                if (m_json.next() == JsonPullReader::Invalid)
                    return failFromJson();
            }
        }
        // Items that are not objects name no game.
    }
}

} // namespace kavra
