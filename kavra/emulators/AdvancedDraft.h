#pragma once

#include "catalogue/ParameterOption.h"
#include "emulators/ConfigurationKey.h"
#include "emulators/RangeBoxes.h"

#include <QList>
#include <QString>
#include <optional>

namespace kavra {

struct ParameterRecord;

// What the "Advanced parameter control" window edits: a range or a distinct
// set of options, on a working copy of the parameter's, so that Cancel leaves
// the parameter as it was. Each working option remembers which stored option
// it came from; saving the parameter moves every game's choice along with it.
class AdvancedDraft {
public:
    // Opens on the parameter: a range when it has a range text, else its options.
    explicit AdvancedDraft(const ParameterRecord& parameter);

    bool range = false;          // "Range" chosen, else "Distinct set"
    QString rangeText;           // "Parameter:" of the range
    ConfigurationKey rangeKey;   // its key length
    RangeBoxes boxes;

    // The working options, in display order; empty while the set has none.
    const QList<ParameterOption>& Options() const { return m_options; }

    // Whether an option can be stored: it needs a description and a value.
    static bool CanStoreOption(const ParameterOption& option);
    // Stores option `index` (-1: a new one, appended) with the key length its
    // value gets for a parameter of `type`; a default option takes the default
    // from the others. Returns its index.
    int StoreOption(int index, ParameterOption option, const ConfigurationKey& key, quint8 type);
    void RemoveOption(int index);
    // Swaps option `index` with `index + delta`; returns where it went.
    int MoveOption(int index, int delta);

    // OK of the entry window may save: a set with an option or a range with a text.
    bool Complete() const;
    // The message to show on OK: a range whose minimum is not below its maximum.
    std::optional<Message> Problem() const;

    // Writes the chosen kind into the parameter (of type `type`): the options
    // (and no range text) for a distinct set; the range text, its key length,
    // the numbers and the value type for a range.
    void ApplyTo(ParameterRecord& parameter, quint8 type) const;

    // The value text a game's choice `value` becomes once these options are
    // saved over `originalCount` stored ones; none when it stays as it is.
    std::optional<QString> RemappedChoice(const QString& value, qsizetype originalCount) const;
    // Whether saving the options changes any game's choice.
    bool MovesChoices(qsizetype originalCount) const;

private:
    QList<ParameterOption> m_options;
    QList<int> m_origins; // per working option: the stored option it came from, -1 for a new one
};

} // namespace kavra
