#pragma once

#include "games/GameManager.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kavra {

class AppContext;
class DetectedGames;
class GameAttributeFields;
class GameParametersTab;
class ctlMediaLocationManager;

// The game manager ("Game manager"): one game's file, emulator, ZIP handling,
// information, statistics, parameter choices, command line, batch file and
// media. It edits the manager's working copy; OK hands it to the manager,
// which changes the catalogue (or the found game of a multi-add run).
class frmEmulationManager : public QDialog {
    Q_OBJECT
public:
    explicit frmEmulationManager(AppContext& context, QWidget* parent = nullptr);
    ~frmEmulationManager() override;

    // Open it in one of these ways before showing it.
    void EditNewGame();
    void LoadCatalogueGame(int gameIndex, int emulatorIndex);
    void LoadFoundGame(DetectedGames& detected, int foundIndex);

    // "&Multi Add" opens the wizard through this for the chosen emulator;
    // without one the button stays disabled. True when games were added.
    using MultiAddOpener = std::function<bool(frmEmulationManager& manager)>;
    void SetMultiAddOpener(MultiAddOpener open);

    GameManager& Manager() { return m_manager; }
    const GameManager& Manager() const { return m_manager; }
    // Opened on a new game.
    bool AddsGame() const { return m_addsGame; }
    // What OK did; Declined when the window was cancelled.
    const GameManager::SaveOutcome& Outcome() const { return m_outcome; }
    bool MultiAdded() const { return m_multiAdded; }

private:
    QWidget* CreateGeneralTab();
    QWidget* CreateInformationTab();
    QWidget* CreateAdvancedTab();
    void FillLists();
    void LoadControls();
    void ShowGeneralBoxes();
    void UpdateStates();
    void ChooseEmulator(int row);
    void BrowseImage();
    void BrowseExtractionPath();
    void BrowseBatchFile();
    void ImagePathLeft();
    void WriteDetails();
    void Ok();
    void MultiAdd();
    void FocusLeft(QWidget* old, QWidget* now);

    AppContext& m_context;
    GameManager m_manager;
    GameManager::SaveOutcome m_outcome;
    MultiAddOpener m_multiAdd;
    bool m_multiAdded = false;
    bool m_addsGame = false;
    bool m_loading = false;

    QTabWidget* tabEmulationDetails = nullptr;
    QGroupBox* fraGameDetails = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtEmulationPath = nullptr;
    QLineEdit* txtVolumeName = nullptr;
    QLineEdit* txtZipElementToUse = nullptr;
    QLineEdit* txtExtractionPath = nullptr;
    std::array<QPushButton*, 3> cmdBrowse{}; // image path, extraction path, batch file
    QCheckBox* chkUseZipNameAsIdentifier = nullptr;
    ctlMediaLocationManager* ctlMediaLocationManager1 = nullptr;
    QComboBox* cmbEmulators = nullptr;
    QCheckBox* chkUseAlternateEXE = nullptr;
    QGroupBox* fraGameInformation = nullptr;
    GameAttributeFields* attributes = nullptr;
    QLabel* lblPlayCountValue = nullptr;
    QLabel* lblPlayTimeValue = nullptr;
    QPushButton* cmdReset = nullptr;
    GameParametersTab* parameters = nullptr;
    QLineEdit* txtAltCommandLine = nullptr;
    QCheckBox* chkUseAltCommandLine = nullptr;
    QLineEdit* txtAdditionalBatchFile = nullptr;
    QPushButton* cmdMultiAdd = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
