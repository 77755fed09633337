#include "GamesFixture.h"

#include "scan/MultiAddPages.h"

#include <gtest/gtest.h>

using namespace kavra;
using namespace kavra::test;

namespace {

using Pages = MultiAddPages;

TEST(MultiAddPagesTest, PageOrderAndSteps)
{
    struct Case {
        bool singleImage;
        bool hasGames;
        QList<int> forward;  // pages reached by Next from page 0 to the folder
        QList<int> backward; // pages reached by Back from the folder
        QList<int> steps;    // step number on each forward page
    };
    const QList<Case> cases{
        {true, true, {0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0}, {1, 2, 3, 4, 5, 6}},
        {true, false, {0, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0}, {1, 2, 3, 4, 5}},
        // Page 2 is never shown to emulators that are not single-image; Back still reaches page 1.
        {false, true, {0, 1, 3, 4, 5}, {5, 4, 3, 1, 0}, {1, 2, 3, 4, 5}},
        {false, false, {0, 3, 4, 5}, {5, 4, 3, 1, 0}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "single " << c.singleImage << " games " << c.hasGames);
        Pages pages(c.singleImage, c.hasGames);
        // The pages shown, the scan and the last page: the last step is the count.
        EXPECT_EQ(pages.StepCount(), c.steps.size() + 2);
        QList<int> forward{pages.Page()};
        QList<int> steps{pages.StepNumber()};
        while (pages.Page() != Pages::Folder) {
            forward.append(pages.Next());
            steps.append(pages.StepNumber());
        }
        EXPECT_EQ(forward, c.forward);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(pages.Next(), Pages::Folder); // the folder page starts the scan instead
        QList<int> backward{pages.Page()};
        while (pages.Page() != Pages::Welcome)
            backward.append(pages.Back());
        EXPECT_EQ(backward, c.backward);
        EXPECT_FALSE(pages.BackVisible());
        EXPECT_EQ(pages.Back(), Pages::Welcome);
    }
}

TEST(MultiAddPagesTest, ScanAndReview)
{
    for (bool single : {true, false}) {
        Pages pages(single, false);
        while (pages.Page() != Pages::Folder)
            pages.Next();
        pages.ScanStarted();
        EXPECT_EQ(pages.Page(), Pages::Scanning);
        EXPECT_EQ(pages.StepNumber(), single ? 6 : 5);
        EXPECT_EQ(pages.Back(), Pages::Scanning); // no way back while scanning
        pages.ScanEnded(false); // review cancelled: back to the folder
        EXPECT_EQ(pages.Page(), Pages::Folder);
        pages.ScanStarted();
        pages.ScanEnded(true);
        EXPECT_EQ(pages.Page(), Pages::Finish);
        EXPECT_EQ(pages.StepNumber(), single ? 7 : 6);
        EXPECT_EQ(pages.StepNumber(), pages.StepCount()) << "the last page is the last step";
        EXPECT_EQ(pages.Texts().nextCaption, 28);
        EXPECT_EQ(pages.Texts().picture, 3);
        EXPECT_EQ(pages.Back(), Pages::Folder);
    }
}

class MultiAddPagesTexts : public GamesFixture {};

TEST_F(MultiAddPagesTexts, CaptionAndInformation)
{
    const clsLocaliser& texts = context.localiser;
    Pages pages(false, true);
    pages.Next();
    pages.Next(); // page 3, the third step of seven
    EXPECT_EQ(pages.Caption(texts), texts.RuntimeTextItem(55) + QStringLiteral(" 3 ") + texts.RuntimeTextItem(56)
                                        + QStringLiteral(" 7)"));
    EXPECT_EQ(pages.InfoText(texts), texts.RuntimeTextItem(59) + QStringLiteral("\n\n") + texts.RuntimeTextItem(60));
    Pages single(true, false);
    single.Next();
    EXPECT_EQ(single.Page(), Pages::ZipFiles);
    EXPECT_EQ(single.InfoText(texts), texts.RuntimeTextItem(58) + QStringLiteral("\n\n") + texts.RuntimeTextItem(98)
                                          + QString(5, u'\n') + texts.RuntimeTextItem(92));
    EXPECT_EQ(Pages(true, false).Texts().nextCaption, 23);
}

} // namespace
