/*
 * Holds the multi-add wizard's state between its pages and turns the user's choices into a scan
 * request, the scan's result into a review, and the review into a merge request. The expected
 * order of calls is Open, FolderChosen (then ExtensionsChosen or ExtensionsCancelled for
 * single-image emulators), StartScan, ScanFinished, ReviewEnded, MakeMergeRequest and
 * MergeFinished. The folder, the extensions and the detected games are carried from one call to
 * the next in members. The chosen page is kept in step through MultiAddPages. The catalogue is
 * only changed in MergeFinished, through MultiAddMerge::Adopt.
 */
#include "scan/MultiAddWizard.h"

#include "app/AppContext.h"
#include "prompts/Prompter.h"
#include "files/DriveCheck.h"
#include "resources/ResourceMatching.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace kavra {

namespace {

// Tells the pages whether the emulator already has games in the catalogue; this is read once, when
// the wizard is made.
bool HasGames(const AppContext& context, int emulator)
{
    return !GamesOfEmulator(context.catalogue, emulator).isEmpty();
}

} // namespace

// The page sequence is fixed here from the emulator's single-image flag and whether it has games;
// neither is read again later.
MultiAddWizard::MultiAddWizard(AppContext& context, int emulatorIndex, QList<ParameterChoice> parameterTemplate)
    : m_context(context), m_emulator(emulatorIndex), m_template(std::move(parameterTemplate)),
      m_pages(context.catalogue.emulatorValue(EmulatorId(emulatorIndex)).booSingleImage,
              HasGames(context, emulatorIndex))
{
    const EmulatorRecord& emulator = context.catalogue.emulatorValue(EmulatorId(emulatorIndex));
    for (const MediaSearchPath& location : emulator.MediaLocations) {
        // Default-constructed entries are left out, so the scan request carries only real
        // locations.
        if (!(location == MediaSearchPath{}))
            mediaLocations.append(location);
    }
}

bool MultiAddWizard::Open()
{
    // A valid index lies in [0, emulatorIdEnd); anything else shows the message and closes the
    // wizard.
    if (m_emulator >= 0 && m_emulator < m_context.catalogue.emulatorIdEnd())
        return true;
    m_context.localiser.DisplayMessage(Message::WizardWithoutEmulator, QString(), msgbox::Exclamation);
    return false;
}

bool MultiAddWizard::SingleImage() const
{
    return m_context.catalogue.emulatorValue(EmulatorId(m_emulator)).booSingleImage;
}

QString MultiAddWizard::BrowseStartFolder() const
{
    // An earlier folder wins over the emulation path; when both are empty the picker gets no start
    // folder.
    const QString folder = m_folder.isEmpty() ? m_context.settings.gstrEmulationPath : m_folder;
    if (folder.isEmpty())
        return {};
    if (QFileInfo(folder).isDir())
        return folder;
    // The folder no longer exists: its drive's root is offered, but only once DriveCheck finds
    // that drive ready.
    if (!DriveCheck(folder, false, m_context.platform, m_context.prompter))
        return {};
    return m_context.platform.driveOf(folder).root;
}

bool MultiAddWizard::FolderChosen(const QString& folder, bool includeZips, bool searchSubDirectories)
{
    m_includeZips = includeZips;
    m_searchSubDirectories = searchSubDirectories;
    // For single-image emulators the folder only counts after the extensions are chosen, so a
    // cancelled extension picker leaves m_folder as it was.
    if (SingleImage()) {
        m_pendingFolder = folder;
        return true;
    }
    m_folder = folder;
    return false;
}

QStringList MultiAddWizard::PreselectedExtensions(const QStringList& found, const QList<int>& counts) const
{
    QSet<QString> known;
    const Catalogue& catalogue = m_context.catalogue;
    // The known set holds the upper-case suffixes of the emulator's existing game files.
    for (GameId id : m_emulator > 0 ? GamesOfEmulator(catalogue, m_emulator) : QList<GameId>()) {
        const GameRecord& game = catalogue.game(id);
        // A game in an archive counts by the image it plays.
        const QString& file = game.strZipElement.isEmpty() ? game.strFile : game.strZipElement;
        known.insert(QFileInfo(file).suffix().toUpper());
    }
    QStringList chosen;
    for (const QString& extension : found) {
        if (known.contains(extension.toUpper()))
            chosen << extension;
    }
    // Extensions already used by the emulator's games win over file counts.
    if (!chosen.isEmpty())
        return chosen;
    // Fallback: ticks every extension with the highest count, e.g. found {BIN, CUE, TXT} with
    // counts {3, 3, 1} gives {BIN, CUE}. When counts are empty or all -1, most is not above 0 and
    // nothing is ticked.
    const int most = counts.isEmpty() ? 0 : *std::max_element(counts.cbegin(), counts.cend());
    for (qsizetype i = 0; i < found.size() && most > 0; ++i) {
        if (counts.value(i) == most)
            chosen << found[i];
    }
    return chosen;
}

