#pragma once

#include "windows/tools/ToolDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kavra {

// Replaces a text in the names of the games of one emulator or of all, and
// can put the names in proper case. It stays open for further replacements.
class frmFindAndReplace : public ToolDialog {
    Q_OBJECT
public:
    explicit frmFindAndReplace(AppContext& context, QWidget* parent = nullptr);

    QGroupBox* fraOptions = nullptr;
    QLineEdit* txtFind = nullptr;
    QLineEdit* txtReplace = nullptr;
    QCheckBox* chkSetProperCase = nullptr;
    QComboBox* cboEmulators = nullptr;
    QLabel* lblResult = nullptr;
    QPushButton* cmdReplace = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void Replace();
};

} // namespace kavra
