#include "MediaPlayerPane.h"

#include <QAudioOutput>
#include <QHBoxLayout>
#include <QMediaPlayer>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace pictavo {

MediaPlayerPane* MediaPlayerPane::create(QWidget* parent)
{
    auto* pane = new MediaPlayerPane(parent);
    if (!pane->m_player->isAvailable()) {
        delete pane;
        return nullptr;
    }
    return pane;
}

MediaPlayerPane::MediaPlayerPane(QWidget* parent)
    : QWidget(parent)
    , m_player(new QMediaPlayer(this))
    , m_audio(new QAudioOutput(this))
    , m_video(new QVideoWidget(this))
{
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(m_video);

    auto* playButton = new QToolButton(this);
    playButton->setObjectName(QStringLiteral("cmdPlay"));
    playButton->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    connect(playButton, &QToolButton::clicked, this, &MediaPlayerPane::play);
    auto* stopButton = new QToolButton(this);
    stopButton->setObjectName(QStringLiteral("cmdStop"));
    stopButton->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    connect(stopButton, &QToolButton::clicked, this, &MediaPlayerPane::stop);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(playButton);
    buttons->addWidget(stopButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_video, 1);
    layout->addLayout(buttons);
}

void MediaPlayerPane::setFileName(const QString& fileName)
{
    m_player->setSource(fileName.isEmpty() ? QUrl() : QUrl::fromLocalFile(fileName));
}

QString MediaPlayerPane::fileName() const
{
    return m_player->source().toLocalFile();
}

void MediaPlayerPane::play()
{
    m_player->play();
}

void MediaPlayerPane::stop()
{
    m_player->stop();
}

bool MediaPlayerPane::isPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

} // namespace pictavo
