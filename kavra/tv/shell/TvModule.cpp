/*
 * Makes the couch mode's services reachable from QML as Kavra.Tv singletons, with each engine
 * supplying its own objects. Register declares each name once per process with a factory. When QML
 * first uses a name in an engine, the factory reads the object that Provide stored as a dynamic
 * property of that engine. Provide must therefore run before that engine's QML touches any name.
 */
#include "shell/TvModule.h"

#include "input/ControllerMapper.h"
#include "input/GamepadManager.h"
#include "input/NavigationAction.h"
#include "input/NavigationInput.h"
#include "shell/GameFilter.h"
#include "shell/IdleWatch.h"
#include "shell/ModelTools.h"
#include "shell/PictureLibrary.h"
#include "shell/ScreenSizing.h"
#include "shell/Theme.h"
#include "shell/TvCatalogue.h"
#include "shell/TvSettings.h"
#include "shell/VideoFrames.h"

#include <QQmlEngine>
#include <QUrl>

namespace kavra {

namespace {

constexpr auto Uri = "Kavra.Tv";

QByteArray PropertyName(const char* name)
{
    // "Theme" becomes "kavraTvTheme"; the prefix keeps these properties apart from the engine's
    // others.
    return QByteArrayLiteral("kavraTv") + name;
}

template <typename T>
void RegisterService(const char* name)
{
    qmlRegisterSingletonType<T>(Uri, 1, 0, name, [name](QQmlEngine* engine, QJSEngine*) -> QObject* {
        auto* service = engine->property(PropertyName(name).constData()).value<QObject*>();
        // C++ ownership stops the QML engine from deleting an object that TvMode owns; a name
        // never provided yields null.
        if (service)
            QQmlEngine::setObjectOwnership(service, QQmlEngine::CppOwnership);
        return service;
    });
}

void SetService(QQmlEngine& engine, const char* name, QObject* service)
{
    Q_ASSERT(service);
    // The property holds a QObject*, which the factory reads back with value<QObject*>.
    engine.setProperty(PropertyName(name).constData(), QVariant::fromValue(service));
}

} // namespace

void TvModule::Register()
{
    // The function-local static runs the registrations only on the first call, however many
    // TvModes are made.
    static const bool registered = [] {
        RegisterService<NavigationInput>("Navigation");
        RegisterService<GamepadManager>("Gamepads");
        RegisterService<ControllerMapper>("Mapper");
        RegisterService<Theme>("Theme");
        RegisterService<PictureLibrary>("Pictures");
        RegisterService<ScreenSizing>("Sizing");
        RegisterService<IdleWatch>("Idle");
        RegisterService<ModelTools>("Models");
        RegisterService<TvCatalogue>("Catalogue");
        RegisterService<GameFilter>("Games");
        RegisterService<TvSettings>("Settings");
        qmlRegisterUncreatableMetaObject(NavigationAction::staticMetaObject, Uri, 1, 0, "NavigationAction",
                                         QStringLiteral("NavigationAction holds the actions' values only"));
        // ThemedLoader is a QML file from the resources, registered as a type under the same
        // import.
        qmlRegisterType(QUrl(QStringLiteral("qrc:/kavra/tv/ThemedLoader.qml")), Uri, 1, 0, "ThemedLoader");
        qmlRegisterType<VideoFrames>(Uri, 1, 0, "VideoFrames");
        return true;
    }();
    (void)registered;
}

void TvModule::Provide(QQmlEngine& engine, const Services& services)
{
    SetService(engine, "Navigation", services.navigation);
    SetService(engine, "Gamepads", services.gamepads);
    SetService(engine, "Mapper", services.mapper);
    SetService(engine, "Theme", services.theme);
    SetService(engine, "Pictures", services.pictures);
    SetService(engine, "Sizing", services.sizing);
    SetService(engine, "Idle", services.idle);
    SetService(engine, "Models", services.models);
    SetService(engine, "Catalogue", services.catalogue);
    SetService(engine, "Games", services.games);
    SetService(engine, "Settings", services.settings);
}

} // namespace kavra
