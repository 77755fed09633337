#pragma once

#include "windows/shared/ToolDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace velmar {
class PowerLabel;
class ProgressBar;
}

namespace kavra {

// Writes the list of one emulator's games to a text file or an HTML page,
// with the items chosen. It stays open, so that several reports can be
// written in a row.
class frmOutputROMDetails : public ToolDialog {
    Q_OBJECT
public:
    explicit frmOutputROMDetails(AppContext& context, QWidget* parent = nullptr);

    // The boxes of chkInclude by their index.
    enum Include { ExtractedFile = 0, GameName = 1, ManufacturerAndYear = 2, Crc = 3 };

private:
    void EmulatorChosen();
    void UpdateGo();
    void Browse();
    void Go();

    velmar::PowerLabel* pwlOutputOptions = nullptr;
    QLineEdit* txtOutputFile = nullptr;
    QPushButton* cmdBrowseToBatch = nullptr;
    QComboBox* cboEmulators = nullptr;
    std::array<QRadioButton*, 2> optOutputStyle{};
    velmar::PowerLabel* pwlIncludeOptions = nullptr;
    std::array<QCheckBox*, 4> chkInclude{};
    QCheckBox* chkHidePaths = nullptr;
    velmar::ProgressBar* prgProgress = nullptr;
    QLabel* lblResult = nullptr;
    QPushButton* cmdGo = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
