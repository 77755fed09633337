#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace kavra {

// What the couch mode's screens see of the catalogue ("Catalogue" in QML):
// the systems, the games of the system chosen, the launch of a game and the
// texts in the user's language. This one has no catalogue (the preview's
// window over a made-up list): `available` is false and the shell shows its
// own list. CouchCatalogue is the program's.
class TvCatalogue : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool available READ available CONSTANT)
    Q_PROPERTY(QAbstractItemModel* systems READ systems CONSTANT)
    Q_PROPERTY(QAbstractItemModel* games READ games CONSTANT)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
public:
    explicit TvCatalogue(QObject* parent = nullptr);

    bool available() const { return systems() && games(); }
    // The emulators, favourites first (roles "title", "picture", "system", "gameCount", "favourites",
    // "order").
    virtual QAbstractItemModel* systems() const { return nullptr; }
    // The games of the system last shown (the game list's roles and "lastPlayed").
    virtual QAbstractItemModel* games() const { return nullptr; }
    // A game runs; the screens take no action meanwhile.
    bool playing() const { return m_playing; }
    // The texts the screens show, by name ("year", "timesPlayed", ...).
    const QVariantMap& texts() const { return m_texts; }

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
    // Days of play as hours and minutes, in the user's language.
    Q_INVOKABLE QString playTime(double days) const;

Q_SIGNALS:
    void playingChanged();
    // The game's row in `games` after its run (-1 when it is no longer listed).
    void launchEnded(int row);

protected:
    void setPlaying(bool playing);
    void setTexts(QVariantMap texts) { m_texts = std::move(texts); }

private:
    bool m_playing = false;
    QVariantMap m_texts;
};

} // namespace kavra
