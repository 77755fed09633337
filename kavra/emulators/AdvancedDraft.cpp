#include "emulators/AdvancedDraft.h"

#include "catalogue/ParameterRecord.h"

namespace kavra {

AdvancedDraft::AdvancedDraft(const ParameterRecord& parameter)
    : range(!parameter.strRangeParameter.isEmpty()), rangeText(parameter.strRangeParameter),
      rangeKey(parameter.intINIEntryLength), boxes(RangeBoxes::FromParameter(parameter))
{
    // A parameter without a distinct set keeps one empty option; it is no option.
    if (!parameter.Options.first().strValue.isEmpty() || parameter.Options.size() > 1) {
        m_options = parameter.Options;
        for (qsizetype i = 0; i < m_options.size(); ++i)
            m_origins.append(int(i));
    }
}

bool AdvancedDraft::CanStoreOption(const ParameterOption& option)
{
    return !option.strDescription.isEmpty() && !option.strValue.isEmpty();
}

int AdvancedDraft::StoreOption(int index, ParameterOption option, const ConfigurationKey& key, quint8 type)
{
    option.intINIEntryLength = qint16(key.KeyLengthFor(option.strValue, type));
    if (index < 0 || index >= m_options.size()) {
        index = int(m_options.size());
        m_options.append(option);
        m_origins.append(-1);
    } else {
        m_options[index] = option;
    }
    if (option.booDefault) {
        for (qsizetype i = 0; i < m_options.size(); ++i)
            m_options[i].booDefault = (i == index);
    }
    return index;
}

void AdvancedDraft::RemoveOption(int index)
{
    if (index < 0 || index >= m_options.size())
        return;
    m_options.removeAt(index);
    m_origins.removeAt(index);
}

int AdvancedDraft::MoveOption(int index, int delta)
{
    const int other = index + delta;
    if (index < 0 || index >= m_options.size() || other < 0 || other >= m_options.size() || other == index)
        return index;
    m_options.swapItemsAt(index, other);
    m_origins.swapItemsAt(index, other);
    return other;
}

bool AdvancedDraft::Complete() const
{
    return range ? !rangeText.isEmpty() : !m_options.isEmpty();
}

std::optional<Message> AdvancedDraft::Problem() const
{
    return range ? boxes.MinimumLeft() : std::nullopt;
}

void AdvancedDraft::ApplyTo(ParameterRecord& parameter, quint8 type) const
{
    if (range) {
        parameter.bytAdvancedKind = advancedkindRange;
        boxes.StoreInto(parameter);
        parameter.strRangeParameter = rangeText;
        parameter.intINIEntryLength = qint16(rangeKey.KeyLengthFor(rangeText, type));
        return;
    }
    parameter.bytAdvancedKind = advancedkindDistinctSet;
    parameter.Options = m_options.isEmpty() ? QList<ParameterOption>{ParameterOption{}} : m_options;
    // A range text left behind would make the parameter open as a range again.
    parameter.strRangeParameter.clear();
}

std::optional<QString> AdvancedDraft::RemappedChoice(const QString& value, qsizetype originalCount) const
{
    bool numeric = false;
    const int chosen = value.trimmed().toInt(&numeric);
    if (!numeric || chosen < 0 || chosen >= originalCount)
        return std::nullopt;
    const qsizetype now = m_origins.indexOf(chosen);
    if (now == chosen)
        return std::nullopt;
    return now < 0 ? QString() : QString::number(now);
}

bool AdvancedDraft::MovesChoices(qsizetype originalCount) const
{
    for (qsizetype i = 0; i < originalCount; ++i) {
        if (m_origins.value(i, -1) != i)
            return true;
    }
    return false;
}

} // namespace kavra
