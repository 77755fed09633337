#pragma once

#include "catalogue/ParameterOption.h"
#include "catalogue/ParameterType.h"

#include <QList>
#include <QString>

namespace kavra {

// One command-line parameter of an emulator.
struct ParameterRecord {
    QString strDescription;
    QString strParameter;
    QString strRangeParameter; // used with a range value
    QString strOutputFile;     // default output file of a global function
    QString strImportQuestion;
    qint16 intGroup = 0;          // > 0: parameters with the same number are alternatives
    qint16 intINIEntryLength = 0; // 0: match the key before "="; n: the first n characters
    bool booDefault = false;      // on by default for new games
    quint8 bytType = ptSwitch;
    quint8 bytAdvancedKind = advancedkindNone;
    quint8 bytValueKind = valuekindNone;
    float sngMinimum = 0;
    float sngMaximum = 0;
    float sngDefault = 0;
    float sngSmallIncrement = 0;
    float sngLargeIncrement = 0;
    QList<ParameterOption> Options{ParameterOption{}}; // never empty

    // Makes option `index` the only default option.
    void SetDefaultOption(int index);
    // What lists of parameters show for it: its description, else the parameter itself.
    QString ShownName() const { return strDescription.isEmpty() ? strParameter : strDescription; }

    bool operator==(const ParameterRecord&) const = default;
};

} // namespace kavra
