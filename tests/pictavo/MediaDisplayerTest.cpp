#include "MediaFiles.h"

#include <pictavo/MediaDisplayer.h>
#include <pictavo/MediaPlayerPane.h>
#include <pictavo/PictureArea.h>

#include "support/TestFiles.h"

#include <QLabel>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace pictavo;
using namespace pictavo::test;

namespace {

MediaComponents withoutPlayer()
{
    MediaComponents components = MediaComponents::standard();
    components.createPlayer = [](QWidget*) { return nullptr; };
    return components;
}

class MediaDisplayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(displayer.logicalDpiY(), 96) << "pixel figures below assume 15 twips per pixel";
        displayer.resize(100, 80);
        displayer.show();
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    QString picture(const QString& name, const QImage& image) { return savePicture(image, path(name)); }
    QString textFile(const QString& name, const QByteArray& bytes)
    {
        kavra::test::writeBytes(path(name), bytes);
        return path(name);
    }

    PictureArea* pictureArea() { return displayer.findChild<PictureArea*>(QStringLiteral("picImageDisplay")); }
    QImage shownPicture() { return pictureArea()->grab().toImage(); }
    QColor background() { return pictureArea()->palette().color(QPalette::Window); }
    QLabel* message(int copy) { return displayer.findChild<QLabel*>(QStringLiteral("lblUnavailable%1").arg(copy)); }
    QTextEdit* textBox() { return displayer.findChild<QTextEdit*>(QStringLiteral("txtText")); }
    QTabBar* tabs() { return displayer.findChild<QTabBar*>(QStringLiteral("tabMediaSelector")); }

    bool showsOnlyMessage()
    {
        return message(0)->isVisible() && message(1)->isVisible() && !pictureArea()->isVisible()
            && !textBox()->isVisible() && !displayer.webView()->isVisible();
    }

    void addPicture(const QImage& image)
    {
        displayer.AddMedia(QStringLiteral("tip"), QStringLiteral("Pic"), picture(QStringLiteral("p.png"), image),
                           mediatypePicture, false);
    }

    QTemporaryDir dir;
    MediaDisplayer displayer;
};

struct ScaleCase {
    const char* name;
    BitmapDisplayMode mode;
    QSize picture;
    QRect painted; // inside the 100 x 80 area
};

class MediaDisplayerScaleTest : public MediaDisplayerTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(MediaDisplayerScaleTest, DrawsPictureWhereTheModePlacesIt)
{
    const ScaleCase& c = GetParam();
    displayer.setDisplayScaleMode(c.mode);
    addPicture(gradientPicture(c.picture.width(), c.picture.height()));
    displayer.DisplayMediaItem(1);
    ASSERT_TRUE(pictureArea()->isVisible());
    ASSERT_EQ(pictureArea()->geometry(), QRect(0, 0, 100, 80)) << "one item: no tab strip";
    const QImage shown = shownPicture();
    EXPECT_EQ(paintedRect(shown, background()), c.painted);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MediaDisplayerScaleTest,
    ::testing::Values(ScaleCase{"NormalLarger", displaymodeNormal, {140, 60}, {0, 10, 100, 60}},
                      ScaleCase{"NormalSmaller", displaymodeNormal, {20, 10}, {40, 35, 20, 10}},
                      ScaleCase{"StretchedLarger", displaymodeStretched, {140, 60}, {0, 0, 100, 80}},
                      ScaleCase{"StretchedSmaller", displaymodeStretched, {20, 10}, {0, 0, 100, 80}},
                      ScaleCase{"KeepRatioLarger", displaymodeStretchedKeepRatio, {140, 60}, {0, 19, 100, 43}},
                      ScaleCase{"KeepRatioSmaller", displaymodeStretchedKeepRatio, {20, 10}, {0, 15, 100, 50}},
                      ScaleCase{"FilteredLarger", displaymodeFilteredStretched, {140, 60}, {0, 0, 100, 80}},
                      ScaleCase{"FilteredSmaller", displaymodeFilteredStretched, {20, 10}, {0, 0, 100, 80}},
                      ScaleCase{"FilteredKeepRatioLarger", displaymodeFilteredStretchedKeepRatio, {140, 60}, {0, 19, 100, 43}},
                      ScaleCase{"FilteredKeepRatioSmaller", displaymodeFilteredStretchedKeepRatio, {10, 40}, {40, 0, 20, 80}}),
    [](const ::testing::TestParamInfo<ScaleCase>& row) { return std::string(row.param.name); });

