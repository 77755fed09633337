// The parameter entry and advanced windows' working copies: key lengths,
// options that keep every game's choice, what OK needs, and saving.
#include "EmulatorsFixture.h"
#include "emulators/ParameterDraft.h"

#include <functional>

using namespace kavra;
using namespace kavra::test;

namespace {

TEST(ConfigurationKey, KeyLengthOfTheSavedText)
{
    const struct {
        const char* chosenLine; // nullptr: none chosen
        int stored;
        const char* text;
        quint8 type;
        int expected;
    } cases[] = {
        {"video=opengl", 9, "video=opengl", ptConfigEntry, 0},
        {"video=opengl", 0, "video=soft", ptAdvancedConfigEntry, 0},
        {"skip_frames2", 0, "skip_frames2", ptGameFileConfigEntry, 12},
        {"skip_frames2", 0, "set skip_fram 9", ptConfigEntry, 9},
        {"skip_frames2", 0, "unrelated", ptConfigEntry, 0},
        {nullptr, 0, "-res 640", ptConfigEntry, 5},
        {nullptr, 0, "-a b c", ptConfigEntry, 5},
        {nullptr, 3, "-nospace", ptConfigEntry, 0},
        {nullptr, 7, "plain text", ptConfigEntry, 7},
        // A chosen line kept as it was and starting with "-" keys on its last blank.
        {"-sound 44100", 0, "-sound 44100", ptConfigEntry, 7},
        {"skip_frames2", 0, "skip_frames2", ptSwitch, 0},
        {nullptr, 7, "-res 640", ptAdvancedSwitch, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ConfigurationKey key(c.stored);
        if (c.chosenLine)
            key.Choose(QString::fromLatin1(c.chosenLine));
        EXPECT_EQ(key.KeyLengthFor(QString::fromLatin1(c.text), c.type), c.expected);
    }
}

struct ParameterDraftTest : EmulatorsFixture {
    int arcade = -1;
    QList<int> games;
    const QStringList choices = {"0", "1", "2", "", "junk", "7"};

    void SetUp() override
    {
        EmulatorsFixture::SetUp();
        arcade = AddEmulator(QStringLiteral("Arcade"),
                             {Switch(QStringLiteral("prefix"), ptFilenamePrefix),
                              DistinctSet(QStringLiteral("video"), {"x", "y", "z"}, 1)});
        for (const QString& choice : choices)
            games.append(AddGame(QStringLiteral("Game ") + choice, arcade, {true, true}, {"p", choice}));
    }

    QStringList Choices() const
    {
        QStringList values;
        for (int game : games)
            values.append(context.catalogue.game(GameId(game)).ParameterValues[1]);
        return values;
    }

    QStringList OptionValues() const
    {
        QStringList values;
        for (const ParameterOption& option : context.catalogue.emulator(EmulatorId(arcade)).Parameters[1].Options)
            values.append(option.strValue);
        return values;
    }
};

TEST_F(ParameterDraftTest, EditedOptionsKeepEveryGamesChoice)
{
    using Edit = std::function<void(AdvancedDraft&)>;
    const ConfigurationKey noKey;
    const struct {
        const char* what;
        Edit edit;
        QStringList options;
        QStringList choices;
    } cases[] = {
        {"remove the second", [](AdvancedDraft& a) { a.RemoveOption(1); }, {"video=x", "video=z"},
         {"0", "", "1", "", "junk", "7"}},
        {"move the first down", [](AdvancedDraft& a) { a.MoveOption(0, 1); }, {"video=y", "video=x", "video=z"},
         {"1", "0", "2", "", "junk", "7"}},
        {"move the last up, remove the first",
         [](AdvancedDraft& a) {
             a.MoveOption(2, -1);
             a.RemoveOption(0);
         },
         {"video=z", "video=y"}, {"", "1", "0", "", "junk", "7"}},
        {"add one", [&](AdvancedDraft& a) { a.StoreOption(-1, {{}, "w", "video=w", 0, false}, noKey, ptAdvancedSwitch); },
         {"video=x", "video=y", "video=z", "video=w"}, {"0", "1", "2", "", "junk", "7"}},
        {"remove all", [](AdvancedDraft& a) { a.RemoveOption(0); a.RemoveOption(0); a.RemoveOption(0); },
         {""}, {"", "", "", "", "junk", "7"}},
    };
    const Catalogue before = catalogue();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        catalogue() = before;
        ParameterDraft draft = ParameterDraft::ForEdit(catalogue(), arcade, 1);
        AdvancedDraft advanced = draft.Advanced();
        c.edit(advanced);
        // Nothing moves before the parameter is saved.
        draft.SetAdvanced(advanced);
        EXPECT_EQ(Choices(), choices);
        draft.Save(catalogue());
        EXPECT_EQ(OptionValues(), c.options);
        EXPECT_EQ(Choices(), c.choices);
    }
}

TEST_F(ParameterDraftTest, CancelledWindowsChangeNothing)
{
    const Catalogue before = catalogue();
    {
        ParameterDraft draft = ParameterDraft::ForEdit(catalogue(), arcade, 1);
        AdvancedDraft advanced = draft.Advanced();
        advanced.RemoveOption(0);
        draft.SetAdvanced(advanced);
        draft.parameter.strDescription = QStringLiteral("changed");
        // The entry window is cancelled: the draft is dropped unsaved.
    }
    ParameterDraft draft = ParameterDraft::ForEdit(catalogue(), arcade, 1);
    AdvancedDraft cancelled = draft.Advanced();
    cancelled.RemoveOption(0); // the advanced window is cancelled: not handed back
    draft.Save(catalogue());
    EXPECT_EQ(Emulator(arcade), before.emulator(EmulatorId(arcade)));
    EXPECT_EQ(Choices(), choices);
}

TEST_F(ParameterDraftTest, OneDefaultOption)
{
    AdvancedDraft advanced = ParameterDraft::ForEdit(catalogue(), arcade, 1).Advanced();
    ConfigurationKey key;
    key.Choose(QStringLiteral("video=soft"));
    EXPECT_EQ(advanced.StoreOption(-1, {{}, "soft", "video=soft", 4, true}, key, ptAdvancedConfigEntry), 3);
    EXPECT_EQ(advanced.StoreOption(0, {{}, "x", "-video x", 0, false}, ConfigurationKey(), ptAdvancedConfigEntry), 0);
    QList<bool> defaults;
    for (const ParameterOption& option : advanced.Options())
        defaults.append(option.booDefault);
    EXPECT_EQ(defaults, (QList<bool>{false, false, false, true}));
    EXPECT_EQ(advanced.Options()[3].intINIEntryLength, 0); // a line with "=" keys on its key
    EXPECT_EQ(advanced.Options()[0].intINIEntryLength, 7); // "-video x": its last blank
    EXPECT_FALSE(AdvancedDraft::CanStoreOption({{}, "", "value", 0, false}));
    EXPECT_FALSE(AdvancedDraft::CanStoreOption({{}, "description", "", 0, false}));
    EXPECT_TRUE(AdvancedDraft::CanStoreOption({{}, "description", "value", 0, false}));
}

TEST_F(ParameterDraftTest, WhatOkNeeds)
{
    const struct {
        const char* what;
        quint8 type;
        const char* description;
        const char* text;
        int advanced; // 0 not visited, 1 visited with a set, 2 visited empty
        bool stored;  // edits the configured distinct set
        bool expected;
    } cases[] = {
        {"switch", ptSwitch, "d", "-x", 0, false, true},
        {"no description", ptSwitch, "", "-x", 0, false, false},
        {"no text", ptConfigEntry, "d", "", 0, false, false},
        {"global function", ptGlobalFunction, "d", "run", 0, false, true},
        {"new advanced, not visited", ptAdvancedSwitch, "d", "", 0, false, false},
        {"new advanced with a set", ptAdvancedConfigEntry, "d", "", 1, false, true},
        {"new advanced left empty", ptAdvancedSwitch, "d", "", 2, false, false},
        {"stored advanced, not visited", ptAdvancedSwitch, "d", "", 0, true, true},
        {"stored advanced emptied", ptAdvancedSwitch, "d", "", 2, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ParameterDraft draft = c.stored ? ParameterDraft::ForEdit(catalogue(), arcade, 1) : ParameterDraft::ForNew(arcade);
        draft.parameter.bytType = c.type;
        draft.parameter.strDescription = QString::fromLatin1(c.description);
        draft.parameter.strParameter = QString::fromLatin1(c.text);
        if (c.advanced) {
            AdvancedDraft advanced(ParameterRecord{});
            if (c.advanced == 1)
                advanced.StoreOption(-1, {{}, "a", "a=1", 0, false}, ConfigurationKey(), c.type);
            draft.SetAdvanced(advanced);
        }
        EXPECT_EQ(draft.CanSave(), c.expected);
    }
}

TEST(ParameterDraft, ControlsFollowTheType)
{
    const struct {
        quint8 type;
        bool configurationFile;
        bool parameter, narrow, picker, pickerEnabled, advanced, outputFile;
        int defaultCaption;
    } cases[] = {
        {ptSwitch, true, true, false, false, false, false, false, 88},
        {ptFilenamePrefix, true, true, false, false, false, false, false, 88},
        {ptExclusive, true, true, false, false, false, false, false, 88},
        {ptConfigEntry, true, true, true, true, true, false, false, 88},
        {ptGameFileConfigEntry, false, true, true, true, false, false, false, 88},
        {ptAdvancedConfigEntry, true, true, true, true, true, true, false, 88},
        {ptGlobalFunction, true, true, false, false, false, false, true, 87},
        {ptAdvancedSwitch, true, false, false, false, false, true, false, 88},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const auto controls = ParameterDraft::ControlsFor(c.type, c.configurationFile);
        EXPECT_EQ(controls.parameterEnabled, c.parameter);
        EXPECT_EQ(controls.parameterNarrow, c.narrow);
        EXPECT_EQ(controls.pickerShown, c.picker);
        EXPECT_EQ(controls.pickerEnabled, c.pickerEnabled);
        EXPECT_EQ(controls.advancedEnabled, c.advanced);
        EXPECT_EQ(controls.outputFileEnabled, c.outputFile);
        EXPECT_EQ(controls.defaultCaption, c.defaultCaption);
    }
}

TEST_F(ParameterDraftTest, SavingWritesTheParameter)
{
    // A second file-name prefix turns the first into a plain switch.
    ParameterDraft prefix = ParameterDraft::ForNew(arcade);
    prefix.parameter = Switch(QStringLiteral("second prefix"), ptFilenamePrefix);
    EXPECT_EQ(prefix.Save(catalogue()), 2);
    EXPECT_EQ(Emulator(arcade).Parameters[0].bytType, ptSwitch);
    EXPECT_EQ(Emulator(arcade).Parameters[2].bytType, ptFilenamePrefix);
    EXPECT_EQ(Game(games[0]).ParameterOn, (QList<bool>{true, true, false}));

    // A line from the configuration file: its key describes it, "=" keys on the key.
    ParameterDraft entry = ParameterDraft::ForNew(arcade);
    entry.parameter.bytType = ptConfigEntry;
    entry.ChooseConfigurationLine(QStringLiteral("video=opengl"), QStringLiteral("video"));
    entry.parameter.strParameter = QStringLiteral("video=soft");
    EXPECT_TRUE(entry.CanSave());
    const int saved = entry.Save(catalogue());
    EXPECT_EQ(Emulator(arcade).Parameters[saved].strDescription, QStringLiteral("video"));
    EXPECT_EQ(Emulator(arcade).Parameters[saved].intINIEntryLength, 0);

    // A range of a configuration entry takes its own key length and the numbers.
    ParameterDraft range = ParameterDraft::ForEdit(catalogue(), arcade, 1);
    range.parameter.bytType = ptAdvancedConfigEntry;
    AdvancedDraft advanced = range.Advanced();
    advanced.range = true;
    advanced.rangeText = QStringLiteral("-gamma ");
    advanced.boxes = {QStringLiteral("0.5"), QStringLiteral("2.0"), QStringLiteral("0.1"), QStringLiteral("0.5"),
                      QStringLiteral("1.25"), valuekindFloatingPoint};
    range.SetAdvanced(advanced);
    range.Save(catalogue());
    const ParameterRecord& stored = Emulator(arcade).Parameters[1];
    EXPECT_EQ(stored.bytAdvancedKind, advancedkindRange);
    EXPECT_EQ(stored.bytValueKind, valuekindFloatingPoint);
    EXPECT_EQ(stored.strRangeParameter, QStringLiteral("-gamma "));
    EXPECT_EQ(stored.intINIEntryLength, 7);
    EXPECT_FLOAT_EQ(stored.sngMinimum, 0.5f);
    EXPECT_FLOAT_EQ(stored.sngMaximum, 2.0f);
    EXPECT_FLOAT_EQ(stored.sngSmallIncrement, 0.1f);
    EXPECT_FLOAT_EQ(stored.sngLargeIncrement, 0.5f);
    EXPECT_FLOAT_EQ(stored.sngDefault, 1.25f);

    // Back to a distinct set: the range text goes, or the parameter would open as a range.
    ParameterDraft set = ParameterDraft::ForEdit(catalogue(), arcade, 1);
    AdvancedDraft again = set.Advanced();
    EXPECT_TRUE(again.range);
    again.range = false;
    set.SetAdvanced(again);
    set.Save(catalogue());
    EXPECT_EQ(Emulator(arcade).Parameters[1].bytAdvancedKind, advancedkindDistinctSet);
    EXPECT_TRUE(Emulator(arcade).Parameters[1].strRangeParameter.isEmpty());
    EXPECT_FALSE(ParameterDraft::ForEdit(catalogue(), arcade, 1).Advanced().range);
}

} // namespace
