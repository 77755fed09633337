#pragma once

#include "emulatordefs/FirstSetup.h"
#include "emulatordefs/FoundEmulators.h"
#include "windows/shared/ToolDialog.h"

#include <QHash>
#include <QList>
#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
namespace velmar {
class ProgressBar;
}

namespace kavra {

// "Set up Kavra": the emulators found on this computer by system, the
// systems the user has games for, a folder of games for each (or one folder
// with a subfolder per system), and at Finish the emulators made and the
// folders scanned; then, when the user leaves it so, the new games are looked
// up online. Every step can be skipped; Cancel leaves the catalogue as it
// was, and nothing is saved before Finish.
class frmSetupWizard : public ToolDialog {
    Q_OBJECT
public:
    enum Page { EmulatorsPage, FoldersPage, OnlinePage, ReadyPage, PageCount };

    // `importOther` opens the import of another front end's games.
    frmSetupWizard(AppContext& context, FoundEmulators found, std::function<void()> importOther,
                   QWidget* parent = nullptr);

    // A folder asked for by a browse button; empty when the user cancelled. Tests put their own.
    std::function<QString(const QString& title, const QString& start)> chooseFolder;

    int ShownPage() const;
    // What Finish did; empty before.
    const FirstSetup::Outcome& Outcome() const { return m_outcome; }
    bool Finished() const { return m_finished; }
    // Whether the new games are to be looked up online after Finish.
    bool FindOnline() const;
    // The systems on offer, in the list's order.
    const QList<FirstSetup::System>& Systems() const { return m_systems; }

private:
    QLabel* lblHeading = nullptr;
    QStackedWidget* pages = nullptr;
    // Emulators page.
    QLabel* lblFound = nullptr;
    QListWidget* lstSystems = nullptr;
    QLabel* lblEmulator = nullptr;
    QComboBox* cboEmulator = nullptr;
    QPushButton* cmdImport = nullptr;
    // Folders page.
    QLabel* lblFolders = nullptr;
    QPushButton* cmdAllSystems = nullptr;
    QLabel* lblRecognised = nullptr;
    QList<QLineEdit*> txtFolder; // one per ticked system, in the list's order
    QList<QPushButton*> cmdBrowse;
    // Online page.
    QLabel* lblOnline = nullptr;
    QCheckBox* chkOnline = nullptr;
    // Ready page.
    QLabel* lblSummary = nullptr;
    velmar::ProgressBar* prgProgress = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdFinish = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    QWidget* MakeEmulatorsPage();
    QWidget* MakeFoldersPage();
    QWidget* MakeOnlinePage();
    QWidget* MakeReadyPage();
    void ShowPage(int page);
    void ShowEmulatorChoice();
    void FillFolderRows();
    // The folder boxes' texts, kept by system.
    void KeepFolders();
    void BrowseFolder(int row);
    void ChooseParentFolder();
    QList<int> TickedSystems() const;
    QList<FirstSetup::Choice> Choices() const;
    // Whether Finish adds games: a ticked system has a folder.
    bool AddsGames() const;
    void Finish();

    FoundEmulators m_found;
    std::function<void()> m_importOther;
    QList<FirstSetup::System> m_systems;
    QList<int> m_chosenEmulator;      // per system: the row of its found emulators
    QHash<QString, QString> m_folders; // by system name
    QList<int> m_folderSystems;        // the system of each folder row
    QWidget* m_folderRows = nullptr;
    QGridLayout* m_folderGrid = nullptr;
    FirstSetup::Outcome m_outcome;
    bool m_finished = false;
};

} // namespace kavra
