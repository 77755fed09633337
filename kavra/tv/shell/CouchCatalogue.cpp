/*
 * Gives the couch screens the program's own catalogue: emulator and game list models over the
 * context's model, wrapped as the tiles of CouchSystems and the played games of PlayedGames, plus
 * the choices of GameChoices. A tile picked in showSystem selects emulators into the game list.
 * launch queues run, which holds a LaunchSession for the length of the game with the controllers
 * released, then takes them back and emits launchEnded. While a session runs, the end-game
 * combination reaches askEndGame, which brings the window forward, and answerEndGame either ends
 * the session or puts the window back. Until attach sets m_tv, the steps on the window and
 * controllers are skipped.
 */
#include "shell/CouchCatalogue.h"

#include "app/AppContext.h"
#include "app/GameInformation.h"
#include "catalogue/EmulatorListModel.h"
#include "catalogue/GameListModel.h"
#include "catalogue/IndexList.h"
#include "input/GamepadManager.h"
#include "files/TextFile.h"
#include "launch/LaunchSession.h"
#include "shell/CouchSystems.h"
#include "shell/GameChoices.h"
#include "shell/PlayedGames.h"
#include "shell/TvBenchProbe.h"
#include "shell/TvSettings.h"

#include <QFileInfo>
#include <QQuickView>
#include <QTimer>

#include <cstdlib>

