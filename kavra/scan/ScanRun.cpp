/*
 * Carries out one scan on a snapshot of the context, as an ordered list of RetryingSteps that all
 * work on one shared list of games. The steps capture the scanner, the FoundGames helper, the
 * request and the outcome by reference, so each step sees what the one before left. Stop requests
 * reach the steps through the callbacks and end the run as Stopped. CollectExtensions uses the
 * same scanner in its extension mode for the extension picker.
 */
#include "scan/ScanRun.h"

#include "scan/FoundGames.h"
#include "resources/ResourceMatching.h"
#include "scan/clsRecursiveFunctions.h"

namespace kavra {

// The snapshot is taken now, so later changes to the live context do not reach a run.
ScanRun::ScanRun(const AppContext& context, ScanRequest request)
    : m_snapshot(context), m_request(std::move(request))
{
}

ScanRun::InfoTexts ScanRun::InfoTextsOf(ScanStep step, bool singleImage)
{
    switch (step) {
    case ScanStep::Scanning:
        return {63, 65};
    case ScanStep::Tidying:
        // Tidying has no second text, shown as -1.
        return {127, -1};
    case ScanStep::ZipFiles:
    case ScanStep::ZipExtensions:
        return {singleImage ? 132 : 131, 65};
    case ScanStep::Media:
        return {54, 65};
    case ScanStep::Parameters:
        return {130, 65};
    }
    return {};
}

ScanOutcome ScanRun::Run(const ScanCallbacks& callbacks) const
{
    // All work below goes through this detached context built from the snapshot, never the
    // caller's.
    DetachedContext detached(m_snapshot, callbacks);
    AppContext& context = detached.context();
    const ScanRequest& request = m_request;
    ScanOutcome outcome;
    if (request.emulatorIndex < 0 || request.emulatorIndex >= context.catalogue.emulatorIdEnd())
        return outcome; // no emulator: nothing to find games for
    const bool singleImage = context.catalogue.emulator(EmulatorId(request.emulatorIndex)).booSingleImage;
    clsRecursiveFunctions scanner(context);
    // Each step takes the games as the one before left them.
    QList<GameRecord> games;
    FoundGames found(context, request.emulatorIndex, games);
    // Without a stopRequested callback the run never counts as stopped.
    const auto running = [&callbacks] { return !(callbacks.stopRequested && callbacks.stopRequested()); };
    const auto started = [&callbacks](ScanStep step) {
        if (callbacks.stepStarted)
            callbacks.stepStarted(step);
    };

    QList<RetryingSteps::Step> steps;
    // The scan makes what every later step works on; it is not repeated.
    steps.append({[&] {
                      started(ScanStep::Scanning);
                      // Mode 1 marks a search for games; the extensions are upper-cased because
                      // the scanner's file test compares them against an upper-case list.
                      scanner.Mode = 1;
                      scanner.RootSearchPath = request.folder;
                      scanner.Emulatorindex = request.emulatorIndex;
                      scanner.IncludeZips = request.includeZips;
                      scanner.RecursiveSearch = request.recursive;
                      scanner.ClearExtensions();
                      for (const QString& extension : request.extensions)
                          scanner.AddExtension(extension.toUpper());
                      // False here means the walk was stopped, and RetryingSteps then ends the run
                      // as Stopped.
                      return scanner.GetEmulationsFromPath(games);
                  },
                  false});
    steps.append({[&] {
        started(ScanStep::Tidying);
        if (singleImage)
            found.TidySingleImageGames(request.folder);
        else
            found.TidyMultiImageGames(request.folder, scanner);
        return running();
    }});
    steps.append({[&] {
        started(ScanStep::ZipFiles);
        found.PrepareZipGames(request.resolveZipFiles);
        if (request.matchResource)
            outcome.resourceDamage = MatchFoundGamesToResource(context, request.emulatorIndex, games).damage;
        return running();
    }});
    steps.append({[&] {
        // Nothing to choose, or no one to ask: the step is passed over without being announced.
        if (found.ZipListings().isEmpty() || !callbacks.chooseZipExtensions)
            return running();
        started(ScanStep::ZipExtensions);
        found.ChooseZipElementsByExtension(callbacks.chooseZipExtensions);
        return running();
    }});
    steps.append({[&] {
        started(ScanStep::Media);
        found.AttachFoundMedia(request.mediaLocations);
        return running();
    }});
    steps.append({[&] {
        started(ScanStep::Parameters);
        found.ApplyParameterTemplate(request.parameterTemplate);
        return running();
    }});

    const RetryingSteps::Outcome run = RetryingSteps::Run(steps);
    outcome.result = run.result;
    outcome.failures = run.failures;
    // Skipped names are reported even for stopped or failed runs.
    outcome.skippedNames = scanner.SkippedNames();
    // Games and standing-data lists are handed over only on completion; otherwise foundGames stays
    // empty.
    if (run.result == RetryingSteps::Result::Completed) {
        outcome.foundGames = std::move(games);
        outcome.genres = context.catalogue.gstrGenres;
        outcome.origins = context.catalogue.gstrOrigins;
    }
    // Clears the progress display whatever the result.
    context.prompter.progress(0, 0, QString());
    return outcome;
}

QStringList ScanRun::CollectExtensions(const AppContext& context, const QString& folder,
                                       const WorkCallbacks& callbacks, QList<int>* fileCounts)
{
    const ContextSnapshot snapshot(context);
    DetachedContext detached(snapshot, callbacks);
    clsRecursiveFunctions scanner(detached.context());
    scanner.RootSearchPath = folder;
    // A stopped walk returns an empty list and leaves fileCounts untouched.
    if (!scanner.GetExtensionsFromPath())
        return {};
    if (fileCounts)
        *fileCounts = scanner.ExtensionCounts;
    return scanner.DestinationListBox;
}

} // namespace kavra
