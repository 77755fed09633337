// Adding, copying, deleting and moving parameters, and "apply to all": every
// game of the emulator keeps its flag and value with its parameter.
#include "EmulatorsFixture.h"
#include "emulators/ParameterEdits.h"
#include "launch/CommandComposer.h"

#include <functional>

using namespace kavra;
using namespace kavra::test;

namespace {

struct ParameterEditsTest : EmulatorsFixture {
    int arcade = -1;
    int other = -1;
    int first = -1;  // on A and C
    int second = -1; // on B
    int elsewhere = -1;

    void SetUp() override
    {
        EmulatorsFixture::SetUp();
        ParameterRecord c = Range(QStringLiteral("C"), valuekindFloatingPoint, 0.5f, 2.0f, 1.5f);
        c.bytType = ptAdvancedConfigEntry;
        c.strOutputFile = QStringLiteral("/out/c.txt");
        c.strImportQuestion = QStringLiteral("Where is C?");
        c.intINIEntryLength = 3;
        arcade = AddEmulator(QStringLiteral("Arcade"),
                             {Switch(QStringLiteral("A")), DistinctSet(QStringLiteral("B"), {"x", "y", "z"}), c});
        other = AddEmulator(QStringLiteral("Other"), {Switch(QStringLiteral("O")), Switch(QStringLiteral("P"))});
        first = AddGame(QStringLiteral("First"), arcade, {true, false, true}, {"a", "1", "150"});
        second = AddGame(QStringLiteral("Second"), arcade, {false, true, false}, {"", "2", "50"});
        elsewhere = AddGame(QStringLiteral("Elsewhere"), other, {true, true}, {"o", "p"});
    }
};

TEST_F(ParameterEditsTest, GamesFollowTheirParameters)
{
    using Op = std::function<int(Catalogue&, int)>;
    const struct {
        const char* what;
        Op op;
        int result;
        QStringList order;
        QList<bool> firstOn;
        QStringList firstValues;
    } cases[] = {
        {"delete the middle one", [](Catalogue& c, int e) { return ParameterEdits::DeleteParameter(c, e, 1); }, 1,
         {"A", "C"}, {true, true}, {"a", "150"}},
        {"delete the last one", [](Catalogue& c, int e) { return ParameterEdits::DeleteParameter(c, e, 2); }, 1,
         {"A", "B"}, {true, false}, {"a", "1"}},
        {"delete the first one", [](Catalogue& c, int e) { return ParameterEdits::DeleteParameter(c, e, 0); }, 0,
         {"B", "C"}, {false, true}, {"1", "150"}},
        {"move the first down", [](Catalogue& c, int e) { return ParameterEdits::MoveParameter(c, e, 0, 1); }, 1,
         {"B", "A", "C"}, {false, true, true}, {"1", "a", "150"}},
        {"move the last up", [](Catalogue& c, int e) { return ParameterEdits::MoveParameter(c, e, 2, -1); }, 1,
         {"A", "C", "B"}, {true, true, false}, {"a", "150", "1"}},
        {"move the first up", [](Catalogue& c, int e) { return ParameterEdits::MoveParameter(c, e, 0, -1); }, 0,
         {"A", "B", "C"}, {true, false, true}, {"a", "1", "150"}},
        {"move the last down", [](Catalogue& c, int e) { return ParameterEdits::MoveParameter(c, e, 2, 1); }, 2,
         {"A", "B", "C"}, {true, false, true}, {"a", "1", "150"}},
        {"copy the middle one", [](Catalogue& c, int e) { return ParameterEdits::CopyParameter(c, e, 1); }, 3,
         {"A", "B", "C", "B"}, {true, false, true, false}, {"a", "1", "150", ""}},
    };
    const Catalogue before = catalogue();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        catalogue() = before;
        const ParameterRecord third = Emulator(arcade).Parameters[2];
        EXPECT_EQ(c.op(catalogue(), arcade), c.result);
        EXPECT_EQ(Descriptions(arcade), c.order);
        EXPECT_EQ(Game(first).ParameterOn, c.firstOn);
        EXPECT_EQ(Game(first).ParameterValues, c.firstValues);
        EXPECT_EQ(Game(second).ParameterOn.size(), c.order.size());
        EXPECT_EQ(Game(second).ParameterValues.size(), c.order.size());
        // The third parameter travels whole: range text, output file, question, value kind.
        EXPECT_EQ(Emulator(arcade).Parameters.contains(third), c.order.contains(QStringLiteral("C")));
        EXPECT_EQ(Game(elsewhere), before.game(GameId(elsewhere)));
        EXPECT_EQ(Emulator(other), before.emulator(EmulatorId(other)));
    }
}

TEST_F(ParameterEditsTest, DeletingEveryParameterLeavesTheUndefinedElement)
{
    EXPECT_EQ(ParameterEdits::DeleteParameter(catalogue(), arcade, 0), 0);
    EXPECT_EQ(ParameterEdits::DeleteParameter(catalogue(), arcade, 1), 0);
    EXPECT_EQ(ParameterEdits::DeleteParameter(catalogue(), arcade, 0), -1);
    EXPECT_EQ(Emulator(arcade).Parameters, QList<ParameterRecord>{ParameterRecord{}});
    EXPECT_TRUE(ParameterEdits::ListedParameters(Emulator(arcade)).isEmpty());
    EXPECT_EQ(Game(first).ParameterOn, QList<bool>{false});
    EXPECT_EQ(Game(first).ParameterValues, QStringList{QString()});
    EXPECT_EQ(ParameterEdits::CopyParameter(catalogue(), arcade, 0), -1);
}

