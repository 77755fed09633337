/*
 * Checks how ConfigurationEntries rewrites an emulator's configuration lines for a game.
 * ApplyToLines replaces each line whose key matches a selected entry parameter, and
 * ApplyConfigurationEntries does the same to the file named by strConfigurationFile, keeping the
 * previous contents at BackupPath. Entries match either on the text before '=' or, when a key
 * length is set, on that many leading characters, ignoring case. GameSetup pairs an emulator's
 * parameters with a game's selections and values index by index, and its apply turns the absence
 * of any applicable entry into a marker list.
 */
#include "catalogue/EmulatorRecord.h"
#include "catalogue/GameRecord.h"
#include "launch/ConfigurationEntries.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavra;

namespace {

// Plain configuration entry. With keyLength 0 the key is the text before '=', and otherwise it is
// the first keyLength characters.
ParameterRecord Entry(quint8 type, const QString& text, int keyLength = 0)
{
    ParameterRecord p;
    p.bytType = type;
    p.strParameter = text;
    p.intINIEntryLength = qint16(keyLength);
    return p;
}

// Advanced entry whose members each carry their own line text and key length. defaultMember marks
// one member as the default, and -1 marks none.
ParameterRecord AdvancedEntry(QList<std::pair<QString, int>> members, int defaultMember = -1)
{
    ParameterRecord p;
    p.bytType = ptAdvancedConfigEntry;
    p.bytAdvancedKind = advancedkindDistinctSet;
    p.Options.clear();
    for (const auto& [value, keyLength] : members) {
        ParameterOption option;
        option.strValue = value;
        option.intINIEntryLength = qint16(keyLength);
        p.Options.append(option);
    }
    if (defaultMember >= 0)
        p.Options[defaultMember].booDefault = true;
    return p;
}

// Advanced range entry: key starts the written line and the game's value is appended to it.
ParameterRecord RangeEntry(const QString& key, quint8 valueKind, int keyLength)
{
    ParameterRecord p;
    p.bytType = ptAdvancedConfigEntry;
    p.bytAdvancedKind = advancedkindRange;
    p.bytValueKind = valueKind;
    p.strRangeParameter = key;
    p.intINIEntryLength = qint16(keyLength);
    return p;
}

struct GameSetup {
    EmulatorRecord emulator;
    GameRecord game;

    // values.value(i) pads missing values with empty strings, so ParameterValues holds one entry
    // per parameter; on is used as given.
    GameSetup(QList<ParameterRecord> parameters, QList<bool> on, QStringList values = {})
    {
        emulator.Parameters = parameters;
        game.ParameterOn = on;
        game.ParameterValues.clear();
        for (qsizetype i = 0; i < parameters.size(); ++i)
            game.ParameterValues.append(values.value(i));
    }

    QStringList apply(const QStringList& lines, const QString& gameFile = QStringLiteral(" game.rom ")) const
    {
        // ApplyToLines returns no value when nothing applies, and the marker list makes that case
        // comparable in EXPECT_EQ.
        return ConfigurationEntries::ApplyToLines(emulator, game, gameFile, lines).value_or(QStringList{QStringLiteral("<nothing applies>")});
    }
};

} // namespace

TEST(ConfigurationEntries, MatchesOnTheKeyBeforeEqualsAndLeavesCommentLinesAlone)
{
    const GameSetup setup({Entry(ptConfigEntry, QStringLiteral("Video=opengl")), Entry(ptConfigEntry, QStringLiteral("sound=0"))},
                      {true, true});
    const QStringList lines = {QStringLiteral("VIDEO=soft"), QStringLiteral("'video=soft"), QStringLiteral("#video=soft"),
                               QStringLiteral(";video=soft"), QStringLiteral("~sound=1"), QStringLiteral("vid=x"),
                               QStringLiteral("video"), QStringLiteral("sound = 1"), QStringLiteral("sound=1")};
    // Traced: VIDEO=soft matches the key Video ignoring case and becomes the parameter's own text.
    // Lines starting with ', # or ; are comments. The keys of ~sound=1, vid=x, video and sound = 1
    // differ from video and sound, so only sound=1 changes.
    EXPECT_EQ(setup.apply(lines),
              (QStringList{QStringLiteral("Video=opengl"), QStringLiteral("'video=soft"), QStringLiteral("#video=soft"),
                           QStringLiteral(";video=soft"), QStringLiteral("~sound=1"), QStringLiteral("vid=x"),
                           QStringLiteral("video"), QStringLiteral("sound = 1"), QStringLiteral("sound=0")}));
}

TEST(ConfigurationEntries, KeyLengthsMatchLinesWithoutEqualsAndTheFirstMatchWins)
{
    const GameSetup setup({Entry(ptConfigEntry, QStringLiteral("joy on"), 3), Entry(ptConfigEntry, QStringLiteral("joystick=2")),
                       Entry(ptConfigEntry, QStringLiteral("unselected x"), 3)},
                      {true, true, false});
    // joy matches the first three characters of both JOY off and joystick=1, so the first
    // parameter rewrites both and joystick=2 never applies. The unselected entry changes nothing.
    EXPECT_EQ(setup.apply({QStringLiteral("JOY off"), QStringLiteral("joystick=1"), QStringLiteral("unselected y"),
                           QStringLiteral("#joy off")}),
              (QStringList{QStringLiteral("joy on"), QStringLiteral("joy on"), QStringLiteral("unselected y"),
                           QStringLiteral("#joy off")}));
}