namespace kavra {

namespace {

// The texts' names, in the order of their numbers from CouchCatalogue::FirstText.
constexpr const char* TextNames[] = {
    "systems", "oneGame", "games",   "noGames",      "year", "maker", "genre",   "players",
    "timesPlayed", "timePlayed", "minutes", "hoursMinutes", "play", "back",  "playing",
    "recentlyPlayed", "mostPlayed", "filters", "search", "any", "favourites", "yes", "no",
    "view", "grid", "list", "clearFilters", "shownOf", "space", "delete", "done", "endGame", "close",
    "settings", "off",
};

} // namespace

CouchCatalogue::CouchCatalogue(AppContext& context, QObject* parent)
    : TvCatalogue(parent),
      m_context(context),
      m_systems(std::make_unique<EmulatorListModel>(context.model)),
      m_games(std::make_unique<GameListModel>(context.model))
{
    // Each name gets the runtime text numbered from FirstText in list order: "systems" takes 409
    // and "oneGame" 410, so a name inserted in TextNames shifts every text after it.
    QVariantMap texts;
    int number = FirstText;
    for (const char* name : TextNames)
        texts.insert(QString::fromLatin1(name), context.localiser.RuntimeTextItem(number++));
    setTexts(texts);
    // Without an application folder the path stays empty; otherwise it is that folder, a slash and
    // PlayedGames::FileName.
    const QString plays = context.gstrAppPath.isEmpty()
        ? QString()
        : context.gstrAppPath + QLatin1Char('/') + QString::fromLatin1(PlayedGames::FileName);
    // Built after m_games and before m_tiles, which reads it; the members are declared in the same
    // order, so each is destroyed before what it refers to.
    m_played = std::make_unique<PlayedGames>(context.model, *m_games, plays);
    m_tiles = std::make_unique<CouchSystems>(context.model, *m_systems, *m_played, texts.value(QStringLiteral("recentlyPlayed")).toString(),
                                             texts.value(QStringLiteral("mostPlayed")).toString());
    m_choices = std::make_unique<GameChoices>(context, texts.value(QStringLiteral("off")).toString());
}

CouchCatalogue::~CouchCatalogue() = default;

QAbstractItemModel* CouchCatalogue::systems() const
{
    return m_tiles.get();
}

QAbstractItemModel* CouchCatalogue::games() const
{
    return m_played.get();
}

QAbstractItemModel* CouchCatalogue::choices() const
{
    return m_choices.get();
}

int CouchCatalogue::tileOf(int emulator) const
{
    // An emulator not in the list gives -1; otherwise its list row is shifted past the recent and
    // most played tiles, so list row 2 becomes tile 4.
    const int row = m_systems->rowOf(EmulatorId(emulator));
    return row < 0 ? -1 : m_tiles->rowOfListRow(row);
}

void CouchCatalogue::showSystem(int row)
{
    // The recent and most played tiles carry an order and show every emulator's games; any other
    // tile selects just its own emulator.
    if (!m_tiles->order(row).isEmpty()) {
        showAll();
        return;
    }
    const int emulator = m_systems->emulatorAt(m_tiles->listRow(row));
    // A tile with no emulator behind it leaves the game list as it was.
    if (emulator < 0)
        return;
    showEmulators({emulator});
}

void CouchCatalogue::showAll()
{
    QList<int> emulators;
    // Row 0 is the favourites entry, whose games are all some emulator's.
    for (int row = 1; row < m_systems->rowCount(); ++row)
        emulators.append(m_systems->emulatorAt(row));
    showEmulators(emulators);
}

void CouchCatalogue::showEmulators(const QList<int>& emulators)
{
    m_games->setSelection(IndexListText(emulators), GamesListing::Mode::AllSelected);
}

QString CouchCatalogue::description(int row)
{
    const int game = m_games->gameAt(row);
    if (game < 0)
        return {};
    const Catalogue& catalogue = m_context.catalogue;
    const EmulatorRecord& emulator = catalogue.emulatorOf(catalogue.game(GameId(game)));
    const QFileInfo file(emulator.strGameInfoFile);
    if (emulator.strGameInfoFile.isEmpty() || !file.isFile())
        return {};
    // The file is read again only when its path or modification time differs from the cached one,
    // so pages of the same system reuse the text.
    if (m_information.path != emulator.strGameInfoFile || m_information.modified != file.lastModified())
        m_information = {emulator.strGameInfoFile, file.lastModified(), ReadWholeFile(emulator.strGameInfoFile)};
    // A game without an entry under its key gets an empty description, as does a system without an
    // information file; CRLF line ends become plain newlines and the ends are trimmed.
    bool found = false;
    const QString entry =
        GameInformation::FindEntry(emulator, m_information.text, GameInformation::GameKey(m_context, game), &found);
    // Lines joined into paragraphs; the screen wraps them at its width.
    return found ? GameInformation::Reflow(entry, 0).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed() : QString();
}

void CouchCatalogue::showChoices(int row)
{
    m_choices->setGame(m_games->gameAt(row));
}

void CouchCatalogue::changeChoice(int choice, int by)
{
    m_choices->change(choice, by);
}

void CouchCatalogue::launch(int row)
{
    const int game = m_games->gameAt(row);
    // Refused while a game plays; playing is set before the deferred run, so a second press in
    // between is refused too.
    if (game < 0 || playing())
        return;
    setPlaying(true);
    // Not from within the screen's handler: the session waits for the
    // emulator, and the window goes on being drawn meanwhile.
    QTimer::singleShot(0, this, [this, game] { run(game); });
}

void CouchCatalogue::attach(TvMode& tv)
{
    m_tv = &tv;
    connect(&tv.gamepads(), &GamepadManager::endGameRequested, this, &CouchCatalogue::askEndGame);
}

void CouchCatalogue::run(int game)
{
    // The session lives on this frame for the whole game: Launch returns only when it is over, and
    // m_session points at it only meanwhile, so askEndGame and answerEndGame see null between
    // games.
    LaunchSession session(m_context, LaunchDialect::Native(), this);
    if (m_tv) {
        // Read at each game: a theme may change it meanwhile (Settings.setValue).
        const EndGameCombination::Settings combination = EndGameCombination::FromSetting(
            m_tv->settings().value(QString::fromLatin1(EndGameCombination::SettingName)));
        // The session can be ended only when the combination is on; the gamepads listen for the
        // same combination, then let go so the emulator has them.
        session.setEndable(combination.enabled);
        m_tv->gamepads().setEndGameCombination(combination);
        m_tv->gamepads().release();
    }
    m_session = &session;
    const LaunchOutcome outcome = session.Launch({}, game, false);
    Q_UNUSED(outcome); // what went wrong was shown; the statistics come through the model
    m_session = nullptr;
    // The emulator may have ended by itself while the question showed.
    setEndGameAsked(false);
    // launchEnded comes last, after the controllers are back and playing is false, with the game's
    // row in the current game list.
    if (m_tv)
        m_tv->gamepads().takeBack();
    setPlaying(false);
    Q_EMIT launchEnded(m_games->rowOf(GameId(game)));
}

void CouchCatalogue::askEndGame()
{
    // Ignored with no session, a session that cannot be ended, or a question already showing, so
    // holding the combination again asks only once.
    if (!m_session || !m_session->CanEndGame() || endGameAsked())
        return;
    setEndGameAsked(true);
    if (!m_tv)
        return;
    // The gamepads now answer the question, and whether the window was minimised is kept for
    // putBackAfterQuestion.
    m_tv->gamepads().setAnswering(true);
    m_minimisedBeforeQuestion = comeForward();
}

bool CouchCatalogue::comeForward()
{
    // Needs m_tv; each caller checks it first.
    QQuickView& window = m_tv->window();
    const bool minimised = window.windowStates() & Qt::WindowMinimized;
    // A minimised window goes back to the states minimise saved, without the minimised flag.
    if (minimised)
        window.setWindowStates(m_shownAs & ~Qt::WindowMinimized);
    if (!window.isVisible())
        window.show();
    window.raise();
    window.requestActivate();
    return minimised;
}

int CouchCatalogue::tell(const QString& title, const QString& text, const QStringList& buttons, int defaultButton)
{
    // Before attach there are no controllers or window to handle, so the question is simply asked.
    if (!m_tv)
        return ask(title, text, buttons, defaultButton);
    GamepadManager& pads = m_tv->gamepads();
    const bool released = pads.isReleased();
    // The controllers are taken only if a game had them, and handed back afterwards only if that
    // game still runs.
    if (released)
        pads.takeBack();
    const bool minimised = comeForward();
    const int answer = ask(title, text, buttons, defaultButton);
    // A game that runs on has its controllers and its place in front again.
    if (released && playing())
        pads.release();
    if (minimised && playing())
        m_tv->window().showMinimized();
    return answer;
}

void CouchCatalogue::answerEndGame(bool end)
{
    // An answer after run has cleared the question, or a second answer, does nothing.
    if (!endGameAsked())
        return;
    setEndGameAsked(false);
    if (m_tv)
        m_tv->gamepads().setAnswering(false);
    // Ending the game skips putting the window back.
    if (end && m_session) {
        m_session->EndGame();
        return;
    }
    putBackAfterQuestion();
}

void CouchCatalogue::putBackAfterQuestion()
{
    if (!m_tv)
        return;
    // The game goes on: its window in front again.
    QQuickView& window = m_tv->window();
    // Minimised again if the question found it so; otherwise lowered so the game's window is in
    // front.
    if (m_minimisedBeforeQuestion)
        window.showMinimized();
    else
        window.lower();
}

void CouchCatalogue::minimise()
{
    if (!m_tv)
        return;
    // The states are saved before minimising so that restoreNormal and comeForward return to them.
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

// m_catalogue is declared before m_tv, so it exists when TvMode is given its address, and attach
// can follow only once TvMode is made.
CouchMode::CouchMode(AppContext& context, TvMode::Setup setup)
    : m_catalogue(context), m_tv(std::make_unique<TvMode>(std::move(setup), &m_catalogue))
{
    m_catalogue.attach(*m_tv);
    // Nothing unless tv_bench or a test set its variables.
    TvBenchProbe::Watch(*m_tv, TvBenchProbe::FromEnvironment(), [] { std::_Exit(0); });
}

} // namespace kavra
