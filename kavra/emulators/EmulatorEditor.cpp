#include "emulators/EmulatorEditor.h"

#include "app/AppContext.h"
#include "emulators/EditorMessages.h"
#include "emulators/GroupSet.h"
#include "emulators/MediaLocationList.h"
#include "emulators/ParameterEdits.h"
#include "emulators/ParameterGroups.h"
#include "emulators/ParameterRowText.h"

#include <algorithm>
#include <utility>

namespace kavra {

EmulatorEditor::EmulatorEditor(AppContext& context) : m_context(context), m_snapshot(context.catalogue)
{
}

QList<EmulatorEditor::ChooserEntry> EmulatorEditor::ChooserEntries() const
{
    QList<ChooserEntry> entries;
    const Catalogue& catalogue = m_context.catalogue;
    for (EmulatorId id : catalogue.emulatorsWithFavourites()) {
        if (!(m_new && id.value == m_current))
            entries.append({id.value, catalogue.emulator(id).strName});
    }
    return entries;
}

const EmulatorRecord* EmulatorEditor::Current() const
{
    return m_current >= 0 ? &std::as_const(m_context.catalogue).emulator(EmulatorId(m_current)) : nullptr;
}

EmulatorRecord& EmulatorEditor::CurrentRecord()
{
    return m_context.catalogue.emulator(EmulatorId(m_current));
}

void EmulatorEditor::Load(int index)
{
    m_current = index;
    m_new = false;
    m_details = index >= 0 ? std::as_const(m_context.catalogue).emulator(EmulatorId(index)) : EmulatorRecord{};
}

bool EmulatorEditor::Ask(Message message, const QString& replacement, int style)
{
    return m_context.localiser.DisplayMessage(message, replacement, style ? style : editormessages::QuestionStyle)
        == msgbox::AnswerYes;
}

EmulatorEditor::StoreResult EmulatorEditor::StoreDetails()
{
    if (m_current < 0)
        return {};
    // Becoming a single-game emulator keeps one game: the others go only when the user says so.
    const bool becomesSingleGame = m_details.booSingleGameEmulator && (m_new || !CurrentRecord().booSingleGameEmulator);
    if (becomesSingleGame && EmulatorEdits::GameCount(m_context.catalogue, m_current) > 1
        && !Ask(Message::SingleGameKeepsOneGame, m_details.strName, editormessages::QuestionNoStyle))
        m_details.booSingleGameEmulator = false;
    const StoreResult result = EmulatorEdits::Store(m_context, m_current, m_details, m_new);
    if (result.dropped) {
        Load(-1);
    } else if (result.stored()) {
        Load(m_current);
    }
    return result;
}

EmulatorEditor::StoreResult EmulatorEditor::Choose(int index)
{
    const Catalogue& catalogue = m_context.catalogue;
    if (index == m_current || index < -1 || index >= catalogue.emulatorIdEnd()
        || (index >= 0 && catalogue.emulator(EmulatorId(index)).booDeleted))
        return {};
    const StoreResult result = StoreDetails();
    if (!result.stored() && !result.dropped)
        return result;
    Load(index);
    return result;
}

EmulatorEditor::StoreResult EmulatorEditor::New()
{
    const StoreResult result = StoreDetails();
    if (!result.stored() && !result.dropped && m_current >= 0)
        return result;
    const EmulatorRecord fresh = EmulatorEdits::NewEmulator(m_context);
    Load(EmulatorEdits::AppendEmulator(m_context.catalogue, fresh));
    m_new = true;
    return result;
}

EmulatorEditor::CopyResult EmulatorEditor::Copy()
{
    CopyResult result;
    if (!EditorStates::ChooserFor(Current()).copy)
        return result;
    result.stored = StoreDetails();
    if (!result.stored.stored())
        return result;
    const int answer = m_context.localiser.DisplayMessage(Message::CopyGamesToo, m_details.strName,
                                                          msgbox::YesNoCancel + msgbox::Question);
    if (answer != msgbox::AnswerYes && answer != msgbox::AnswerNo)
        return result;
    Load(EmulatorEdits::Copy(m_context.catalogue, m_current, answer == msgbox::AnswerYes));
    result.copied = true;
    return result;
}

bool EmulatorEditor::Delete()
{
    if (!EditorStates::ChooserFor(Current()).remove
        || !Ask(Message::DeleteEmulator, m_new ? m_details.strName : CurrentRecord().strName,
                editormessages::QuestionNoStyle))
        return false;
    if (m_new)
        EmulatorEdits::DropEmulator(m_context.catalogue, m_current);
    else
        EmulatorEdits::Delete(m_context.catalogue, m_current);
    Load(-1);
    for (const ChooserEntry& entry : ChooserEntries()) {
        if (!std::as_const(m_context.catalogue).emulator(EmulatorId(entry.index)).booFavouritesEmulator) {
            Load(entry.index);
            break;
        }
    }
    return true;
}

EditorStates::Tabs EmulatorEditor::Tabs() const
{
    return EditorStates::TabsFor(Current());
}

EditorStates::Chooser EmulatorEditor::ChooserButtons() const
{
    return EditorStates::ChooserFor(Current());
}

EditorStates::Options EmulatorEditor::Options() const
{
    return EditorStates::OptionsFor(m_details);
}

bool EmulatorEditor::ExtractPathLeft()
{
    if (m_current < 0 || m_details.strExtractDirectory == CurrentRecord().strExtractDirectory
        || !EmulatorEdits::HasGames(m_context.catalogue, m_current)
        || !Ask(Message::NewExtractPathForGames, m_details.strName))
        return false;
    EmulatorEdits::ApplyExtractPath(m_context.catalogue, m_current, m_details.strExtractDirectory);
    return true;
}

void EmulatorEditor::InformationBlockLeft()
{
    if (m_details.strInformationBlockIdentifier.isEmpty())
        m_details.booDisplayAllInfo = true;
}

QStringList EmulatorEditor::GroupNames() const
{
    return m_context.catalogue.gstrGroups.mid(1);
}

bool EmulatorEditor::IsInGroup(int group) const
{
    return GroupSet::Contains(m_details.dblGroups, group);
}

void EmulatorEditor::SetInGroup(int group, bool member)
{
    m_details.dblGroups = GroupSet::With(m_details.dblGroups, group, member);
}

void EmulatorEditor::SelectAllGroups()
{
    QList<int> all;
    for (qsizetype g = 1; g < m_context.catalogue.gstrGroups.size(); ++g)
        all.append(int(g));
    m_details.dblGroups = GroupSet::FromGroups(all);
}

void EmulatorEditor::SelectNoGroups()
{
    m_details.dblGroups = 0;
}

void EmulatorEditor::ResetGroups()
{
    if (m_current >= 0)
        m_details.dblGroups = CurrentRecord().dblGroups;
}

void EmulatorEditor::SelectIcon(int iconIndex)
{
    m_details.strIconFile = m_context.catalogue.gstrEmulatorIcons.value(iconIndex);
    m_details.intIconIndex = iconIndex;
}

int EmulatorEditor::AddIcon(const QString& iconFile)
{
    const int index = EmulatorEdits::AddIcon(m_context.catalogue, iconFile);
    SelectIcon(index);
    return index;
}

QList<MediaSearchPath> EmulatorEditor::MediaLocations() const
{
    return MediaLocationList::FromRecord(m_details.MediaLocations);
}

void EmulatorEditor::SetMediaLocations(const QList<MediaSearchPath>& locations)
{
    m_details.MediaLocations = MediaLocationList::ToRecord(locations);
}

QList<int> EmulatorEditor::ParameterIndices() const
{
    return m_current < 0 ? QList<int>{} : ParameterEdits::ListedParameters(*Current());
}

QStringList EmulatorEditor::ParameterRow(int index) const
{
    return ParameterRowText::Columns(m_context, Current()->Parameters.at(index));
}

EditorStates::ParameterButtons EmulatorEditor::ParameterButtons(const QList<int>& selected) const
{
    EditorStates::ParameterButtons buttons = EditorStates::ParameterButtonsFor(selected, int(ParameterIndices().size()));
    buttons.add = m_current >= 0;
    return buttons;
}

ParameterDraft EmulatorEditor::NewParameter() const
{
    return ParameterDraft::ForNew(m_current);
}

ParameterDraft EmulatorEditor::EditParameter(int index) const
{
    return ParameterDraft::ForEdit(m_context.catalogue, m_current, index);
}

int EmulatorEditor::SaveParameter(const ParameterDraft& draft)
{
    return draft.Save(m_context.catalogue);
}

int EmulatorEditor::CopyParameter(int index)
{
    return ParameterEdits::CopyParameter(m_context.catalogue, m_current, index);
}

std::optional<int> EmulatorEditor::DeleteParameter(int index)
{
    if (m_current < 0 || !Ask(Message::DeleteParameterEntry, QString(), editormessages::QuestionNoStyle))
        return std::nullopt;
    return ParameterEdits::DeleteParameter(m_context.catalogue, m_current, index);
}

int EmulatorEditor::MoveParameter(int index, int delta)
{
    return ParameterEdits::MoveParameter(m_context.catalogue, m_current, index, delta);
}

bool EmulatorEditor::ApplyToAll(const QList<int>& selected, bool apply)
{
    // Every game's own choice is overwritten: No is the default.
    if (m_current < 0 || selected.isEmpty()
        || !Ask(apply ? Message::ApplyToAll : Message::UnApplyFromAll, QString(), editormessages::QuestionNoStyle))
        return false;
    ParameterEdits::ApplyToAll(m_context.catalogue, m_current, selected, apply);
    return true;
}

int EmulatorEditor::SetGroup(const QList<int>& selected)
{
    return ParameterGroups::SetGroup(CurrentRecord().Parameters, selected);
}

QList<int> EmulatorEditor::GroupChoices(const QList<int>& selected) const
{
    return ParameterGroups::GroupChoices(Current()->Parameters, selected);
}

void EmulatorEditor::AddToGroup(const QList<int>& selected, int group)
{
    ParameterGroups::AddToGroup(CurrentRecord().Parameters, selected, group);
}

bool EmulatorEditor::RemoveFromGroup(const QList<int>& selected)
{
    if (m_current < 0 || !Ask(Message::RemoveFromGroup, QString(), editormessages::QuestionNoStyle))
        return false;
    ParameterGroups::RemoveFromGroup(CurrentRecord().Parameters, selected);
    return true;
}

bool EmulatorEditor::ClearGroups()
{
    if (m_current < 0 || !Ask(Message::ClearAllGroups, QString(), editormessages::QuestionNoStyle))
        return false;
    ParameterGroups::ClearAll(CurrentRecord().Parameters);
    return true;
}

QList<EmulatorEditor::ProgramProblem> EmulatorEditor::ProgramProblems() const
{
    const Catalogue& catalogue = m_context.catalogue;
    const Catalogue& before = m_snapshot;
    // Handles stay while the editor is open; one the snapshot does not reach is a new emulator's.
    const auto unchanged = [&before](EmulatorId id, const EmulatorRecord& emulator, QString EmulatorRecord::*path) {
        return id.value < before.emulatorIdEnd() && before.emulator(id).*path == emulator.*path;
    };
    QList<ProgramProblem> problems;
    const auto check = [&](EmulatorId id, const EmulatorRecord& emulator) {
        if (emulator.booDeleted)
            return;
        for (const bool alternate : {false, true}) {
            QString EmulatorRecord::*field = alternate ? &EmulatorRecord::strAlternateEXE : &EmulatorRecord::strEXE;
            const QString& path = emulator.*field;
            if ((alternate && path.isEmpty()) || unchanged(id, emulator, field))
                continue;
            if (const ProgramFileProblem problem = CheckProgramFile(path); problem != ProgramFileProblem::None)
                problems.append({id.value, alternate, path, problem});
        }
    };
    // The favourites entry runs nothing.
    for (EmulatorId id : catalogue.emulators())
        check(id, id.value == m_current ? m_details : catalogue.emulator(id));
    // A new emulator has no name in the catalogue until it is stored, so
    // emulators() leaves it out; it is the last one added.
    if (m_new && m_current >= 0)
        check(EmulatorId(m_current), m_details);
    return problems;
}

EmulatorEditor::Confirmation EmulatorEditor::Ok()
{
    Confirmation confirmation;
    confirmation.stored = StoreDetails();
    if (!confirmation.stored.stored() && !confirmation.stored.dropped && m_current >= 0)
        return confirmation;
    for (const ProgramProblem& problem : ProgramProblems()) {
        const Message message = problem.problem == ProgramFileProblem::Missing ? Message::ProgramMissing
                                                                               : Message::ProgramNotExecutable;
        // Keeping the path is allowed (a drive not mounted yet), never the default.
        if (!Ask(message, problem.path, editormessages::QuestionNoStyle)) {
            confirmation.declined = problem;
            return confirmation;
        }
    }
    confirmation.saved = EditorSave::SaveAndReload(m_context);
    // Reading the files back numbers the emulators afresh.
    if (confirmation.saved.reloaded)
        Load(-1);
    return confirmation;
}

bool EmulatorEditor::HasChanges() const
{
    const Catalogue& now = m_context.catalogue;
    if (m_current >= 0 && (m_new || !(m_details == now.emulator(EmulatorId(m_current)))))
        return true;
    return !now.SameRecords(m_snapshot) || now.gstrEmulatorIcons != m_snapshot.gstrEmulatorIcons;
}

bool EmulatorEditor::ConfirmCancel()
{
    return !HasChanges() || Ask(Message::DiscardChanges, QString(), editormessages::QuestionNoStyle);
}

void EmulatorEditor::Cancel()
{
    m_context.catalogue = m_snapshot;
    m_cancelled = true;
    Load(-1);
}

} // namespace kavra
