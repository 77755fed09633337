#pragma once

#include <QString>

namespace kavra {

// One value of a parameter's distinct set.
struct ParameterOption {
    QString strImportQuestion; // empty: the import wizard asks its general question
    QString strDescription;    // shown in the option list
    QString strValue;          // placed on the command line
    qint16 intINIEntryLength = 0;
    bool booDefault = false;   // at most one option of a parameter; see ParameterRecord::SetDefaultOption

    bool operator==(const ParameterOption&) const = default;
};

} // namespace kavra
