#pragma once

#include "input/NavigationAction.h"
#include "preview/SampleGamesModel.h"
#include "shell/TvMode.h"

#include <QQuickItem>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace kavra::test {

// The couch mode's window on the offscreen platform over a made-up list,
// with the shipped theme and a user's theme folder of the test's own.
class TvFixture {
public:
    struct Options {
        int games = 100;
        QStringList pictures;
        QSize size{1280, 720};
        bool gamepads = false;
    };

    TvFixture();
    ~TvFixture();

    // Writes a file of the user's theme ("Tile" -> <user theme>/Tile.qml).
    void writeUserFile(const QString& name, const QByteArray& qml);
    // Shows the window and waits for its first frame.
    void show(const Options& options);
    // Waits until the view has settled: no picture asked for or decoded.
    void settle();

    TvMode& tv() { return *m_tv; }
    QQuickItem* grid() const;
    // The tiles made now (however many the grid keeps).
    QList<QQuickItem*> tiles(const QString& objectName = QStringLiteral("tile")) const;
    QQuickItem* find(const QString& objectName) const;
    int currentIndex() const;
    // Presses and lets go, as a key or button would.
    void act(NavigationAction::Value action);
    QString userTheme() const { return m_dir.filePath(QStringLiteral("app/tv")); }
    QString appFolder() const { return m_dir.filePath(QStringLiteral("app")); }
    QString shippedTheme() const;
    void setShippedTheme(const QString& folder) { m_shippedTheme = folder; }

    // `count` small pictures, each of its own colour, for the pictures tests.
    QStringList makePictures(int count, QSize size = {120, 160});

private:
    QTemporaryDir m_dir;
    QString m_shippedTheme;
    std::unique_ptr<SampleGamesModel> m_model;
    std::unique_ptr<TvMode> m_tv;
};

// Every item under `item` (itself included) with that object name, by the
// visual tree, which is where a view keeps its delegates.
QList<QQuickItem*> ItemsNamed(QQuickItem* item, const QString& objectName);

} // namespace kavra::test
