#include "TvFixture.h"
#include "shell/Theme.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kavra;
using test::TvFixture;

namespace {

QString ProblemText(TvFixture& fixture)
{
    QQuickItem* banner = fixture.find(QStringLiteral("themeProblems"));
    QQuickItem* text = fixture.find(QStringLiteral("themeProblemText"));
    if (!banner || !banner->isVisible() || !text)
        return {};
    return text->property("text").toString();
}

} // namespace

TEST(Theme, UsersFileReplacesTheShippedOneOfTheSameNameOnly)
{
    TvFixture fixture;
    fixture.writeUserFile(QStringLiteral("Tile"), R"(import QtQuick
Rectangle {
    objectName: "userTile"
    required property string title
    width: GridView.view.cellWidth
    height: GridView.view.cellHeight
    color: "teal"
}
)");
    fixture.show({40, {}, {1280, 720}});
    EXPECT_TRUE(fixture.tv().theme().isReplaced(QStringLiteral("Tile")));
    EXPECT_FALSE(fixture.tv().theme().isReplaced(QStringLiteral("GridScreen")));
    EXPECT_FALSE(fixture.tiles(QStringLiteral("userTile")).isEmpty());
    EXPECT_TRUE(fixture.tiles(QStringLiteral("tile")).isEmpty());
    EXPECT_TRUE(fixture.tv().theme().problems().isEmpty());
    EXPECT_EQ(ProblemText(fixture), QString());
}

TEST(Theme, UsersFileWithASyntaxErrorFallsBackAndTheErrorIsShown)
{
    TvFixture fixture;
    fixture.writeUserFile(QStringLiteral("Tile"), "import QtQuick\nRectangle {\n    color: \"red\"\n    width: }\n");
    fixture.show({40, {}, {1280, 720}});
    EXPECT_FALSE(fixture.tv().theme().isReplaced(QStringLiteral("Tile")));
    // Kavra's own tiles, not a blank screen.
    EXPECT_FALSE(fixture.tiles().isEmpty());
    const QString shown = ProblemText(fixture);
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(fixture.userTheme() + QStringLiteral("/Tile.qml:4"))))
        << shown.toStdString();
    EXPECT_EQ(fixture.tv().theme().problems().size(), 1);
}

TEST(Theme, UsersShellThatCannotBeMadeFallsBack)
{
    TvFixture fixture;
    // Compiles, but its object cannot be made: nobody sets the property.
    fixture.writeUserFile(QStringLiteral("Shell"), R"(import QtQuick
Item {
    required property int somethingNobodySets
    function handleAction(action, repeated) { return false }
}
)");
    fixture.show({40, {}, {1280, 720}});
    ASSERT_NE(fixture.tv().shell(), nullptr);
    EXPECT_NE(fixture.grid(), nullptr);
    EXPECT_FALSE(fixture.tiles().isEmpty());
    EXPECT_TRUE(ProblemText(fixture).contains(QStringLiteral("Shell.qml"))) << ProblemText(fixture).toStdString();
}

TEST(Theme, MissingShippedFileIsNamedOnScreen)
{
    QTemporaryDir shipped;
    for (const QString& name : QDir(QStringLiteral(KAVRA_DATA_DIR "/tv")).entryList({QStringLiteral("*.qml")})) {
        if (name == QStringLiteral("GridScreen.qml"))
            continue;
        ASSERT_TRUE(QFile::copy(QStringLiteral(KAVRA_DATA_DIR "/tv/") + name, shipped.filePath(name)));
    }
    TvFixture fixture;
    fixture.setShippedTheme(shipped.path());
    fixture.show({40, {}, {1280, 720}});
    EXPECT_NE(fixture.tv().shell(), nullptr);
    EXPECT_EQ(fixture.grid(), nullptr);
    EXPECT_TRUE(ProblemText(fixture).contains(QStringLiteral("GridScreen.qml: the file is missing")))
        << ProblemText(fixture).toStdString();
}

TEST(Theme, RunTimeErrorsOfTheUsersFilesAreShownToo)
{
    TvFixture fixture;
    fixture.writeUserFile(QStringLiteral("ScreenSaver"), R"(import QtQuick
Rectangle {
    objectName: "screenSaverItem"
    property var model
    color: undefinedName.color
}
)");
    fixture.show({10, {}, {1280, 720}});
    const std::unique_ptr<QObject> saver(fixture.tv().theme().component(QStringLiteral("ScreenSaver"))->create());
    EXPECT_NE(saver, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ProblemText(fixture).contains(QStringLiteral("ScreenSaver.qml:5")); }))
        << fixture.tv().theme().problems().join(QLatin1Char('\n')).toStdString();
}
