#include "emulators/ParameterEdits.h"

#include "catalogue/DataFormat.h"
#include "catalogue/EmulatorsStore.h"
#include "emulators/EmulatorGames.h"
#include "launch/CommandComposer.h"

#include <cmath>

namespace kavra {

namespace {

bool IsOneOfAKind(quint8 type)
{
    return type == ptFilenamePrefix || type == ptExclusive;
}

bool IsAdvanced(const ParameterRecord& parameter)
{
    return (parameter.bytType == ptAdvancedSwitch || parameter.bytType == ptAdvancedConfigEntry)
        && CommandComposer::IsConfigured(parameter);
}

} // namespace

bool ParameterEdits::HasNoParameters(const EmulatorRecord& emulator)
{
    return emulator.Parameters.size() == 1 && !EmulatorsStore::IsParameterDefined(emulator.Parameters.first());
}

QList<int> ParameterEdits::ListedParameters(const EmulatorRecord& emulator)
{
    QList<int> listed;
    if (HasNoParameters(emulator))
        return listed;
    for (qsizetype i = 0; i < emulator.Parameters.size(); ++i)
        listed.append(int(i));
    return listed;
}

int ParameterEdits::AddParameter(Catalogue& catalogue, int emulator, const ParameterRecord& parameter)
{
    auto& parameters = catalogue.emulator(EmulatorId(emulator)).Parameters;
    const qsizetype before = parameters.size();
    const bool replacesPlaceholder = HasNoParameters(catalogue.emulator(EmulatorId(emulator)));
    const int index = replacesPlaceholder ? 0 : int(before);
    if (replacesPlaceholder)
        parameters[0] = parameter;
    else
        parameters.append(parameter);
    ForEachGameOf(catalogue, EmulatorId(emulator), [&](GameRecord& game) {
        FitGameParameters(game, before);
        if (replacesPlaceholder) {
            game.ParameterOn[0] = false;
            game.ParameterValues[0].clear();
        } else {
            game.ParameterOn.append(false);
            game.ParameterValues.append(QString());
        }
    });
    return index;
}

int ParameterEdits::CopyParameter(Catalogue& catalogue, int emulator, int index)
{
    EmulatorRecord& record = catalogue.emulator(EmulatorId(emulator));
    if (index < 0 || index >= record.Parameters.size() || HasNoParameters(record))
        return -1;
    ParameterRecord copy = record.Parameters[index];
    if (IsOneOfAKind(copy.bytType))
        copy.bytType = ptSwitch;
    return AddParameter(catalogue, emulator, copy);
}

int ParameterEdits::DeleteParameter(Catalogue& catalogue, int emulator, int index)
{
    auto& parameters = catalogue.emulator(EmulatorId(emulator)).Parameters;
    const qsizetype before = parameters.size();
    if (index < 0 || index >= before)
        return -1;
    parameters.removeAt(index);
    if (parameters.isEmpty())
        parameters.append(ParameterRecord{});
    ForEachGameOf(catalogue, EmulatorId(emulator), [&](GameRecord& game) {
        FitGameParameters(game, before);
        game.ParameterOn.removeAt(index);
        game.ParameterValues.removeAt(index);
        if (game.ParameterOn.isEmpty())
            FitGameParameters(game, 1);
    });
    if (HasNoParameters(catalogue.emulator(EmulatorId(emulator))))
        return -1;
    return std::min(index, int(parameters.size()) - 1);
}

int ParameterEdits::MoveParameter(Catalogue& catalogue, int emulator, int index, int delta)
{
    auto& parameters = catalogue.emulator(EmulatorId(emulator)).Parameters;
    const int other = index + delta;
    const qsizetype count = parameters.size();
    if (index < 0 || index >= count || other < 0 || other >= count || other == index)
        return index;
    parameters.swapItemsAt(index, other);
    ForEachGameOf(catalogue, EmulatorId(emulator), [&](GameRecord& game) {
        FitGameParameters(game, count);
        game.ParameterOn.swapItemsAt(index, other);
        game.ParameterValues.swapItemsAt(index, other);
    });
    return other;
}

std::optional<QString> ParameterEdits::AppliedValue(const ParameterRecord& parameter)
{
    if (!IsAdvanced(parameter))
        return std::nullopt;
    if (parameter.bytAdvancedKind == advancedkindDistinctSet) {
        for (qsizetype i = 0; i < parameter.Options.size(); ++i) {
            if (parameter.Options[i].booDefault)
                return QString::number(i);
        }
        return QString(); // no default option: an empty value
    }
    if (parameter.bytAdvancedKind == advancedkindRange) {
        if (parameter.bytValueKind == valuekindFloatingPoint)
            return QString::number(std::llround(double(parameter.sngDefault) * 100.0));
        return NumberText(parameter.sngDefault);
    }
    return std::nullopt;
}

void ParameterEdits::ApplyToAll(Catalogue& catalogue, int emulator, const QList<int>& indices, bool apply)
{
    const auto& parameters = catalogue.emulator(EmulatorId(emulator)).Parameters;
    const qsizetype count = parameters.size();
    struct Change {
        int index;
        std::optional<QString> value; // none: the value stays
    };
    QList<Change> changes;
    for (int index : indices) {
        if (index < 0 || index >= count)
            continue;
        std::optional<QString> value = AppliedValue(parameters[index]);
        if (value && !apply)
            value->clear();
        changes.append({index, value});
    }
    ForEachGameOf(catalogue, EmulatorId(emulator), [&](GameRecord& game) {
        FitGameParameters(game, count);
        for (const Change& change : changes) {
            game.ParameterOn[change.index] = apply;
            if (change.value)
                game.ParameterValues[change.index] = *change.value;
        }
    });
}

void ParameterEdits::KeepOnlyOneOfType(EmulatorRecord& emulator, int kept)
{
    if (kept < 0 || kept >= emulator.Parameters.size())
        return;
    const quint8 type = emulator.Parameters[kept].bytType;
    if (!IsOneOfAKind(type))
        return;
    for (qsizetype i = 0; i < emulator.Parameters.size(); ++i) {
        if (i != kept && emulator.Parameters[i].bytType == type)
            emulator.Parameters[i].bytType = ptSwitch;
    }
}

} // namespace kavra
