#pragma once

#include "app/StartUp.h"
#include "app/GameInformation.h"
#include "catalogue/GamesListing.h"
#include "launch/LaunchWindow.h"
#include "localisation/Message.h"

#include <QMainWindow>
#include <QSet>
#include <array>
#include <optional>

class QListWidget;
class QTimer;

namespace tallix {
class Tallix;
}
namespace velmar {
class CommandButtonEX;
class TitleBar;
}
namespace pictavo {
class MediaDisplayer;
}

namespace kavra {

class CatalogueReadAhead;

class AppContext;
struct CatalogueCounts;
class EmulatorsPane;
class FocusMark;
class GamesPane;
class MainMenus;
class MediaPane;
class ParameterPane;
class SharingSplitter;
class ToolWindows;
class ctlGameInfoDisplay;
class frmHelp;
class HelpViewer;

// The main window: emulator list, games list, the parameter / functions /
// information pane, the media viewer and the command buttons. It shows the
// catalogue's state and forwards what the user does to the catalogue's
// operations; it keeps no catalogue rule of its own.
class frmMain : public QMainWindow,
                public LaunchWindow,
                public GameInformation::TextWindow {
    Q_OBJECT
public:
    explicit frmMain(AppContext& context, QWidget* parent = nullptr);
    ~frmMain() override;

    // The window's load: catalogue, lists, settings. False when the catalogue
    // could not be loaded and the program must end. With `readAhead`, the
    // emulators and games it read while the window was made.
    bool Load(CatalogueReadAhead* readAhead = nullptr);
    // Before Load, when the couch mode is shown first: the games are listed
    // when this window is first shown, so the couch mode does not wait for
    // (or hold the memory of) a list nobody sees.
    void ListGamesWhenShown() { m_listingPending = true; }
    AppContext& Context() { return m_context; }

    // What the catalogue load leaves to the window.
    void LoadIconPictures();
    void FillEmulatorList(bool reload);
    void ListGames();
    void RefreshCaption();
    // The texts of a language chosen while the window is open.
    void ApplyLanguage();

    // LaunchWindow
    void setLaunchBusy(bool busy) override;
    void minimise() override;
    void restoreNormal() override;
    void stopBackgroundMusic() override;
    void refreshGame(int gameIndex) override;
    void showText(const QString& caption, const QString& text) override;
    // GameInformation::TextWindow
    void ShowText(const QString& caption, const QString& text) override;

    // Operations other windows use.
    QString fnLaunchEmulation(int gameIndex, bool displayCommandLine, bool generateOnly);
    // The panes follow the game selected in the list (or its absence).
    void ProcessGameSelection();
    void FillGames(GamesListing::Mode mode);
    void fnRemoveEmulation();
    // Opens the find window; a search's games replace or join the listing.
    void FindGames();
    // The listed games again after a tool changed their names or media.
    void RefreshGamesList();
    // "&Add Game": with no emulator yet, `noEmulatorMessage` offers the
    // emulator editor first.
    void AddGame(Message noEmulatorMessage);
    bool CanAddGame() const;
    void MakeGameStandaloneFiles();
    int SelectedGame() const;

    // What the user can do, as the window's controls do it.
    void ChooseGroup(int group);
    void ChooseParameterView(int view);
    void SetFavourite(bool favourite);
    void LaunchSelectedGame();
    void SetGameListMode(int mode);
    void SetEmulatorListType(int type);
    void ToggleAlternateExe(int emulatorIndex);
    void RemoveAllGamesOfEmulator();
    void RemoveRedundantGames();
    void ShowEmulatorDetails();
    void ToggleEmulatorList();
    void ToggleParameterPane();
    void ToggleAutoShow();
    void OpenHelp();
    void ShowAbout();
    // View > Kavra (TV): the couch mode in place of this window, which
    // whoever made the couch mode does on couchModeRequested.
    void ShowCouchMode();
    bool CanShowCouchMode() const { return !m_launching; }
    void ParameterSelectionClick(int buttonIndex);

    // Splitter bars: left edges of the two vertical bars and top of the
    // horizontal one, in the window's inner coordinates.
    std::array<int, 3> SplitterPositions() const;
    void SetSplitterPositions(const std::array<int, 3>& positions);
    // The window's place, size and splitters into the settings, as they are saved.
    void StoreWindowState();
    // The session ends without the user (a signal, logout): everything is
    // saved as at Exit, without a question or a message; the saves that
    // failed are returned. Nothing more is saved at the window's close.
    QList<FileWrite> EndSession();

    // The help window while it is open.
    frmHelp* HelpWindow() const;

    // The window's parts, for what other windows and the tools do with them.
    EmulatorsPane& Emulators() const { return *emulatorsPane; }
    GamesPane& Games() const { return *gamesPane; }
    ParameterPane& Parameters() const { return *parameterPane; }
    MediaPane& Media() const { return *mediaPane; }
    MainMenus& Menus() const { return *menus; }
    ToolWindows& Tools() const { return *tools; }

Q_SIGNALS:
    void couchModeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreatePanes();
    void CreateButtons();
    void ConnectCatalogue();
    // The games the catalogue's model said were changed, shown as they now are.
    void ShowChangedGames();
    // The emulators changed, or the catalogue was read back and numbered afresh.
    void ShowChangedEmulators();
    void ConnectPanes();
    void SetTabOrder();
    void ApplyTexts();

    void EmulatorsChosen(const QList<int>& selected, int acted);
    void ShowCurrentEmulatorMedia();
    void ParameterToggled(int parameterIndex, bool on);
    void ChooseValue(int parameterIndex, const QPoint& screenPoint);
    void ExecuteFunction(int parameterIndex);
    void RemoveSelectedGame();
    void UpdateCommands();
    void UpdateExecuteButton();
    void ApplyPaneVisibility();
    void SetAutoShown(bool shown);
    bool IsSingleGameEmulator(EmulatorId emulator) const;

    void ReturnToGame(int gameIndex);
    void UpdateGuide(const CatalogueCounts& counts);
    void RestorePlacement();
    void Unload();

    AppContext& m_context;
    // The selected game as the files know it, so that it is found again
    // after the catalogue was read back and numbered afresh.
    struct GameIdentity {
        QString emulator;
        QString name;
        QString file;
    };
    std::optional<GameIdentity> m_selectedIdentity;
    QSet<GameId> m_changedGames;
    QTimer* m_showChangedGames = nullptr;
    QString m_baseCaption;
    std::array<QIcon, 2> m_windowIcons;
    int m_iconFrame = 0;
    bool m_autoShown = false;
    bool m_unloaded = false;
    bool m_launching = false;
    bool m_placed = false;
    bool m_listingPending = false;
    std::array<int, 3> m_restoredSplitters{};
    QSize m_restoredSize;
    HelpViewer* m_help = nullptr;

    EmulatorsPane* emulatorsPane = nullptr;
    GamesPane* gamesPane = nullptr;
    ParameterPane* parameterPane = nullptr;
    MediaPane* mediaPane = nullptr;
    MainMenus* menus = nullptr;
    ToolWindows* tools = nullptr;
    FocusMark* focusMark = nullptr;
    SharingSplitter* splColumns = nullptr;
    SharingSplitter* splRightColumn = nullptr;

    // The controls by their classic names.
    tallix::Tallix* lstEmulators = nullptr;
    tallix::Tallix* lstGames = nullptr;
    velmar::TitleBar* tbrEmulatorGroups = nullptr;
    velmar::TitleBar* tbrGames = nullptr;
    velmar::TitleBar* tbrParameters = nullptr;
    QListWidget* lstEmulatorParameters = nullptr;
    ctlGameInfoDisplay* gidSelectedGameInfo = nullptr;
    pictavo::MediaDisplayer* mdvMediaViewer = nullptr;
    velmar::CommandButtonEX* cmdAdd = nullptr;
    velmar::CommandButtonEX* cmdRemove = nullptr;
    velmar::CommandButtonEX* cmdEdit = nullptr;
    velmar::CommandButtonEX* cmdEmulators = nullptr;
    velmar::CommandButtonEX* cmdEmulatorReadMe = nullptr;
    velmar::CommandButtonEX* cmdLaunch = nullptr;
    velmar::CommandButtonEX* cmdExit = nullptr;
    QTimer* tmrToggleIcon = nullptr;
    QTimer* tmrImageDisplay = nullptr;
};

} // namespace kavra
