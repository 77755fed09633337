/*
 * Finds where a path of the source machine starts in an imported emulator's parameter texts, so
 * the wizard can ask for a replacement. PathStart takes the earlier of a drive path and a POSIX
 * path that the caller's ExistsHere reports missing. Targets walks the parameters in order and
 * records each such text as a Target holding its split. TextOf and QuestionOf then read or change
 * that text and fetch the question stored for it.
 */
#include "import/ImportPathQuestions.h"

#include "catalogue/EmulatorRecord.h"

#include <algorithm>

namespace kavra {

namespace {

qsizetype DrivePathStart(const QString& text)
{
    const qsizetype colon = text.indexOf(QStringLiteral(":\\"));
    // Only the first ":\" counts: in "x=C:\a" it sits at 3, so the drive starts at 2. A ":\" at
    // the very start, with no letter before it, gives -1.
    return colon >= 1 && text.at(colon - 1).isLetter() ? colon - 1 : -1;
}

bool StartsToken(const QString& text, qsizetype at)
{
    return at == 0 || QStringLiteral(" =\"'").contains(text.at(at - 1));
}

// "/a/b...": a first part that is not empty, and a separator after it.
bool HasTwoParts(const QString& text, qsizetype at)
{
    const qsizetype second = text.indexOf(u'/', at + 1);
    // For "/a/b" at 0 the second "/" is at 2, which is past 1, so the result is true. "//x" has it
    // at 1 and "/f" has none, so both give false.
    return second > at + 1;
}

qsizetype ForeignPosixPathStart(const QString& text, const ImportPathQuestions::ExistsHere& existsHere)
{
    for (qsizetype at = text.indexOf(u'/'); at >= 0; at = text.indexOf(u'/', at + 1)) {
        if (!StartsToken(text, at) || !HasTwoParts(text, at))
            continue;
        // The path runs to the end of the text, later arguments included, and existsHere is asked
        // about that whole rest.
        QString path = text.mid(at);
        // A quoted path ends before its closing quote.
        if (at > 0 && (text.at(at - 1) == u'"' || text.at(at - 1) == u'\'') && path.endsWith(text.at(at - 1)))
            path.chop(1);
        // Paths that exist on this machine are skipped, so the first missing one is returned.
        if (!existsHere(path))
            return at;
    }
    return -1;
}

} // namespace

qsizetype ImportPathQuestions::PathStart(const QString& text, const ExistsHere& existsHere)
{
    const qsizetype drive = DrivePathStart(text);
    const qsizetype posix = ForeignPosixPathStart(text, existsHere);
    if (drive < 0)
        return posix;
    // When both are found, the earlier one wins, so the answer replaces everything from that point
    // on.
    return posix < 0 ? drive : std::min(drive, posix);
}

QList<ImportPathQuestions::Target> ImportPathQuestions::Targets(const EmulatorRecord& emulator,
                                                                const ExistsHere& existsHere)
{
    QList<Target> targets;
    const auto ask = [&](int parameter, int option, Field field, const QString& text) {
        const qsizetype split = PathStart(text, existsHere);
        if (split >= 0)
            targets.append({parameter, option, field, split});
    };
    for (qsizetype p = 0; p < emulator.Parameters.size(); ++p) {
        const ParameterRecord& parameter = emulator.Parameters[p];
        // Advanced switches and advanced configuration entries with a set or range are asked about
        // even when their own text is empty. Other parameters with an empty text are skipped.
        const bool advanced = parameter.bytType == ptAdvancedSwitch || parameter.bytType == ptAdvancedConfigEntry;
        const bool hasSetOrRange =
            !parameter.Options.first().strValue.isEmpty() || !parameter.strRangeParameter.isEmpty();
        if (parameter.strParameter.isEmpty() && !(advanced && hasSetOrRange))
            continue;
        if (!hasSetOrRange) {
            ask(int(p), -1, Field::Parameter, parameter.strParameter);
        } else if (parameter.bytType == ptConfigEntry) {
            ask(int(p), -1, Field::RangeParameter, parameter.strRangeParameter);
        } else {
            for (qsizetype o = 0; o < parameter.Options.size(); ++o)
                ask(int(p), int(o), Field::OptionValue, parameter.Options[o].strValue);
        }
    }
    return targets;
}

namespace {

// The text a target names, in a const or a changeable emulator.
template <typename Emulator>
auto& TargetText(Emulator& emulator, const ImportPathQuestions::Target& target)
{
    // For a const emulator auto& deduces a const reference, so one body serves both TextOf
    // overloads.
    auto& parameter = emulator.Parameters[target.parameter];
    switch (target.field) {
    case ImportPathQuestions::Field::RangeParameter:
        return parameter.strRangeParameter;
    case ImportPathQuestions::Field::OptionValue:
        return parameter.Options[target.option].strValue;
    case ImportPathQuestions::Field::Parameter:
        break;
    }
    return parameter.strParameter;
}

} // namespace

const QString& ImportPathQuestions::TextOf(const EmulatorRecord& emulator, const Target& target)
{
    return TargetText(emulator, target);
}

QString& ImportPathQuestions::TextOf(EmulatorRecord& emulator, const Target& target)
{
    return TargetText(emulator, target);
}

QString ImportPathQuestions::QuestionOf(const EmulatorRecord& emulator, const Target& target)
{
    const ParameterRecord& parameter = emulator.Parameters[target.parameter];
    // An option's own question wins. An option without one, and every non-option field, falls back
    // to the parameter's question.
    if (target.field == Field::OptionValue && !parameter.Options[target.option].strImportQuestion.isEmpty())
        return parameter.Options[target.option].strImportQuestion;
    return parameter.strImportQuestion;
}

} // namespace kavra
