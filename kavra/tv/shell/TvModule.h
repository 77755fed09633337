#pragma once

class QObject;
class QQmlEngine;

namespace kavra {

class ControllerMapper;
class GameFilter;
class GamepadManager;
class IdleWatch;
class ModelTools;
class NavigationInput;
class PictureLibrary;
class ScreenSizing;
class Theme;
class TvCatalogue;
class TvSettings;

// "import Kavra.Tv": what the couch mode's QML sees. Each engine has its own
// objects behind the names:
//   Navigation  NavigationInput: triggered(action, repeated), activity()
//   Gamepads    GamepadManager: controllers, released
//   Mapper      ControllerMapper: the mapping procedure under way
//   Theme       Theme: component(name), problems
//   Pictures    PictureLibrary: url(path)
//   Sizing      ScreenSizing: px(at1080), text, tileWidth, ...
//   Idle        IdleWatch: idle, seconds
//   Models      ModelTools: letterJump, value, randomRow
//   Catalogue   TvCatalogue: systems, games, choices, launch(row), texts
//   Games       GameFilter: the games shown, filtered and ordered
//   Settings    TvSettings: the couch mode's own settings (gamesView)
// plus the enumeration NavigationAction (NavigationAction.Up, ...) and the
// type ThemedLoader (a Loader of a theme file by name).
class TvModule {
public:
    struct Services {
        NavigationInput* navigation = nullptr;
        GamepadManager* gamepads = nullptr;
        ControllerMapper* mapper = nullptr;
        Theme* theme = nullptr;
        PictureLibrary* pictures = nullptr;
        ScreenSizing* sizing = nullptr;
        IdleWatch* idle = nullptr;
        ModelTools* models = nullptr;
        TvCatalogue* catalogue = nullptr;
        GameFilter* games = nullptr;
        TvSettings* settings = nullptr;
    };

    // Once per process; later calls do nothing.
    static void Register();
    // The objects `engine`'s names stand for; every one must be given.
    static void Provide(QQmlEngine& engine, const Services& services);
};

} // namespace kavra