TEST_F(ParameterEditsTest, AddedParameterIsOffForEveryGameEvenInPlaceOfTheUndefinedOne)
{
    // A game of an emulator without parameters reads back with its one flag on.
    const int bare = AddEmulator(QStringLiteral("Bare"));
    const int game = AddGame(QStringLiteral("Bare game"), bare, {true}, {"left over"});
    EXPECT_EQ(ParameterEdits::AddParameter(catalogue(), bare, Switch(QStringLiteral("New"))), 0);
    EXPECT_EQ(Game(game).ParameterOn, QList<bool>{false});
    EXPECT_EQ(Game(game).ParameterValues, QStringList{QString()});
    EXPECT_EQ(ParameterEdits::AddParameter(catalogue(), bare, Switch(QStringLiteral("Next"))), 1);
    EXPECT_EQ(Game(game).ParameterOn, (QList<bool>{false, false}));
    EXPECT_EQ(Descriptions(bare), (QStringList{"New", "Next"}));

    // A game made with fewer flags than parameters (by a tool) is brought into step.
    const int shortGame = AddGame(QStringLiteral("Short"), arcade);
    Game(shortGame).ParameterOn = {true};
    Game(shortGame).ParameterValues = {QStringLiteral("a")};
    ParameterEdits::DeleteParameter(catalogue(), arcade, 1);
    EXPECT_EQ(Game(shortGame).ParameterOn, (QList<bool>{true, false}));
    EXPECT_EQ(Game(shortGame).ParameterValues, (QStringList{"a", ""}));
}

TEST_F(ParameterEditsTest, OneFileNamePrefixAndOneExclusivePerEmulator)
{
    for (const quint8 type : {quint8(ptFilenamePrefix), quint8(ptExclusive)}) {
        SCOPED_TRACE(type);
        const int e = AddEmulator(QStringLiteral("E%1").arg(type),
                                  {Switch(QStringLiteral("one"), type), Switch(QStringLiteral("two"), ptConfigEntry)});
        // A copy would be a second one: it becomes a plain switch.
        EXPECT_EQ(ParameterEdits::CopyParameter(catalogue(), e, 0), 2);
        EXPECT_EQ(Emulator(e).Parameters[0].bytType, type);
        EXPECT_EQ(Emulator(e).Parameters[2].bytType, ptSwitch);
        // Giving another parameter the type takes it from the first.
        Emulator(e).Parameters[1].bytType = type;
        ParameterEdits::KeepOnlyOneOfType(Emulator(e), 1);
        EXPECT_EQ(Emulator(e).Parameters[0].bytType, ptSwitch);
        EXPECT_EQ(Emulator(e).Parameters[1].bytType, type);
    }
}

TEST_F(ParameterEditsTest, ApplyAndUnApplyToAll)
{
    ParameterRecord unconfigured;
    unconfigured.strDescription = QStringLiteral("unconfigured");
    unconfigured.bytType = ptAdvancedSwitch;
    const int e = AddEmulator(QStringLiteral("Applied"),
                              {Switch(QStringLiteral("plain")), DistinctSet(QStringLiteral("set"), {"a", "b", "c"}, 2),
                               DistinctSet(QStringLiteral("nodefault"), {"a", "b"}),
                               Range(QStringLiteral("gamma"), valuekindFloatingPoint, 0.5f, 2.0f, 1.5f),
                               Range(QStringLiteral("lives"), valuekindInteger, 1, 9, 3), unconfigured});
    const QStringList typed = {"typed", "0", "1", "75", "5", "kept"};
    const int one = AddGame(QStringLiteral("one"), e, {}, typed);
    const int two = AddGame(QStringLiteral("two"), e, {}, typed);
    const int removed = AddGame(QStringLiteral("removed"), e, {}, typed);
    Game(removed).booDeleted = true;
    const QList<int> all = {0, 1, 2, 3, 4, 5};

    ParameterEdits::ApplyToAll(catalogue(), e, all, true);
    for (int game : {one, two, removed}) {
        EXPECT_EQ(Game(game).ParameterOn, QList<bool>(6, true));
        EXPECT_EQ(Game(game).ParameterValues, (QStringList{"typed", "2", "", "150", "3", "kept"}));
    }
    // The stored hundredths give the default on the command line.
    EXPECT_EQ(CommandComposer::BuildParameterString(Emulator(e), Game(one)),
              QStringLiteral("-plain set=c -gamma 1.50 -lives  3 "));

    ParameterEdits::ApplyToAll(catalogue(), e, {1, 3}, false);
    EXPECT_EQ(Game(one).ParameterOn, (QList<bool>{true, false, true, false, true, true}));
    EXPECT_EQ(Game(one).ParameterValues, (QStringList{"typed", "", "", "", "3", "kept"}));
    EXPECT_EQ(Game(first).ParameterOn, (QList<bool>{true, false, true})); // another emulator's game
}

} // namespace
