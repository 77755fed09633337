#pragma once

#include <QWidget>
#include <array>

class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kavra {

class AppContext;
class EmulatorEditor;

// The emulator editor's "General details" tab: names, files and where the
// parameters go on the command line, bound to the editor's working copy.
class EmulatorDetailsTab : public QWidget {
    Q_OBJECT
public:
    EmulatorDetailsTab(AppContext& context, EmulatorEditor& editor, QWidget* parent = nullptr);

    // Shows the working copy of the current emulator.
    void Load();

Q_SIGNALS:
    // A folder was chosen for the extract path, as if the box had been left.
    void ExtractPathLeft();

private:
    void Browse(int index);
    // The menu of found programs, filled as it opens.
    void FillFoundPrograms(QMenu* menu, QLineEdit* box);

    AppContext& m_context;
    EmulatorEditor& m_editor;
    bool m_loading = false;

    // The emulator editor, which this tab is part of, works with its boxes.
    friend class frmEmulators;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtSystem = nullptr;
    QLineEdit* txtVersion = nullptr;
    QLineEdit* txtEXE = nullptr;
    QLineEdit* txtAlternateEXE = nullptr;
    QLineEdit* txtInfoFile = nullptr;
    QLineEdit* txtExtractDirectory = nullptr;
    QLineEdit* txtConfigurationFile = nullptr;
    QLineEdit* txtPreviewImage = nullptr;
    // Program, alternate program, information file, extract path,
    // configuration file, emulator image.
    std::array<QPushButton*, 6> cmdBrowse{};
    // The programs found on this computer, for the program and the alternate program.
    std::array<QToolButton*, 2> cmdFoundPrograms{};
    std::array<QRadioButton*, 2> optParameters{};
};

} // namespace kavra
