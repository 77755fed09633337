// What the preferences and the standing-data editor do to the catalogue:
// deleting an emulator group or a genre or country, and the TSR list.
#include "EmulatorsFixture.h"
#include "emulators/EmulatorGroups.h"
#include "emulators/GroupSet.h"
#include "emulators/PreferenceValues.h"
#include "emulators/PreferencesSave.h"
#include "emulators/StandingDataEdits.h"
#include "emulators/TsrEdits.h"
#include "support/ShownMessages.h"

#include <QDir>

using namespace kavra;
using namespace kavra::test;

namespace {

using PreferencesEdits = EmulatorsFixture;

TEST_F(PreferencesEdits, DeletingAGroupMovesTheLaterMembershipsDown)
{
    const struct {
        QList<int> groups;
        QList<int> afterDeletingTwo;
    } emulators[] = {
        {{1, 2, 3}, {1, 2}}, {{3}, {2}}, {{2}, {}}, {{1}, {1}}, {{}, {}}, {{1, 40}, {1, 39}},
    };
    QList<int> indices;
    for (const auto& e : emulators) {
        indices.append(AddEmulator(QStringLiteral("E%1").arg(indices.size())));
        Emulator(indices.last()).dblGroups = GroupSet::FromGroups(e.groups);
    }
    Emulator(0).dblGroups = GroupSet::FromGroups({2, 3});
    context.settings.gdblFavouritesGroups = Emulator(0).dblGroups;
    context.settings.gintCurrentGroup = 3;

    EXPECT_FALSE(EmulatorGroups::DeleteGroup(context, 0));
    ASSERT_TRUE(EmulatorGroups::DeleteGroup(context, 2));
    EXPECT_EQ(catalogue().gstrGroups, (QStringList{"All", "Consoles", "Handhelds"}));
    for (qsizetype i = 0; i < indices.size(); ++i)
        EXPECT_EQ(GroupSet::Groups(Emulator(indices[i]).dblGroups), emulators[i].afterDeletingTwo) << i;
    EXPECT_EQ(GroupSet::Groups(Emulator(0).dblGroups), QList<int>{2});
    EXPECT_EQ(GroupSet::Groups(context.settings.gdblFavouritesGroups), QList<int>{2});
    EXPECT_EQ(context.settings.gintCurrentGroup, 2);
    ASSERT_TRUE(EmulatorGroups::DeleteGroup(context, 2));
    EXPECT_EQ(context.settings.gintCurrentGroup, -1); // its group is gone: all emulators
    // The old third group's members, now in the second, then in none.
    EXPECT_TRUE(GroupSet::Groups(Emulator(indices[1]).dblGroups).isEmpty());
}

TEST(GroupSet, MembershipsAreTheBitsOfTheSum)
{
    EXPECT_EQ(GroupSet::Groups(10), (QList<int>{1, 3}));
    EXPECT_DOUBLE_EQ(GroupSet::FromGroups({3, 1, 3}), 10);
    EXPECT_TRUE(GroupSet::Contains(10, 3));
    EXPECT_FALSE(GroupSet::Contains(10, 2));
    EXPECT_DOUBLE_EQ(GroupSet::With(10, 2, true), 14);
    EXPECT_DOUBLE_EQ(GroupSet::With(10, 3, false), 2);
    EXPECT_EQ(GroupSet::Groups(std::ldexp(1.0, 100) + std::ldexp(1.0, 60)), (QList<int>{60, 100}));
    EXPECT_TRUE(GroupSet::Groups(-4).isEmpty());
    EXPECT_TRUE(GroupSet::Groups(std::nan("")).isEmpty());
    EXPECT_DOUBLE_EQ(GroupSet::WithoutGroup(2 + 4 + 16, 2), 2 + 8);
}

TEST_F(PreferencesEdits, DeletingAGenreOrCountryRemapsTheGames)
{
    const QStringList genres = {"Unknown", "Shooter", "Puzzle", "Racing", "Sports"};
    for (const auto which : {StandingDataStore::Genres, StandingDataStore::Countries}) {
        SCOPED_TRACE(which);
        QStringList& list = which == StandingDataStore::Genres ? catalogue().gstrGenres : catalogue().gstrOrigins;
        list = genres;
        const int e = AddEmulator(QStringLiteral("E%1").arg(which));
        QList<int> games;
        for (int index = 0; index < genres.size(); ++index) {
            games.append(AddGame(QStringLiteral("G%1").arg(index), e));
            quint8& held = which == StandingDataStore::Genres ? Game(games.last()).bytGenre : Game(games.last()).bytOrigin;
            held = quint8(index);
        }
        const auto held = [&](int game) {
            return which == StandingDataStore::Genres ? Game(game).bytGenre : Game(game).bytOrigin;
        };
        const auto text = [&](int game) {
            return which == StandingDataStore::Genres ? Game(game).strGenre : Game(game).strOrigin;
        };
        EXPECT_FALSE(StandingDataEdits::EntryDeleted(catalogue(), which, 0));
        ASSERT_TRUE(StandingDataEdits::EntryDeleted(catalogue(), which, 2));
        const QList<int> expected = {0, 1, 0, 2, 3};
        for (int i = 0; i < games.size(); ++i)
            EXPECT_EQ(held(games[i]), expected[i]) << i;
        EXPECT_EQ(text(games[2]), QStringLiteral("Unknown"));

        StandingDataEdits::Store(catalogue(), which, {"None", "Shooter", "Racing", "Sports"});
        const QStringList texts = {"None", "Shooter", "None", "Racing", "Sports"};
        for (int i = 0; i < games.size(); ++i)
            EXPECT_EQ(text(games[i]), texts[i]) << i;
        // A list cut short puts games past its end on the first entry.
        StandingDataEdits::Store(catalogue(), which, {"Only"});
        EXPECT_EQ(held(games[4]), 0);
        EXPECT_EQ(text(games[4]), QStringLiteral("Only"));
        StandingDataEdits::Store(catalogue(), which, {});
        EXPECT_EQ(list, QStringList{QString()});
    }
}

TEST(StandingDataEdits, AnEntryIsADuplicateOfAnotherOneWrittenTheSame)
{
    const QStringList entries{"Unknown", "Shooter", "Racing", "Sports"};
    const struct {
        const char* value;
        int edited;
        int duplicate;
    } cases[] = {
        {"Racing", -1, 2},  {"racing ", -1, 2}, {"  SHOOTER", -1, 1}, {"Pinball", -1, -1},
        {"Racing", 2, -1},  {"sports", 2, 3},   {"", -1, -1},         {"Race", -1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StandingDataEdits::DuplicateOf(entries, QString::fromLatin1(c.value), c.edited), c.duplicate)
            << c.value << " editing " << c.edited;
}

TEST_F(PreferencesEdits, TsrListKeepsOneElement)
{
    auto programs = [this] {
        QStringList names;
        for (const TSRRecord& tsr : catalogue().gudtTSRs)
            names.append(tsr.strProgram);
        return names;
    };
    EXPECT_TRUE(TsrEdits::Listed(catalogue()).isEmpty());
    EXPECT_FALSE(TsrEdits::Delete(catalogue(), 0));
    EXPECT_FALSE(TsrEdits::CanSave({QStringLiteral("-q"), QString()}));
    EXPECT_EQ(TsrEdits::Add(catalogue(), {QString(), QStringLiteral("/bin/one")}), 0);
    EXPECT_EQ(TsrEdits::Add(catalogue(), {QString(), QStringLiteral("/bin/two")}), 1);
    EXPECT_EQ(TsrEdits::Add(catalogue(), {QStringLiteral("-x"), QStringLiteral("/bin/three")}), 2);
    EXPECT_EQ(programs(), (QStringList{"/bin/one", "/bin/two", "/bin/three"}));
    EXPECT_TRUE(TsrEdits::Replace(catalogue(), 1, {QStringLiteral("-y"), QStringLiteral("/bin/deux")}));
    EXPECT_FALSE(TsrEdits::Replace(catalogue(), 3, {QString(), QStringLiteral("/bin/four")}));
    EXPECT_TRUE(TsrEdits::Delete(catalogue(), 0));
    EXPECT_EQ(programs(), (QStringList{"/bin/deux", "/bin/three"}));
    EXPECT_EQ(catalogue().gudtTSRs.first().strTSRParameters, QStringLiteral("-y"));
    EXPECT_EQ(TsrEdits::Listed(catalogue()), (QList<int>{0, 1}));
    EXPECT_TRUE(TsrEdits::Delete(catalogue(), 1));
    EXPECT_TRUE(TsrEdits::Delete(catalogue(), 0));
    EXPECT_EQ(catalogue().gudtTSRs, QList<TSRRecord>{TSRRecord{}});
}

TEST_F(PreferencesEdits, OkReportsEachFileThatCouldNotBeWritten)
{
    TsrEdits::Add(catalogue(), {QString(), QStringLiteral("/bin/mouse")});
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("GROUPS.KAV")))); // a folder where the file belongs
    EXPECT_EQ(PreferencesSave::Save(context), QStringList{QStringLiteral("GROUPS.KAV")});
    EXPECT_EQ(MessagesShown(prompter), QList<Message>{Message::FileNotWritten});
    EXPECT_EQ(prompter.messages.first().replacement, QStringLiteral("GROUPS.KAV"));
    EXPECT_EQ(readBytes(file(QStringLiteral("TSR.KAV"))), QByteArray("/bin/mouse\r\n\r\n"));
    EXPECT_TRUE(readBytes(context.SettingsFile()).startsWith("[VER 20]"));
    EXPECT_EQ(catalogue().gstrGroups.size(), 4); // kept for the save at exit
}

