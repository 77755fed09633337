#pragma once

#include "media/CrcConverterWizard.h"
#include "windows/shared/ToolDialog.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kavra {

class clsProgressBar;

// The filename-to-CRC converter wizard: renames the media files of a
// single-image emulator's games after the CRC of each game's image. Its
// pages and answers are the engine's; the window shows the current page.
class frmConvertFileNamesToCRC : public ToolDialog {
    Q_OBJECT
public:
    explicit frmConvertFileNamesToCRC(AppContext& context, QWidget* parent = nullptr);

    const CrcConverterWizard& Wizard() const { return m_wizard; }

private:
    void ShowPage();
    void Next();
    void Back();
    void Convert();

    CrcConverterWizard m_wizard;
    clsProgressBar* m_progress = nullptr;
    QLabel* m_lblEmulators = nullptr;

    QGroupBox* fraInformation = nullptr;
    QLabel* lblStageInformation = nullptr;
    QComboBox* cboEmulators = nullptr;
    std::array<QRadioButton*, 2> optDeleteRenamedFiles{};
    QWidget* picProgress = nullptr;
    QLabel* lblProcessInfo = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
