/*
 * Checks how CommandComposer turns an emulator definition and a game into a launch command.
 * BuildParameterString and BuildSingleGameParameterString render the parameter list, Compose
 * orders the executable, parameters, prefix and game file, ChosenExecutable picks the program, and
 * GameFileArgument derives the file argument under Windows and POSIX rules. The LaunchDialect
 * tests check that quoted arguments and script lines split back into the same words with
 * SplitCommandLine. The helpers in the anonymous namespace build ParameterRecords, and a
 * GameRecord whose selection flags and values line up index by index with the emulator's
 * parameters.
 */
#include "catalogue/EmulatorRecord.h"
#include "catalogue/GameRecord.h"
#include "launch/CommandComposer.h"
#include "launch/LaunchDialect.h"
#include "platform/PosixPlatform.h"
#include "process/CommandLine.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavra;

namespace {

// Plain parameter whose text is emitted as it stands. The type defaults to a switch, but the
// helper also builds the entry, function, exclusive and prefix kinds that the tests expect to be
// skipped.
ParameterRecord Switch(const QString& text, quint8 type = ptSwitch)
{
    ParameterRecord p;
    p.strParameter = text;
    p.bytType = type;
    return p;
}

// Advanced range parameter. rangeText is the text the value is joined to, valueKind chooses
// integer or floating formatting, and defaultValue is used when the game holds no value.
ParameterRecord Range(const QString& rangeText, quint8 valueKind, float defaultValue)
{
    ParameterRecord p;
    p.bytType = ptAdvancedSwitch;
    p.bytAdvancedKind = advancedkindRange;
    p.bytValueKind = valueKind;
    p.strRangeParameter = rangeText;
    p.sngDefault = defaultValue;
    return p;
}

// Advanced distinct-set parameter; each pair is a member value and whether it is a default member.
// Options is cleared first so that only the given members exist.
ParameterRecord DistinctSet(QList<std::pair<QString, bool>> members, quint8 type = ptAdvancedSwitch)
{
    ParameterRecord p;
    p.bytType = type;
    p.bytAdvancedKind = advancedkindDistinctSet;
    p.Options.clear();
    for (const auto& [value, isDefault] : members) {
        ParameterOption option;
        option.strValue = value;
        option.booDefault = isDefault;
        p.Options.append(option);
    }
    return p;
}

// A game with every parameter of `emulator` selected as `on` says, with `values`.
GameRecord GameFor(const EmulatorRecord& emulator, const QString& on, const QStringList& values = {})
{
    GameRecord game;
    game.ParameterOn.clear();
    game.ParameterValues.clear();
    // Character i of on selects parameter i, so a string shorter than the parameter list leaves
    // the rest unselected. values.value(i) yields an empty string past the end of values.
    for (qsizetype i = 0; i < emulator.Parameters.size(); ++i) {
        game.ParameterOn.append(on.mid(i, 1) == QLatin1String("1"));
        game.ParameterValues.append(values.value(i));
    }
    return game;
}

} // namespace

