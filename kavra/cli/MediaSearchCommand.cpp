// media-search: the Find Resource Files window for scripts.
#include "CliCatalogue.h"
#include "CliCommand.h"
#include "CommandError.h"
#include "InterruptGuard.h"
#include "ListingTable.h"
#include "TerminalPrompter.h"
#include "catalogue/DataFormat.h"
#include "media/MediaSearch.h"

#include <QDir>
#include <QFileInfo>

namespace kavra::cli {

namespace {

struct KindName {
    const char* name;
    qint32 kind;
    int text; // the kind's name among the run-time texts
};

const KindName Kinds[] = {{"picture", mediatypePicture, 221}, {"video", mediatypeVideo, 222},
                          {"audio", mediatypeAudio, 223},     {"text", mediatypeText, 241},
                          {"html", mediatypeHTML, 242}};

QString KindText(qint32 kind)
{
    for (const KindName& known : Kinds) {
        if (known.kind == kind)
            return QString::fromLatin1(known.name);
    }
    return QString::number(kind);
}

// "picture:/media/snaps": a location named after its kind.
MediaSearchPath LocationArgument(const AppContext& context, const QString& argument)
{
    const qsizetype colon = argument.indexOf(u':');
    const QString kind = argument.left(colon);
    const QString folder = argument.mid(colon + 1);
    // The games file keeps a media path between "|"s, on one line.
    if (!IsStorable(folder, true))
        throw CommandError{QStringLiteral("the folder \"") + folder
                           + QStringLiteral("\" holds a line break or \"|\", which no media path in the games file can "
                                            "keep; rename it")};
    for (const KindName& known : Kinds) {
        if (colon > 0 && !folder.isEmpty() && kind.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0) {
            const QString name = context.localiser.RuntimeTextItem(known.text);
            return {name, name, QDir::cleanPath(QFileInfo(folder).absoluteFilePath()), known.kind, false};
        }
    }
    throw CommandError{QStringLiteral("\"") + argument
                           + QStringLiteral("\" is no media location; write KIND:FOLDER with KIND picture, video, "
                                            "audio, text or html"),
                       kUsageExitCode};
}

QString NotSearchedReason(MediaFolderListing::Status status)
{
    switch (status) {
    case MediaFolderListing::Status::NotAFolder:
        return QStringLiteral("it is no folder");
    case MediaFolderListing::Status::Unreadable:
        return QStringLiteral("the folder cannot be read");
    case MediaFolderListing::Status::LinkLoop:
        return QStringLiteral("its symbolic links go round in a loop");
    default:
        return QStringLiteral("the folder does not exist");
    }
}

void PrintMisses(QTextStream& out, const MediaSearchResult& result, const QList<MediaSearchPath>& locations)
{
    ListingTable table({QStringLiteral("emulator"), QStringLiteral("game"), QStringLiteral("file"),
                        QStringLiteral("kind"), QStringLiteral("folder")},
                       out, ListingTable::Format::Tsv);
    for (const UnmatchedMedia& miss : result.misses) {
        table.addRow({miss.emulatorName, miss.gameName, miss.file, KindText(miss.mediaType),
                      locations[miss.location].strSearchPath},
                     QString());
    }
    table.end();
}

} // namespace

void RunMediaSearch(CommandInput& input)
{
    CliCatalogue catalogue(input.appFolder, input.prompter);
    catalogue.Load(CliCatalogue::Access::Change);
    AppContext& context = catalogue.context();
    QStringList arguments = input.arguments;
    MediaSearch::Request request;
    request.removeMissing = input.isSet("remove-missing");
    if (!input.isSet("all")) {
        if (arguments.isEmpty())
            throw CommandError{QStringLiteral("name the emulator whose games to search, or give --all"), kUsageExitCode};
        request.emulator = catalogue.EmulatorNamed(arguments.takeFirst());
    }
    for (const QString& argument : arguments)
        request.locations.append(LocationArgument(context, argument));
    if (request.locations.isEmpty())
        request.locations = MediaSearch::LocationsFor(context, request.emulator);
    if (request.locations.isEmpty())
        throw CommandError{QStringLiteral("there are no media locations to search; give them as KIND:FOLDER")};

    MediaSearchResult result;
    {
        // An interrupt stops between two games, so that what was attached is saved below.
        const InterruptGuard guard;
        result = MediaSearch(context).MatchMediaFiles(request);
    }
    if (result.attached > 0 || result.removed > 0)
        catalogue.Save(CatalogueFile::Games);
    for (const MediaSearchResult::SkippedLocation& skipped : result.skipped)
        input.prompter.say(QStringLiteral("not searched: %1: %2").arg(skipped.folder, NotSearchedReason(skipped.status)));
    for (const MediaSearchResult::UnreadableGame& game : result.unreadable)
        input.prompter.say(QStringLiteral("no CRC: the game file %1 cannot be read").arg(game.file));
    PrintMisses(input.out, result, request.locations);
    input.prompter.say(QStringLiteral("%1 media file(s) attached, %2 removed, %3 miss(es)")
                           .arg(result.attached)
                           .arg(result.removed)
                           .arg(result.misses.size()));
    switch (result.end) {
    case MediaSearchResult::End::Finished:
        return;
    case MediaSearchResult::End::Stopped:
        throw CommandError{QStringLiteral("stopped; the media attached so far are saved")};
    case MediaSearchResult::End::Failed:
        throw CommandError{QStringLiteral("the search stopped early: ") + result.failure
                           + QStringLiteral("; the media attached so far are saved")};
    }
}

} // namespace kavra::cli
