#include "scan/FoundGames.h"

#include "files/PathNames.h"
#include "platform/Platform.h"
#include "platform/WorkParts.h"
#include "app/AppContext.h"
#include "resources/GameResourceKeys.h"
#include "text/TextTokens.h"
#include "resources/FoldedKey.h"
#include "resources/FoldedTextSet.h"
#include "media/MediaAttachment.h"
#include "media/MediaFileFinder.h"
#include "media/MediaKeyIndex.h"
#include "resources/ResourceMatching.h"
#include "scan/clsRecursiveFunctions.h"
#include "zip/ZipReader.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <memory>
#include <vector>

namespace kavra {

namespace {

constexpr int kUnreadableZipText = 201;

// Below this many games a part, a pass over the found games runs on one thread.
constexpr qsizetype kGamesPerPart = 8192;

bool IsZipPath(const QString& path)
{
    return path.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
}

// The path with the extension of its file name removed, which two files of
// one game that differ only in their extension share. A view of `path`, but
// for a path that ends with a separator, which no file's does: that one is
// made and kept in `made` (a view sees a text's characters, which stay where
// they are when the list grows).
QStringView PathWithoutExtension(const QString& path, QStringList& made)
{
    const QChar separator = PathSeparator(NativePathStyle);
    if (path.endsWith(separator)) {
        const QString name = FileName(path, true);
        const QString stem = WithoutExtension(name);
        made.append(stem.isEmpty() ? path : path.left(path.size() - name.size()) + stem);
        return made.constLast();
    }
    const qsizetype nameStart = path.lastIndexOf(separator) + 1;
    const qsizetype dot = QStringView(path).sliced(nameStart).lastIndexOf(QLatin1Char('.'));
    // A "." in first place starts a hidden name, not an extension.
    return dot > 0 ? QStringView(path).left(nameStart + dot) : QStringView(path);
}

// What identifies a multi-image game: the base name of its ZIP file on disk,
// or, for a folder game, which is kept as the folder's name alone, that name.
QString MultiImageKey(const QString& strFile)
{
    const QString path = strFile.trimmed();
    const QFileInfo info(path);
    if (!info.isAbsolute())
        return path.toCaseFolded();
    if (info.isDir())
        return info.fileName().toCaseFolded();
    return BaseName(path, true).toCaseFolded();
}

// A folder game holds something when it lists a name that is not a text file.
bool HoldsGameFiles(const QString& folder)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (!name.endsWith(QLatin1String(".TXT"), Qt::CaseInsensitive)
            && !name.endsWith(QLatin1String(".DOC"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString ZipEntryExtension(const QString& entry)
{
    return Extension(FileName(entry, true, PathStyle::Posix)).toLower();
}

bool CanBeImage(const QString& entry)
{
    static const QStringList textKinds{QStringLiteral("TXT"), QStringLiteral("WWW"), QStringLiteral("DOC"),
                                       QStringLiteral("NFO")};
    // Folder entries are no files to pass to an emulator.
    if (entry.isEmpty() || entry.endsWith(QLatin1Char('/')))
        return false;
    return !textKinds.contains(Extension(FileName(entry, true, PathStyle::Posix)));
}

} // namespace

FoundGames::FoundGames(AppContext& context, int emulatorIndex, QList<GameRecord>& games)
    : m_context(context), m_emulatorIndex(emulatorIndex), m_found(games)
{
}

const EmulatorRecord& FoundGames::emulator() const
{
    return std::as_const(m_context.catalogue).emulator(EmulatorId(m_emulatorIndex));
}

QString FoundGames::volumeLabel(const QString& folder) const
{
    const Platform& platform = m_context.platform;
    return platform.volumeLabel(platform.driveOf(folder).root);
}

void FoundGames::nameOrDrop(GameRecord& game, bool catalogued, const QString& label)
{
    if (catalogued) {
        game.strFile.clear();
        return;
    }
    // FileName(strFile, false) without its copies: this runs for every game found.
    const QString& file = game.strFile;
    const QChar separator = PathSeparator(NativePathStyle);
    if (file.endsWith(separator)) {
        game.strName = ProperCase(FileName(file, false));
    } else {
        const QStringView name = QStringView(file).sliced(file.lastIndexOf(separator) + 1);
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        game.strName = ProperCase((dot > 0 ? name.left(dot) : name).toString());
    }
    game.strVolumeName = label;
}

void FoundGames::TidySingleImageGames(const QString& chosenFolder)
{
    const QString label = volumeLabel(chosenFolder);
    QList<GameRecord>& found = m_found;
    const qsizetype spare = found.size() - 1;
    if (spare <= 0)
        return;
    // The sets keep views of the paths: the list is made its own first, so
    // that nothing it holds goes while they are in use.
    GameRecord* games = found.data();

    const Catalogue& catalogue = m_context.catalogue;
    const QList<GameId> ofEmulator = GamesOfEmulator(catalogue, m_emulatorIndex);
    FoldedTextSet catalogued(ofEmulator.size());
    for (GameId id : ofEmulator)
        static_cast<void>(catalogued.insert(QStringView(catalogue.game(id).strFile).trimmed()));

    // Of files that differ only in their extension the first found stays, and
    // it is named unless catalogued already. Each part of the list is tidied
    // on a core of its own, in one pass, since a large scan's records do not
    // stay in the cache between passes; a game that is first in its part is
    // then dropped again when an earlier part has its stem. A catalogued
    // game's path stays until then, since the stems still see it.
    struct Stem {
        qsizetype game = 0;
        QStringView text;
        size_t hash = 0;
    };
    struct Part {
        explicit Part(qsizetype games) : stems(games) {}
        FoldedTextSet stems;
        QStringList made;
        std::vector<Stem> firsts;       // the games first with their stems in the part
        std::vector<qsizetype> repeats; // those of them an earlier part has a stem for
        QList<qsizetype> alreadyCatalogued;
    };
    const int parts = WorkParts(spare, kGamesPerPart);
    std::vector<std::unique_ptr<Part>> tidied(static_cast<size_t>(parts));
    RunInParts(spare, parts, [&](int index, qsizetype begin, qsizetype end) {
        tidied[size_t(index)] = std::make_unique<Part>(end - begin);
        Part& part = *tidied[size_t(index)];
        const QString partLabel = PartCopy(label, index);
        // The files of a folder come one after the other and their paths
        // start alike: that part of their hash is worked out once a folder.
        const QChar separator = PathSeparator(NativePathStyle);
        QString folder;
        FoldedKeyHash folderHash;
        const auto stemOf = [&](qsizetype game) {
            const QStringView stem = PathWithoutExtension(games[game].strFile, part.made);
            const qsizetype nameStart = stem.lastIndexOf(separator) + 1;
            if (stem.first(nameStart) != folder) {
                folder = stem.first(nameStart).toString();
                folderHash = FoldedKeyHash();
                folderHash.addKey(folder);
            }
            FoldedKeyHash hash = folderHash;
            hash.addKey(stem.sliced(nameStart));
            return Stem{game, stem, hash.value()};
        };
        // Each stem is worked out a game ahead, so that its slot of the set
        // is on its way from memory while the game before is handled.
        Stem next;
        if (!games[begin].strFile.isEmpty())
            next = stemOf(begin);
        for (qsizetype i = begin; i < end; ++i) {
            const Stem stem = next;
            if (i + 1 < end && !games[i + 1].strFile.isEmpty()) {
                next = stemOf(i + 1);
                part.stems.prefetch(next.hash);
            }
            GameRecord& game = games[i];
            QString& file = game.strFile;
            if (file.isEmpty())
                continue;
            if (!part.stems.insert(stem.text, stem.hash)) {
                file.clear();
                continue;
            }
            if (index > 0)
                part.firsts.push_back(stem);
            if (!catalogued.isEmpty() && catalogued.contains(QStringView(file).trimmed()))
                part.alreadyCatalogued.append(i);
            else
                nameOrDrop(game, false, partLabel);
        }
    });
    // Only the stems of earlier parts are read, so the later parts are
    // checked side by side; the games are dropped once all are checked, as
    // the stems see their paths.
    if (parts > 1) {
        RunInParts(parts - 1, parts - 1, [&](int, qsizetype begin, qsizetype end) {
            for (qsizetype index = begin + 1; index < end + 1; ++index) {
                Part& part = *tidied[size_t(index)];
                for (const Stem& stem : part.firsts) {
                    if (std::any_of(tidied.cbegin(), tidied.cbegin() + index, [&stem](const auto& earlier) {
                            return earlier->stems.contains(stem.text, stem.hash);
                        }))
                        part.repeats.push_back(stem.game);
                }
            }
        });
        for (const auto& part : tidied) {
            for (const qsizetype i : part->repeats) {
                // Not the first after all: as if never named.
                games[i].strName.clear();
                games[i].strVolumeName.clear();
                games[i].strFile.clear();
            }
        }
    }
    for (const auto& part : tidied) {
        for (const qsizetype i : part->alreadyCatalogued) {
            if (!games[i].strFile.isEmpty())
                nameOrDrop(games[i], true, label);
        }
    }
}

void FoundGames::TidyMultiImageGames(const QString& chosenFolder, const clsRecursiveFunctions& scanner)
{
    const QString label = volumeLabel(chosenFolder);
    QList<GameRecord>& found = m_found;
    const qsizetype spare = found.size() - 1;

    for (qsizetype i = 0; i < spare; ++i) {
        GameRecord& game = found[i];
        if (game.strFile.isEmpty() || IsZipPath(game.strFile))
            continue;
        const QDir folder(scanner.FoundInFolder(int(i)));
        if (!HoldsGameFiles(folder.filePath(game.strFile)))
            game.strFile.clear();
    }

    QSet<QString> catalogued;
    const Catalogue& catalogue = m_context.catalogue;
    for (GameId id : GamesOfEmulator(catalogue, m_emulatorIndex)) {
        const QString key = MultiImageKey(catalogue.game(id).strFile);
        if (!key.isEmpty())
            catalogued.insert(key);
    }
    for (qsizetype i = 0; i < spare; ++i) {
        if (!found[i].strFile.isEmpty())
            nameOrDrop(found[i], catalogued.contains(MultiImageKey(found[i].strFile)), label);
    }
}

void FoundGames::PrepareZipGames(bool resolveZipFiles)
{
    m_zipListings.clear();
    QList<GameRecord>& found = m_found;
    GameRecord* games = found.data();
    // The ZIP files are picked out on every core; they are read in order here.
    const int parts = WorkParts(found.size(), kGamesPerPart);
    std::vector<QList<qsizetype>> zips(static_cast<size_t>(parts));
    RunInParts(found.size(), parts, [&](int part, qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            GameRecord& game = games[i];
            if (game.strFile.isEmpty())
                continue;
            if (IsZipPath(game.strFile))
                zips[size_t(part)].append(i);
            else
                game.strExtractionPath.clear();
        }
    });
    for (const QList<qsizetype>& partZips : zips) {
        for (const qsizetype i : partZips) {
            games[i].strExtractionPath = emulator().strExtractDirectory;
            if (emulator().booSingleImage && resolveZipFiles)
                ResolveZipElement(int(i));
        }
    }
}

void FoundGames::ResolveZipElement(int foundIndex)
{
    GameRecord& game = m_found[foundIndex];
    ZipReader reader(game.strFile);
    if (reader.list() != ZipReader::Ok) {
        game.strZipElement = m_context.localiser.RuntimeTextItem(kUnreadableZipText);
        return;
    }
    const QStringList entries = reader.entryNames();
    QStringList candidates;
    for (const QString& entry : entries) {
        if (CanBeImage(entry))
            candidates.append(entry);
    }
    if (candidates.size() == 1)
        game.strZipElement = candidates.first();
    else
        m_zipListings.append({foundIndex, game.strFile, entries});
}

QStringList FoundGames::zipListingExtensions() const
{
    QStringList extensions;
    for (const ZipListing& listing : m_zipListings) {
        for (const QString& entry : listing.entryNames) {
            const QString extension = ZipEntryExtension(entry);
            if (!extension.isEmpty() && !extensions.contains(extension))
                extensions.append(extension);
        }
    }
    return extensions;
}

void FoundGames::ChooseZipElementsByExtension(const std::function<QString(const QStringList&)>& selectExtensions)
{
    if (m_zipListings.isEmpty())
        return;
    const QString selected = selectExtensions(zipListingExtensions());
    for (const ZipListing& listing : m_zipListings) {
        QStringList matching;
        for (const QString& entry : listing.entryNames) {
            const QString extension = ZipEntryExtension(entry);
            if (!extension.isEmpty() && selected.contains(u'|' + extension + u'|'))
                matching.append(entry);
        }
        if (matching.size() == 1)
            m_found[listing.foundIndex].strZipElement = matching.first();
    }
}

void FoundGames::AttachFoundMedia(const QList<MediaSearchPath>& locations)
{
    if (locations.isEmpty())
        return;
    // One index holds every location, each a source with its own extensions,
    // so that a game takes one lookup by name for all of them; its CRC key,
    // which may mean reading the file, is worked out once and only when some
    // location has nothing by name.
    MediaFileFinder finder;
    MediaKeyIndex index;
    QStringList folders;
    QString extensions;
    for (const MediaSearchPath& location : locations) {
        extensions = MediaExtensionList(m_context.localiser, location.mtpMediaType, extensions);
        index.Add(finder.Listing(location.strSearchPath), MediaFileFinder::ExtensionItems(extensions));
        folders.append(MediaFileFinder::FolderOf(location.strSearchPath));
    }
    std::vector<const QString*> byName(size_t(locations.size()));
    QStringList files(locations.size());
    for (GameRecord& game : m_found) {
        if (game.strFile.isEmpty())
            continue;
        index.Find(GameNameKey(game.strFile), byName.data());
        QString crcKey;
        bool crcKeyKnown = false;
        qsizetype count = 0;
        for (qsizetype l = 0; l < locations.size(); ++l) {
            const QString* name = byName[size_t(l)];
            if (!name && !game.strZipElement.isEmpty()) {
                if (!crcKeyKnown) {
                    crcKey = GameCrcKey(game.strFile, game.strZipElement);
                    crcKeyKnown = true;
                }
                if (!crcKey.isEmpty())
                    name = index.Find(crcKey, int(l));
            }
            files[l] = name ? folders[l] + *name : QString();
            count += name ? 1 : 0;
        }
        if (count == 0)
            continue;
        game.MediaLocations.reserve(game.MediaLocations.size() + count);
        for (qsizetype l = 0; l < locations.size(); ++l) {
            if (!files[l].isEmpty())
                AttachMediaFile(game, locations[l], files[l]);
        }
    }
}

void FoundGames::ApplyParameterTemplate(const QList<ParameterChoice>& choices)
{
    const QList<ParameterRecord>& parameters = emulator().Parameters;
    const bool noParameters = parameters.size() == 1 && parameters.first() == ParameterRecord{};
    const qsizetype count = noParameters ? 1 : parameters.size();
    // Every game takes the same lists: made once, shared by all.
    QList<bool> on(count, false);
    QList<QString> values(count);
    for (const ParameterChoice& choice : choices) {
        if (noParameters || choice.parameterIndex < 0 || choice.parameterIndex >= count || !choice.on)
            continue;
        on[choice.parameterIndex] = true;
        values[choice.parameterIndex] = choice.value;
    }
    QList<GameRecord>& found = m_found;
    GameRecord* games = found.data();
    const int parts = WorkParts(found.size(), kGamesPerPart);
    RunInParts(found.size(), parts, [&](int part, qsizetype begin, qsizetype end) {
        const QList<bool> partOn = PartCopy(on, part);
        const QStringList partValues = PartCopy(values, part);
        // A game that has the lists already, as every new record has those
        // of an emulator without parameters, keeps them: sharing costs a
        // count written for each game.
        for (qsizetype i = begin; i < end; ++i) {
            GameRecord& game = games[i];
            if (game.ParameterOn != partOn)
                game.ParameterOn = partOn;
            if (game.ParameterValues != partValues)
                game.ParameterValues = partValues;
        }
    });
}

} // namespace kavra
