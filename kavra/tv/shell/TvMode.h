#pragma once

#include "shell/PictureLibrary.h"

#include <QObject>
#include <QString>
#include <memory>

class QAbstractItemModel;
class QQmlEngine;
class QQuickItem;
class QQuickView;

namespace kavra {

class ControllerMapper;
class GameFilter;
class GamepadManager;
class IdleWatch;
class KeyboardNavigation;
class ModelTools;
class NavigationInput;
class ScreenSizing;
class Theme;
class TvCatalogue;
class TvSettings;

// The couch mode's window and everything behind it: input from keys and
// gamepads, the theme, the pictures, the sizes, the screen saver. What the
// screens show comes from the model given to `setModel`; see
// kavra/tv/README.md for how a screen receives it and its actions.
class TvMode : public QObject {
    Q_OBJECT
public:
    struct Setup {
        QString shippedTheme; // <shared data>/tv
        QString userTheme;    // <application folder>/tv; may be missing
        QString mappingFile;  // <application folder>/gamecontrollerdb.txt
        QString settingsFile; // <application folder>/CouchMode.ini; empty: kept for this run only
        qint64 pictureCacheBytes = PictureLibrary::DefaultCacheBytes; // ForFolders: by the screen
        int idleSeconds = 300;
        bool gamepads = true;

        static Setup ForFolders(const QString& sharedDataFolder, const QString& applicationFolder);
    };

    // `catalogue` is what the screens show (kept alive by the caller while
    // the window is); without one the shell shows the model of `setModel`.
    explicit TvMode(Setup setup, TvCatalogue* catalogue = nullptr, QObject* parent = nullptr);
    ~TvMode() override;

    // The list the shell shows (roles "title" and "picture") when there is
    // no catalogue; the caller keeps it alive while it is shown.
    void setModel(QAbstractItemModel* model);

    // Why the gamepads cannot be used; empty when they can (or are not asked for).
    const QString& gamepadProblem() const { return m_gamepadProblem; }

    QQuickView& window() { return *m_window; }
    QQmlEngine& engine() { return *m_engine; }
    QQuickItem* root() const;
    // The theme's shell (Shell.qml's object); null while there is none.
    QQuickItem* shell() const;
    NavigationInput& navigation() { return *m_navigation; }
    GamepadManager& gamepads() { return *m_gamepads; }
    ControllerMapper& mapper() { return *m_mapper; }
    Theme& theme() { return *m_theme; }
    PictureLibrary& pictures() { return *m_pictures; }
    ScreenSizing& sizing() { return *m_sizing; }
    IdleWatch& idle() { return *m_idle; }
    ModelTools& models() { return *m_models; }
    TvCatalogue& catalogue() { return *m_catalogue; }
    // The games shown: the catalogue's or setModel's, filtered and ordered.
    GameFilter& games() { return *m_games; }
    TvSettings& settings() { return *m_settings; }

Q_SIGNALS:
    // Back with nothing left to go back from, or the window closed (the
    // window manager's close, Alt+F4) while no game runs: to the desk
    // windows. The window stays open for them to hide: were it the last
    // one closed, the program would end.
    void leaveRequested();
    // The user chose the model's row.
    void activated(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Declared in the order they are made; destroyed backwards, the window
    // (and the objects QML made) before the theme's components and the engine.
    std::unique_ptr<NavigationInput> m_navigation;
    std::unique_ptr<GamepadManager> m_gamepads;
    std::unique_ptr<ControllerMapper> m_mapper;
    std::unique_ptr<PictureLibrary> m_pictures;
    std::unique_ptr<ScreenSizing> m_sizing;
    std::unique_ptr<IdleWatch> m_idle;
    std::unique_ptr<ModelTools> m_models;
    std::unique_ptr<TvCatalogue> m_noCatalogue;
    TvCatalogue* m_catalogue = nullptr;
    std::unique_ptr<GameFilter> m_games;
    std::unique_ptr<TvSettings> m_settings;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<Theme> m_theme;
    std::unique_ptr<QQuickView> m_window;
    std::unique_ptr<KeyboardNavigation> m_keyboard;
    QString m_gamepadProblem;
};

} // namespace kavra
