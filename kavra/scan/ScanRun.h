#pragma once

#include "catalogue/MediaSearchPath.h"
#include "scan/DetachedContext.h"
#include "scan/RetryingSteps.h"
#include "scan/ParameterChoice.h"
#include "scan/clsRecursiveFunctions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace kavra {

class AppContext;
struct GameRecord;

// What one scan run of the multi-add wizard (and of kavra-cli scan) is asked to do.
struct ScanRequest {
    int emulatorIndex = -1;
    QString folder;
    bool includeZips = true;
    bool recursive = true;
    // Single-image emulators: pick each ZIP file's image element when only one entry can be it.
    bool resolveZipFiles = true;
    QStringList extensions; // upper case, without "."; the game files of single-image emulators
    bool matchResource = true;
    QList<MediaSearchPath> mediaLocations; // searched for the games' media; empty: none
    QList<ParameterChoice> parameterTemplate;
};

// The steps of a run, as the wizard names them to the user.
enum class ScanStep { Scanning, Tidying, ZipFiles, ZipExtensions, Media, Parameters };

struct ScanCallbacks : WorkCallbacks {
    std::function<void(ScanStep step)> stepStarted;
    // The distinct extensions of the entries of ZIP files whose element is
    // still open; answers the chosen ones as "|zip|smd|". Called only when
    // there are such files.
    std::function<QString(const QStringList& extensions)> chooseZipExtensions;
};

struct ScanOutcome {
    RetryingSteps::Result result = RetryingSteps::Result::Failed;
    int failures = 0;
    // As the run left them: entries with an empty path are dropped ones; the
    // last entry is the spare.
    QList<GameRecord> foundGames;
    // The standing-data lists, which naming from a resource file may extend.
    QStringList genres;
    QStringList origins;
    // The files and folders the scan left out because the catalogue could
    // not hold their names, in the order found.
    QList<clsRecursiveFunctions::SkippedName> skippedNames;
    // The resource file was a damaged DAT, of which nothing was taken: where and why.
    QString resourceDamage;
};

// One scan run: finds the games, tidies them, prepares the ZIP games and
// names them from the resource file, picks ZIP elements by extension,
// attaches media and gives the games the parameter template. It works on a
// copy of the context taken when it is made, so Run may be called on another
// thread while the window goes on; the catalogue is not touched.
class ScanRun {
public:
    ScanRun(const AppContext& context, ScanRequest request);

    [[nodiscard]] ScanOutcome Run(const ScanCallbacks& callbacks) const;

    // The lblInfo texts of a step (-1: none), as the wizard shows them.
    struct InfoTexts {
        int first = -1;
        int second = -1;
    };
    static InfoTexts InfoTextsOf(ScanStep step, bool singleImage);

    // The upper-case extensions of the files under `folder`, for the
    // extension picker; empty when stopped. `fileCounts` receives how many
    // names have each one.
    [[nodiscard]] static QStringList CollectExtensions(const AppContext& context, const QString& folder,
                                                       const WorkCallbacks& callbacks,
                                                       QList<int>* fileCounts = nullptr);

private:
    ContextSnapshot m_snapshot;
    ScanRequest m_request;
};

} // namespace kavra
