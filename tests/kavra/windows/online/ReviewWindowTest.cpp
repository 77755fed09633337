// The review of uncertain matches: from the window's run against the fake
// sources (a choice is applied and saved; a name is searched for again),
// and on its own, where the test answers for the pictures.
#include "OnlineWindowFixture.h"
#include "support/WaitFor.h"

#include "../ModalWindows.h"
#include "support/TestFiles.h"
#include "windows/online/frmFindOnline.h"
#include "windows/online/frmReviewMatches.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace kavra::test {
namespace {

using ReviewWindowTest = OnlineWindowFixture;

// Only "Star Quest" is made ambiguous, so TheGamesDB gives it an uncertain match while "Moon Base"
// is matched for certain.
TEST_F(ReviewWindowTest, AChoiceInTheReviewGivesTheGameThatCandidateAndIsSaved)
{
    const int quest = AddGame(QStringLiteral("Star Quest"));
    const int moon = AddGame(QStringLiteral("Moon Base"));
    apis->ambiguousTitles.insert(QStringLiteral("Star Quest"));
    frmFindOnline window(context, accounts, -1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // One source and only the media kind at index 0, so the single uncertain game comes from
    // TheGamesDB.
    AskOnly(window, {QStringLiteral("thegamesdb")});
    FetchOnly(window, {0});
    RunToEnd(window);
    ASSERT_EQ(window.UncertainCount(), 1);
    EXPECT_TRUE(Child<QPushButton>(window, "cmdReview")->isEnabled());
    EXPECT_EQ(window.focusWidget(), Child<QPushButton>(window, "cmdReview")) << "the next thing to do";
    // The uncertain game keeps the name the scan gave it, after its file.
    EXPECT_EQ(Game(quest).strName, QStringLiteral("Star Quest (World)")) << "nothing is taken from an uncertain match";
    EXPECT_EQ(Game(moon).strName, QStringLiteral("Moon Base"));

    bool reviewed = false;
    // The callback runs while the review is shown and before the click below returns, which
    // reviewed then proves.
    WhenShown<frmReviewMatches>([&](frmReviewMatches* review) {
        reviewed = true;
        ASSERT_EQ(Child<QListWidget>(review, "lstCandidates")->count(), 2);
        EXPECT_TRUE(Child<QLabel>(review, "lblHeading")->text().contains(QStringLiteral("Star Quest (World)")));
        const QString first = Child<QListWidget>(review, "lstCandidates")->item(0)->text();
        // A candidate's text starts with its title on the first line, followed by details such as
        // the year and the source.
        EXPECT_TRUE(first.startsWith(QStringLiteral("Star Quest II\n"))) << first.toStdString();
        EXPECT_TRUE(first.contains(QStringLiteral("1988")) && first.contains(QStringLiteral("TheGamesDB")))
            << first.toStdString();
        EXPECT_EQ(review->focusWidget(), Child<QListWidget>(review, "lstCandidates"));
        // The box art of both, fetched through the run and decoded while the window goes on.
        KAVRA_WAIT_EQ(review->PicturesShown(), 2, 10000);
        // Right moves the mark to the second candidate, and Return chooses it; with no other game
        // left, the review closes.
        QTest::keyClick(Child<QListWidget>(review, "lstCandidates"), Qt::Key_Right);
        EXPECT_EQ(Child<QListWidget>(review, "lstCandidates")->currentRow(), 1);
        QTest::keyClick(Child<QListWidget>(review, "lstCandidates"), Qt::Key_Return);
        EXPECT_FALSE(review->isVisible()) << "the last game answered closes the review";
    });
    Child<QPushButton>(window, "cmdReview")->click();
    ASSERT_TRUE(reviewed);
    // Applying the choice makes the window busy again, so the test waits for it before checking.
    KAVRA_WAIT_FOR(!window.Busy(), 10000);
    EXPECT_EQ(Game(quest).strName, QStringLiteral("Star Quest: The Return"));
    // The chosen candidate's box image was fetched: the file starts with the PNG signature.
    EXPECT_TRUE(readBytes(MediaOf(quest, QStringLiteral("Box image"))).startsWith("\x89PNG"));
    EXPECT_TRUE(SavedGames().contains("Star Quest: The Return"));
    EXPECT_EQ(window.UncertainCount(), 0);
    EXPECT_FALSE(Child<QPushButton>(window, "cmdReview")->isEnabled());
    // The summary must hold runtime text 408 filled with 1 and then 0.
    EXPECT_TRUE(Child<QLabel>(window, "lblSummary")->text().contains(context.localiser.RuntimeTextItem(408).arg(1).arg(0)))
        << Child<QLabel>(window, "lblSummary")->text().toStdString();
}

TEST_F(ReviewWindowTest, ATypedNameIsSearchedAgainAndEscapeSkipsTheLastGame)
{
    const int quest = AddGame(QStringLiteral("Star Quest"));
    const int gate = AddGame(QStringLiteral("Sun Gate"));
    // Both games are ambiguous. "Moon Base" is known to the source but not in the catalogue, so a
    // typed search can find it for certain.
    apis->ambiguousTitles = {QStringLiteral("Star Quest"), QStringLiteral("Sun Gate")};
    apis->AddGame(QStringLiteral("Moon Base"), "a game the source knows, not in the catalogue");
    frmFindOnline window(context, accounts, -1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    AskOnly(window, {QStringLiteral("thegamesdb")});
    // No media kind is ticked, so only details are fetched.
    FetchOnly(window, {});
    RunToEnd(window);
    ASSERT_EQ(window.UncertainCount(), 2);

    int searched = -1;
    int skipped = -1;
    WhenShown<frmReviewMatches>([&](frmReviewMatches* review) {
        // The review's order is not assumed; the heading tells which game came first.
        searched = Child<QLabel>(review, "lblHeading")->text().contains(QStringLiteral("Star Quest")) ? quest : gate;
        skipped = searched == quest ? gate : quest;
        // A name no source knows: the game stays on show, and the window says so.
        Child<QLineEdit>(review, "txtSearch")->setFocus();
        Child<QLineEdit>(review, "txtSearch")->clear();
        QTest::keyClicks(Child<QLineEdit>(review, "txtSearch"), QStringLiteral("Nothing Like It"));
        QTest::keyClick(Child<QLineEdit>(review, "txtSearch"), Qt::Key_Return);
        // Choose stays disabled while a search runs.
        EXPECT_FALSE(Child<QPushButton>(review, "cmdChoose")->isEnabled()) << "while the search runs";
        // The search is over when the status names the typed text and the box is enabled again.
        // Shown still 0 means the first game stays on show.
        KAVRA_WAIT_FOR(Child<QLabel>(review, "lblStatus")->text().contains(QStringLiteral("Nothing Like It")) && Child<QLineEdit>(review, "txtSearch")->isEnabled(), 10000);
        EXPECT_EQ(review->Shown(), 0);
        EXPECT_TRUE(review->isVisible()) << "Enter in the box searched; it chose nothing";
        // A name the source knows for certain: taken at once, and the next game shows.
        Child<QLineEdit>(review, "txtSearch")->clear();
        QTest::keyClicks(Child<QLineEdit>(review, "txtSearch"), QStringLiteral("Moon Base"));
        QTest::keyClick(Child<QLineEdit>(review, "txtSearch"), Qt::Key_Return);
        // A certain match is taken at once, and the review moves on to the second game, with its
        // two candidates.
        KAVRA_WAIT_EQ(review->Shown(), 1, 10000);
        EXPECT_EQ(Child<QListWidget>(review, "lstCandidates")->count(), 2);
        // Escape skips this last game and closes the review.
        QTest::keyClick(Child<QListWidget>(review, "lstCandidates"), Qt::Key_Escape);
        EXPECT_FALSE(review->isVisible());
    });
    Child<QPushButton>(window, "cmdReview")->click();
    ASSERT_GE(searched, 0);
    KAVRA_WAIT_FOR(!window.Busy(), 10000);
    // The searched game takes the found game's name and its manufacturer.
    EXPECT_EQ(Game(searched).strName, QStringLiteral("Moon Base"));
    EXPECT_EQ(Game(searched).strManufacturer, QStringLiteral("Fake Soft"));
    EXPECT_TRUE(Game(skipped).strName.endsWith(QStringLiteral("(World)"))) << "a skipped game stays as it was";
    EXPECT_EQ(window.UncertainCount(), 0);
    EXPECT_TRUE(SavedGames().contains("Moon Base"));
    // Runtime text 408 filled with 1 and then 1 this time.
    EXPECT_TRUE(Child<QLabel>(window, "lblSummary")->text().contains(context.localiser.RuntimeTextItem(408).arg(1).arg(1)))
        << Child<QLabel>(window, "lblSummary")->text().toStdString();
}

// The review on its own: pictures arrive when they arrive, a late one for a
// game no longer on show is dropped, Enter chooses the marked candidate, and
// Close leaves the rest unanswered.
TEST_F(ReviewWindowTest, PicturesNeverHoldTheReviewAndCloseLeavesTheRest)
{
    // Builds count ScreenScraper candidates titled "Candidate 0" onward, each with a confidence of
    // 0.5.
    const auto candidates = [](int count) {
        QList<SourceCandidate> made;
        for (int i = 0; i < count; ++i) {
            SourceCandidate candidate;
            candidate.sourceId = QStringLiteral("screenscraper");
            candidate.title = QStringLiteral("Candidate %1").arg(i);
            candidate.confidence = 0.5;
            made.append(candidate);
        }
        return made;
    };
    // Two games: the first with three candidates, the second with two.
    QList<UncertainMatch> matches(2);
    matches[0].game = QStringLiteral("First");
    matches[0].candidates = candidates(3);
    matches[1].game = QStringLiteral("Second");
    matches[1].candidates = candidates(2);
    QList<std::pair<int, ReviewAnswer>> answers;
    QList<std::function<void(const QString&)>> pending;
    frmReviewMatches::Hooks hooks;
    // Records each answer with the index of its game.
    hooks.answer = [&answers](int item, const ReviewAnswer& answer) { answers.append({item, answer}); };
    // Loads nothing itself: each completion callback is kept, so the test decides when a picture
    // arrives and which file it is.
    hooks.picture = [&pending](int, const SourceCandidate&, std::function<void(const QString&)> done) {
        pending.append(std::move(done));
    };
    const QString picture = AppFile(QStringLiteral("box.png"));
    writeBytes(picture, PngBytes(3));

    frmReviewMatches review(context, matches, hooks);
    review.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&review));
    // Showing the review asks for one picture per candidate of the first game: 3 requests.
    ASSERT_EQ(pending.size(), 3);
    EXPECT_EQ(review.PicturesShown(), 0) << "shown at once, the pictures still on their way";
    pending[0](picture);
    // The second request is completed with an empty path, and the third stays pending; only one
    // picture shows.
    pending[1](QString()); // none to be had
    KAVRA_WAIT_EQ(review.PicturesShown(), 1, 5000);

    // With row 2 marked, Return answers game 0 with Choose and candidate 2, and game 1 comes on
    // show.
    Child<QListWidget>(review, "lstCandidates")->setCurrentRow(2);
    QTest::keyClick(Child<QListWidget>(review, "lstCandidates"), Qt::Key_Return);
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].first, 0);
    EXPECT_EQ(answers[0].second.kind, ReviewAnswer::Kind::Choose);
    EXPECT_EQ(answers[0].second.candidate, 2);
    EXPECT_EQ(review.Shown(), 1);
    // Game 1's two candidates add two requests: 3 + 2 = 5.
    ASSERT_EQ(pending.size(), 5);
    // The first game's third picture arrives after its game left the screen. After 200 ms it still
    // is not shown, and the list keeps game 1's two rows.
    pending[2](picture); // the first game's, late
    QTest::qWait(200);
    EXPECT_EQ(review.PicturesShown(), 0);
    EXPECT_EQ(Child<QListWidget>(review, "lstCandidates")->count(), 2);

    // Close hides the review without answering game 1, so answers stays at one.
    Child<QPushButton>(review, "cmdClose")->click();
    EXPECT_FALSE(review.isVisible());
    EXPECT_EQ(answers.size(), 1) << "closing answers nothing";
}

} // namespace
} // namespace kavra::test
