#pragma once

#include "online/CredentialStore.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QAction;

namespace kavra {

class TitleBarMenu;
class frmMain;

// The tool windows the main window opens from its menus, its games drop-down
// and its buttons.
enum class ToolWindow {
    TaskWizard,
    AddGames,
    EditGame,
    ManageEmulators,
    StandingData,
    NameMatching,
    MediaSearch,
    ImportExport,
    CrcConverter,
    FindReplace,
    RomReport,
    Preferences,
    FindGames,
    GameSettings,
    ImportGames,
    SetupKavra,
    FindOnline,
};

// Which tool windows exist, and the items that open them: an item is enabled
// exactly while its tool window exists, so users never meet an item that does
// nothing. A new tool window joins with one entry in ToolWindows.cpp.
class ToolWindows : public QObject {
    Q_OBJECT
public:
    using Opener = std::function<void(frmMain&)>;

    explicit ToolWindows(frmMain& window);
    ~ToolWindows() override;

    // A tool window joins (or is replaced); its items become enabled.
    void Add(ToolWindow tool, Opener open);
    bool Exists(ToolWindow tool) const;
    // Opens the tool window; nothing when it does not exist.
    void Open(ToolWindow tool);

    // An item that opens the tool window.
    void Bind(QAction* action, ToolWindow tool);
    void Bind(TitleBarMenu* menu, int item, ToolWindow tool);
    // The tool an item of a drop-down opens, if it is bound.
    std::optional<ToolWindow> ToolOf(const TitleBarMenu* menu, int item) const;
    // The main window's command the task wizard offers beside the tool windows.
    void MakeGameStandaloneFiles();

    // The online sources' account details, as the windows share them while
    // Kavra runs (kept for the session when there is no keyring).
    CredentialStore& Accounts();
    void SetAccounts(std::unique_ptr<CredentialStore> accounts) { m_accounts = std::move(accounts); }

Q_SIGNALS:
    void ToolsChanged();

private:
    struct MenuItem {
        QPointer<TitleBarMenu> menu;
        int item;
        ToolWindow tool;
    };
    void Refresh();

    frmMain& m_window;
    std::map<ToolWindow, Opener> m_openers;
    QList<std::pair<QPointer<QAction>, ToolWindow>> m_actions;
    QList<MenuItem> m_menuItems;
    std::unique_ptr<CredentialStore> m_accounts;
};

} // namespace kavra
