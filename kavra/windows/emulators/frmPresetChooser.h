#pragma once

#include "emulatordefs/PresetList.h"
#include "windows/shared/ToolDialog.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kavra {

class FoundEmulators;

// "New from a ready-made emulator": the ready-made emulators grouped by
// system, the found ones first with their program, the others with where
// Kavra looked and the package that provides them. Typing searches, the
// arrows move through the list, Enter takes the one chosen.
class frmPresetChooser : public ToolDialog {
    Q_OBJECT
public:
    frmPresetChooser(AppContext& context, const FoundEmulators& found, QWidget* parent = nullptr);

    // The row chosen with OK; nothing before.
    std::optional<PresetList::Row> Chosen() const { return m_chosen; }
    // The row under the cursor, if it is an emulator (not a system).
    std::optional<PresetList::Row> Current() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    void ShowCurrent();
    void Choose();

    const FoundEmulators& m_found;
    std::optional<PresetList::Row> m_chosen;

    QLabel* lblInfo = nullptr;
    QLabel* lblSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTreeWidget* tvwPresets = nullptr;
    QLabel* lblDetail = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
