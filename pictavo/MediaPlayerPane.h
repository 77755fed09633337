#pragma once

#include "PictavoExport.h"

#include <QWidget>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

namespace pictavo {

// The audio and video player: a video surface with its own play and stop
// buttons.
class PICTAVO_EXPORT MediaPlayerPane : public QWidget {
    Q_OBJECT
public:
    // nullptr when the system has no multimedia backend.
    static MediaPlayerPane* create(QWidget* parent);

    // An empty name unloads the player.
    void setFileName(const QString& fileName);
    QString fileName() const;
    void play();
    void stop();
    bool isPlaying() const;

    QMediaPlayer* player() const { return m_player; }

private:
    explicit MediaPlayerPane(QWidget* parent);

    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QVideoWidget* m_video = nullptr;
};

} // namespace pictavo
