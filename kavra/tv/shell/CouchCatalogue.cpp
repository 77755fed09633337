#include "shell/CouchCatalogue.h"

#include "app/AppContext.h"
#include "catalogue/EmulatorListModel.h"
#include "catalogue/GameListModel.h"
#include "catalogue/IndexList.h"
#include "input/GamepadManager.h"
#include "launch/LaunchSession.h"

#include <QQuickView>
#include <QTimer>

namespace kavra {

namespace {

// The texts' names, in the order of their numbers from CouchCatalogue::FirstText.
constexpr const char* TextNames[] = {
    "systems", "oneGame", "games",   "noGames",      "year", "maker", "genre",   "players",
    "timesPlayed", "timePlayed", "minutes", "hoursMinutes", "play", "back",  "playing",
};

} // namespace

CouchCatalogue::CouchCatalogue(AppContext& context, QObject* parent)
    : TvCatalogue(parent),
      m_context(context),
      m_systems(std::make_unique<EmulatorListModel>(context.model)),
      m_games(std::make_unique<GameListModel>(context.model))
{
    QVariantMap texts;
    int number = FirstText;
    for (const char* name : TextNames)
        texts.insert(QString::fromLatin1(name), context.localiser.RuntimeTextItem(number++));
    setTexts(texts);
}

CouchCatalogue::~CouchCatalogue() = default;

QAbstractItemModel* CouchCatalogue::systems() const
{
    return m_systems.get();
}

QAbstractItemModel* CouchCatalogue::games() const
{
    return m_games.get();
}

void CouchCatalogue::showSystem(int row)
{
    const int emulator = m_systems->emulatorAt(row);
    if (emulator < 0)
        return;
    m_games->setSelection(IndexListText({emulator}), GamesListing::Mode::AllSelected);
}

void CouchCatalogue::launch(int row)
{
    const int game = m_games->gameAt(row);
    if (game < 0 || playing())
        return;
    setPlaying(true);
    // Not from within the screen's handler: the session waits for the
    // emulator, and the window goes on being drawn meanwhile.
    QTimer::singleShot(0, this, [this, game] { run(game); });
}

void CouchCatalogue::run(int game)
{
    if (m_tv)
        m_tv->gamepads().release();
    const LaunchOutcome outcome = LaunchSession(m_context, LaunchDialect::Native(), this).Launch({}, game, false);
    Q_UNUSED(outcome); // what went wrong was shown; the statistics come through the model
    if (m_tv)
        m_tv->gamepads().takeBack();
    setPlaying(false);
    Q_EMIT launchEnded(m_games->rowOf(game));
}

void CouchCatalogue::minimise()
{
    if (!m_tv)
        return;
    m_shownAs = m_tv->window().windowStates();
    m_tv->window().showMinimized();
}

void CouchCatalogue::restoreNormal()
{
    if (!m_tv)
        return;
    QQuickView& window = m_tv->window();
    window.setWindowStates(m_shownAs & ~Qt::WindowMinimized);
    window.show();
    window.requestActivate();
}

CouchMode::CouchMode(AppContext& context, TvMode::Setup setup)
    : m_catalogue(context), m_tv(std::make_unique<TvMode>(std::move(setup), &m_catalogue))
{
    m_catalogue.attach(*m_tv);
}

} // namespace kavra