TEST(BuildParameterString, EmitsSelectedSwitchesAndAdvancedValuesEachWithOneSpace)
{
    EmulatorRecord emulator;
    emulator.Parameters = {
        Switch(QStringLiteral("-fullscreen")),
        Switch(QStringLiteral("-off")),                               // not selected
        Range(QStringLiteral("-gamma"), valuekindFloatingPoint, 1.5f), // stored 150
        Range(QStringLiteral("-bright"), valuekindFloatingPoint, 1.5f), // default
        Range(QStringLiteral("-frameskip"), valuekindInteger, 0),       // stored 3
        Range(QStringLiteral("-speed"), valuekindInteger, 2),           // default
        DistinctSet({{QStringLiteral("-a"), false}, {QStringLiteral("-b"), false}}), // index 1
        DistinctSet({{QStringLiteral("-x"), true}, {QStringLiteral("-y"), false}, {QStringLiteral("-z"), true}}),
        Switch(QStringLiteral("cfg=1"), ptConfigEntry),
        Switch(QStringLiteral("-list"), ptGlobalFunction),
        Switch(QStringLiteral("rom="), ptGameFileConfigEntry),
        Switch(QStringLiteral("-excl"), ptExclusive),
        Switch(QStringLiteral("-prefix"), ptFilenamePrefix),
        Range(QString(), valuekindInteger, 4), // not configured
    };
    // Traced: index 1 is off and left out. The floating range stores hundredths, so 150 becomes
    // -gamma1.50 with no space, and an empty value falls back to the 1.5 default. Integer ranges
    // are written after a space. The first set takes member 1, -b, while the unparsable none makes
    // the second set emit both default members, -x and -z. The entry, function, file-entry,
    // exclusive and prefix kinds and the range without text add nothing. Every emitted item ends
    // in one space.
    const GameRecord game = GameFor(emulator, QStringLiteral("10111111111111"),
                                    {{}, {}, QStringLiteral("150"), {}, QStringLiteral("3"), {}, QStringLiteral("1"),
                                     QStringLiteral("none")});
    EXPECT_EQ(CommandComposer::BuildParameterString(emulator, game),
              QStringLiteral("-fullscreen -gamma1.50 -bright1.50 -frameskip 3 -speed 2 -b -x -z "));
}

TEST(BuildParameterString, NothingSelectedIsEmptyAndABadIndexEmitsNothing)
{
    EmulatorRecord emulator;
    emulator.Parameters = {Switch(QStringLiteral("-a")),
                           DistinctSet({{QStringLiteral("-x"), true}})};
    // With no parameter selected the result is empty rather than a lone space.
    EXPECT_EQ(CommandComposer::BuildParameterString(emulator, GameFor(emulator, QStringLiteral("00"))), QString());
    // Index 7 is past the set's single member, so nothing is emitted, and the default member -x is
    // not used instead.
    EXPECT_EQ(CommandComposer::BuildParameterString(emulator, GameFor(emulator, QStringLiteral("01"), {{}, QStringLiteral("7")})),
              QString());
}

TEST(BuildParameterString, SingleGameEmulatorsFollowTheCheckMarksAndNameRangesByTheirParameterText)
{
    EmulatorRecord emulator;
    // strRangeParameter and strParameter differ here, so the expected output shows that
    // single-game rendering names a range by strParameter, -scale.
    ParameterRecord scale = Range(QStringLiteral("unused"), valuekindFloatingPoint, 2.0f);
    scale.strParameter = QStringLiteral("-scale");
    emulator.Parameters = {Switch(QStringLiteral("-window")), Switch(QString()), scale,
                           DistinctSet({{QStringLiteral("-d"), true}}), Switch(QStringLiteral("-unchecked"))};
    // ParameterOn stays empty; the checks list passed to the call decides what is included.
    GameRecord game = GameFor(emulator, QString(), {{}, {}, QStringLiteral("125")});
    const QList<bool> checks{true, true, true, true, false};
    // The checked switch -window is emitted, while the checked empty switch and the checked
    // distinct set add nothing and the unchecked switch is dropped. The range reads 125 as 1.25,
    // written after a space.
    EXPECT_EQ(CommandComposer::BuildSingleGameParameterString(emulator, &game, checks),
              QStringLiteral("-window -scale 1.25 "));
    // Without a game the range falls back to its 2.0 default.
    EXPECT_EQ(CommandComposer::BuildSingleGameParameterString(emulator, nullptr, checks),
              QStringLiteral("-window -scale 2.00 "));
}

