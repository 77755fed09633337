#include "windows/main/MediaPane.h"

#include <pictavo/MediaDisplayer.h>
#include "app/AppContext.h"
#include "app/GameInformation.h"
#include "windows/shared/FocusMark.h"

#include <QApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace kavra {

namespace {
pictavo::BitmapDisplayMode SettingsMode(const Settings& settings)
{
    return pictavo::BitmapDisplayMode(qBound(0, settings.glngPreviewMode, 4));
}

// Around the pane's own requests to show media: the window keeps the focus
// widget it had, also while it is not active (at start-up, behind a dialog),
// when no focus change is reported.
class FocusKeeper {
public:
    explicit FocusKeeper(QWidget* inside)
        : m_window(inside->window())
        , m_had(m_window->focusWidget())
    {
    }
    ~FocusKeeper()
    {
        if (m_window && m_had && m_window->focusWidget() != m_had)
            m_had->setFocus(Qt::OtherFocusReason);
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_had;
};

// The viewer takes the focus when it shows a picture; the user's focus goes back where it was.
} // namespace

MediaPane::MediaPane(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("MediaPane"));
    mdvMediaViewer = new pictavo::MediaDisplayer(this);
    mdvMediaViewer->setObjectName(QStringLiteral("mdvMediaViewer"));
    FocusMark::MarkAsPane(mdvMediaViewer);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mdvMediaViewer);
    setMinimumSize(180, 120);

    const auto makeTimer = [this](const QString& name, int interval) {
        auto* timer = new QTimer(this);
        timer->setObjectName(name);
        timer->setInterval(interval);
        return timer;
    };
    tmrRefreshImage = makeTimer(QStringLiteral("tmrRefreshImage"), 250);
    tmrRefreshImage->setSingleShot(true);
    tmrImageDisplay = makeTimer(QStringLiteral("tmrImageDisplay"), 250);
    tmrImageDisplay->setSingleShot(true);
    tmrTogglePictures = makeTimer(QStringLiteral("tmrTogglePictures"), 1000);
    connect(tmrRefreshImage, &QTimer::timeout, this, [this] {
        const FocusKeeper keeper(this);
        mdvMediaViewer->setDisplayScaleMode(SettingsMode(m_context.settings));
        mdvMediaViewer->DisplayMediaItem(qMax(1, mdvMediaViewer->CurrentTab()));
    });
    connect(tmrImageDisplay, &QTimer::timeout, this, &MediaPane::LoadGameMedia);
    connect(tmrTogglePictures, &QTimer::timeout, this, &MediaPane::ToggleNextPicture);

    connect(mdvMediaViewer, &pictavo::MediaDisplayer::RightClick, this, &MediaPane::PopUpRequested);
    WatchFocus(mdvMediaViewer);
    connect(qApp, &QApplication::focusChanged, this, &MediaPane::FocusChanged);
    connect(mdvMediaViewer, &pictavo::MediaDisplayer::FullPreviewOpened, tmrTogglePictures, &QTimer::stop);
    connect(mdvMediaViewer, &pictavo::MediaDisplayer::FullPreviewClosed, this, [this] {
        Q_EMIT FullPreviewClosed();
        ResumeToggling();
    });
}

// The viewer gives the keyboard focus to every picture it shows, also when
// the program and not the user asked for the picture: focus it took that way
// from outside goes back where the user had it.
void MediaPane::WatchFocus(QObject* object)
{
    object->installEventFilter(this);
    for (QObject* child : object->children())
        WatchFocus(child);
}

bool MediaPane::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded)
        WatchFocus(static_cast<QChildEvent*>(event)->child());
    else if (event->type() == QEvent::FocusIn)
        m_focusTaken = static_cast<QFocusEvent*>(event)->reason() == Qt::OtherFocusReason;
    return QWidget::eventFilter(watched, event);
}

