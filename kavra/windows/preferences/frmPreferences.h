#pragma once

#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace kavra {

class AppContext;
class CredentialStore;
class OnlineAccountsTab;
class PromptedMultiItemEdit;
class ctlMediaLocationManager;

// The preferences: the settings, the emulator groups, the TSR list and the
// online sources' accounts. OK stores the settings and writes the TSR,
// groups and settings files, and keeps the account details in `accounts`
// (the keyring; never in a file). Deleted groups, TSR changes and a cleared
// online cache take effect at once, so Cancel does not undo them; nor does
// it undo a new interface font.
class frmPreferences : public QDialog {
    Q_OBJECT
public:
    enum Tab { FilesTab, InterfaceTab, GeneralTab, PicturesTab, GroupsTab, TsrTab, OnlineTab };

    // Without `accounts`, the window keeps them as Kavra does (AccountStore).
    explicit frmPreferences(AppContext& context, QWidget* parent = nullptr, CredentialStore* accounts = nullptr);
    ~frmPreferences() override;

    // The files OK could not write (each reported with Message::FileNotWritten).
    QStringList UnsavedFiles() const { return m_unsaved; }
    // OK switched to another language: its texts and lists are loaded.
    bool LanguageChanged() const { return m_languageChanged; }

private:
    QTabWidget* tabPreferences = nullptr;
    // Files
    QLineEdit* txtEmulatorPath = nullptr;
    QLineEdit* txtEmulationPath = nullptr;
    std::array<QPushButton*, 2> cmdBrowse{};
    QCheckBox* chkSaveGamesAfterUpdate = nullptr;
    QCheckBox* chkBackupOnExit = nullptr;
    ctlMediaLocationManager* mlmDefaultMediaLocations = nullptr;
    // Interface
    std::array<QRadioButton*, 2> optListViewSelectionMethod{};
    QComboBox* cboEmulatorViewType = nullptr;
    QComboBox* cboGameListType = nullptr;
    QComboBox* cboLanguages = nullptr;
    QLineEdit* txtFont = nullptr;
    QPushButton* cmdSelectFont = nullptr;
    QCheckBox* chkUseFlatListviews = nullptr;
    QCheckBox* chkIncludeCount = nullptr;
    QCheckBox* chkMinimiseWindowWhenRunningEmulator = nullptr;
    QCheckBox* chkShowEmuReadmeWithGame = nullptr;
    QCheckBox* chkStartInCouchMode = nullptr;
    // General
    QCheckBox* chkDisableScreenSaver = nullptr;
    QCheckBox* chkDisableWindowsKeys = nullptr;
    QCheckBox* chkRemoveExtractedFiles = nullptr;
    QCheckBox* chkDisplayCommandLine = nullptr;
    QCheckBox* chkUseDefaultViewers = nullptr;
    QCheckBox* chkAlwaysValidateZipFiles = nullptr;
    QCheckBox* chkSelectParameterAfterAdvanced = nullptr;
    QCheckBox* chkCheckPlayabilityStatus = nullptr;
    QCheckBox* chkIgnoreSecondCRLF = nullptr;
    QLabel* lblMaximumWidth = nullptr;
    QLineEdit* txtMaximumWidth = nullptr;
    // Pictures
    std::array<QRadioButton*, 5> optGraphicOptions{};
    QLabel* picPreview = nullptr;
    QCheckBox* chkSmoothImages = nullptr;
    QCheckBox* chkTogglePreviewImages = nullptr;
    QLineEdit* txtToggleInterval = nullptr;
    // Groups and TSRs
    PromptedMultiItemEdit* saeGroups = nullptr;
    QTreeWidget* lvwApplications = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    // Online
    OnlineAccountsTab* online = nullptr;
    QPushButton* cmdOkay = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    QWidget* CreateFilesTab();
    QWidget* CreateInterfaceTab();
    QWidget* CreateGeneralTab();
    QWidget* CreatePicturesTab();
    QWidget* CreateGroupsTab();
    QWidget* CreateTsrTab();
    QCheckBox* Check(QWidget* parent, const char* name, const char* caption);

    void Load();
    void FillTsrList(int selected);
    void AddTsr();
    void EditTsr();
    void DeleteTsr();
    int SelectedTsr() const;
    void ShowPreview();
    void ChooseFont();
    void BrowseFolder(int index);
    void Ok();

    AppContext& m_context;
    std::unique_ptr<CredentialStore> m_ownAccounts;
    QStringList m_unsaved;
    bool m_languageChanged = false;
};

} // namespace kavra
