#pragma once

#include "catalogue/ResourceEntry.h"
#include "resources/GameNameManager.h"
#include "windows/shared/ToolDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
namespace velmar {
class ProgressBar;
}

namespace kavra {

// The game name manager: which resource file serves which emulators (the
// resource registry), writing a resource file from an emulator's games, and
// naming an emulator's games from its resource file.
class frmGameNameManager : public ToolDialog {
    Q_OBJECT
public:
    explicit frmGameNameManager(AppContext& context, QWidget* parent = nullptr);

    // Only the registry can be seen and edited. Called before the window shows.
    void SetReviewMode();

    enum Tab { ResourcesTab = 0, CreationTab = 1, MatchingTab = 2 };

    // The registry row last chosen, from 1; -1 when none.
    int RememberedRow() const { return m_row; }

    // The resource editor, run for an entry; an empty entry when cancelled.
    // Tests answer in its place.
    std::function<ResourceEntry(const ResourceEntry& entry)> editEntry;

private:
    QWidget* CreateResourcesTab();
    QWidget* CreateCreationTab();
    QWidget* CreateMatchingTab();

    void FillRegistry();
    void RowChosen();
    void AddEntry();
    void EditEntry();
    void DeleteEntry();
    void AfterRegistryChange();
    ResourceEntry RunEditor(const ResourceEntry& entry);

    void ShowOutputOption();
    void UpdateCreate();
    void BrowseOutput();
    void Create();

    void MatchEmulatorChosen();
    void Match();
    void ShowProgress(qint64 value, qint64 maximum, const QString& caption);

    GameNameManager m_manager;
    int m_row = -1;

    QTabWidget* tabMatching = nullptr;
    QTreeWidget* lvwResources = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    std::array<QComboBox*, 2> cboEmulators{};
    std::array<QRadioButton*, 2> optOutput{};
    QLabel* lblOutputFile = nullptr;
    QLineEdit* txtOutputFile = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QLabel* lblResources = nullptr;
    QComboBox* cboResources = nullptr;
    QCheckBox* chkNoDuplicates = nullptr;
    QPushButton* cmdCreate = nullptr;
    QLabel* lblCreateInfo = nullptr;
    QCheckBox* chkCheckDuplicates = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* cmdMatch = nullptr;
    QLabel* lblMatchInfo = nullptr;
    velmar::ProgressBar* prgProgress = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdOK = nullptr;
};

} // namespace kavra
