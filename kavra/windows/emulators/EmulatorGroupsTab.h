#pragma once

#include <QWidget>

class QListWidget;
class QPushButton;

namespace kavra {

class AppContext;
class EmulatorEditor;
class ctlMediaLocationManager;

// The emulator editor's "Emulator groups" tab: the groups the emulator
// belongs to, and the folders its games' media are searched in.
class EmulatorGroupsTab : public QWidget {
    Q_OBJECT
public:
    EmulatorGroupsTab(AppContext& context, EmulatorEditor& editor, QWidget* parent = nullptr);

    void Load(bool mediaLocationsEnabled);

private:
    void ShowMemberships();

    EmulatorEditor& m_editor;
    bool m_loading = false;

    QListWidget* lstGroups = nullptr;
    QPushButton* cmdAll = nullptr;
    QPushButton* cmdNone = nullptr;
    QPushButton* cmdReset = nullptr;
    ctlMediaLocationManager* mlmMediaLocations = nullptr;
};

} // namespace kavra