TEST_F(MediaDisplayerTest, NormalModeCropsEquallyOnBothSides)
{
    addPicture(gradientPicture(140, 60));
    displayer.DisplayMediaItem(1);
    const QImage shown = shownPicture();
    // Area column 0 shows picture column 20, the last area column picture column 119.
    EXPECT_EQ(shown.pixel(0, 10), qRgb(20, 0, 128));
    EXPECT_EQ(shown.pixel(99, 69), qRgb(119, 59, 128));
}

TEST_F(MediaDisplayerTest, OnlyFilteredModesSmooth)
{
    addPicture(checkerPicture());
    const QRect whole(0, 0, 100, 80);
    displayer.setDisplayScaleMode(displaymodeStretched);
    displayer.DisplayMediaItem(1);
    EXPECT_EQ(coloursIn(shownPicture(), whole), (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    displayer.setDisplayScaleMode(displaymodeFilteredStretched);
    displayer.DisplayMediaItem(1);
    EXPECT_GT(coloursIn(shownPicture(), whole).size(), 2);
}

TEST_F(MediaDisplayerTest, ScaleModeTakesEffectAtTheNextDisplay)
{
    addPicture(gradientPicture(20, 10));
    displayer.DisplayMediaItem(1);
    const QImage before = shownPicture();
    displayer.setDisplayScaleMode(displaymodeStretched);
    EXPECT_EQ(shownPicture(), before);
    displayer.DisplayMediaItem(1);
    EXPECT_EQ(paintedRect(shownPicture(), background()), QRect(0, 0, 100, 80));
}

TEST_F(MediaDisplayerTest, ResizingRedrawsTheSelectedItem)
{
    displayer.setDisplayScaleMode(displaymodeStretched);
    addPicture(gradientPicture(20, 10));
    displayer.setCurrentTab(1);
    displayer.resize(60, 40);
    EXPECT_EQ(paintedRect(shownPicture(), background()), QRect(0, 0, 60, 40));
}

TEST_F(MediaDisplayerTest, TabStripOnlyWithTwoOrMoreItems)
{
    displayer.resize(300, 200);
    addPicture(gradientPicture(4, 4));
    EXPECT_FALSE(tabs()->isVisible());
    EXPECT_EQ(pictureArea()->geometry(), QRect(0, 0, 300, 200));

    displayer.AddMedia(QString(), QStringLiteral("Info"), path(QStringLiteral("none.txt")), mediatypeText, false);
    EXPECT_EQ(displayer.TabCount(), 2);
    EXPECT_TRUE(tabs()->isVisible());
    // 400 twips at 15 twips per pixel = 26.67 pixels.
    EXPECT_EQ(tabs()->geometry(), QRect(0, 0, 300, 27));
    EXPECT_EQ(pictureArea()->geometry(), QRect(0, 27, 300, 173));
    EXPECT_EQ(textBox()->geometry(), QRect(0, 27, 300, 173));
    EXPECT_EQ(tabs()->tabText(1), QStringLiteral("Info"));
}

TEST_F(MediaDisplayerTest, UnavailableMessageIsCentredBelowTabsWithShadow)
{
    displayer.resize(300, 200);
    displayer.setMediaUnavailable(QStringLiteral("No media"));
    addPicture(gradientPicture(4, 4));
    displayer.AddMedia(QString(), QStringLiteral("Gone"), path(QStringLiteral("gone.png")), mediatypePicture, false);
    displayer.setCurrentTab(2);

    EXPECT_TRUE(showsOnlyMessage());
    EXPECT_EQ(displayer.MediaUnavailable(), QStringLiteral("No media"));
    EXPECT_EQ(message(1)->text(), QStringLiteral("No media"));
    // 3255 x 405 twips; left (300 - 217) / 2 = 41.5 -> 42, top 27 + (173 - 27) / 2 = 100.
    EXPECT_EQ(message(0)->geometry(), QRect(42, 100, 217, 27));
    EXPECT_EQ(message(1)->geometry(), QRect(44, 102, 217, 27));
    EXPECT_NE(message(0)->palette().color(QPalette::WindowText), message(1)->palette().color(QPalette::WindowText));
}

TEST_F(MediaDisplayerTest, ItemsThatCannotBeShownShowTheMessage)
{
    const QString broken = textFile(QStringLiteral("broken.png"), QByteArray("\x89PNG not really a picture"));
    const struct {
        const char* name;
        QString file;
        int type;
    } cases[] = {
        {"missing picture", path(QStringLiteral("missing.png")), mediatypePicture},
        {"broken picture", broken, mediatypePicture},
        {"missing text", path(QStringLiteral("missing.txt")), mediatypeText},
        {"missing page", path(QStringLiteral("missing.html")), mediatypeHTML},
        {"unknown kind", broken, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        displayer.Reset();
        displayer.AddMedia(QString(), QStringLiteral("x"), c.file, static_cast<MediaType>(c.type), false);
        EXPECT_FALSE(displayer.item(1)->booMediaAvailable);
        EXPECT_EQ(displayer.item(1)->imgPicture, nullptr);
        displayer.DisplayMediaItem(1);
        EXPECT_TRUE(showsOnlyMessage());
    }
}

TEST_F(MediaDisplayerTest, IndexOutsideTheListShowsTheMessage)
{
    addPicture(gradientPicture(4, 4));
    displayer.DisplayMediaItem(1);
    ASSERT_FALSE(showsOnlyMessage());
    displayer.DisplayMediaItem(2);
    EXPECT_TRUE(showsOnlyMessage());
    EXPECT_EQ(displayer.currentItem(), 2);
}

TEST_F(MediaDisplayerTest, CurrentTabRules)
{
    EXPECT_EQ(displayer.CurrentTab(), 0);
    addPicture(gradientPicture(4, 4));
    displayer.AddMedia(QString(), QStringLiteral("Text"), textFile(QStringLiteral("a.txt"), "hello"), mediatypeText, false);
    displayer.AddMedia(QString(), QStringLiteral("Gone"), path(QStringLiteral("gone.txt")), mediatypeText, false);
    EXPECT_EQ(displayer.CurrentTab(), 1);
    EXPECT_EQ(displayer.currentItem(), 0) << "adding shows nothing";

    displayer.setCurrentTab(2);
    EXPECT_EQ(displayer.CurrentTab(), 2);
    EXPECT_EQ(displayer.currentItem(), 2);
    EXPECT_TRUE(textBox()->isVisible());

    displayer.setCurrentTab(4);
    EXPECT_EQ(displayer.CurrentTab(), 2);
    EXPECT_EQ(displayer.currentItem(), 2);
    EXPECT_THROW(displayer.setCurrentTab(0), std::out_of_range);
    EXPECT_EQ(displayer.CurrentTab(), 2);

    // A user's click on a tab shows its item.
    tabs()->setCurrentIndex(2);
    EXPECT_EQ(displayer.currentItem(), 3);
    EXPECT_TRUE(showsOnlyMessage());

    displayer.Reset();
    EXPECT_EQ(displayer.TabCount(), 0);
    EXPECT_EQ(displayer.CurrentTab(), 0);
    EXPECT_EQ(displayer.currentItem(), -1);
    EXPECT_EQ(displayer.item(1), nullptr);
}

TEST_F(MediaDisplayerTest, TextItemsShowTheirContent)
{
    displayer.AddMedia(QString(), QStringLiteral("Plain"),
                       textFile(QStringLiteral("plain.txt"), "Line one\r\n{\\b not rtf}\r\nDon\x92t"), mediatypeText, false);
    displayer.AddMedia(QString(), QStringLiteral("Rich"),
                       textFile(QStringLiteral("rich.rtf"), "{\\rtf1\\ansi Normal {\\b Strong} text}"), mediatypeText, false);
    displayer.setCurrentTab(1);
    EXPECT_TRUE(textBox()->isVisible());
    EXPECT_FALSE(pictureArea()->isVisible());
    // Not valid UTF-8: read as Windows-1252, the right single quote.
    EXPECT_EQ(textBox()->toPlainText(), QStringLiteral("Line one\n{\\b not rtf}\nDon\u2019t"));

    displayer.setCurrentTab(2);
    EXPECT_EQ(textBox()->toPlainText(), QStringLiteral("Normal Strong text"));
    QTextCursor cursor(textBox()->document());
    cursor.setPosition(QStringLiteral("Normal S").size());
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(MediaDisplayerTest, HtmlPagesShowInTheWebView)
{
    const QString page = textFile(QStringLiteral("page.html"), "<html><body><p>Hello <b>arcade</b></p></body></html>");
    displayer.AddMedia(QString(), QStringLiteral("Page"), page, mediatypeHTML, false);
    displayer.DisplayMediaItem(1);
    ASSERT_NE(displayer.webView(), nullptr);
    EXPECT_TRUE(displayer.webView()->isVisible());
    EXPECT_FALSE(pictureArea()->isVisible());
    EXPECT_EQ(displayer.webView()->toPlainText(), QStringLiteral("Hello arcade"));
    EXPECT_FALSE(displayer.webView()->openLinks());
}

TEST(MediaDisplayerWithoutComponentsTest, HtmlWithoutWebViewShowsTheMessage)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page.html"));
    kavra::test::writeBytes(page, "<p>x</p>");
    MediaComponents none;
    MediaDisplayer displayer(nullptr, none);
    displayer.resize(100, 80);
    displayer.show();
    displayer.AddMedia(QString(), QStringLiteral("Page"), page, mediatypeHTML, false);
    EXPECT_TRUE(displayer.item(1)->booMediaAvailable) << "decided from the file when added";
    displayer.DisplayMediaItem(1);
    EXPECT_TRUE(displayer.findChild<QLabel*>(QStringLiteral("lblUnavailable0"))->isVisible());
}

TEST(MediaDisplayerWithoutComponentsTest, AudioAndVideoWithoutPlayerAreUnavailable)
{
    QTemporaryDir dir;
    const QString wav = writeWav(dir.filePath(QStringLiteral("tone.wav")));
    MediaDisplayer displayer(nullptr, withoutPlayer());
    displayer.resize(100, 80);
    displayer.show();
    ASSERT_EQ(displayer.player(), nullptr);
    displayer.AddMedia(QString(), QStringLiteral("Tune"), wav, mediatypeAudio, true);
    displayer.AddMedia(QString(), QStringLiteral("Film"), wav, mediatypeVideo, false);
    EXPECT_FALSE(displayer.item(1)->booMediaAvailable);
    EXPECT_FALSE(displayer.item(2)->booMediaAvailable);
    EXPECT_EQ(displayer.backgroundItem(), -1);
    displayer.setCurrentTab(2);
    EXPECT_TRUE(displayer.findChild<QLabel*>(QStringLiteral("lblUnavailable0"))->isVisible());
    displayer.StopBackgroundMusic();
    displayer.Reset();
    EXPECT_EQ(displayer.TabCount(), 0);
}

TEST_F(MediaDisplayerTest, RightClickFromEveryPartButTheWebView)
{
    displayer.resize(300, 200);
    addPicture(gradientPicture(4, 4));
    displayer.AddMedia(QString(), QStringLiteral("Text"), textFile(QStringLiteral("a.txt"), "x"), mediatypeText, false);
    displayer.DisplayMediaItem(1);
    QSignalSpy spy(&displayer, &MediaDisplayer::RightClick);

    const QList<QWidget*> raising = {pictureArea(), textBox()->viewport(), tabs(), message(0), message(1), &displayer};
    for (QWidget* part : raising) {
        SCOPED_TRACE(part->objectName().toStdString());
        const qsizetype before = spy.count();
        QTest::mouseRelease(part, Qt::RightButton, {}, QPoint(2, 2));
        EXPECT_EQ(spy.count(), before + 1);
        QTest::mouseRelease(part, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(spy.count(), before + 1);
    }
    const qsizetype before = spy.count();
    QTest::mouseRelease(displayer.webView()->viewport(), Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(spy.count(), before);
}

TEST(MediaDisplayerStandardPlayerTest, NoAudioOutputMeansNoPlayer)
{
    if (!QMediaDevices::audioOutputs().isEmpty())
        GTEST_SKIP() << "this system has an audio output device";
    QWidget parent;
    EXPECT_EQ(MediaComponents::standard().createPlayer(&parent), nullptr);
    MediaDisplayer displayer;
    EXPECT_EQ(displayer.player(), nullptr);
}

// Drives the player through the backend alone, so the rules run on systems
// without a sound device too.
MediaComponents withBackendPlayer()
{
    MediaComponents components = MediaComponents::standard();
    components.createPlayer = [](QWidget* parent) { return MediaPlayerPane::create(parent); };
    return components;
}

class MediaDisplayerPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!displayer.player())
            GTEST_SKIP() << "no multimedia backend on this system";
        displayer.resize(100, 80);
        displayer.show();
        tune = writeWav(dir.filePath(QStringLiteral("tune.wav")));
        other = writeWav(dir.filePath(QStringLiteral("other.wav")));
        still = savePicture(gradientPicture(4, 4), dir.filePath(QStringLiteral("still.png")));
    }
    QTemporaryDir dir;
    MediaDisplayer displayer{nullptr, withBackendPlayer()};
    QString tune;
    QString other;
    QString still;
};

TEST_F(MediaDisplayerPlayerTest, BackgroundAudioKeepsPlayingUntilAnotherPlayerItem)
{
    displayer.AddMedia(QString(), QStringLiteral("Tune"), tune, mediatypeAudio, true);
    EXPECT_EQ(displayer.backgroundItem(), 1);
    EXPECT_TRUE(displayer.player()->isPlaying()) << "plays before any display";
    displayer.AddMedia(QString(), QStringLiteral("Other"), other, mediatypeAudio, true);
    EXPECT_EQ(displayer.backgroundItem(), 1);
    EXPECT_EQ(displayer.player()->fileName(), tune);
    displayer.AddMedia(QString(), QStringLiteral("Still"), still, mediatypePicture, false);
    displayer.AddMedia(QString(), QStringLiteral("Film"), other, mediatypeVideo, false);

    displayer.setCurrentTab(3);
    EXPECT_TRUE(displayer.player()->isPlaying());
    EXPECT_FALSE(displayer.player()->isVisible());
    displayer.setCurrentTab(1);
    EXPECT_TRUE(displayer.player()->isPlaying());
    EXPECT_TRUE(displayer.player()->isVisible());

    displayer.setCurrentTab(4);
    EXPECT_EQ(displayer.backgroundItem(), -1);
    EXPECT_FALSE(displayer.player()->isPlaying());
    EXPECT_EQ(displayer.player()->fileName(), other);
    EXPECT_TRUE(displayer.player()->isVisible());
}

TEST_F(MediaDisplayerPlayerTest, StopAndResetEndBackgroundAudio)
{
    displayer.AddMedia(QString(), QStringLiteral("Tune"), tune, mediatypeAudio, true);
    displayer.StopBackgroundMusic();
    EXPECT_FALSE(displayer.player()->isPlaying());
    EXPECT_EQ(displayer.backgroundItem(), -1);
    EXPECT_EQ(displayer.player()->fileName(), tune) << "the file stays loaded";

    displayer.Reset();
    displayer.AddMedia(QString(), QStringLiteral("Tune"), tune, mediatypeAudio, true);
    ASSERT_TRUE(displayer.player()->isPlaying());
    displayer.Reset();
    EXPECT_FALSE(displayer.player()->isPlaying());
    EXPECT_EQ(displayer.backgroundItem(), -1);
}

TEST_F(MediaDisplayerPlayerTest, ResizingReloadsAVideoStopped)
{
    displayer.AddMedia(QString(), QStringLiteral("Film"), other, mediatypeVideo, false);
    displayer.DisplayMediaItem(1);
    EXPECT_EQ(displayer.player()->fileName(), other);
    displayer.player()->play();
    ASSERT_TRUE(displayer.player()->isPlaying());
    displayer.resize(120, 90);
    EXPECT_FALSE(displayer.player()->isPlaying());
    EXPECT_EQ(displayer.player()->fileName(), other);
    EXPECT_EQ(displayer.player()->geometry(), QRect(0, 0, 120, 90));
}

TEST_F(MediaDisplayerPlayerTest, RightClickOverThePlayer)
{
    displayer.AddMedia(QString(), QStringLiteral("Tune"), tune, mediatypeAudio, false);
    displayer.DisplayMediaItem(1);
    QSignalSpy spy(&displayer, &MediaDisplayer::RightClick);
    QTest::mouseRelease(displayer.player(), Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(spy.count(), 1);
}

} // namespace
