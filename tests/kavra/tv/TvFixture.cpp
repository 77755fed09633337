#include "TvFixture.h"

#include "input/NavigationInput.h"
#include "shell/PictureLibrary.h"
#include "shell/PictureStore.h"
#include "support/TestFiles.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QQuickView>
#include <QTest>
#include <gtest/gtest.h>

namespace kavra::test {

QList<QQuickItem*> ItemsNamed(QQuickItem* item, const QString& objectName)
{
    QList<QQuickItem*> found;
    if (!item)
        return found;
    if (item->objectName() == objectName)
        found.append(item);
    for (QQuickItem* child : item->childItems())
        found += ItemsNamed(child, objectName);
    return found;
}

TvFixture::TvFixture() : m_shippedTheme(QStringLiteral(KAVRA_DATA_DIR "/tv"))
{
    QDir().mkpath(userTheme());
}

TvFixture::~TvFixture()
{
    m_tv.reset();
}

QString TvFixture::shippedTheme() const
{
    return m_shippedTheme;
}

void TvFixture::writeUserFile(const QString& name, const QByteArray& qml)
{
    writeBytes(userTheme() + QLatin1Char('/') + name + QStringLiteral(".qml"), qml);
}

QStringList TvFixture::makePictures(int count, QSize size)
{
    QStringList pictures;
    QDir().mkpath(m_dir.filePath(QStringLiteral("pictures")));
    for (int i = 0; i < count; ++i) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((i * 37) % 360, 200, 200));
        const QString path = m_dir.filePath(QStringLiteral("pictures/%1.png").arg(i, 4, 10, QLatin1Char('0')));
        EXPECT_TRUE(image.save(path));
        pictures.append(path);
    }
    return pictures;
}

void TvFixture::show(const Options& options)
{
    TvMode::Setup setup = TvMode::Setup::ForFolders(QString(), appFolder());
    setup.shippedTheme = m_shippedTheme;
    setup.gamepads = options.gamepads;
    setup.idleSeconds = 0;
    m_model = std::make_unique<SampleGamesModel>(options.games, options.pictures);
    m_tv = std::make_unique<TvMode>(setup);
    // Gamepad tests poll by hand; no repeat gets in their way.
    m_tv->navigation().setTiming({60000, 60000});
    m_tv->setModel(m_model.get());
    m_tv->window().resize(options.size);
    m_tv->window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_tv->window()));
    settle();
}

void TvFixture::settle()
{
    // Until the view has stopped moving and asks for no more pictures: a
    // loaded machine can take several frames to play a scroll.
    PictureStore& store = m_tv->pictures().store();
    for (int round = 0; round < 50; ++round) {
        const qint64 requests = store.statistics().requests;
        store.waitForIdle();
        QTest::qWait(120);
        if (store.statistics().requests == requests)
            return;
    }
}

QQuickItem* TvFixture::find(const QString& objectName) const
{
    const QList<QQuickItem*> items = ItemsNamed(m_tv->root(), objectName);
    return items.isEmpty() ? nullptr : items.first();
}

QQuickItem* TvFixture::grid() const
{
    return find(QStringLiteral("grid"));
}

QList<QQuickItem*> TvFixture::tiles(const QString& objectName) const
{
    QQuickItem* view = grid();
    if (!view)
        return {};
    // Items the view keeps for reuse are hidden; they count as made.
    return ItemsNamed(view, objectName);
}

int TvFixture::currentIndex() const
{
    QQuickItem* view = grid();
    return view ? view->property("currentIndex").toInt() : -1;
}

void TvFixture::act(NavigationAction::Value action)
{
    m_tv->navigation().press(action, QStringLiteral("test"));
    m_tv->navigation().release(action, QStringLiteral("test"));
}

} // namespace kavra::test
