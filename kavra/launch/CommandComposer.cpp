/*
 * Builds the command that starts an emulator from three pieces: the executable from
 * ChosenExecutable, a parameter string in which each emitted item ends with one space, and the
 * game-file argument that PathArgument picks from the emulator's flags and the archive step's
 * result. Parameters match a game's ParameterOn and ParameterValues by their index in the
 * emulator's list, and a missing entry counts as unselected or empty. Compose orders the pieces,
 * and paths follow the dialect's separator and letter-case rules.
 */
#include "launch/CommandComposer.h"

#include "catalogue/EmulatorRecord.h"
#include "catalogue/GameRecord.h"
#include "files/PathNames.h"
#include "platform/Platform.h"

#include <QFileInfo>

namespace kavra {

namespace {

const QString kSpace = QStringLiteral(" ");

bool IsSelected(const GameRecord& game, qsizetype index)
{
    return index < game.ParameterOn.size() && game.ParameterOn[index];
}

QString ValueText(const GameRecord* game, qsizetype index)
{
    // A null game or a missing value gives an empty text, which RangeValue turns into the default.
    return game && index < game->ParameterValues.size() ? game->ParameterValues[index] : QString();
}

// Value texts of the members flagged default, each followed by a space.
QString AdvancedSwitch(const ParameterRecord& parameter, const QString& valueText)
{
    // A floating range switch is glued to its value and an integer one gets a space: "-speed="
    // with "150" gives "-speed=1.50 ", while "-level" with "3" gives "-level 3 ".
    if (parameter.bytAdvancedKind == advancedkindRange) {
        const QString value = CommandComposer::RangeValue(parameter, valueText);
        if (parameter.bytValueKind == valuekindFloatingPoint)
            return parameter.strRangeParameter + value + kSpace;
        return parameter.strRangeParameter + kSpace + value + kSpace;
    }
    if (parameter.bytAdvancedKind == advancedkindDistinctSet) {
        QString text;
        for (int option : CommandComposer::ChosenOptions(parameter, valueText))
            text += parameter.Options[option].strValue + kSpace;
        return text;
    }
    return {};
}

bool IsUsableInSingleGameList(const ParameterRecord& parameter)
{
    // With a plain switch text any type is usable; otherwise only advanced switches and config
    // entries are, and they need a range text (range kind) or a first option value.
    if (!parameter.strParameter.isEmpty())
        return true;
    if (parameter.bytType != ptAdvancedSwitch && parameter.bytType != ptAdvancedConfigEntry)
        return false;
    return parameter.bytAdvancedKind == advancedkindRange ? !parameter.strRangeParameter.isEmpty()
                                                           : !parameter.Options.first().strValue.isEmpty();
}

} // namespace

CommandComposer::CommandComposer(LaunchDialect dialect, const Platform& platform)
    : m_dialect(dialect), m_platform(platform)
{
}

QString CommandComposer::ChosenExecutable(const EmulatorRecord& emulator, const GameRecord* game)
{
    // The alternate executable needs a text as well as a request from the emulator or the game; a
    // null game adds no request.
    const bool wanted = emulator.booUseAlternateEXE || (game && game->booUseAlternateEXE);
    return wanted && !emulator.strAlternateEXE.isEmpty() ? emulator.strAlternateEXE : emulator.strEXE;
}

bool CommandComposer::IsConfigured(const ParameterRecord& parameter)
{
    return !parameter.strRangeParameter.isEmpty() || !parameter.Options.first().strValue.isEmpty();
}

QString CommandComposer::FormatDecimal(double value)
{
    return QString::number(value, 'f', 2);
}

QString CommandComposer::RangeValue(const ParameterRecord& parameter, const QString& valueText)
{
    const bool floating = parameter.bytValueKind == valuekindFloatingPoint;
    if (valueText.isEmpty())
        return floating ? FormatDecimal(parameter.sngDefault) : QString::number(double(parameter.sngDefault));
    // Floating values are given in hundredths, so "150" becomes "1.50" and text that is no number
    // reads as 0 and gives "0.00"; integer text is passed untouched.
    return floating ? FormatDecimal(valueText.trimmed().toDouble() / 100.0) : valueText;
}

int CommandComposer::OptionIndex(const ParameterRecord& parameter, const QString& valueText)
{
    bool numeric = false;
    const double value = valueText.trimmed().toDouble(&numeric);
    // The value must be a number inside the option list: with three options "2" names 2, "3" and
    // "-1" name none, and "1.7" is cut to 1.
    if (!numeric || value < 0 || value >= parameter.Options.size())
        return -1;
    return int(value);
}

QList<int> CommandComposer::ChosenOptions(const ParameterRecord& parameter, const QString& valueText)
{
    bool numeric = false;
    valueText.trimmed().toDouble(&numeric);
    // A number that names no option gives an empty list rather than the defaults; only non-numeric
    // text, empty text included, picks every default option.
    if (numeric) {
        const int index = OptionIndex(parameter, valueText);
        return index < 0 ? QList<int>() : QList<int>{index};
    }
    QList<int> defaults;
    for (int i = 0; i < parameter.Options.size(); ++i) {
        if (parameter.Options[i].booDefault)
            defaults.append(i);
    }
    return defaults;
}

QString CommandComposer::BuildParameterString(const EmulatorRecord& emulator, const GameRecord& game)
{
    QString text;
    for (qsizetype i = 0; i < emulator.Parameters.size(); ++i) {
        const ParameterRecord& parameter = emulator.Parameters[i];
        if (!IsSelected(game, i))
            continue;
        // Plain switches go as their text and advanced switches only once configured; other types
        // add nothing here.
        if (parameter.bytType == ptSwitch)
            text += parameter.strParameter + kSpace;
        else if (parameter.bytType == ptAdvancedSwitch && IsConfigured(parameter))
            text += AdvancedSwitch(parameter, game.ParameterValues.value(i));
    }
    return text;
}

QString CommandComposer::BuildSingleGameParameterString(const EmulatorRecord& emulator, const GameRecord* game,
                                                        const QList<bool>& checked)
{
    QString text;
    for (qsizetype i = 0; i < emulator.Parameters.size(); ++i) {
        const ParameterRecord& parameter = emulator.Parameters[i];
        if (!IsUsableInSingleGameList(parameter) || !checked.value(i))
            continue;
        if (parameter.bytType == ptSwitch)
            text += parameter.strParameter + kSpace;
        else if (parameter.bytType == ptAdvancedSwitch && parameter.bytAdvancedKind == advancedkindRange
                 && IsConfigured(parameter))
            text += parameter.strParameter + kSpace + RangeValue(parameter, ValueText(game, i)) + kSpace;
    }
    return text;
}

QString CommandComposer::FilenamePrefix(const EmulatorRecord& emulator)
{
    for (const ParameterRecord& parameter : emulator.Parameters) {
        if (parameter.bytType == ptFilenamePrefix)
            return parameter.strParameter;
    }
    return {};
}

bool CommandComposer::HasGameFileConfigEntry(const EmulatorRecord& emulator)
{
    return std::any_of(emulator.Parameters.begin(), emulator.Parameters.end(),
                       [](const ParameterRecord& p) { return p.bytType == ptGameFileConfigEntry; });
}

QString CommandComposer::ReplaceApostrophes(const QString& text)
{
    QString replaced = text;
    return replaced.replace(QLatin1Char('\''), QLatin1Char('_'));
}

bool CommandComposer::samePath(const QString& a, const QString& b) const
{
    return a.compare(b, m_dialect.isWindows() ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

QString CommandComposer::GameFileArgument(const EmulatorRecord& emulator, const GameRecord& game,
                                          const Extraction& extraction, QString* apostropheCopy,
                                          bool copyAllowed) const
{
    // A name without a folder that starts with "-" ("-rf", "--help") would
    // reach the emulator as an option: it goes as "./-rf".
    const QString argument = PathArgument(emulator, game, extraction, apostropheCopy, copyAllowed);
    if (argument.startsWith(QLatin1Char('-')))
        return QLatin1Char('.') + m_dialect.separator() + argument;
    return argument;
}

QString CommandComposer::PathArgument(const EmulatorRecord& emulator, const GameRecord& game,
                                      const Extraction& extraction, QString* apostropheCopy, bool copyAllowed) const
{
    if (emulator.booSingleGameEmulator)
        return {};
    const PathStyle style = m_dialect.pathStyle();
    const QString& image = game.strFile;
    const QString folder = m_dialect.folderOf(ChosenExecutable(emulator, &game));

    if (extraction.extracted && emulator.booSingleImage) {
        QString file = extraction.extractedFile;
        // Without a named file, the extracted file is taken to be the archive member inside the
        // short path of the extraction folder.
        if (file.isEmpty()) {
            QString directory = m_platform.shortPath(extraction.directory);
            if (!directory.endsWith(m_dialect.separator()))
                directory += m_dialect.separator();
            file = directory + game.strZipElement;
        }
        // The bare file name is enough when full paths are off or when the file sits in the
        // executable's folder, compared by short paths.
        if (!emulator.booIncludeFullPath
            || samePath(m_platform.shortPath(m_dialect.folderOf(file)), m_platform.shortPath(folder)))
            return FileName(file, true, style);
        return m_platform.shortPath(file);
    }
    if (extraction.extracted) {
        // The game has its own extraction folder when it names one that differs, ignoring case,
        // from the emulator's extract directory.
        const bool ownPath = !game.strExtractionPath.isEmpty()
                             && game.strExtractionPath.compare(emulator.strExtractDirectory, Qt::CaseInsensitive) != 0;
        // The folder the archive was extracted into, named as GameArchive names it.
        if (ownPath && !game.booUseZipNameAsIdentifier)
            return FileName(game.strExtractionPath, false, style);
        return FolderNameFor(image, style);
    }
    if (emulator.booIncludeFullPath) {
        const QString shortImage = m_platform.shortPath(image);
        if (!shortImage.contains(QLatin1Char('\'')))
            return shortImage;
        // A copy never replaces a file that is already there: it would be
        // deleted with the copy when the session ends.
        const QString copy = ReplaceApostrophes(shortImage);
        // A path with apostrophes goes unchanged, with no copy path reported, when no copy may be
        // made or the underscore name already exists.
        if (!copyAllowed || QFileInfo::exists(copy))
            return shortImage;
        if (apostropheCopy)
            *apostropheCopy = copy;
        return copy;
    }
    if (emulator.booSingleImage) {
        QString prefix = folder;
        if (!prefix.endsWith(m_dialect.separator()))
            prefix += m_dialect.separator();
        // Inside the executable's folder the path becomes relative to it: folder "C:\Emu" and
        // "C:\Emu\Roms\Game.bin" give "roms\game.bin" on Windows.
        if (image.startsWith(prefix, Qt::CaseInsensitive)) {
            const QString relative = image.mid(prefix.size());
            // Windows file names ignore case; POSIX ones do not.
            return m_dialect.isWindows() ? relative.toLower() : relative;
        }
    }
    return FileName(image, false, style);
}

QString CommandComposer::Compose(const Parts& parts)
{
    const QString& X = parts.program;
    const QString& S = parts.parameters;
    const QString& R = parts.prefix;
    const QString& F = parts.gameFile;
    if (parts.singleGame)
        return X + kSpace + S;
    // With parameters after the file the order is "X R F S" with a prefix, "X S" when the emulator
    // reads the file from its configuration, and "X F S" otherwise.
    if (!parts.parametersBeforeFile) {
        if (!R.isEmpty())
            return X + kSpace + R + kSpace + F + kSpace + S;
        if (parts.noFile)
            return X + kSpace + S;
        return X + kSpace + F + kSpace + S;
    }
    // S already ends in its space, so none is added after it: "emu", "-fs " and "g.bin" give "emu
    // -fs g.bin". In this order noFile drops the file only for batch commands.
    if (!R.isEmpty())
        return X + kSpace + S + R + kSpace + F;
    if (parts.batch && parts.noFile)
        return X + kSpace + S;
    return X + kSpace + S + F;
}

} // namespace kavra
