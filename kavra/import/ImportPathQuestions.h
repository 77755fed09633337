#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace kavra {

struct EmulatorRecord;

// The parameter texts of an imported emulator that name a path of the
// machine it came from, which the import wizard asks about one by one.
class ImportPathQuestions {
public:
    // Whether a path names something on this machine.
    using ExistsHere = std::function<bool(const QString&)>;

    enum class Field {
        Parameter,      // the parameter's own text
        RangeParameter, // the text of a configuration entry with a range or a set
        OptionValue,    // the value of one option of a distinct set
    };

    // One text asked about. The text before `split` stays; the answer
    // replaces the rest.
    struct Target {
        int parameter = 0;
        int option = -1; // for OptionValue
        Field field = Field::Parameter;
        qsizetype split = 0;

        bool operator==(const Target&) const = default;
    };

    // Where the path of another machine in `text` starts, or -1. A drive
    // path: a letter before the first ":\" (not at the very start). An
    // absolute POSIX path of at least two parts ("/a/b") at the start of
    // the text or after a blank, "=" or a quote, which does not exist here;
    // a single part such as "/f" is a switch of Windows programs, not a path.
    // The earlier of the two.
    static qsizetype PathStart(const QString& text, const ExistsHere& existsHere);

    // The texts to ask about, in the order they are asked: parameters in
    // index order; a parameter with a distinct set or a range is asked about
    // on its range text when it is a configuration entry, else on each option
    // value that holds a path; any other parameter on its own text.
    static QList<Target> Targets(const EmulatorRecord& emulator, const ExistsHere& existsHere);

    static QString& TextOf(EmulatorRecord& emulator, const Target& target);
    static const QString& TextOf(const EmulatorRecord& emulator, const Target& target);
    // The question stored for the text (the option's, else the parameter's);
    // empty when the file holds none.
    static QString QuestionOf(const EmulatorRecord& emulator, const Target& target);
};

} // namespace kavra
