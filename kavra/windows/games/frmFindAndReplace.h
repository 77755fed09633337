#pragma once

#include "games/GameNameReplacer.h"
#include "windows/shared/ToolDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace kavra {

// Replaces a text in the names of the games of one emulator or of all, and
// can put the names in proper case. The names that would change show as the
// options are typed; it stays open for further replacements.
class frmFindAndReplace : public ToolDialog {
    Q_OBJECT
public:
    explicit frmFindAndReplace(AppContext& context, QWidget* parent = nullptr);

    // At most this many changes are listed; the rest are counted.
    static constexpr int ShownChanges = 1000;
    // Updates the preview now rather than once typing pauses.
    void UpdatePreview();

Q_SIGNALS:
    // Names changed: the games list shows them at once.
    void GamesRenamed();

private:
    GameNameReplacer::Request CurrentRequest() const;
    void Replace();

    QTimer* m_previewTimer = nullptr;

    QGroupBox* fraOptions = nullptr;
    QLineEdit* txtFind = nullptr;
    QLineEdit* txtReplace = nullptr;
    QCheckBox* chkSetProperCase = nullptr;
    QComboBox* cboEmulators = nullptr;
    QLabel* lblResult = nullptr;
    QPushButton* cmdReplace = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTreeWidget* lvwPreview = nullptr;
};

} // namespace kavra
