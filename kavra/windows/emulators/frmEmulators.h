#pragma once

#include "emulators/EmulatorEditor.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;
class QTabWidget;

namespace kavra {

class AppContext;
class EmulatorDetailsTab;
class EmulatorGroupsTab;
class EmulatorImageTab;
class EmulatorOptionsTab;
class EmulatorParametersTab;

// The emulator editor ("Emulators"): add, copy, delete and edit emulators.
// Opening it takes a snapshot of the catalogue; Cancel goes back to it, OK
// stores the emulator shown and saves and reloads the catalogue.
class frmEmulators : public QDialog {
    Q_OBJECT
public:
    explicit frmEmulators(AppContext& context, QWidget* parent = nullptr);
    ~frmEmulators() override;

    bool Cancelled() const { return m_editor.Cancelled(); }
    // What OK did: stored, saved, reloaded.
    const EmulatorEditor::Confirmation& Confirmation() const { return m_confirmation; }
    EmulatorEditor& Editor() { return m_editor; }
    // Chooses emulator `emulatorIndex` as the user would in the list; nothing
    // for one the list does not hold.
    void ShowEmulator(int emulatorIndex);

    void reject() override;

private:
    void CreateChooser(QLayout* layout);
    void FillChooser();
    void LoadCurrent(bool showFirstTab);
    // True when the emulator left could be stored; otherwise says why.
    bool Stored(const EmulatorEditor::StoreResult& result);
    void Choose(int row);
    void New();
    // A complete emulator (or one per core) from a ready-made one.
    void NewFromPreset();
    void Copy();
    void Delete();
    void Ok();
    void ShowProgramPath(const EmulatorEditor::ProgramProblem& problem);
    void FocusLeft(QWidget* old, QWidget* now);
    void AskExtractPath();

    AppContext& m_context;
    EmulatorEditor m_editor;
    EmulatorEditor::Confirmation m_confirmation;
    QString m_extractPathAsked;

    QGroupBox* fraCurrentEmulators = nullptr;
    QComboBox* cboEmulators = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdNewPreset = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdDelete = nullptr;
    QTabWidget* tabEmulator = nullptr;
    EmulatorDetailsTab* details = nullptr;
    EmulatorOptionsTab* options = nullptr;
    EmulatorGroupsTab* groups = nullptr;
    EmulatorParametersTab* parameters = nullptr;
    EmulatorImageTab* image = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
