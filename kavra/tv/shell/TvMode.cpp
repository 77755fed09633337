/*
 * Builds the couch mode's window and the services its QML uses, and turns a close of that window
 * into a leave request. The constructor makes the input, picture, sizing, idle, model and settings
 * services and hands them, with the catalogue, to the engine through TvModule. It then loads
 * Root.qml into a view and forwards the root item's leaveRequested and activated signals. Without
 * a catalogue it uses the base TvCatalogue, which is not available, and the games then come from
 * the model given to setModel.
 */
#include "shell/TvMode.h"

#include "input/ControllerMapper.h"
#include "input/ControllerMappingFile.h"
#include "input/GamepadManager.h"
#include "input/NavigationInput.h"
#include "shell/GameFilter.h"
#include "shell/IdleWatch.h"
#include "shell/KeyboardNavigation.h"
#include "shell/ModelTools.h"
#include "shell/PictureLibrary.h"
#include "shell/ScreenSizing.h"
#include "shell/Theme.h"
#include "shell/TvCatalogue.h"
#include "shell/TvModule.h"
#include "shell/TvSettings.h"

#include <QAbstractItemModel>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace kavra {

namespace {

// Without a graphics device Qt Quick's OpenGL runs on a software rasteriser
// (Mesa's llvmpipe), which costs more memory, more start-up and slower frames
// than Qt Quick's own software renderer. A renderer chosen through Qt's
// variables is left as it is.
void ChooseRenderer()
{
#ifdef Q_OS_LINUX
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    const bool softwareGl = qEnvironmentVariableIntValue("LIBGL_ALWAYS_SOFTWARE") != 0;
    // A render node under /dev/dri counts as a graphics device; QDir::System is the filter that
    // lists device nodes.
    const bool graphicsDevice =
        !QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty();
    if (softwareGl || !graphicsDevice)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
#endif
}

} // namespace

TvMode::Setup TvMode::Setup::ForFolders(const QString& sharedDataFolder, const QString& applicationFolder)
{
    Setup setup;
    setup.shippedTheme = sharedDataFolder + QStringLiteral("/tv");
    setup.userTheme = applicationFolder + QStringLiteral("/tv");
    setup.mappingFile = applicationFolder + QLatin1Char('/') + QString::fromLatin1(ControllerMappingFile::FileName);
    setup.settingsFile = applicationFolder + QLatin1Char('/') + QString::fromLatin1(TvSettings::FileName);
    // Pictures are decoded at the size shown, which follows the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setup.pictureCacheBytes = PictureLibrary::CacheBytesFor(screen->size() * screen->devicePixelRatio());
    return setup;
}

TvMode::TvMode(Setup setup, TvCatalogue* catalogue, QObject* parent) : QObject(parent)
{
    TvModule::Register();
    m_navigation = std::make_unique<NavigationInput>();
    m_gamepads = std::make_unique<GamepadManager>(*m_navigation, setup.mappingFile);
    m_mapper = std::make_unique<ControllerMapper>(*m_gamepads);
    m_pictures = std::make_unique<PictureLibrary>(setup.pictureCacheBytes);
    m_sizing = std::make_unique<ScreenSizing>();
    m_idle = std::make_unique<IdleWatch>();
    m_models = std::make_unique<ModelTools>();
    if (!catalogue) {
        m_noCatalogue = std::make_unique<TvCatalogue>();
        catalogue = m_noCatalogue.get();
    }
    m_catalogue = catalogue;
    m_games = std::make_unique<GameFilter>();
    // The filter takes the catalogue's games only when both its models exist; otherwise it stays
    // empty until setModel.
    if (m_catalogue->available())
        m_games->setSourceModel(m_catalogue->games());
    m_settings = std::make_unique<TvSettings>(setup.settingsFile);
    m_engine = std::make_unique<QQmlEngine>();
    m_theme = std::make_unique<Theme>(*m_engine, setup.shippedTheme, setup.userTheme);
    // The pictures and services must be on the engine before setSource loads Root.qml, since the
    // singletons read them when QML first uses them.
    m_pictures->install(*m_engine);
    TvModule::Provide(*m_engine, {m_navigation.get(), m_gamepads.get(), m_mapper.get(), m_theme.get(),
                                  m_pictures.get(), m_sizing.get(), m_idle.get(), m_models.get(), m_catalogue,
                                  m_games.get(), m_settings.get()});

    // Must run before the view is made, because the graphics API is fixed once the first Qt Quick
    // window exists.
    ChooseRenderer();
    m_window = std::make_unique<QQuickView>(m_engine.get(), nullptr);
    m_window->setTitle(QStringLiteral("Kavra"));
    m_window->setColor(Qt::black);
    m_window->setResizeMode(QQuickView::SizeRootObjectToView);
    m_keyboard = std::make_unique<KeyboardNavigation>(*m_navigation);
    m_keyboard->watch(m_window.get());
    m_window->installEventFilter(this);
    m_window->setSource(QUrl(QStringLiteral("qrc:/kavra/tv/Root.qml")));
    if (QQuickItem* rootItem = root()) {
        // The root's signals are declared in QML, hence the string-based connects; if Root.qml
        // fails to load, root() is null and nothing is forwarded.
        connect(rootItem, SIGNAL(leaveRequested()), this, SIGNAL(leaveRequested()));
        connect(rootItem, SIGNAL(activated(int)), this, SIGNAL(activated(int)));
    }

    m_idle->setSeconds(setup.idleSeconds);
    // With gamepads off, nothing is started and the problem text stays empty.
    if (setup.gamepads)
        m_gamepadProblem = m_gamepads->start();
}

TvMode::~TvMode()
{
    // The window's objects first: they hold on to the services.
    m_keyboard.reset();
    // The keyboard watcher goes before the window it watches, and the theme's components before
    // the engine that made them.
    m_window.reset();
    m_theme.reset();
    m_engine.reset();
}

bool TvMode::eventFilter(QObject* watched, QEvent* event)
{
    // Only a Close of the own window is handled; every other event passes on.
    if (watched != m_window.get() || event->type() != QEvent::Close)
        return QObject::eventFilter(watched, event);
    // Ignoring the close keeps the window open whether or not leaving is requested.
    event->ignore();
    // While a game runs the couch mode waits for it, as Back does.
    if (!m_catalogue->playing())
        Q_EMIT leaveRequested();
    // True stops the close from reaching the window.
    return true;
}

void TvMode::setModel(QAbstractItemModel* model)
{
    // With an available catalogue the model is ignored and the filter keeps the catalogue's games.
    if (!m_catalogue->available())
        m_games->setSourceModel(model);
}

QQuickItem* TvMode::root() const
{
    return m_window->rootObject();
}

QQuickItem* TvMode::shell() const
{
    QQuickItem* rootItem = root();
    // Finds the child named "shell" under the root and returns its "item" property; null at any
    // missing step, for example before the theme's shell has loaded.
    QObject* loader = rootItem ? rootItem->findChild<QObject*>(QStringLiteral("shell")) : nullptr;
    return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
}

} // namespace kavra
