#include "emulators/ParameterDraft.h"

#include "catalogue/Catalogue.h"
#include "emulators/EmulatorGames.h"
#include "emulators/ParameterEdits.h"
#include "launch/CommandComposer.h"

namespace kavra {

namespace {

bool IsAdvancedType(quint8 type)
{
    return type == ptAdvancedSwitch || type == ptAdvancedConfigEntry;
}

} // namespace

ParameterDraft::ParameterDraft(int emulator, int index, const ParameterRecord& stored)
    : parameter(stored), key(stored.intINIEntryLength), m_emulator(emulator), m_index(index)
{
    m_wasDistinctSet = stored.bytAdvancedKind == advancedkindDistinctSet;
    const bool hasOptions = !stored.Options.first().strValue.isEmpty() || stored.Options.size() > 1;
    m_storedOptions = hasOptions ? stored.Options.size() : 0;
}

ParameterDraft ParameterDraft::ForNew(int emulator)
{
    return ParameterDraft(emulator, -1, ParameterRecord{});
}

ParameterDraft ParameterDraft::ForEdit(const Catalogue& catalogue, int emulator, int index)
{
    return ParameterDraft(emulator, index, catalogue.emulator(EmulatorId(emulator)).Parameters.at(index));
}

void ParameterDraft::ChooseConfigurationLine(const QString& line, const QString& lineKey)
{
    parameter.strParameter = line;
    if (parameter.strDescription.isEmpty())
        parameter.strDescription = lineKey;
    key.Choose(line);
}

AdvancedDraft ParameterDraft::Advanced() const
{
    return m_advanced ? *m_advanced : AdvancedDraft(parameter);
}

void ParameterDraft::SetAdvanced(const AdvancedDraft& advanced)
{
    m_advanced = advanced;
}

ParameterDraft::Controls ParameterDraft::ControlsFor(quint8 type, bool configurationFileKnown)
{
    Controls controls;
    switch (type) {
    case ptConfigEntry:
    case ptGameFileConfigEntry:
    case ptAdvancedConfigEntry:
        controls.parameterNarrow = true;
        controls.pickerShown = true;
        controls.pickerEnabled = configurationFileKnown;
        controls.advancedEnabled = type == ptAdvancedConfigEntry;
        break;
    case ptGlobalFunction:
        controls.outputFileEnabled = true;
        controls.defaultCaption = 87;
        break;
    case ptAdvancedSwitch:
        controls.parameterEnabled = false;
        controls.advancedEnabled = true;
        break;
    default:
        break;
    }
    return controls;
}

bool ParameterDraft::CanSave() const
{
    if (parameter.strDescription.isEmpty())
        return false;
    if (!IsAdvancedType(parameter.bytType))
        return !parameter.strParameter.isEmpty();
    return m_advanced ? m_advanced->Complete() : (!isNew() && CommandComposer::IsConfigured(parameter));
}

int ParameterDraft::Save(Catalogue& catalogue) const
{
    ParameterRecord saved = parameter;
    saved.intINIEntryLength = qint16(key.KeyLengthFor(saved.strParameter, saved.bytType));
    const bool advanced = IsAdvancedType(saved.bytType) && m_advanced;
    if (advanced)
        m_advanced->ApplyTo(saved, saved.bytType);

    int index = m_index;
    if (isNew()) {
        index = ParameterEdits::AddParameter(catalogue, m_emulator, saved);
    } else {
        auto& parameters = catalogue.emulator(EmulatorId(m_emulator)).Parameters;
        parameters[index] = saved;
        if (advanced && !m_advanced->range && m_wasDistinctSet && m_advanced->MovesChoices(m_storedOptions)) {
            const qsizetype count = parameters.size();
            ForEachGameOf(catalogue, EmulatorId(m_emulator), [&](GameRecord& game) {
                FitGameParameters(game, count);
                if (auto choice = m_advanced->RemappedChoice(game.ParameterValues[index], m_storedOptions))
                    game.ParameterValues[index] = *choice;
            });
        }
    }
    ParameterEdits::KeepOnlyOneOfType(catalogue.emulator(EmulatorId(m_emulator)), index);
    return index;
}

} // namespace kavra
