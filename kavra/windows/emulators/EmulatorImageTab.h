#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace kavra {

class AppContext;
class EmulatorEditor;

// The emulator editor's "Emulator Image" tab: the emulator's icon, chosen
// from the known icons or from a file.
class EmulatorImageTab : public QWidget {
    Q_OBJECT
public:
    EmulatorImageTab(AppContext& context, EmulatorEditor& editor, QWidget* parent = nullptr);

    void Load();

private:
    void FillIcons();
    void BrowseIcon();

    AppContext& m_context;
    EmulatorEditor& m_editor;
    bool m_loading = false;

    QLineEdit* txtIconFile = nullptr;
    QPushButton* cmdBrowseIcon = nullptr;
    QListWidget* lstIcons = nullptr;
};

} // namespace kavra
