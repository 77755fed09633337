#pragma once

#include "catalogue/Catalogue.h"
#include "emulators/EditorSave.h"
#include "emulators/EditorStates.h"
#include "emulators/EmulatorEdits.h"
#include "emulators/ParameterDraft.h"
#include "localisation/Message.h"
#include "process/ProgramFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kavra {

class AppContext;

// The emulator editor without its window: the catalogue snapshot that Cancel
// goes back to, the emulator being edited with a working copy of its fields
// (Details), and one operation per button. Operations that the user must
// confirm ask through the context's prompter and say whether they happened.
// Parameters are changed in the catalogue as the buttons are pressed; the
// other fields when the emulator is stored (choosing another one, New, Copy, OK).
class EmulatorEditor {
public:
    // Takes the snapshot.
    explicit EmulatorEditor(AppContext& context);

    EmulatorEditor(const EmulatorEditor&) = delete;
    EmulatorEditor& operator=(const EmulatorEditor&) = delete;

    // ------------------------------------------------------------ chooser
    struct ChooserEntry {
        int index;
        QString name;
    };
    // Every emulator in index order, the favourites entry first, deleted ones left out.
    QList<ChooserEntry> ChooserEntries() const;
    int CurrentEmulator() const { return m_current; } // -1: none
    bool IsNewEmulator() const { return m_new; }
    // The stored record of the current emulator; null when none is chosen.
    const EmulatorRecord* Current() const;

    // The working copy of the current emulator's fields, bound to the controls.
    EmulatorRecord& Details() { return m_details; }
    const EmulatorRecord& Details() const { return m_details; }

    using StoreResult = EmulatorEdits::StoreResult;
    // Stores the emulator being left, then loads `index`. When the one being
    // left cannot be stored (see its name problem), nothing changes.
    [[nodiscard]] StoreResult Choose(int index);
    // Stores the current emulator and starts a new one.
    [[nodiscard]] StoreResult New();
    // Stores the current emulator into the catalogue: fnUpdateDetails.
    [[nodiscard]] StoreResult StoreDetails();

    struct CopyResult {
        StoreResult stored;   // the current emulator could not be stored: no copy
        bool copied = false;  // false also when the user cancelled
    };
    // Message::CopyGamesToo: Yes copies the emulator with its games, No without, Cancel nothing.
    // The copy becomes the current emulator.
    [[nodiscard]] CopyResult Copy();
    // Message::DeleteEmulator: Yes deletes the emulator and its games; the first remaining
    // emulator becomes current (none: nothing chosen).
    [[nodiscard]] bool Delete();

    // ------------------------------------------------------------ fields
    EditorStates::Tabs Tabs() const;
    EditorStates::Chooser ChooserButtons() const;
    EditorStates::Options Options() const;
    // The extract path box was left: when it differs from the stored path and
    // the emulator has games, Message::NewExtractPathForGames asks whether they take it too.
    [[nodiscard]] bool ExtractPathLeft();
    // The information block identifier box was left empty: the whole entry is shown.
    void InformationBlockLeft();

    // Groups from 1 on; selection as in Details().dblGroups.
    QStringList GroupNames() const;
    bool IsInGroup(int group) const;
    void SetInGroup(int group, bool member);
    void SelectAllGroups();
    void SelectNoGroups();
    void ResetGroups(); // back to the stored groups

    // The icon list is the catalogue's known icons.
    void SelectIcon(int iconIndex);
    // A chosen icon file: added to the known icons when new, and selected.
    int AddIcon(const QString& iconFile);

    // The media locations for the media location manager (empty when the
    // emulator has none) and back.
    QList<MediaSearchPath> MediaLocations() const;
    void SetMediaLocations(const QList<MediaSearchPath>& locations);

    // ------------------------------------------------------------ parameters
    // Parameters of the current emulator by index, and each one's row texts.
    QList<int> ParameterIndices() const;
    QStringList ParameterRow(int index) const;
    // `selected` holds parameter indices.
    EditorStates::ParameterButtons ParameterButtons(const QList<int>& selected) const;

    ParameterDraft NewParameter() const;
    ParameterDraft EditParameter(int index) const;
    // OK of the parameter entry window; returns the parameter's index.
    int SaveParameter(const ParameterDraft& draft);
    int CopyParameter(int index);
    // Message::DeleteParameterEntry; returns the parameter to select next (-1 none), nothing when declined.
    [[nodiscard]] std::optional<int> DeleteParameter(int index);
    int MoveParameter(int index, int delta);
    // Message::ApplyToAll (apply) or UnApplyFromAll (un-apply).
    [[nodiscard]] bool ApplyToAll(const QList<int>& selected, bool apply);
    int SetGroup(const QList<int>& selected);
    QList<int> GroupChoices(const QList<int>& selected) const;
    void AddToGroup(const QList<int>& selected, int group);
    [[nodiscard]] bool RemoveFromGroup(const QList<int>& selected); // Message::RemoveFromGroup
    [[nodiscard]] bool ClearGroups();                               // Message::ClearAllGroups

    // ------------------------------------------------------------ closing
    // A program path of an emulator that the system cannot run.
    struct ProgramProblem {
        int emulator = -1;
        bool alternate = false; // the alternate program, not the main one
        QString path;
        ProgramFileProblem problem = ProgramFileProblem::None;
    };
    // The program paths set or changed since the editor opened (an empty
    // alternate program is none) that name no executable file: a typo is
    // caught when it is saved, not when a game fails to start.
    QList<ProgramProblem> ProgramProblems() const;

    struct Confirmation {
        StoreResult stored;   // not stored: the window stays open
        // The user chose not to save a program path that names no program
        // (the window stays open on that path); nothing was saved.
        std::optional<ProgramProblem> declined;
        EditorSave::Outcome saved;
    };
    // OK: store the current emulator, ask about each program path that names
    // no program (Message::ProgramMissing or ProgramNotExecutable; No keeps
    // the window open), then save and
    // reload (EditorSave).
    [[nodiscard]] Confirmation Ok();
    // Anything edited since the window opened: the emulators, their games,
    // the icons, or the fields of the emulator shown.
    bool HasChanges() const;
    // Before Cancel drops what was edited: Message::DiscardChanges, No the default.
    [[nodiscard]] bool ConfirmCancel();
    // Cancel: the catalogue goes back to the snapshot.
    void Cancel();
    bool Cancelled() const { return m_cancelled; }

private:
    bool Ask(Message message, const QString& replacement = QString(), int style = 0);
    void Load(int index);
    EmulatorRecord& CurrentRecord();

    AppContext& m_context;
    Catalogue m_snapshot;
    int m_current = -1;
    bool m_new = false;
    bool m_cancelled = false;
    EmulatorRecord m_details;
};

} // namespace kavra
