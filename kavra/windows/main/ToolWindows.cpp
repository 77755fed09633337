#include "windows/main/ToolWindows.h"

#include "windows/main/frmMain.h"
#include "app/AppContext.h"
#include "windows/emulators/ManageEmulators.h"
#include "windows/main/EditGames.h"
#include "windows/media/frmFindResourceFiles.h"
#include "windows/main/ShowPreferences.h"
#include "windows/online/AccountStore.h"
#include "windows/online/ShowFindOnline.h"
#include "windows/shared/TitleBarMenu.h"
#include "windows/media/frmConvertFileNamesToCRC.h"
#include "windows/games/frmFindAndReplace.h"
#include "windows/resources/frmGameNameManager.h"
#include "windows/games/frmOutputROMDetails.h"
#include "windows/import/ShowImportExport.h"
#include "windows/wizards/ShowSetupWizard.h"
#include "windows/import/frmImportGames.h"
#include "windows/wizards/frmTaskWizard.h"

#include <QAction>

namespace kavra {

namespace {
// Shows a tool window modally and releases it; one that changes games'
// names or media has the games list show them again.
template <typename Window>
void Run(frmMain& main, bool changesGames)
{
    {
        Window window(main.Context(), &main);
        window.exec();
    }
    if (changesGames)
        main.RefreshGamesList();
}

void ImportGamesFromList(frmMain& main)
{
    bool created = false;
    {
        frmImportGames window(main.Context(), &main);
        window.exec();
        created = window.CreatedEmulator();
    }
    if (created)
        main.FillEmulatorList(true);
    // Games were added: the caption counts them.
    main.RefreshCaption();
    main.RefreshGamesList();
}

// The tool windows Kavra has. Each joins the main window with one entry
//     {ToolWindow::Preferences, [](frmMain& main) { frmPreferences(main.Context(), &main).exec(); }},
// after which its menu items, its games drop-down item and its buttons are
// enabled and open it.
const std::vector<std::pair<ToolWindow, ToolWindows::Opener>>& ExistingTools()
{
    static const std::vector<std::pair<ToolWindow, ToolWindows::Opener>> tools = {
        {ToolWindow::NameMatching, [](frmMain& main) { Run<frmGameNameManager>(main, true); }},
        {ToolWindow::CrcConverter, [](frmMain& main) { Run<frmConvertFileNamesToCRC>(main, true); }},
        {ToolWindow::FindReplace,
         [](frmMain& main) {
             // Renamed games show in the list at once, while the window stays open.
             frmFindAndReplace window(main.Context(), &main);
             QObject::connect(&window, &frmFindAndReplace::GamesRenamed, &main, &frmMain::RefreshGamesList);
             window.exec();
         }},
        {ToolWindow::RomReport, [](frmMain& main) { Run<frmOutputROMDetails>(main, false); }},
        {ToolWindow::MediaSearch, [](frmMain& main) { Run<frmFindResourceFiles>(main, true); }},
        {ToolWindow::TaskWizard, [](frmMain& main) { frmTaskWizard(main.Context(), main.Tools(), &main).exec(); }},
        {ToolWindow::ImportExport,
         [](frmMain& main) {
             // OK in the emulator editor writes the settings, window state included.
             main.StoreWindowState();
             ShowImportExport(main.Context(), &main);
         }},
        {ToolWindow::ImportGames, ImportGamesFromList},
        {ToolWindow::SetupKavra,
         [](frmMain& main) {
             ShowSetupWizard(main.Context(), main.Tools().Accounts(), &main,
                             [&main] { main.Tools().Open(ToolWindow::ImportGames); });
         }},
        {ToolWindow::FindOnline,
         [](frmMain& main) { ShowFindOnline(main.Context(), main.Tools().Accounts(), main.SelectedGame(), &main); }},
        {ToolWindow::FindGames, [](frmMain& main) { main.FindGames(); }},
        {ToolWindow::ManageEmulators,
         [](frmMain& main) {
             main.StoreWindowState();
             ManageEmulators(main.Context(), &main);
         }},
        {ToolWindow::AddGames, AddGames},
        {ToolWindow::EditGame, EditGame},
        {ToolWindow::GameSettings, ChangeListedGames},
        {ToolWindow::Preferences, ShowPreferences},
        {ToolWindow::StandingData, ShowStandingData},
    };
    return tools;
}
} // namespace

ToolWindows::ToolWindows(frmMain& window)
    : m_window(window)
{
    for (const auto& [tool, open] : ExistingTools())
        m_openers[tool] = open;
}

ToolWindows::~ToolWindows() = default;

CredentialStore& ToolWindows::Accounts()
{
    if (!m_accounts)
        m_accounts = std::make_unique<AccountStore>();
    return *m_accounts;
}

void ToolWindows::Add(ToolWindow tool, Opener open)
{
    m_openers[tool] = std::move(open);
    Refresh();
}

bool ToolWindows::Exists(ToolWindow tool) const
{
    return m_openers.count(tool) > 0;
}

void ToolWindows::Open(ToolWindow tool)
{
    const auto found = m_openers.find(tool);
    if (found == m_openers.end())
        return;
    found->second(m_window);
    // What the tool changed is saved as the main window's own changes are.
    m_window.Context().CatalogueChanged(AllCatalogueFiles);
}

void ToolWindows::Bind(QAction* action, ToolWindow tool)
{
    m_actions.append({action, tool});
    connect(action, &QAction::triggered, this, [this, tool] { Open(tool); });
    action->setEnabled(Exists(tool));
}

void ToolWindows::Bind(TitleBarMenu* menu, int item, ToolWindow tool)
{
    m_menuItems.append({menu, item, tool});
    menu->setItemEnabled(item, Exists(tool));
}

std::optional<ToolWindow> ToolWindows::ToolOf(const TitleBarMenu* menu, int item) const
{
    for (const MenuItem& bound : m_menuItems) {
        if (bound.menu == menu && bound.item == item)
            return bound.tool;
    }
    return std::nullopt;
}

void ToolWindows::MakeGameStandaloneFiles()
{
    m_window.MakeGameStandaloneFiles();
}

void ToolWindows::Refresh()
{
    for (const auto& [action, tool] : std::as_const(m_actions)) {
        if (action)
            action->setEnabled(Exists(tool));
    }
    for (const MenuItem& bound : std::as_const(m_menuItems)) {
        if (bound.menu)
            bound.menu->setItemEnabled(bound.item, Exists(bound.tool));
    }
    Q_EMIT ToolsChanged();
}

} // namespace kavra
