#include "launch/ConfigurationEntries.h"

#include "catalogue/EmulatorRecord.h"
#include "catalogue/GameRecord.h"
#include "files/RegularFile.h"
#include "files/TextFile.h"
#include "launch/CommandComposer.h"
#include "text/AnsiText.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

namespace kavra {

namespace {

// A configuration entry and the key length it is matched with.
struct Entry {
    QString text;
    int keyLength = 0;
};

bool Applies(const GameRecord& game, qsizetype index, const ParameterRecord& parameter)
{
    return parameter.bytType == ptGameFileConfigEntry
           || (index < game.ParameterOn.size() && game.ParameterOn[index]);
}

bool IsConfigEntryType(quint8 type)
{
    return type == ptConfigEntry || type == ptGameFileConfigEntry || type == ptAdvancedConfigEntry;
}

// Lines without "=" matter once a parameter matches on a fixed key length.
bool NeedsLinesWithoutEquals(const ParameterRecord& parameter)
{
    if (parameter.bytType == ptGameFileConfigEntry)
        return true;
    if (parameter.bytType == ptConfigEntry)
        return parameter.intINIEntryLength > 0;
    if (parameter.bytType != ptAdvancedConfigEntry || !CommandComposer::IsConfigured(parameter))
        return false;
    return parameter.intINIEntryLength > 0
           || std::any_of(parameter.Options.begin(), parameter.Options.end(),
                          [](const ParameterOption& o) { return o.intINIEntryLength > 0; });
}

// The entry a type-6 parameter writes for this game; none when it has
// neither a value nor a default member.
std::optional<Entry> AdvancedEntry(const ParameterRecord& parameter, const QString& valueText)
{
    bool numeric = false;
    valueText.trimmed().toDouble(&numeric);
    if (numeric && parameter.bytAdvancedKind == advancedkindDistinctSet) {
        const int index = CommandComposer::OptionIndex(parameter, valueText);
        if (index < 0)
            return std::nullopt;
        return Entry{parameter.Options[index].strValue, parameter.Options[index].intINIEntryLength};
    }
    if (numeric && parameter.bytAdvancedKind == advancedkindRange)
        return Entry{parameter.strRangeParameter + CommandComposer::RangeValue(parameter, valueText.trimmed()),
                     parameter.intINIEntryLength};
    for (const ParameterOption& option : parameter.Options) {
        if (option.booDefault)
            return Entry{option.strValue, option.intINIEntryLength};
    }
    return std::nullopt;
}

bool SameStart(const QString& a, const QString& b, int length)
{
    return a.left(length).compare(b.left(length), Qt::CaseInsensitive) == 0;
}

// The key before the line's "=" (at `pos`, from 1) is the text's key: the
// "=" takes part, so that "vid=" does not pass for "video=".
bool SameKey(const QString& line, const QString& text, int pos)
{
    return pos > 0 && SameStart(line, text, pos);
}

// The replacement for `line` from one parameter, or none when it does not match.
std::optional<QString> Replacement(const ParameterRecord& parameter, const QString& valueText,
                                   const QString& line, int pos, const QString& gameFile)
{
    if (parameter.bytType == ptConfigEntry || parameter.bytType == ptGameFileConfigEntry) {
        const bool withFile = parameter.bytType == ptGameFileConfigEntry;
        if (parameter.intINIEntryLength > 0) {
            if (!SameStart(line, parameter.strParameter, parameter.intINIEntryLength))
                return std::nullopt;
            return withFile ? parameter.strParameter + QLatin1Char(' ') + gameFile : parameter.strParameter;
        }
        if (!SameKey(line, parameter.strParameter, pos))
            return std::nullopt;
        return withFile ? parameter.strParameter + gameFile.trimmed() : parameter.strParameter;
    }
    if (parameter.bytType != ptAdvancedConfigEntry)
        return std::nullopt;
    const std::optional<Entry> entry = AdvancedEntry(parameter, valueText);
    if (!entry)
        return std::nullopt;
    if (entry->keyLength > 0) {
        const QString lineKey = line.left(entry->keyLength).trimmed();
        const QString entryKey = entry->text.left(entry->keyLength).trimmed();
        return lineKey.compare(entryKey, Qt::CaseInsensitive) == 0 ? std::optional(entry->text) : std::nullopt;
    }
    if (!SameKey(line, entry->text, pos))
        return std::nullopt;
    return entry->text;
}

// Position (from 1) of the first "=", 0 for none and for comment lines.
int EqualsPosition(const QString& line)
{
    if (line.startsWith(QLatin1Char('\'')) || line.startsWith(QLatin1Char('#')))
        return 0;
    return int(line.indexOf(QLatin1Char('='))) + 1;
}

// The lines of a file's text, CR LF or LF ended; a final line end adds no line.
QStringList SplitLines(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

FileWrite Rewrite(const QString& path, const QStringList& lines, bool crLf)
{
    QString text;
    const QString end = crLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    for (const QString& line : lines)
        text += line + end;
    return WriteFileAtomically(path, EncodeAnsi(text));
}

} // namespace

QString ConfigurationEntries::BackupPath(const QString& configurationFile)
{
    return configurationFile + QStringLiteral(" (Kavra COPY)");
}

std::optional<QStringList> ConfigurationEntries::ApplyToLines(const EmulatorRecord& emulator, const GameRecord& game,
                                               const QString& gameFileArgument, const QStringList& lines)
{
    bool anything = false;
    bool linesWithoutEquals = false;
    for (qsizetype i = 0; i < emulator.Parameters.size(); ++i) {
        const ParameterRecord& parameter = emulator.Parameters[i];
        if (!Applies(game, i, parameter))
            continue;
        anything = anything || IsConfigEntryType(parameter.bytType);
        linesWithoutEquals = linesWithoutEquals || NeedsLinesWithoutEquals(parameter);
    }
    if (!anything)
        return std::nullopt;

    QStringList result;
    result.reserve(lines.size());
    for (const QString& line : lines) {
        const int pos = EqualsPosition(line);
        QString written = line;
        if (pos > 0 || linesWithoutEquals) {
            for (qsizetype i = 0; i < emulator.Parameters.size(); ++i) {
                const ParameterRecord& parameter = emulator.Parameters[i];
                if (!Applies(game, i, parameter))
                    continue;
                if (const auto replacement = Replacement(parameter, game.ParameterValues.value(i), line, pos,
                                                         gameFileArgument)) {
                    written = *replacement;
                    break;
                }
            }
        }
        result.append(written);
    }
    return result;
}

ConfigurationEntries::Plan ConfigurationEntries::PlanConfigurationEntries(const EmulatorRecord& emulator,
                                                                       const GameRecord& game,
                                                                       const QString& gameFileArgument)
{
    const QString path = emulator.strConfigurationFile;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QFile file;
    if (!OpenRegularFile(file, path))
        return Plan{false, std::nullopt};
    const QByteArray bytes = file.readAll();
    const QStringList lines = SplitLines(DecodeAnsi(bytes));
    std::optional<QStringList> changed = ApplyToLines(emulator, game, gameFileArgument, lines);
    if (!changed)
        return {};
    return Plan{true, ConfigurationChange{path, lines, *std::move(changed), bytes.contains("\r\n") || bytes.isEmpty()}};
}

ConfigurationChange ConfigurationEntries::PreparedChange(const QString& path, const QString& text)
{
    QFile file;
    const QByteArray bytes = OpenRegularFile(file, path) ? file.readAll() : QByteArray();
    return ConfigurationChange{path, SplitLines(DecodeAnsi(bytes)), SplitLines(text),
                               bytes.contains("\r\n") || bytes.isEmpty()};
}

FileWrite ConfigurationEntries::Write(const ConfigurationChange& change)
{
    const QString backup = BackupPath(change.path);
    if (QFileInfo::exists(backup)) {
        QFile::setPermissions(backup, QFile::ReadOwner | QFile::WriteOwner);
        if (QFile old(backup); !old.remove())
            return FileWrite::Failed(backup, old.errorString());
    }
    if (QFile original(change.path); !original.copy(backup))
        return FileWrite::Failed(backup, original.errorString());
    return Rewrite(change.path, change.after, change.crLf);
}

FileWrite ConfigurationEntries::ApplyConfigurationEntries(const EmulatorRecord& emulator, const GameRecord& game,
                                                          const QString& gameFileArgument)
{
    const Plan plan = PlanConfigurationEntries(emulator, game, gameFileArgument);
    if (!plan.readable)
        return FileWrite::Failed(emulator.strConfigurationFile, QStringLiteral("the file cannot be read"));
    return plan.change ? Write(*plan.change) : FileWrite();
}

} // namespace kavra
