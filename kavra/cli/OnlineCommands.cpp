// scrape, online-cache and online-account: names, details and pictures from
// online game databases, the cache they are kept in, and the accounts.
#include "CliCatalogue.h"
#include "CliCommand.h"
#include "CommandError.h"
#include "InterruptGuard.h"
#include "ListingTable.h"
#include "OnlineAccounts.h"
#include "SecretInput.h"
#include "TerminalPrompter.h"
#include "online/KeychainCredentials.h"
#include "online/OnlineSettings.h"
#include "online/PlatformTable.h"
#include "online/ReplacingWrite.h"
#include "online/ScrapeCache.h"
#include "online/ScrapeRun.h"
#include "online/ScreenScraper.h"
#include "online/Igdb.h"
#include "online/TheGamesDb.h"

#include <QDir>
#include <QLocale>

namespace kavra::cli {

namespace {

constexpr auto kCacheFolder = ScrapeCache::FolderName;

QStringList SourceArguments(const CommandInput& input)
{
    QStringList sources;
    for (const QString& value : input.parser.values(QStringLiteral("source"))) {
        for (const QString& part : value.split(u',', Qt::SkipEmptyParts)) {
            const QString id = part.trimmed().toLower();
            if (!OnlineSettings::SourceIds().contains(id))
                throw CommandError{QStringLiteral("unknown source \"%1\"; the sources are %2")
                                       .arg(part.trimmed(), OnlineSettings::SourceIds().join(QStringLiteral(", "))),
                                   kUsageExitCode};
            if (!sources.contains(id))
                sources.append(id);
        }
    }
    return sources;
}

template <typename T, typename Named>
QList<T> ListOption(const CommandInput& input, const char* option, Named named, const QList<T>& fallback, const QString& known)
{
    if (!input.isSet(option))
        return fallback;
    QString bad;
    const std::optional<QList<T>> values = ParseNameList<T>(input.value(option), named, bad);
    if (!values || values->isEmpty())
        throw CommandError{QStringLiteral("--%1: \"%2\" is none of %3").arg(QLatin1String(option), bad, known), kUsageExitCode};
    return *values;
}

PlatformTable ReadPlatforms(const AppContext& context, TerminalPrompter& prompter)
{
    QString problem;
    const QString path = context.DataFile(QStringLiteral("online/platforms"));
    PlatformTable platforms = PlatformTable::Read(path, &problem);
    if (platforms.systems().isEmpty())
        throw CommandError{QStringLiteral("the platforms list %1 cannot be read").arg(path)};
    if (!problem.isEmpty())
        prompter.say(path + QStringLiteral(", ") + problem);
    return platforms;
}

OnlineSettings ReadOnlineSettings(const AppContext& context, TerminalPrompter& prompter)
{
    QString problem;
    OnlineSettings settings = OnlineSettings::Read(context.AppFile(QString::fromLatin1(OnlineSettings::FileName)), &problem);
    if (!problem.isEmpty())
        prompter.say(problem);
    return settings;
}

QString Percent(double confidence)
{
    return QString::number(qRound(confidence * 100)) + u'%';
}

QString CandidatesText(const UncertainMatch& match)
{
    QStringList parts;
    for (const SourceCandidate& candidate : match.candidates.mid(0, 3)) {
        QString part = candidate.title;
        if (!candidate.year.isEmpty())
            part += QStringLiteral(" (") + candidate.year + u')';
        part += QStringLiteral(" [%1, %2]").arg(OnlineSettings::SourceTitle(candidate.sourceId), Percent(candidate.confidence));
        parts.append(part);
    }
    return parts.join(QStringLiteral("; "));
}

QString SummaryText(const ScrapeSummary& summary)
{
    qint64 requests = 0;
    for (qint64 count : summary.requests)
        requests += count;
    return QStringLiteral("%1 of %2 game(s) done: %3 changed, %4 uncertain, %5 not found, %6 problem(s); "
                          "%7 lookup(s) from the cache, %8 request(s)")
        .arg(summary.done)
        .arg(summary.games)
        .arg(summary.changed)
        .arg(summary.uncertain)
        .arg(summary.notFound)
        .arg(summary.problems)
        .arg(summary.fromCache)
        .arg(requests);
}

} // namespace

void RunScrape(CommandInput& input)
{
    const bool dryRun = input.isSet("dry-run");
    auto catalogue = std::make_shared<CliCatalogue>(input.appFolder, input.prompter);
    catalogue->Load(dryRun ? CliCatalogue::Access::Read : CliCatalogue::Access::Change, true);
    AppContext& context = catalogue->context();

    ScrapeRequest request;
    request.emulatorIndex = catalogue->EmulatorNamed(input.arguments.value(0));
    for (const QString& name : input.parser.values(QStringLiteral("game")))
        request.games.append(catalogue->GameNamed(name, request.emulatorIndex));
    request.sources = SourceArguments(input);
    request.fields = ListOption<ScrapeField>(input, "fields", ScrapeFieldNamed, AllScrapeFields(),
                                             QStringLiteral("name, year, maker, genre, players, rating, description"));
    request.media = ListOption<MediaKind>(input, "media", MediaKindNamed, request.media,
                                          QStringLiteral("box, title, snap, marquee, video, manual"));
    if (input.isSet("no-media"))
        request.media.clear();
    request.onlyMissing = input.isSet("only-missing");
    request.offline = input.isSet("offline");
    request.dryRun = dryRun;
    request.overwrite = input.isSet("overwrite");

    const PlatformTable platforms = ReadPlatforms(context, input.prompter);
    const OnlineSettings settings = ReadOnlineSettings(context, input.prompter);
    ScrapeCache cache(context.AppFile(QString::fromLatin1(kCacheFolder)));
    OnlineAccounts accounts(input.prompter, request.sources);
    ScrapeRun run(context, settings, platforms, cache, accounts);

    std::optional<ListingTable> changes;
    if (dryRun)
        changes.emplace(QStringList{QStringLiteral("game"), QStringLiteral("what"), QStringLiteral("now"),
                                    QStringLiteral("would be"), QStringLiteral("source")},
                        input.out, ListingTable::Format::Tsv);
    ScrapeCallbacks callbacks;
    callbacks.progress = [&input](qint64 done, qint64 total, const QString& game) {
        input.prompter.progress(done, total, QStringLiteral("Scraping ") + game);
    };
    callbacks.problem = [&input](const ScrapeProblem& problem) {
        input.prompter.say(QStringLiteral("%1: %2: %3").arg(problem.source, problem.game, problem.reason));
    };
    callbacks.note = [&input](const QString& note) { input.prompter.say(note); };
    callbacks.uncertain = [&input](const UncertainMatch& match) {
        input.prompter.say(QStringLiteral("uncertain, left as it is: %1: %2").arg(match.game, CandidatesText(match)));
    };
    callbacks.change = [&changes](const ScrapeChange& change) {
        if (changes)
            changes->addRow({change.game, change.what, change.before, change.after, change.source}, QString());
    };
    run.setCallbacks(callbacks);

    ScrapeSummary summary;
    {
        // Ctrl+C stops between two requests; what was done is saved below.
        const InterruptGuard guard;
        summary = run.RunToEnd(request, [] { return InterruptGuard::Requested(); });
    }
    input.prompter.progress(0, 0, QString());
    if (changes)
        changes->end();
    if (summary.end == ScrapeSummary::End::Failed) {
        const bool noAccount = summary.endReason.contains(QLatin1String("no account details"));
        throw CommandError{summary.endReason
                           + (noAccount ? QStringLiteral("; see kavra-cli scrape --help for where account details come from")
                                       : QString())};
    }
    if (!dryRun && (summary.gamesChanged || summary.emulatorsChanged)) {
        // The media files go to the disk before the games file names them.
        for (const QString& folder : run.writtenFolders())
            SyncFileSystemOf(folder);
        catalogue->Save(summary.emulatorsChanged ? CatalogueFile::Games | CatalogueFile::Emulators
                                                 : CatalogueFileSet(CatalogueFile::Games));
    }
    input.prompter.say(SummaryText(summary));
    CliCatalogue::KeepUntilExit(catalogue, input);
    switch (summary.end) {
    case ScrapeSummary::End::Finished:
    case ScrapeSummary::End::Failed:
        return;
    case ScrapeSummary::End::Stopped:
        throw CommandError{QStringLiteral("stopped; what was done is saved, and running the same command again goes on "
                                          "from the cache")};
    case ScrapeSummary::End::QuotaReached:
        throw CommandError{summary.endReason + QStringLiteral("; what was done is saved, and running the same command "
                                                              "again later goes on where this run ended"),
                           kQuotaReachedExitCode};
    }
}

void RunOnlineCache(CommandInput& input)
{
    CliCatalogue catalogue(input.appFolder, input.prompter);
    catalogue.Load(CliCatalogue::Access::Read);
    ScrapeCache cache(catalogue.context().AppFile(QString::fromLatin1(kCacheFolder)));
    const QStringList clear = SourceArguments(input);
    for (const QString& id : clear) {
        if (!cache.Clear(id))
            throw CommandError{QStringLiteral("the cache of %1 could not be removed whole").arg(OnlineSettings::SourceTitle(id))};
    }
    ListingTable table({QStringLiteral("source"), QStringLiteral("games"), QStringLiteral("bytes"), QStringLiteral("size")},
                       input.out, RequestedFormat(input));
    for (const QString& id : OnlineSettings::SourceIds()) {
        const ScrapeCache::Size size = cache.SizeOf(id);
        table.addRow({id, QString::number(size.games), QString::number(size.bytes), QLocale::c().formattedDataSize(size.bytes)},
                     QString());
    }
    table.end();
}

void RunOnlineAccount(CommandInput& input)
{
    const QString id = input.arguments.value(0).toLower();
    QStringList keys;
    if (id == QLatin1String("thegamesdb"))
        keys = TheGamesDb(QString(), PlatformTable()).credentialKeys();
    else if (id == QLatin1String("screenscraper"))
        keys = ScreenScraper(QString(), PlatformTable()).credentialKeys();
    else if (id == QLatin1String("igdb"))
        keys = Igdb(QString(), QString(), QString(), PlatformTable()).credentialKeys();
    else
        throw CommandError{QStringLiteral("\"%1\" needs no account; the sources with accounts are thegamesdb, "
                                          "screenscraper and igdb").arg(input.arguments.value(0)),
                           kUsageExitCode};
    KeychainCredentials keyring;
    if (!keyring.available())
        throw CommandError{QStringLiteral("no keyring (%1): account details cannot be kept; give them each session "
                                          "through the environment (%2) or when kavra-cli asks")
                               .arg(keyring.problem(), OnlineAccounts::EnvironmentHelp())};
    if (input.isSet("forget")) {
        for (const QString& key : keys) {
            if (!keyring.Remove(id, key))
                throw CommandError{QStringLiteral("the keyring did not remove the %1").arg(OnlineAccounts::KeyTitle(id, key))};
        }
        input.prompter.say(QStringLiteral("the account details of %1 are removed from the keyring").arg(OnlineSettings::SourceTitle(id)));
        return;
    }
    for (const QString& key : keys) {
        const std::optional<QString> value = ReadSecretLine(OnlineAccounts::KeyTitle(id, key) + QStringLiteral(": "));
        if (!value || value->isEmpty())
            throw CommandError{QStringLiteral("nothing kept: the %1 was not given (this command reads from a terminal)")
                                   .arg(OnlineAccounts::KeyTitle(id, key))};
        if (!keyring.Write(id, key, *value))
            throw CommandError{QStringLiteral("the keyring did not keep the %1").arg(OnlineAccounts::KeyTitle(id, key))};
    }
    input.prompter.say(QStringLiteral("the account details of %1 are kept in the keyring").arg(OnlineSettings::SourceTitle(id)));
}

} // namespace kavra::cli