TEST(Compose, FollowsTheOrderTable)
{
    struct Case {
        const char* name;
        bool before, batch, noFile, singleGame;
        QString prefix;
        QString expected;
    };
    const QString S = QStringLiteral("-a -b ");
    // Read from the table: the file is left out only for a batch launch marked no-file without a
    // prefix, or for a single-game launch, which also drops the prefix. In every other row the
    // prefix sits directly before the file.
    const QList<Case> cases = {
        {"after, prefix", false, false, true, false, QStringLiteral("-cart"), QStringLiteral("emu -cart game -a -b ")},
        {"after, no-file", false, true, true, false, {}, QStringLiteral("emu -a -b ")},
        {"after", false, false, false, false, {}, QStringLiteral("emu game -a -b ")},
        {"before, prefix", true, true, true, false, QStringLiteral("-cart"), QStringLiteral("emu -a -b -cart game")},
        {"batch before, no-file", true, true, true, false, {}, QStringLiteral("emu -a -b ")},
        {"batch before", true, true, false, false, {}, QStringLiteral("emu -a -b game")},
        {"direct before, no-file keeps the file", true, false, true, false, {}, QStringLiteral("emu -a -b game")},
        {"single game", true, true, false, true, QStringLiteral("-cart"), QStringLiteral("emu -a -b ")},
    };
    for (const Case& c : cases) {
        // Parts fields in order: executable, parameter string, prefix, game file, then the
        // no-file, parameters-before-file, batch and single-game flags.
        CommandComposer::Parts parts{QStringLiteral("emu"), S, c.prefix, QStringLiteral("game"), c.noFile, c.before,
                                     c.batch, c.singleGame};
        EXPECT_EQ(CommandComposer::Compose(parts), c.expected) << c.name;
    }
    // With the flags defaulted the parameters follow the file, and the result ends in a space even
    // when the parameter string is empty. Putting the parameters first leaves no trailing space.
    CommandComposer::Parts bare{QStringLiteral("emu"), {}, {}, QStringLiteral("game")};
    EXPECT_EQ(CommandComposer::Compose(bare), QStringLiteral("emu game "));
    bare.parametersBeforeFile = true;
    EXPECT_EQ(CommandComposer::Compose(bare), QStringLiteral("emu game"));
}

TEST(ChosenExecutable, TakesTheAlternateOnlyWhenSetAndAskedFor)
{
    EmulatorRecord emulator;
    emulator.strEXE = QStringLiteral("/e/main");
    GameRecord game;
    game.booUseAlternateEXE = true;
    // The game asks for the alternate, but strAlternateEXE is still empty, so the main executable
    // is kept.
    EXPECT_EQ(CommandComposer::ChosenExecutable(emulator, &game), QStringLiteral("/e/main"));
    emulator.strAlternateEXE = QStringLiteral("/e/alt");
    EXPECT_EQ(CommandComposer::ChosenExecutable(emulator, &game), QStringLiteral("/e/alt"));
    // With no game, only the emulator's own booUseAlternateEXE can select the alternate.
    EXPECT_EQ(CommandComposer::ChosenExecutable(emulator, nullptr), QStringLiteral("/e/main"));
    emulator.booUseAlternateEXE = true;
    EXPECT_EQ(CommandComposer::ChosenExecutable(emulator, nullptr), QStringLiteral("/e/alt"));
}

