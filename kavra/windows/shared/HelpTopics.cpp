#include "windows/shared/HelpTopics.h"

#include <QTabWidget>
#include <QWidget>

namespace kavra {

namespace {

// Narrower rows of a window stand before its whole-window row.
const QList<HelpTopics::Row> TopicRows = {
    {"frmMain", "EmulatorsPane", -1, "main-window.html", "emulators"},
    {"frmMain", "GamesPane", -1, "main-window.html", "games"},
    {"frmMain", "functionsView", -1, "main-window.html", "global-functions"},
    {"frmMain", "gidSelectedGameInfo", -1, "main-window.html", "game-information"},
    {"frmMain", "ParameterPane", -1, "main-window.html", "parameters"},
    {"frmMain", "MediaPane", -1, "main-window.html", "media"},
    {"frmMain", nullptr, -1, "main-window.html", ""},
    {"frmAbout", nullptr, -1, HelpTopics::ContentsPage, "about"},
    {"frmHelp", nullptr, -1, HelpTopics::ContentsPage, "help"},
    {"frmLoader", nullptr, -1, "getting-started.html", ""},
    {"frmTextDisplay", nullptr, -1, "main-window.html", "text-window"},

    {"frmEmulators", "tabEmulator", 0, "emulator-editor.html", "general"},
    {"frmEmulators", "tabEmulator", 1, "emulator-editor.html", "options"},
    {"frmEmulators", "tabEmulator", 2, "emulator-editor.html", "groups"},
    {"frmEmulators", "tabEmulator", 3, "emulator-editor.html", "parameters"},
    {"frmEmulators", "tabEmulator", 4, "emulator-editor.html", "image"},
    {"frmEmulators", nullptr, -1, "emulator-editor.html", ""},
    {"frmParameterEntry", nullptr, -1, "parameter-entry.html", ""},
    {"frmAdvancedParameter", nullptr, -1, "advanced-parameter.html", ""},
    {"frmConfigurationEntries", nullptr, -1, "configuration-entries.html", ""},
    {"frmGroupSelector", nullptr, -1, "emulator-editor.html", "parameter-groups"},
    {"frmValueSelector", nullptr, -1, "value-selector.html", ""},

    {"frmEmulationManager", "tabEmulationDetails", 0, "game-manager.html", "general"},
    {"frmEmulationManager", "tabEmulationDetails", 1, "game-manager.html", "information"},
    {"frmEmulationManager", "tabEmulationDetails", 2, "game-manager.html", "parameters"},
    {"frmEmulationManager", "tabEmulationDetails", 3, "game-manager.html", "advanced"},
    {"frmEmulationManager", nullptr, -1, "game-manager.html", ""},
    {"frmZIPElementSelector", nullptr, -1, "game-manager.html", "zip-element"},
    {"frmGlobalSettings", nullptr, -1, "game-settings.html", ""},
    {"frmMultiAdd", nullptr, -1, "multi-add.html", ""},
    {"frmSelectExtensions", nullptr, -1, "multi-add.html", "extensions"},
    {"frmDetectedEmulations", nullptr, -1, "detected-games.html", ""},
    {"frmSelectDirectory", nullptr, -1, "select-folder.html", ""},

    {"frmMediaLocations", nullptr, -1, "media-locations.html", ""},
    {"frmFindResourceFiles", nullptr, -1, "media-search.html", ""},
    {"frmDisplayResults", nullptr, -1, "media-search.html", "unmatched"},

    {"frmPreferences", "tabPreferences", 0, "preferences.html", "files"},
    {"frmPreferences", "tabPreferences", 1, "preferences.html", "interface"},
    {"frmPreferences", "tabPreferences", 2, "preferences.html", "general"},
    {"frmPreferences", "tabPreferences", 3, "preferences.html", "pictures"},
    {"frmPreferences", "tabPreferences", 4, "preferences.html", "groups"},
    {"frmPreferences", "tabPreferences", 5, "preferences.html", "tsrs"},
    {"frmPreferences", "tabPreferences", 6, "preferences.html", "online"},
    {"frmPreferences", nullptr, -1, "preferences.html", ""},
    {"frmTSREdit", nullptr, -1, "preferences.html", "tsr-editor"},
    {"frmStandingData", nullptr, -1, "standing-data.html", ""},

    {"frmGameNameManager", "tabMatching", 0, "name-manager.html", "resources"},
    {"frmGameNameManager", "tabMatching", 1, "name-manager.html", "creation"},
    {"frmGameNameManager", "tabMatching", 2, "name-manager.html", "matching"},
    {"frmGameNameManager", nullptr, -1, "name-manager.html", ""},
    {"frmEmulatorResourceEditor", nullptr, -1, "name-manager.html", "resource-editor"},
    {"frmConvertFileNamesToCRC", nullptr, -1, "crc-converter.html", ""},
    {"frmFind", nullptr, -1, "find.html", ""},
    {"frmFindAndReplace", nullptr, -1, "find-replace.html", ""},
    {"frmOutputROMDetails", nullptr, -1, "rom-report.html", ""},
    {"frmFindOnline", nullptr, -1, "find-online.html", ""},
    {"frmReviewMatches", nullptr, -1, "find-online.html", "review"},

    {"frmTaskWizard", nullptr, -1, "task-wizard.html", ""},
    {"frmImportExportWizard", nullptr, -1, "import-export.html", ""},
    {"frmImportGames", nullptr, -1, "import-games.html", ""},
    {"frmSetupWizard", nullptr, -1, "setup-wizard.html", ""},
    {"frmPresetChooser", nullptr, -1, "emulator-editor.html", "ready-made"},
};

bool Applies(const HelpTopics::Row& row, const QWidget* window, const QWidget* focus)
{
    if (!row.part)
        return true;
    const QString part = QString::fromLatin1(row.part);
    if (row.tab >= 0) {
        const auto* tabs = window->findChild<const QTabWidget*>(part);
        return tabs && tabs->currentIndex() == row.tab;
    }
    const auto* named = window->findChild<const QWidget*>(part);
    return named && (named == focus || named->isAncestorOf(focus));
}

} // namespace

const QList<HelpTopics::Row>& HelpTopics::Rows()
{
    return TopicRows;
}

HelpTopic HelpTopics::For(const QWidget* focus)
{
    for (const QWidget* widget = focus; widget; widget = widget->parentWidget()) {
        const QString name = widget->objectName();
        if (name.isEmpty())
            continue;
        for (const Row& row : TopicRows) {
            if (name == QLatin1String(row.window) && Applies(row, widget, focus))
                return {QString::fromLatin1(row.page), QString::fromLatin1(row.anchor)};
        }
    }
    return {QString::fromLatin1(ContentsPage), QString()};
}

} // namespace kavra
