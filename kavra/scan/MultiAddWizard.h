#pragma once

#include "catalogue/MediaSearchPath.h"
#include "scan/DetectedGames.h"
#include "scan/MultiAddMerge.h"
#include "scan/MultiAddPages.h"
#include "scan/ScanRun.h"
#include "scan/ParameterChoice.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace kavra {

class AppContext;

// The multi-add wizard without its window: its pages, the choices made on
// them, the scan run's request and result, the review and the merge. Until
// the merge is adopted the catalogue is not touched, so cancelling at any
// point leaves it as it was.
class MultiAddWizard {
public:
    // `parameterTemplate`: the game manager's parameter choices for every new game.
    MultiAddWizard(AppContext& context, int emulatorIndex, QList<ParameterChoice> parameterTemplate);

    // Without an emulator: Message::WizardWithoutEmulator, and the wizard closes (false).
    [[nodiscard]] bool Open();

    MultiAddPages& Pages() { return m_pages; }
    const MultiAddPages& Pages() const { return m_pages; }
    int EmulatorIndex() const { return m_emulator; }
    bool SingleImage() const;

    // Page 1.
    bool removeRedundantGames = false;
    bool renameAllGames = false;
    // Page 2: "Resolve zipfiles".
    bool resolveZipFiles = true;
    // Page 4: the locations searched for media; at first the emulator's.
    QList<MediaSearchPath> mediaLocations;

    // Page 5.
    bool IncludeZips() const { return m_includeZips; }
    bool SearchSubDirectories() const { return m_searchSubDirectories; }
    const QString& Folder() const { return m_folder; }
    const QStringList& Extensions() const { return m_extensions; }
    // Where the folder picker starts: the chosen folder, or before one is
    // chosen the emulation path; its drive's root when the folder is gone;
    // empty when that drive is not ready.
    QString BrowseStartFolder() const;
    // OK of the folder picker. Single-image emulators choose the extensions
    // of their game files next (true); the folder counts once they have.
    [[nodiscard]] bool FolderChosen(const QString& folder, bool includeZips, bool searchSubDirectories);
    // What the extension picker ticks at first among the extensions `found`
    // in the folder (with their file counts, -1 when not counted): those of
    // the emulator's games, else the most common.
    QStringList PreselectedExtensions(const QStringList& found, const QList<int>& counts) const;
    // OK of the extension picker: upper-case extensions without ".".
    void ExtensionsChosen(const QStringList& extensions);
    // Cancel of the extension picker: the folder chosen before stays.
    void ExtensionsCancelled() { m_pendingFolder.clear(); }
    bool NextEnabled() const;

    // Page 5 "&Next >>": page 6 and what the run is to do.
    ScanRequest StartScan();
    enum class ScanEnd {
        Review,  // the detected games window shows Detected()
        NoGames, // Message::NoGamesFound; back to the folder
        Stopped, // back to the folder
        Failed,  // the run failed beyond its retries; back to the folder without a message
    };
    ScanEnd ScanFinished(ScanOutcome&& outcome);
    DetectedGames* Detected() { return m_detected.get(); }
    // The detected games window closed: OK goes on to the last page, Cancel back to the folder.
    void ReviewEnded(bool confirmed);

    // Page 7 "&Next >>".
    [[nodiscard]] MergeRequest MakeMergeRequest() const;
    // Adopts the merge (a stopped one changes nothing); Message::FileNotWritten names a
    // file that could not be written, whose games stay in memory.
    void MergeFinished(MergeOutcome&& outcome);
    // Games were added: the game manager refreshes the main window.
    bool Merged() const { return m_merged; }

private:
    AppContext& m_context;
    int m_emulator;
    QList<ParameterChoice> m_template;
    MultiAddPages m_pages;
    bool m_includeZips = true;
    bool m_searchSubDirectories = true;
    QString m_folder;
    QString m_pendingFolder;
    QStringList m_extensions;
    std::unique_ptr<DetectedGames> m_detected;
    bool m_merged = false;
};

} // namespace kavra
