#pragma once

#include "catalogue/ResourceEntry.h"
#include "resources/ResourceEntryEditor.h"
#include "windows/shared/ToolDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
namespace velmar {
class PowerLabel;
}

namespace kavra {

// Edits one entry of the resource registry: the resource file, the kind of
// emulators it serves and which of them. The caller sets the entry, shows
// the window, and takes the entry back unless it was cancelled.
class frmEmulatorResourceEditor : public ToolDialog {
    Q_OBJECT
public:
    explicit frmEmulatorResourceEditor(AppContext& context, QWidget* parent = nullptr);

    void SetResourceMatchingInfo(const ResourceEntry& entry);
    ResourceEntry ResourceMatchingInfo() const { return m_editor.ResourceMatchingInfo(); }
    bool Cancelled() const { return m_cancelled; }

    void reject() override;

private:
    void ChooseType(int type);
    void ShowEmulators();
    void ItemChanged(QListWidgetItem* item);
    void CheckAll(bool checked);
    void Browse();
    void UpdateOK();

    ResourceEntryEditor m_editor;
    bool m_cancelled = true;

    velmar::PowerLabel* pwlResourceDetails = nullptr;
    QLineEdit* txtResourceFile = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QComboBox* cboEmulatorTypes = nullptr;
    QListWidget* lstEmulators = nullptr;
    QPushButton* cmdAll = nullptr;
    QPushButton* cmdNone = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
