#include "TvFixture.h"
#include "shell/PictureLibrary.h"
#include "shell/PictureResponse.h"
#include "shell/PictureStore.h"
#include "support/TestFiles.h"

#include <QColor>
#include <QImage>
#include <QQuickTextureFactory>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavra;
using A = NavigationAction;
using test::TvFixture;

namespace {

QString MakePicture(const QTemporaryDir& dir, const QString& name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

// Waits for the response and gives its picture's size (or its error).
struct Answer {
    QSize size;
    QString error;
};
Answer Wait(PictureResponse* response)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return response->isFinished(); }, 5000));
    Answer answer;
    answer.error = response->errorString();
    if (QQuickTextureFactory* factory = response->textureFactory()) {
        answer.size = factory->textureSize();
        delete factory;
    }
    delete response;
    return answer;
}

} // namespace

TEST(PictureStore, DecodeSize)
{
    struct Case {
        QSize original;
        QSize shown;
        QSize decoded;
    };
    const Case cases[] = {
        {{1200, 1600}, {240, 320}, {240, 320}},
        {{1600, 1200}, {240, 320}, {240, 180}},
        {{1200, 1600}, {300, 0}, {300, 400}},
        {{1200, 1600}, {0, 400}, {300, 400}},
        // Never larger than the picture is.
        {{100, 50}, {480, 640}, {100, 50}},
        {{100, 50}, {}, {100, 50}},
        // A sliver still has a pixel.
        {{4000, 10}, {40, 40}, {40, 1}},
        {{}, {40, 40}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureStore::DecodeSize(c.original, c.shown), c.decoded) << c.original.width() << "x"
                                                                             << c.original.height();
}

TEST(PictureStore, PictureIsDecodedOnceAtTheSizeShownAndThenComesFromTheCache)
{
    QTemporaryDir dir;
    const QString path = MakePicture(dir, QStringLiteral("box.png"), {600, 800});
    PictureStore store(64 * 1024 * 1024);
    PictureResponse* first = store.request(path, {150, 200});
    PictureResponse* second = store.request(path, {150, 200});
    EXPECT_EQ(Wait(first).size, QSize(150, 200));
    EXPECT_EQ(Wait(second).size, QSize(150, 200));
    EXPECT_EQ(Wait(store.request(path, {150, 200})).size, QSize(150, 200));
    PictureStore::Statistics statistics = store.statistics();
    EXPECT_EQ(statistics.decodes, 1);
    EXPECT_EQ(statistics.joined + statistics.cacheHits, 2);
    EXPECT_EQ(store.cachedBytes(), 150 * 200 * 4);

    // Another size is another picture.
    EXPECT_EQ(Wait(store.request(path, {300, 0})).size, QSize(300, 400));
    EXPECT_EQ(store.statistics().decodes, 2);
}

TEST(PictureStore, CacheStaysWithinItsBound)
{
    QTemporaryDir dir;
    const qint64 bound = 3 * 100 * 100 * 4;
    PictureStore store(bound);
    QStringList paths;
    for (int i = 0; i < 6; ++i)
        paths.append(MakePicture(dir, QStringLiteral("%1.png").arg(i), {100, 100}));
    for (const QString& path : paths)
        Wait(store.request(path, {100, 100}));
    EXPECT_LE(store.cachedBytes(), bound);
    EXPECT_GT(store.cachedBytes(), 0);
    // The first ones made room for the last: read again when asked again.
    Wait(store.request(paths.first(), {100, 100}));
    EXPECT_EQ(store.statistics().decodes, 7);
    Wait(store.request(paths.last(), {100, 100}));
    EXPECT_EQ(store.statistics().decodes, 7);
}

TEST(PictureStore, UnreadablePictureAnswersWithItsReason)
{
    QTemporaryDir dir;
    PictureStore store(1024 * 1024);
    const Answer missing = Wait(store.request(dir.filePath(QStringLiteral("gone.png")), {100, 100}));
    EXPECT_FALSE(missing.size.isValid());
    EXPECT_TRUE(missing.error.contains(QStringLiteral("gone.png"))) << missing.error.toStdString();
    test::writeBytes(dir.filePath(QStringLiteral("broken.jpg")), "not a picture");
    EXPECT_FALSE(Wait(store.request(dir.filePath(QStringLiteral("broken.jpg")), {100, 100})).error.isEmpty());
    EXPECT_EQ(store.statistics().failures, 2);
    EXPECT_EQ(store.cachedBytes(), 0);
}

TEST(PictureLibrary, AddressKeepsEveryCharacterOfThePath)
{
    PictureLibrary library;
    EXPECT_EQ(library.url(QString()), QString());
    const QString path = QStringLiteral("/home/me/Box Art/Pac-Man #2 (100%)?.png");
    const QString url = library.url(path);
    EXPECT_TRUE(url.startsWith(QStringLiteral("image://picture/%2Fhome%2Fme%2FBox%20Art"))) << url.toStdString();
    EXPECT_FALSE(url.mid(16).contains(QLatin1Char('#')));
    EXPECT_FALSE(url.mid(16).contains(QLatin1Char('?')));
}

// The cache follows the screen: three screens of pictures, never less than 16 MiB.
TEST(PictureLibrary, CacheHoldsThreeScreensOfPictures)
{
    struct Case {
        QSize screen;
        qint64 bytes;
    };
    const Case cases[] = {
        {{1280, 720}, 16ll * 1024 * 1024},
        {{1920, 1080}, 1920ll * 1080 * 4 * 3},
        {{3840, 2160}, 3840ll * 2160 * 4 * 3},
        {{}, 16ll * 1024 * 1024},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureLibrary::CacheBytesFor(c.screen), c.bytes) << c.screen.width() << "x" << c.screen.height();
}

TEST(PictureLibrary, GridReadsEachPictureOnceWhileItIsOnScreen)
{
    TvFixture fixture;
    // Every game its own picture, with a path that needs escaping.
    const QStringList pictures = fixture.makePictures(120);
    fixture.show({120, pictures, {1280, 720}});
    PictureStore& store = fixture.tv().pictures().store();
    const qint64 first = store.statistics().decodes;
    const qsizetype tiles = fixture.tiles().size();
    EXPECT_GT(first, 0);
    EXPECT_LE(first, tiles);
    EXPECT_EQ(store.statistics().failures, 0);
    QList<QQuickItem*> shown = test::ItemsNamed(fixture.grid(), QStringLiteral("picture"));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.first()->property("status").toInt() == 1; })); // Image.Ready

    // Moving along the row changes which tile stands out, not what is read.
    fixture.act(A::Right);
    fixture.act(A::Right);
    fixture.settle();
    EXPECT_EQ(store.statistics().decodes, first);

    // A page down reads the new rows; back up, the first rows come from the
    // cache.
    fixture.act(A::PageDown);
    fixture.settle();
    const qint64 afterPage = store.statistics().decodes;
    EXPECT_GT(afterPage, first);
    fixture.act(A::PageUp);
    fixture.settle();
    EXPECT_EQ(store.statistics().decodes, afterPage);
}
