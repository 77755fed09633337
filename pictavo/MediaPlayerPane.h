#pragma once

#include "pictavo/PictavoExport.h"

#include <QObject>
#include <QWidget>
#include <QtPlugin>

namespace pictavo {

// The audio and video player: a video surface with its own play and stop
// buttons. It is made by a library of its own (libpictavo_player), loaded
// the first time a player is made, so that a host starts without Qt
// Multimedia and the sound server's client.
class PICTAVO_EXPORT MediaPlayerPane : public QWidget {
    Q_OBJECT
public:
    // nullptr when the player's library cannot be loaded, when the system has
    // no multimedia backend, or, with `needsSoundOutput`, no audio output.
    static MediaPlayerPane* create(QWidget* parent, bool needsSoundOutput = false);

    // An empty name unloads the player.
    virtual void setFileName(const QString& fileName) = 0;
    virtual QString fileName() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;

protected:
    using QWidget::QWidget;
};

// What the player's library offers: a Qt plugin, linked in (tests) or in the
// folder of libpictavo itself.
class PlayerLibrary {
public:
    virtual ~PlayerLibrary() = default;
    virtual MediaPlayerPane* createPlayer(QWidget* parent, bool needsSoundOutput) = 0;
};

} // namespace pictavo

#define PICTAVO_PLAYER_LIBRARY_IID "org.kavra.pictavo.PlayerLibrary/1.0"
Q_DECLARE_INTERFACE(pictavo::PlayerLibrary, PICTAVO_PLAYER_LIBRARY_IID)