TEST(ConfigurationEntries, GameFileEntriesApplyUnselectedAndCarryTheArgument)
{
    const GameSetup byKey({Entry(ptGameFileConfigEntry, QStringLiteral("rom="))}, {false});
    // By key the line becomes rom=game.rom without the argument's surrounding spaces. By length it
    // becomes cart, a space, then the argument untouched, which gives two spaces and a trailing
    // one.
    EXPECT_EQ(byKey.apply({QStringLiteral("Rom=old.rom"), QStringLiteral("other=1")}),
              (QStringList{QStringLiteral("rom=game.rom"), QStringLiteral("other=1")}));
    const GameSetup byLength({Entry(ptGameFileConfigEntry, QStringLiteral("cart"), 4)}, {false});
    EXPECT_EQ(byLength.apply({QStringLiteral("cart old.rom")}), (QStringList{QStringLiteral("cart  game.rom ")}));
}

TEST(ConfigurationEntries, AdvancedEntriesTakeTheChosenMemberTheRangeValueOrTheDefault)
{
    const ParameterRecord renderer = AdvancedEntry({{QStringLiteral("render=gl"), 0}, {QStringLiteral("render=soft"), 0}}, 1);
    const ParameterRecord filter = AdvancedEntry({{QStringLiteral("  filter  on"), 8}, {QStringLiteral("filter off"), 8}});
    const ParameterRecord gamma = RangeEntry(QStringLiteral("gamma="), valuekindFloatingPoint, 0);
    const ParameterRecord depth = RangeEntry(QStringLiteral("depth "), valuekindInteger, 5);
    const QStringList lines = {QStringLiteral("render=x"), QStringLiteral("filter  off"), QStringLiteral("gamma=1"),
                               QStringLiteral("depth 8")};

    // A value of 0 picks each set's first member. 150 is read as hundredths for the floating range
    // and written 1.50, and 16 follows the integer range's key, depth and its space.
    const GameSetup chosen({renderer, filter, gamma, depth}, {true, true, true, true},
                       {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("150"), QStringLiteral("16")});
    EXPECT_EQ(chosen.apply(lines), (QStringList{QStringLiteral("render=gl"), QStringLiteral("  filter  on"),
                                                QStringLiteral("gamma=1.50"), QStringLiteral("depth 16")}));
    // Without values: the default member; a parameter without one changes nothing.
    const GameSetup defaults({renderer, filter, gamma, depth}, {true, true, true, true});
    EXPECT_EQ(defaults.apply(lines), (QStringList{QStringLiteral("render=soft"), QStringLiteral("filter  off"),
                                                  QStringLiteral("gamma=1"), QStringLiteral("depth 8")}));
}

TEST(ConfigurationEntries, NothingAppliesWithoutASelectedEntryParameter)
{
    ParameterRecord commandSwitch;
    commandSwitch.strParameter = QStringLiteral("-x");
    // The entry is unselected, and the only selected parameter is a command-line switch, which
    // does not count as an entry.
    EXPECT_EQ(GameSetup({Entry(ptConfigEntry, QStringLiteral("a=1")), commandSwitch}, {false, true}).apply({QStringLiteral("a=0")}),
              QStringList{QStringLiteral("<nothing applies>")});
}

class ConfigurationFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        config = dir.filePath(QStringLiteral("emu.ini"));
        setup.emulator.strConfigurationFile = config;
    }

    // An empty game file is passed, and only whether the call succeeded is kept.
    bool apply() { return bool(ConfigurationEntries::ApplyConfigurationEntries(setup.emulator, setup.game, QString())); }

    QTemporaryDir dir;
    QString config;
    // One selected entry, video=gl, shared by every test of this fixture.
    GameSetup setup{{Entry(ptConfigEntry, QStringLiteral("video=gl"))}, {true}};
};

TEST_F(ConfigurationFile, RewritesTheFileAndKeepsTheOldOneAsTheBackup)
{
    test::writeBytes(config, "# settings\nvideo=soft\n");
    // A stale backup already exists, and the run must replace it with the current contents.
    test::writeBytes(ConfigurationEntries::BackupPath(config), "stale backup");
    ASSERT_TRUE(apply());
    EXPECT_EQ(test::readBytes(config), QByteArray("# settings\nvideo=gl\n"));
    // The backup sits in the same folder, named after the file with a suffix added.
    EXPECT_EQ(test::readBytes(dir.filePath(QStringLiteral("emu.ini (Kavra COPY)"))), QByteArray("# settings\nvideo=soft\n"));

    test::writeBytes(config, "video=soft\r\nother=1");
    ASSERT_TRUE(apply());
    // Line endings follow the file: CRLF is kept, and the last line gains one.
    EXPECT_EQ(test::readBytes(config), QByteArray("video=gl\r\nother=1\r\n"));
}

TEST_F(ConfigurationFile, AMissingFileOrNothingToApplyLeavesEverythingAlone)
{
    // With no configuration file the call still succeeds and creates none.
    EXPECT_TRUE(apply());
    EXPECT_FALSE(QFileInfo::exists(config));
    test::writeBytes(config, "video=soft\n");
    setup.game.ParameterOn = {false};
    EXPECT_TRUE(apply());
    // With nothing selected, no backup is written either.
    EXPECT_FALSE(QFileInfo::exists(ConfigurationEntries::BackupPath(config)));
}

TEST_F(ConfigurationFile, AFailedBackupLeavesTheConfigurationAsItWas)
{
    test::writeBytes(config, "video=soft\n");
    // A folder in the backup's place cannot be deleted as a file.
    ASSERT_TRUE(QDir().mkpath(ConfigurationEntries::BackupPath(config) + QStringLiteral("/held")));
    // When the backup cannot be made, the call reports failure and the configuration keeps its
    // bytes.
    EXPECT_FALSE(apply());
    EXPECT_EQ(test::readBytes(config), QByteArray("video=soft\n"));
}
