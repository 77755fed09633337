#include "windows/main/ctlGameInfoDisplay.h"

#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace kavra::test {
namespace {

GameRecord Game(float rating, int players)
{
    GameRecord game;
    game.strName = QStringLiteral("Cave Diver");
    game.strManufacturer = QStringLiteral("Deep Games");
    game.strYear = QStringLiteral("1984");
    game.sngRating = rating;
    game.lngPlayers = players;
    game.lngPlayCount = 7;
    game.dtePlayTime = (1 + 2 / 60.0 + 3 / 3600.0) / 24.0;
    return game;
}

TEST(GameInfoDisplay, ShowsNoGameUntilOneIsSet)
{
    ctlGameInfoDisplay panel;
    panel.resize(300, 200);
    EXPECT_FALSE(panel.HasGame());
    EXPECT_FALSE(panel.findChild<QWidget*>(QStringLiteral("pwlNoGame"))->isHidden());
    panel.setGameInfo(Game(2.5f, 4), false);
    EXPECT_TRUE(panel.findChild<QWidget*>(QStringLiteral("pwlNoGame"))->isHidden());
    EXPECT_FALSE(panel.findChild<QWidget*>(QStringLiteral("pwlGameName"))->isHidden());
}

TEST(GameInfoDisplay, TitleAndPlayCountTexts)
{
    ctlGameInfoDisplay panel;
    GameRecord game = Game(0, 1);
    panel.setGameInfo(game, false);
    EXPECT_EQ(panel.TitleText(), QStringLiteral("Cave Diver © Deep Games 1984"));
    EXPECT_EQ(panel.PlayCountText(), QStringLiteral("Cave Diver has been played 7 times for a total of 01:02:03"));
    game.strManufacturer.clear();
    game.strYear.clear();
    panel.setGameInfo(game, false);
    EXPECT_EQ(panel.TitleText(), QStringLiteral("Cave Diver"));
}

TEST(GameInfoDisplay, PlayableMarkFollowsTheGame)
{
    ctlGameInfoDisplay panel;
    GameRecord game = Game(0, 1);
    game.booPlayable = false;
    panel.setGameInfo(game, false);
    EXPECT_FALSE(panel.findChild<QLabel*>(QStringLiteral("lblNotPlayable"))->isHidden());
    EXPECT_TRUE(panel.findChild<QLabel*>(QStringLiteral("lblPlayable"))->isHidden());
}

TEST(GameInfoDisplay, PlayersAndStarsArePlacedInSteps)
{
    ctlGameInfoDisplay panel;
    panel.setGameInfo(Game(2.5f, 4), false);
    const QList<QPoint> players = panel.PlayerIconPositions();
    ASSERT_EQ(players.size(), 4);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(players[i] - players[i - 1], QPoint(14, 0));

    const auto stars = panel.RatingStars();
    ASSERT_EQ(stars.size(), 3);
    EXPECT_FALSE(stars[0].half);
    EXPECT_FALSE(stars[1].half);
    EXPECT_TRUE(stars[2].half);
    EXPECT_EQ(stars[2].at - stars[1].at, QPoint(13, 0));

    panel.setGameInfo(Game(0, 1), false);
    EXPECT_TRUE(panel.RatingStars().isEmpty());
}

TEST(GameInfoDisplay, StarsAreDrawnWhereTheyArePlaced)
{
    ctlGameInfoDisplay panel;
    panel.resize(400, 260);
    panel.setGameInfo(Game(1.0f, 1), false);
    const QImage picture = panel.grab().toImage();
    const QPoint star = panel.RatingStars().value(0).at;
    EXPECT_EQ(picture.pixelColor(star + QPoint(6, 6)), QColor(255, 200, 0));
    EXPECT_NE(picture.pixelColor(star + QPoint(6 + 13, 6)), QColor(255, 200, 0)) << "one star for rating 1";
}

// However small the pane, no row is drawn over another or cut: the rows keep
// the room they need and scroll.
TEST(GameInfoDisplay, RowsNeverOverlapAndAShortPaneScrolls)
{
    const QStringList rows{"pwlGameName", "lblPlayable", "lblNotPlayable", "lblPlayers", "lblGenre", "lblOrigin", "lblDisplay",
                           "lblRating", "lblPlayCount"};
    for (const QSize size : {QSize(420, 320), QSize(260, 150), QSize(180, 90)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        ctlGameInfoDisplay panel;
        panel.resize(size);
        panel.setGameInfo(Game(2.5f, 2), false);
        panel.show();
        QCoreApplication::processEvents();
        QList<QRect> placed;
        for (const QString& name : rows) {
            auto* row = panel.findChild<QWidget*>(name);
            ASSERT_NE(row, nullptr) << name.toStdString();
            if (!row->isVisible())
                continue;
            const QRect at(row->mapTo(&panel, QPoint(0, 0)), row->size());
            const auto* label = qobject_cast<QLabel*>(row);
            const int needed = label && label->hasHeightForWidth() ? label->heightForWidth(row->width())
                                                                    : row->minimumSizeHint().height();
            EXPECT_GE(at.height(), needed) << name.toStdString() << " is cut";
            EXPECT_GE(row->width(), row->minimumSizeHint().width()) << name.toStdString() << " is cut";
            for (const QRect& other : placed)
                EXPECT_FALSE(at.intersects(other)) << name.toStdString() << " lies over another row";
            placed << at;
        }
    }
}

TEST(GameInfoDisplay, ASingleGameEmulatorShowsOnlyTheCoveringLabel)
{
    ctlGameInfoDisplay panel;
    panel.setGameInfo(Game(3, 2), true);
    EXPECT_FALSE(panel.findChild<QWidget*>(QStringLiteral("pwlBlanker"))->isHidden());
    EXPECT_TRUE(panel.findChild<QWidget*>(QStringLiteral("pwlGameName"))->isHidden());
    EXPECT_TRUE(panel.findChild<QWidget*>(QStringLiteral("pwlNoGame"))->isHidden());
    EXPECT_TRUE(panel.findChild<QLabel*>(QStringLiteral("lblPlayable"))->isHidden());
    EXPECT_TRUE(panel.findChild<QLabel*>(QStringLiteral("lblNotPlayable"))->isHidden());
}

} // namespace
} // namespace kavra::test