TEST(PreferenceValues, TheToggleIntervalIsEditedInSecondsAndKeptInMilliseconds)
{
    const struct {
        const char* box;
        std::optional<float> delay;
    } cases[] = {
        {"2.5", 2500.0f}, {" 3 ", 3000.0f}, {"0,25", 250.0f}, {"0.0015", 2.0f}, {"0", 0.0f},
        {"", std::nullopt}, {".", std::nullopt}, {"soon", std::nullopt}, {"-1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreferenceValues::ToggleDelayOf(QString::fromLatin1(c.box)), c.delay) << c.box;
    EXPECT_EQ(PreferenceValues::ToggleIntervalText(2500), QStringLiteral("2.5"));
    EXPECT_EQ(PreferenceValues::ToggleIntervalText(3000), QStringLiteral("3"));
    EXPECT_EQ(PreferenceValues::ToggleIntervalText(0), QStringLiteral("0"));
}

TEST(PreferenceValues, AnEmptyMaximumWidthMeansNone)
{
    const struct {
        const char* box;
        qint32 width;
    } cases[] = {{"", 0}, {"80", 80}, {" 132 ", 132}, {"0", 0}, {"wide", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PreferenceValues::MaximumWidthOf(QString::fromLatin1(c.box)), c.width) << c.box;
    EXPECT_EQ(PreferenceValues::MaximumWidthText(80), QStringLiteral("80"));
}

} // namespace
