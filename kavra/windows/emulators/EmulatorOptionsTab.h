#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kavra {

class AppContext;
class EmulatorEditor;

// The emulator editor's "General emulator options" tab: how the emulator is
// launched and takes its games, and how game information is cut from its
// information file. Options that depend on others follow them.
class EmulatorOptionsTab : public QWidget {
    Q_OBJECT
public:
    EmulatorOptionsTab(AppContext& context, EmulatorEditor& editor, QWidget* parent = nullptr);

    void Load();
    // The information block identifier box was left.
    void InformationBlockLeft();

private:
    void UpdateDependencies();
    void BrowseGameInfo();

    AppContext& m_context;
    EmulatorEditor& m_editor;
    bool m_loading = false;

    // The emulator editor, which this tab is part of, works with its boxes.
    friend class frmEmulators;
    std::array<QRadioButton*, 2> optLaunch{}; // direct, batch
    QCheckBox* chkSingleImage = nullptr;
    QCheckBox* chkMultipleImages = nullptr;
    QCheckBox* chkSingleGameEmulator = nullptr;
    QCheckBox* chkIncludeFullPath = nullptr;
    QCheckBox* chkProcessZips = nullptr;
    QCheckBox* chkUseTSRs = nullptr;
    QLineEdit* txtGameInfoFile = nullptr;
    QPushButton* cmdBrowseGameInfo = nullptr;
    QLineEdit* txtGameIdentifier = nullptr;
    QLineEdit* txtEndOfBlockIdentifier = nullptr;
    QLineEdit* txtCloneVariantIdentifier = nullptr;
    QLineEdit* txtInformationBlockIdentifier = nullptr;
    std::array<QRadioButton*, 2> optDisplayInfo{}; // all, only from the block identifier
    QCheckBox* chkDisplayAllIfNotFound = nullptr;
};

} // namespace kavra