TEST(GameFileArgument, WindowsRulesForEachKindOfGame)
{
    struct Case {
        const char* name;
        bool extracted, singleImage, fullPath, useZipName;
        QString file, extractionPath, zipElement, extractDirectory, extractedFile, expected;
    };
    // Traced rules: an unextracted file under the executable's folder becomes a lower-cased
    // relative path, and one elsewhere becomes its bare base name, unless booIncludeFullPath keeps
    // the full path. An extracted single image is its zip element, joined to the extraction folder
    // for full paths but left relative when that folder is the emulator's own, compared ignoring
    // case and a trailing separator. A name produced by the extraction replaces the element. Other
    // extracted games are named by their extraction folder, or by the archive when that folder
    // equals the extract directory or booUseZipNameAsIdentifier is set.
    const QList<Case> cases = {
        {"relative to the emulator folder, lower case", false, true, false, false, QStringLiteral("C:\\Emu\\ROMS\\Game.nes"),
         {}, {}, {}, {}, QStringLiteral("roms\\game.nes")},
        {"outside the emulator folder", false, true, false, false, QStringLiteral("D:\\Roms\\Game.nes"), {}, {}, {}, {},
         QStringLiteral("Game")},
        {"full path", false, false, true, false, QStringLiteral("D:\\Roms\\Game.nes"), {}, {}, {}, {},
         QStringLiteral("D:\\Roms\\Game.nes")},
        {"name only", false, false, false, false, QStringLiteral("D:\\Roms\\Game.nes"), {}, {}, {}, {},
         QStringLiteral("Game")},
        {"extracted single image", true, true, false, false, QStringLiteral("D:\\Roms\\Game.zip"), {},
         QStringLiteral("game.bin"), QStringLiteral("C:\\Tmp"), {}, QStringLiteral("game.bin")},
        {"extracted single image, full path", true, true, true, false, QStringLiteral("D:\\Roms\\Game.zip"), {},
         QStringLiteral("game.bin"), QStringLiteral("C:\\Tmp"), {}, QStringLiteral("C:\\Tmp\\game.bin")},
        {"extracted into the emulator folder, full path", true, true, true, false, QStringLiteral("D:\\Roms\\Game.zip"),
         {}, QStringLiteral("game.bin"), QStringLiteral("c:\\emu\\"), {}, QStringLiteral("game.bin")},
        {"extracted file renamed by the extraction", true, true, true, false, QStringLiteral("D:\\Roms\\Game.zip"), {},
         QStringLiteral("it's.bin"), QStringLiteral("C:\\Tmp"), QStringLiteral("C:\\Tmp\\it_s.bin"),
         QStringLiteral("C:\\Tmp\\it_s.bin")},
        {"extracted, default path", true, false, false, false, QStringLiteral("D:\\Roms\\Pacman.zip"),
         QStringLiteral("c:\\TMP"), {}, QStringLiteral("C:\\Tmp"), {}, QStringLiteral("Pacman")},
        {"extracted, own path", true, false, false, false, QStringLiteral("D:\\Roms\\Pacman.zip"),
         QStringLiteral("C:\\Games\\puckman"), {}, QStringLiteral("C:\\Tmp"), {}, QStringLiteral("puckman")},
        {"extracted, own path, zip name", true, false, false, true, QStringLiteral("D:\\Roms\\Pacman.zip"),
         QStringLiteral("C:\\Games\\puckman"), {}, QStringLiteral("C:\\Tmp"), {}, QStringLiteral("Pacman")},
        // A bare name that starts with "-" would be taken for an option.
        {"name only, an option's look", false, false, false, false, QStringLiteral("D:\\Roms\\-rf.nes"), {}, {}, {},
         {}, QStringLiteral(".\\-rf")},
        {"name only, --help", false, false, false, false, QStringLiteral("D:\\Roms\\--help"), {}, {}, {}, {},
         QStringLiteral(".\\--help")},
        {"full path starting with a folder", false, false, true, false, QStringLiteral("D:\\-x\\-rf.nes"), {}, {}, {},
         {}, QStringLiteral("D:\\-x\\-rf.nes")},
        // The folder an archive named "...zip" was extracted into is never "..".
        {"extracted, dots for a name", true, false, false, false, QStringLiteral("D:\\Roms\\...zip"), {}, {},
         QStringLiteral("C:\\Tmp"), {}, QStringLiteral("...zip")},
    };
    PosixPlatform platform; // short paths are the paths themselves
    const CommandComposer composer(LaunchDialect(LaunchDialect::Kind::Windows), platform);
    for (const Case& c : cases) {
        EmulatorRecord emulator;
        emulator.strEXE = QStringLiteral("C:\\Emu\\emu.exe");
        emulator.booSingleImage = c.singleImage;
        emulator.booIncludeFullPath = c.fullPath;
        emulator.strExtractDirectory = QStringLiteral("C:\\Tmp");
        GameRecord game;
        game.strFile = c.file;
        game.strExtractionPath = c.extractionPath;
        game.strZipElement = c.zipElement;
        game.booUseZipNameAsIdentifier = c.useZipName;
        // Extraction carries whether the game was unpacked, the folder it went to, and the file
        // name the unpacking produced, which may differ from strZipElement.
        const CommandComposer::Extraction extraction{c.extracted, c.extractDirectory, c.extractedFile};
        EXPECT_EQ(composer.GameFileArgument(emulator, game, extraction, nullptr), c.expected) << c.name;
    }
}

