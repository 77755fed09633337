#pragma once

#include "launch/LaunchWindow.h"
#include "shell/TvCatalogue.h"
#include "shell/TvMode.h"

#include <QDateTime>
#include <QWindow>
#include <memory>

namespace kavra {

class AppContext;
class CouchSystems;
class EmulatorListModel;
class GameChoices;
class GameListModel;
class LaunchSession;
class PlayedGames;

// The catalogue as the couch mode's screens see it: the context's own
// catalogue, its models and its launch session, so that a play counts and
// is saved as at the desk, and a change made at the desk shows here.
class CouchCatalogue : public TvCatalogue, private LaunchWindow {
    Q_OBJECT
public:
    explicit CouchCatalogue(AppContext& context, QObject* parent = nullptr);
    ~CouchCatalogue() override;

    // The window to get out of the emulator's way and the controllers to
    // let go of while a game runs (and to hear the end-game combination from).
    void attach(TvMode& tv);

    QAbstractItemModel* systems() const override;
    QAbstractItemModel* games() const override;
    QAbstractItemModel* choices() const override;
    EmulatorListModel& systemList() { return *m_systems; }
    GameListModel& gameList() { return *m_games; }
    PlayedGames& played() { return *m_played; }
    CouchSystems& tiles() { return *m_tiles; }
    GameChoices& gameChoices() { return *m_choices; }
    // The systems screen's tile of an emulator; -1 when it has none.
    int tileOf(int emulator) const;

    void showSystem(int row) override;
    void showAll() override;
    QString description(int row) override;
    void showChoices(int row) override;
    void changeChoice(int choice, int by) override;
    void launch(int row) override;
    void answerEndGame(bool end) override;
    // The end-game combination was held during a game: "End the game?".
    void askEndGame();
    // Kavra's message on the TV (ask), in front and answered with the
    // controllers even while a game has them; the game gets them back after.
    int tell(const QString& title, const QString& text, const QStringList& buttons, int defaultButton);

    // The first of the screens' runtime texts, counted from 0 in the
    // language file (its line TXT382).
    static constexpr int FirstText = 409;

private:
    void run(int game);
    // In front of the emulator, for an answer; whether the window was minimised.
    bool comeForward();
    // The window as it was before the question brought it forward.
    void putBackAfterQuestion();
    void showEmulators(const QList<int>& emulators);

    // LaunchWindow
    void minimise() override;
    void restoreNormal() override;

    AppContext& m_context;
    std::unique_ptr<EmulatorListModel> m_systems;
    std::unique_ptr<GameListModel> m_games;
    std::unique_ptr<PlayedGames> m_played;
    std::unique_ptr<CouchSystems> m_tiles;
    std::unique_ptr<GameChoices> m_choices;
    TvMode* m_tv = nullptr;
    // The session of the game running; null between games.
    LaunchSession* m_session = nullptr;
    bool m_minimisedBeforeQuestion = false;
    // The information file last read: pages of one system read it once.
    struct InformationFile {
        QString path;
        QDateTime modified;
        QString text;
    } m_information;
    Qt::WindowStates m_shownAs = Qt::WindowNoState;
};

// The couch mode over the program's catalogue: the window of `TvMode` and
// the catalogue it shows, made in the order each needs the other.
class CouchMode {
public:
    CouchMode(AppContext& context, TvMode::Setup setup);

    TvMode& tv() { return *m_tv; }
    CouchCatalogue& catalogue() { return m_catalogue; }

private:
    CouchCatalogue m_catalogue;
    std::unique_ptr<TvMode> m_tv;
};

} // namespace kavra
