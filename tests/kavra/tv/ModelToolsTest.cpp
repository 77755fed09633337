#include "shell/IdleWatch.h"
#include "shell/ModelTools.h"

#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <gtest/gtest.h>

using namespace kavra;

TEST(ModelTools, LetterOf)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Pac-Man", "P"}, {"pong", "P"},   {"Ärger", "A"}, {"Élite", "E"}, {"  Zaxxon", "Z"},
        {"1942", "#"},    {"'88 Games", "#"}, {"", "#"},  {"Ωmega", "Ω"},
    };
    for (const auto& [text, letter] : cases)
        EXPECT_EQ(ModelTools::letterOf(QString::fromUtf8(text)), QString::fromUtf8(letter)) << text;
}

TEST(ModelTools, LetterJumpGoesByRuns)
{
    QStringListModel model({QStringLiteral("1942"), QStringLiteral("Asteroids"), QStringLiteral("Astro Blaster"),
                            QStringLiteral("Ärger"), QStringLiteral("Berzerk"), QStringLiteral("Centipede"),
                            QStringLiteral("Crazy Climber")});
    const QString role = QStringLiteral("display");
    struct Case {
        int row;
        int direction;
        int to;
    };
    const Case cases[] = {
        {0, 1, 1}, {1, 1, 4}, {3, 1, 4}, {4, 1, 5}, {5, 1, 5}, {6, 1, 6},
        // Back: to the start of the run, or of the run before from its start.
        {6, -1, 5}, {5, -1, 4}, {4, -1, 1}, {3, -1, 1}, {1, -1, 0}, {0, -1, 0},
        {-1, 1, -1}, {7, -1, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModelTools::letterJump(&model, c.row, role, c.direction), c.to) << c.row << " " << c.direction;
    EXPECT_EQ(ModelTools::letterJump(&model, 2, QStringLiteral("nosuchrole"), 1), 2);
    EXPECT_EQ(ModelTools::letterJump(nullptr, 2, role, 1), 2);
}

TEST(ModelTools, RandomRowHasAValue)
{
    QStringListModel model({QString(), QStringLiteral("b.png"), QString(), QStringLiteral("d.png")});
    ModelTools tools;
    tools.seed(7);
    for (int i = 0; i < 50; ++i) {
        const int row = tools.randomRow(&model, QStringLiteral("display"));
        EXPECT_TRUE(row == 1 || row == 3) << row;
    }
    QStringListModel empty({QString(), QString()});
    EXPECT_EQ(tools.randomRow(&empty, QStringLiteral("display")), -1);
    EXPECT_EQ(tools.randomRow(nullptr, QStringLiteral("display")), -1);
    EXPECT_EQ(ModelTools::value(&model, 3, QStringLiteral("display")).toString(), QStringLiteral("d.png"));
    EXPECT_FALSE(ModelTools::value(&model, 9, QStringLiteral("display")).isValid());
}

TEST(IdleWatch, InputThatWakesIsSpentOnWaking)
{
    IdleWatch idle;
    QSignalSpy changed(&idle, &IdleWatch::idleChanged);
    EXPECT_FALSE(idle.wake());
    idle.sleepNow();
    EXPECT_TRUE(idle.isIdle());
    EXPECT_TRUE(idle.wake());
    EXPECT_FALSE(idle.isIdle());
    EXPECT_FALSE(idle.wake());
    EXPECT_EQ(changed.size(), 2);
    // Never idle with no time set; idle after it with one.
    QTest::qWait(20);
    EXPECT_FALSE(idle.isIdle());
    idle.setSeconds(1);
    EXPECT_TRUE(changed.wait(3000));
    EXPECT_TRUE(idle.isIdle());
}
