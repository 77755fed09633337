// The player's library: Kavra's hosts load it the first time they make a
// player (MediaPlayerPane::create).
#include "pictavo/MediaPlayerPane.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QHBoxLayout>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace pictavo {

namespace {

class MultimediaPlayerPane final : public MediaPlayerPane {
public:
    explicit MultimediaPlayerPane(QWidget* parent);

    bool isAvailable() const { return m_player->isAvailable(); }
    void setFileName(const QString& fileName) override;
    QString fileName() const override;
    void play() override;
    void stop() override;
    bool isPlaying() const override;

private:
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QVideoWidget* m_video = nullptr;
};

MultimediaPlayerPane::MultimediaPlayerPane(QWidget* parent)
    : MediaPlayerPane(parent)
{
    m_player = new QMediaPlayer(this);
    m_audio = new QAudioOutput(this);
    m_video = new QVideoWidget(this);
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(m_video);

    auto* playButton = new QToolButton(this);
    playButton->setObjectName(QStringLiteral("cmdPlay"));
    playButton->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    connect(playButton, &QToolButton::clicked, this, &MultimediaPlayerPane::play);
    auto* stopButton = new QToolButton(this);
    stopButton->setObjectName(QStringLiteral("cmdStop"));
    stopButton->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    connect(stopButton, &QToolButton::clicked, this, &MultimediaPlayerPane::stop);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(playButton);
    buttons->addWidget(stopButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_video, 1);
    layout->addLayout(buttons);
}

void MultimediaPlayerPane::setFileName(const QString& fileName)
{
    m_player->setSource(fileName.isEmpty() ? QUrl() : QUrl::fromLocalFile(fileName));
}

QString MultimediaPlayerPane::fileName() const
{
    return m_player->source().toLocalFile();
}

void MultimediaPlayerPane::play()
{
    m_player->play();
}

void MultimediaPlayerPane::stop()
{
    m_player->stop();
}

bool MultimediaPlayerPane::isPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

} // namespace

class MultimediaPlayerLibrary : public QObject, public PlayerLibrary {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PICTAVO_PLAYER_LIBRARY_IID)
    Q_INTERFACES(pictavo::PlayerLibrary)
public:
    MediaPlayerPane* createPlayer(QWidget* parent, bool needsSoundOutput) override
    {
        // Without an output device sound items could never be heard, so the
        // player counts as missing and they show as unavailable.
        if (needsSoundOutput && QMediaDevices::audioOutputs().isEmpty())
            return nullptr;
        auto* pane = new MultimediaPlayerPane(parent);
        if (!pane->isAvailable()) {
            delete pane;
            return nullptr;
        }
        return pane;
    }
};

} // namespace pictavo

#include "MultimediaPlayerPane.moc"
