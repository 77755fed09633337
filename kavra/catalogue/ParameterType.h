#pragma once

#include <QtGlobal>

namespace kavra {

// Parameter type codes as stored in the emulators file.
enum ParameterType : quint8 {
    ptSwitch = 0,
    ptFilenamePrefix = 1,
    ptConfigEntry = 2,
    ptGlobalFunction = 3,
    ptGameFileConfigEntry = 4,
    ptAdvancedSwitch = 5,
    ptAdvancedConfigEntry = 6,
    ptExclusive = 7,
};
constexpr int ParameterTypeCount = 8;

// How an advanced parameter takes its value.
enum AdvancedKind : quint8 {
    advancedkindNone = 0,
    advancedkindDistinctSet = 1, // ParameterRecord::Options
    advancedkindRange = 2,       // the five range numbers
};

// Number kind of a range; floating-point game values are held in hundredths.
enum ValueKind : quint8 {
    valuekindNone = 0,
    valuekindInteger = 1,
    valuekindFloatingPoint = 2,
};

// Only these types keep a configuration-file key length.
constexpr bool TypeKeepsINIEntryLength(quint8 type)
{
    return type == ptConfigEntry || type == ptGameFileConfigEntry || type == ptAdvancedConfigEntry;
}

} // namespace kavra