TEST(GameFileArgument, PosixKeepsTheCaseOfARelativePathAndSingleGameEmulatorsTakeNone)
{
    PosixPlatform platform;
    const CommandComposer composer(LaunchDialect(LaunchDialect::Kind::Posix), platform);
    EmulatorRecord emulator;
    emulator.strEXE = QStringLiteral("/opt/Emu/emu");
    emulator.booSingleImage = true;
    GameRecord game;
    game.strFile = QStringLiteral("/opt/Emu/ROMS/Game.nes");
    // The relative-path rule matches Windows, but the case of ROMS/Game.nes is kept.
    EXPECT_EQ(composer.GameFileArgument(emulator, game, {}, nullptr), QStringLiteral("ROMS/Game.nes"));
    emulator.booSingleGameEmulator = true;
    // A single-game emulator takes no file argument at all, even with a file set.
    EXPECT_EQ(composer.GameFileArgument(emulator, game, {}, nullptr), QString());
}

// Composing writes nothing: the argument names the copy the launch is to
// make, and a file already under that name is never replaced.
TEST(GameFileArgument, AFullPathWithApostrophesIsPassedAsACopyThatNeverReplacesAFile)
{
    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("it's.rom"));
    const QString copy = dir.filePath(QStringLiteral("it_s.rom"));
    test::writeBytes(original, "rom");
    PosixPlatform platform;
    const CommandComposer composer(LaunchDialect(LaunchDialect::Kind::Posix), platform);
    EmulatorRecord emulator;
    emulator.booIncludeFullPath = true;
    GameRecord game;
    game.strFile = original;

    QString wanted;
    // A full path containing an apostrophe is passed as a sibling name with the apostrophe
    // replaced by an underscore. The same name is written to the out-parameter.
    EXPECT_EQ(composer.GameFileArgument(emulator, game, {}, &wanted), copy);
    EXPECT_EQ(wanted, copy);
    EXPECT_FALSE(QFileInfo::exists(copy));
    // When the copy cannot be made, the path is passed as it is.
    QString none;
    // The trailing false argument selects the case where the copy cannot be made.
    EXPECT_EQ(composer.GameFileArgument(emulator, game, {}, &none, false), original);
    EXPECT_TRUE(none.isEmpty());

    // A file already under the copy's name belongs to the user: pass the original.
    test::writeBytes(copy, "someone else's");
    QString second;
    EXPECT_EQ(composer.GameFileArgument(emulator, game, {}, &second), original);
    EXPECT_TRUE(second.isEmpty());
    // The existing file keeps its bytes, because composing wrote nothing to it.
    EXPECT_EQ(test::readBytes(copy), QByteArray("someone else's"));
}