void MultiAddWizard::ExtensionsChosen(const QStringList& extensions)
{
    m_extensions = extensions;
    // The pending folder from FolderChosen takes effect only here, once extensions exist for it.
    if (!m_pendingFolder.isEmpty())
        m_folder = m_pendingFolder;
    m_pendingFolder.clear();
}

bool MultiAddWizard::NextEnabled() const
{
    // Only the folder page holds Next back, and only until a folder is set.
    return m_pages.Page() != MultiAddPages::Folder || !m_folder.isEmpty();
}

ScanRequest MultiAddWizard::StartScan()
{
    m_pages.ScanStarted();
    // Earlier detected games are dropped, so a failed rescan cannot send stale games to
    // MakeMergeRequest.
    m_detected.reset();
    ScanRequest request;
    request.emulatorIndex = m_emulator;
    request.folder = m_folder;
    request.includeZips = m_includeZips;
    request.recursive = m_searchSubDirectories;
    request.resolveZipFiles = resolveZipFiles;
    request.extensions = m_extensions;
    request.mediaLocations = mediaLocations;
    request.parameterTemplate = m_template;
    return request;
}

MultiAddWizard::ScanEnd MultiAddWizard::ScanFinished(ScanOutcome&& outcome)
{
    // Stopped and failed runs both send the pages back; only the returned value tells them apart.
    if (outcome.result != RetryingSteps::Result::Completed) {
        m_pages.ScanEnded(false);
        return outcome.result == RetryingSteps::Result::Stopped ? ScanEnd::Stopped : ScanEnd::Failed;
    }
    if (!outcome.resourceDamage.isEmpty())
        m_context.localiser.DisplayMessage(Message::ResourceDamaged, outcome.resourceDamage,
                                           msgbox::Exclamation);
    // Takes ownership of the run's games and standing-data lists; outcome is left moved-from.
    m_detected = std::make_unique<DetectedGames>(m_context, m_emulator, std::move(outcome.foundGames),
                                                 std::move(outcome.genres), std::move(outcome.origins));
    // Rows are empty: the detected games are dropped again, so Detected() returns null.
    if (m_detected->Rows().isEmpty()) {
        m_detected.reset();
        m_pages.ScanEnded(false);
        m_context.localiser.DisplayMessage(Message::NoGamesFound, QString(), msgbox::Exclamation);
        return ScanEnd::NoGames;
    }
    (void)m_detected->CountUnresolvedSingleImageZipFiles(true);
    return ScanEnd::Review;
}

void MultiAddWizard::ReviewEnded(bool confirmed)
{
    // A confirmed review with no detected games still counts as a cancel.
    m_pages.ScanEnded(confirmed && m_detected);
}

MergeRequest MultiAddWizard::MakeMergeRequest() const
{
    MergeRequest request;
    request.emulatorIndex = m_emulator;
    request.removeRedundantGames = removeRedundantGames;
    request.renameAllGames = renameAllGames;
    // Without detected games the request carries only the emulator and the page 1 options.
    if (m_detected) {
        request.foundGames = m_detected->Found();
        request.genres = m_detected->Genres();
        request.origins = m_detected->Origins();
    }
    return request;
}

void MultiAddWizard::MergeFinished(MergeOutcome&& outcome)
{
    if (outcome.stopped)
        return;
    // The strings are copied before outcome is moved into Adopt, because the messages below still
    // need them.
    const QString unsaved = outcome.unsavedFile;
    const QString reason = outcome.unsavedReason;
    const QString resourceDamage = outcome.resourceDamage;
    MultiAddMerge::Adopt(m_context, std::move(outcome));
    // A stopped merge returns before this point, so Merged() stays false for it.
    m_merged = true;
    if (!resourceDamage.isEmpty())
        m_context.localiser.DisplayMessage(Message::ResourceDamaged, resourceDamage, msgbox::Exclamation);
    if (!unsaved.isEmpty())
        m_context.localiser.DisplayMessage(Message::FileNotWritten, unsaved, msgbox::Exclamation, reason);
}

} // namespace kavra