void MediaPane::FocusChanged(QWidget* before, QWidget* now)
{
    const bool taken = std::exchange(m_focusTaken, false);
    if (!taken || !now || !before || !mdvMediaViewer->isAncestorOf(now) || mdvMediaViewer->isAncestorOf(before)
        || before->window() != window())
        return;
    if (before->isVisible() && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
}

void MediaPane::ApplySettings()
{
    const Settings& settings = m_context.settings;
    if (settings.gsngToggleDelay >= 1)
        tmrTogglePictures->setInterval(int(settings.gsngToggleDelay));
    mdvMediaViewer->setDisplayScaleMode(SettingsMode(settings));
    mdvMediaViewer->setFilterResizedPreview(settings.gbooSmoothImages);
}

void MediaPane::ShowEmulator(int emulatorIndex)
{
    const FocusKeeper keeper(this);
    tmrImageDisplay->stop();
    m_pendingGame = -1;
    m_shownGame = -1;
    mdvMediaViewer->Reset();
    AddEmulatorMedia(EmulatorId(emulatorIndex));
    if (mdvMediaViewer->TabCount() > 0)
        mdvMediaViewer->DisplayMediaItem(1);
    mdvMediaViewer->show();
}

void MediaPane::AddEmulatorMedia(EmulatorId emulatorId)
{
    const EmulatorRecord& emulator = m_context.catalogue.emulatorValue(emulatorId);
    const QString logo = m_context.DataFile(QStringLiteral("Resources/Kavra Logo Ver 2.jpg"));
    const QString picture = !emulator.strPreviewImage.isEmpty() ? emulator.strPreviewImage
                            : QFileInfo::exists(logo)           ? logo
                                                                : QString();
    if (!picture.isEmpty())
        mdvMediaViewer->AddMedia(emulator.strName, m_context.localiser.RuntimeTextItem(239), picture,
                                 pictavo::mediatypePicture, false);
    AddEmulatorInfoFile(emulatorId);
}

void MediaPane::AddEmulatorInfoFile(EmulatorId emulatorId)
{
    const EmulatorRecord& emulator = m_context.catalogue.emulatorValue(emulatorId);
    if (emulator.strInfoFile.isEmpty())
        return;
    const bool html = QFileInfo(emulator.strInfoFile).suffix().startsWith(QStringLiteral("htm"), Qt::CaseInsensitive);
    mdvMediaViewer->AddMedia(emulator.strName + u' ' + m_context.localiser.RuntimeTextItem(238),
                             m_context.localiser.RuntimeTextItem(174), emulator.strInfoFile,
                             html ? pictavo::mediatypeHTML : pictavo::mediatypeText, false);
}

void MediaPane::ShowGameSoon(int gameIndex)
{
    tmrImageDisplay->stop();
    m_pendingGame = gameIndex;
    if (gameIndex >= 0)
        tmrImageDisplay->start();
}

QString MediaPane::CurrentCaption() const
{
    const pictavo::MediaInfo* shown = mdvMediaViewer->item(mdvMediaViewer->CurrentTab());
    return shown ? shown->strTabCaption : QString();
}

void MediaPane::LoadGameMedia()
{
    tmrImageDisplay->stop();
    const int gameIndex = std::exchange(m_pendingGame, -1);
    const GameRecord* found = m_context.catalogue.findGame(GameId(gameIndex));
    if (!found)
        return;
    m_shownGame = gameIndex;
    // The tab the user looked at stays in front for the next game, unless the tabs step on their own.
    const QString wanted = m_context.settings.gbooTogglePreviews ? QString() : CurrentCaption();
    const FocusKeeper keeper(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    mdvMediaViewer->Reset();
    const GameRecord& game = *found;
    for (const MediaSearchPath& media : game.MediaLocations) {
        if (!media.strSearchPath.isEmpty())
            mdvMediaViewer->AddMedia(media.strLongName, media.strShortName, media.strSearchPath,
                                     pictavo::MediaType(media.mtpMediaType), media.booPlayInBackground);
    }
    const QString information = GameInformation::ExtractGameInformation(m_context, gameIndex, false, true);
    if (!information.isEmpty() && QFileInfo::exists(information))
        mdvMediaViewer->AddMedia(game.strName + u' ' + m_context.localiser.RuntimeTextItem(238),
                                 m_context.localiser.RuntimeTextItem(231), information, pictavo::mediatypeText, false);
    // A game without media of its own shows what its emulator shows: the
    // viewer would otherwise keep the previous game's picture or text.
    if (mdvMediaViewer->TabCount() == 0)
        AddEmulatorMedia(game.emulator());
    else if (m_context.settings.gbooShowEmulatorReadme)
        AddEmulatorInfoFile(game.emulator());
    ShowTab(wanted);
    mdvMediaViewer->show();
    if (m_context.settings.gbooTogglePreviews)
        tmrTogglePictures->start();
    QApplication::restoreOverrideCursor();
}

void MediaPane::ShowTab(const QString& preferredCaption)
{
    int tab = 1;
    for (int i = 1; i <= mdvMediaViewer->TabCount(); ++i) {
        const pictavo::MediaInfo* item = mdvMediaViewer->item(i);
        if (!preferredCaption.isEmpty() && item && item->strTabCaption == preferredCaption) {
            tab = i;
            break;
        }
    }
    if (mdvMediaViewer->TabCount() > 0)
        mdvMediaViewer->setCurrentTab(tab);
}

void MediaPane::ToggleNextPicture()
{
    const int tabs = mdvMediaViewer->TabCount();
    if (tabs < 2)
        return;
    const FocusKeeper keeper(this);
    const int next = mdvMediaViewer->CurrentTab() >= tabs ? 1 : mdvMediaViewer->CurrentTab() + 1;
    mdvMediaViewer->setCurrentTab(next);
}

void MediaPane::StopBackgroundMusic()
{
    mdvMediaViewer->StopBackgroundMusic();
}

void MediaPane::PauseToggling()
{
    tmrTogglePictures->stop();
}

void MediaPane::ResumeToggling()
{
    if (m_context.settings.gbooTogglePreviews)
        tmrTogglePictures->start();
}

void MediaPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Filtered scaling is slow: while sizes change the viewer scales unfiltered,
    // and draws filtered again a quarter second after the last change.
    const pictavo::BitmapDisplayMode mode = mdvMediaViewer->DisplayScaleMode();
    if (mode == pictavo::displaymodeFilteredStretched || mode == pictavo::displaymodeFilteredStretchedKeepRatio) {
        mdvMediaViewer->setDisplayScaleMode(pictavo::BitmapDisplayMode(mode - 2));
        tmrRefreshImage->start();
    } else if (SettingsMode(m_context.settings) != mode) {
        tmrRefreshImage->start();
    }
}

void MediaPane::SetScaleMode(int mode)
{
    m_context.settings.glngPreviewMode = qBound(0, mode, 4);
    const FocusKeeper keeper(this);
    mdvMediaViewer->setDisplayScaleMode(SettingsMode(m_context.settings));
    mdvMediaViewer->DisplayMediaItem(qMax(1, mdvMediaViewer->CurrentTab()));
}

void MediaPane::SetSmoothing(bool on)
{
    m_context.settings.gbooSmoothImages = on;
    mdvMediaViewer->setFilterResizedPreview(on);
}

void MediaPane::SetToggling(bool on)
{
    m_context.settings.gbooTogglePreviews = on;
    on ? tmrTogglePictures->start() : tmrTogglePictures->stop();
}

} // namespace kavra