TEST(LaunchDialect, PosixQuotingSurvivesAShellSplitAsOneWord)
{
    const LaunchDialect posix(LaunchDialect::Kind::Posix);
    // Each argument holds shell metacharacters, quotes, a tilde, a newline or a leading dash, or
    // is empty. Quoting must bring every one back as a single word.
    const QStringList hostile = {
        QStringLiteral("a b;$(touch x).rom"), QStringLiteral("it's `here`"), QStringLiteral("\"q\" \\ *?"),
        QStringLiteral("~user"), QStringLiteral("new\nline"), QStringLiteral("-plain_name.rom"), QString(),
    };
    for (const QString& argument : hostile) {
        // programInFolder prefixes ./ to run the program from the current folder, and the space in
        // its name must not split it either.
        const QString line = posix.programInFolder(QStringLiteral("my emu")) + QLatin1Char(' ') + posix.quote(argument);
        EXPECT_EQ(SplitCommandLine(line), (QStringList{QStringLiteral("./my emu"), argument})) << line.toStdString();
    }
    // Arguments with no special characters are left unquoted, and the Windows quote leaves even a
    // path with a space unchanged.
    EXPECT_EQ(posix.quote(QStringLiteral("/roms/plain.rom")), QStringLiteral("/roms/plain.rom"));
    EXPECT_EQ(LaunchDialect(LaunchDialect::Kind::Windows).quote(QStringLiteral("C:\\A B\\x.rom")),
              QStringLiteral("C:\\A B\\x.rom"));
}

// A batch file runs exactly the words a direct launch runs: whatever a
// parameter of an imported definition holds stays one literal argument.
TEST(LaunchDialect, ScriptCommandKeepsEveryWordOfTheDirectLaunch)
{
    // These lines already carry their own quoting. scriptCommand must rewrite each one so that
    // splitting the script line yields the same words as splitting the original.
    const QStringList commands = {
        QStringLiteral("./emu -rom;touch PWNED; 'game one'"),
        QStringLiteral("./emu '-a|b' '$(touch x)' '`id`' 'it'\\''s' \"&& rm -rf ~\""),
        QStringLiteral("./emu -x>out <in 2>&1 *.rom"),
        QStringLiteral("./emu"),
    };
    const LaunchDialect posix(LaunchDialect::Kind::Posix);
    for (const QString& command : commands) {
        const QString line = posix.scriptCommand(command);
        EXPECT_EQ(SplitCommandLine(line), SplitCommandLine(command)) << line.toStdString();
    }
    // Words that hold shell operators but were unquoted in the command are single-quoted one by
    // one in the script line.
    EXPECT_EQ(posix.scriptCommand(QStringLiteral("./emu -rom;touch PWNED;")), QStringLiteral("./emu '-rom;touch' 'PWNED;'"));
    // The POSIX final line runs the command through exec, so the script's shell is replaced by the
    // emulator.
    EXPECT_EQ(posix.finalCommand(QStringLiteral("./emu")), QStringLiteral("exec ./emu"));

    struct Case {
        QString command, expected;
    };
    // For cmd, words containing & or | are wrapped in double quotes and % is doubled. Words
    // already quoted, including doubled inner quotes, pass through unchanged.
    const QList<Case> windows = {
        {QStringLiteral("emu.exe -rom&del x&"), QStringLiteral("emu.exe \"-rom&del\" \"x&\"")},
        {QStringLiteral("emu.exe \"C:\\A B\\g.rom\" -x"), QStringLiteral("emu.exe \"C:\\A B\\g.rom\" -x")},
        {QStringLiteral("emu.exe 100% a|b"), QStringLiteral("emu.exe \"100%%\" \"a|b\"")},
        {QStringLiteral("emu.exe \"say \"\"hi\"\"\""), QStringLiteral("emu.exe \"say \"\"hi\"\"\"")},
    };
    const LaunchDialect cmd(LaunchDialect::Kind::Windows);
    for (const Case& c : windows) {
        EXPECT_EQ(cmd.scriptCommand(c.command), c.expected) << c.command.toStdString();
        // On Windows finalCommand adds nothing, and the script line runs as it is.
        EXPECT_EQ(cmd.finalCommand(c.expected), c.expected);
    }
}
