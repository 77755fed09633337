#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kavra {

// What the couch mode's screens see of the catalogue ("Catalogue" in QML):
// the systems, the games of the system chosen, a game's parameter choices,
// the launch of a game and the texts in the user's language. This one has no catalogue (the preview's
// window over a made-up list): `available` is false and the shell shows its
// own list. CouchCatalogue is the program's.
class TvCatalogue : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool available READ available CONSTANT)
    Q_PROPERTY(QAbstractItemModel* systems READ systems CONSTANT)
    Q_PROPERTY(QAbstractItemModel* games READ games CONSTANT)
    Q_PROPERTY(QAbstractItemModel* choices READ choices CONSTANT)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
    Q_PROPERTY(bool endGameAsked READ endGameAsked NOTIFY endGameAskedChanged)
    Q_PROPERTY(QVariantMap message READ message NOTIFY messageChanged)
public:
    explicit TvCatalogue(QObject* parent = nullptr);

    bool available() const { return systems() && games(); }
    // The emulators, favourites first (roles "title", "picture", "system", "gameCount", "favourites",
    // "order").
    virtual QAbstractItemModel* systems() const { return nullptr; }
    // The games of the system last shown (the game list's roles and "lastPlayed").
    virtual QAbstractItemModel* games() const { return nullptr; }
    // The parameter choices of the game last given to `showChoices` (roles
    // "name", "value", "values", "current"): its emulator's parameters that
    // have a set of options, "current" the position in "values", whose first
    // is "off" (the parameter not given).
    virtual QAbstractItemModel* choices() const { return nullptr; }
    // A game runs; the screens take no action meanwhile.
    bool playing() const { return m_playing; }
    // The texts the screens show, by name ("year", "timesPlayed", ...).
    const QVariantMap& texts() const { return m_texts; }
    // "End the game?" is asked: the end-game combination was held during a game.
    bool endGameAsked() const { return m_endGameAsked; }
    // The message on screen ("title", "text", "buttons", "defaultButton"); empty: none.
    const QVariantMap& message() const { return m_message; }

    // Shows a message over the screens, Kavra's messages in the couch mode's
    // look, and returns the index of the button chosen once it is answered;
    // the window goes on meanwhile. A message asked while one shows is
    // answered first.
    int ask(const QString& title, const QString& text, const QStringList& buttons, int defaultButton);

    // `games` becomes the games of `systems`' row (every system's for the
    // recently and most played, whose "order" role says how to order them).
    Q_INVOKABLE virtual void showSystem(int row) { Q_UNUSED(row); }
    // `games` becomes every system's games (the screen saver over the systems).
    Q_INVOKABLE virtual void showAll() {}
    // Runs the game of `games`' row once the caller has returned;
    // `launchEnded` tells where the game is after.
    Q_INVOKABLE virtual void launch(int row) { Q_UNUSED(row); }
    // The game's entry in its emulator's game information file (a history
    // file and the like), as the desk shows it; empty when there is none.
    Q_INVOKABLE virtual QString description(int row) { Q_UNUSED(row); return {}; }
    // `choices` becomes those of `games`' row.
    Q_INVOKABLE virtual void showChoices(int row) { Q_UNUSED(row); }
    // Moves `choices`' row `by` values, round from the last to "off" and on;
    // the game keeps it, as the desk's parameter list keeps a choice.
    Q_INVOKABLE virtual void changeChoice(int choice, int by) { Q_UNUSED(choice); Q_UNUSED(by); }
    // The address a media player plays a media file from; empty when the
    // file is not there, so that the picture stays in its place.
    Q_INVOKABLE QString mediaUrl(const QString& path) const;
    // The answer to "End the game?": yes ends the emulator's process group.
    Q_INVOKABLE virtual void answerEndGame(bool end) { Q_UNUSED(end); }
    // The answer to the message on screen: its button `button`.
    Q_INVOKABLE void answerMessage(int button);
    // Days of play as hours and minutes, in the user's language.
    Q_INVOKABLE QString playTime(double days) const;

Q_SIGNALS:
    void playingChanged();
    void endGameAskedChanged();
    void messageChanged();
    // The game's row in `games` after its run (-1 when it is no longer listed).
    void launchEnded(int row);

protected:
    void setPlaying(bool playing);
    void setEndGameAsked(bool asked);
    void setTexts(QVariantMap texts) { m_texts = std::move(texts); }

private:
    bool m_playing = false;
    bool m_endGameAsked = false;
    QVariantMap m_texts;
    QVariantMap m_message;
    // The answer of the message on screen, while it waits for one.
    std::optional<int>* m_messageAnswer = nullptr;
};

} // namespace kavra
