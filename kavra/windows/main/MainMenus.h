#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QPoint;

namespace kavra {

class frmMain;
class ToolWindows;

// The main window's menu bar and its three pop-up menus (games, emulators,
// media), each item named so its text comes from the language files. Items
// that open a tool window are bound to it through ToolWindows.
class MainMenus : public QObject {
    Q_OBJECT
public:
    MainMenus(frmMain& window, ToolWindows& tools);

    // Texts that come from the run-time texts, after the window's texts are set.
    void ApplyTexts();
    // The games title bar's drop-down: the game tools, bound to their windows.
    void FillGamesDropDown();
    // Check marks and enabled states from the settings and the selection.
    void Update();

    // Each pop-up shows its items extended for the game or emulator it is for.
    void ShowGamesPopUp(int gameIndex, const QString& displayName, const QPoint& at);
    void ShowEmulatorPopUp(int emulatorIndex, const QPoint& at);
    void ShowMediaPopUp(const QPoint& at);
    // The pop-up menus, ready to show (tests look at their items).
    void PrepareGamesPopUp(int gameIndex, const QString& displayName);
    void PrepareEmulatorPopUp(int emulatorIndex);
    void PrepareMediaPopUp();

private:
    void CreateMenuBar();
    void CreateGamesPopUp();
    void CreateEmulatorPopUp();
    void CreateMediaPopUp();
    QAction* Item(QMenu* menu, const char* name, const char* text, const QKeySequence& shortcut = {});
    QAction* RuntimeItem(QMenu* menu, const char* name, int runtimeText);

    frmMain& m_window;
    ToolWindows& m_tools;
    QMenu* m_listModes = nullptr;
    QAction* m_addGames = nullptr;
    QAction* m_popAddGame = nullptr;
    QAction* m_popEditGame = nullptr;
    QAction* m_popLaunch = nullptr;
    QAction* m_popAddFavourite = nullptr;
    QAction* m_popRemoveFavourite = nullptr;
    QAction* m_popRemoveGame = nullptr;
    QAction* m_popAlternateExe = nullptr;
    QAction* m_popSmooth = nullptr;
    QAction* m_popToggle = nullptr;
    int m_popUpGame = -1;
    int m_popUpEmulator = -1;

    QAction* mnuRemoveAllGames = nullptr;
    QAction* mnuRemoveRedundant = nullptr;
    QAction* mnuStandalone = nullptr;
    QAction* mnuViewEmulators = nullptr;
    QAction* mnuViewParameters = nullptr;
    QAction* mnuAutoShow = nullptr;
    QAction* mnuViewCouch = nullptr;
    QAction* mnuHelpContents = nullptr;
    QAction* mnuAbout = nullptr;
    QMenu* mnuActions = nullptr;
    QMenu* mnuEmulatorPopUp = nullptr;
    QMenu* mnuMediaPopUp = nullptr;
};

} // namespace kavra
