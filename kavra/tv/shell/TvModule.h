#pragma once

class QObject;
class QQmlEngine;

namespace kavra {

class ControllerMapper;
class GamepadManager;
class IdleWatch;
class ModelTools;
class NavigationInput;
class PictureLibrary;
class ScreenSizing;
class Theme;
class TvCatalogue;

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
//   Catalogue   TvCatalogue: systems, games, launch(row), texts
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
    };

    // Once per process; later calls do nothing.
    static void Register();
    // The objects `engine`'s names stand for; every one must be given.
    static void Provide(QQmlEngine& engine, const Services& services);
};

} // namespace kavra
