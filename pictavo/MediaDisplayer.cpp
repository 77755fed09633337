#include "pictavo/MediaDisplayer.h"

#include "pictavo/MediaPlayerPane.h"
#include "pictavo/PictureArea.h"
#include "pictavo/PicturePlacement.h"
#include "pictavo/RtfReader.h"
#include "pictavo/frmFullPreview.h"
#include "text/AnsiText.h"

#include <widgetkit/Rounding.h>
#include <widgetkit/Twips.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextBrowser>
#include <QTextEdit>
#include <QUrl>
#include <stdexcept>

namespace pictavo {

namespace {

using widgetkit::Twips;

constexpr double TabStripHeightTwips = 400;
constexpr double MessageWidthTwips = 3255;
constexpr double MessageHeightTwips = 405;
constexpr int ShadowOffsetPixels = 2;

bool fileExists(const QString& fileName)
{
    return !fileName.isEmpty() && QFileInfo(fileName).isFile();
}

bool isPlayable(MediaType type)
{
    return type == mediatypeVideo || type == mediatypeAudio;
}

bool isRightRelease(QEvent* event)
{
    return event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
}

} // namespace

struct MediaDisplayer::Private
{
    MediaComponents components;
    QTabBar* tabMediaSelector = nullptr;
    PictureArea* picImageDisplay = nullptr;
    QTextEdit* txtText = nullptr;
    QTextBrowser* webView = nullptr;
    MediaPlayerPane* player = nullptr;
    // Made when first needed: the multimedia backend and the sound server's
    // client are loaded with it, which most games' media never use.
    bool playerMade = false;
    QLabel* lblUnavailable[2] = {nullptr, nullptr};
    std::vector<MediaInfo> items;
    int currentItem = 0;
    BitmapDisplayMode scaleMode = displaymodeNormal;
    bool filterPreview = false;
    bool displaying = false;
    bool adding = false;
    int backgroundItem = -1;
};

MediaDisplayer::MediaDisplayer(QWidget* parent, MediaComponents components)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->components = std::move(components);
    d->tabMediaSelector = new QTabBar(this);
    d->tabMediaSelector->setObjectName(QStringLiteral("tabMediaSelector"));
    d->tabMediaSelector->setExpanding(false);
    connect(d->tabMediaSelector, &QTabBar::currentChanged, this, &MediaDisplayer::onTabClick);
    watchRightClicks(d->tabMediaSelector);

    d->picImageDisplay = new PictureArea(this);
    d->picImageDisplay->setObjectName(QStringLiteral("picImageDisplay"));
    d->picImageDisplay->setFocusPolicy(Qt::StrongFocus);
    connect(d->picImageDisplay, &PictureArea::doubleClicked, this, &MediaDisplayer::openFullPreview);
    connect(d->picImageDisplay, &PictureArea::mouseReleased, this, [this](Qt::MouseButton button) {
        if (button == Qt::RightButton)
            Q_EMIT RightClick();
    });

    d->txtText = new QTextEdit(this);
    d->txtText->setObjectName(QStringLiteral("txtText"));
    d->txtText->setReadOnly(true);
    d->txtText->hide();
    watchRightClicks(d->txtText->viewport());

    // The shadow copy is created first so that the main copy lies above it.
    const QColor colours[2] = {palette().color(QPalette::WindowText), palette().color(QPalette::Dark)};
    for (int i = 1; i >= 0; --i) {
        auto* label = new QLabel(QStringLiteral("Media is unavailable"), this);
        label->setObjectName(QStringLiteral("lblUnavailable%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(QFont(QStringLiteral("Arial"), 18));
        label->resize(Twips::ToPixelsX(this, MessageWidthTwips), Twips::ToPixelsY(this, MessageHeightTwips));
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, colours[i]);
        label->setPalette(pal);
        label->hide();
        watchRightClicks(label);
        d->lblUnavailable[i] = label;
    }

    createWebView();
    layoutControl();
}

MediaDisplayer::~MediaDisplayer() = default;

bool MediaDisplayer::FilterResizedPreview() const
{
    return d->filterPreview;
}

void MediaDisplayer::setFilterResizedPreview(bool filter)
{
    d->filterPreview = filter;
}

BitmapDisplayMode MediaDisplayer::DisplayScaleMode() const
{
    return d->scaleMode;
}

void MediaDisplayer::setDisplayScaleMode(BitmapDisplayMode mode)
{
    d->scaleMode = mode;
}

int MediaDisplayer::currentItem() const
{
    return d->currentItem;
}

int MediaDisplayer::backgroundItem() const
{
    return d->backgroundItem;
}

MediaPlayerPane* MediaDisplayer::player()
{
    if (d->playerMade)
        return d->player;
    d->playerMade = true;
    d->player = d->components.createPlayer ? d->components.createPlayer(this) : nullptr;
    if (!d->player)
        return nullptr;
    d->player->setObjectName(QStringLiteral("amvPlayer"));
    d->player->hide();
    d->player->setGeometry(paneRect());
    watchRightClicks(d->player);
    for (QWidget* child : d->player->findChildren<QWidget*>())
        watchRightClicks(child);
    return d->player;
}

QTextBrowser* MediaDisplayer::webView() const
{
    return d->webView;
}

int MediaDisplayer::TabCount() const
{
    return d->tabMediaSelector->count();
}

QString MediaDisplayer::MediaUnavailable() const
{
    return d->lblUnavailable[0]->text();
}

void MediaDisplayer::setMediaUnavailable(const QString& text)
{
    for (QLabel* label : d->lblUnavailable)
        label->setText(text);
}

int MediaDisplayer::CurrentTab() const
{
    return d->tabMediaSelector->currentIndex() + 1;
}

void MediaDisplayer::setCurrentTab(int n)
{
    if (n < 1)
        throw std::out_of_range("CurrentTab: index out of range");
    if (n > TabCount())
        return;
    {
        const QSignalBlocker block(d->tabMediaSelector);
        d->tabMediaSelector->setCurrentIndex(n - 1);
    }
    onTabClick();
}

const MediaInfo* MediaDisplayer::item(int index) const
{
    if (index < 1 || index > static_cast<int>(d->items.size()))
        return nullptr;
    return &d->items[index - 1];
}

void MediaDisplayer::AddMedia(const QString& pstrToolTip, const QString& pstrTabCaption,
                              const QString& pstrFileName, MediaType pmtpMediaType, bool pbooBackgroundPlay)
{
    d->adding = true;
    MediaInfo record;
    record.strToolTip = pstrToolTip;
    record.strTabCaption = pstrTabCaption;
    record.strFileName = pstrFileName;
    record.mtpMediaType = pmtpMediaType;
    {
        const QSignalBlocker block(d->tabMediaSelector);
        d->tabMediaSelector->addTab(pstrTabCaption);
    }
    switch (pmtpMediaType) {
    case mediatypePicture:
        loadPicture(record);
        break;
    case mediatypeText:
        loadText(record);
        break;
    case mediatypeHTML:
        record.booMediaAvailable = fileExists(pstrFileName);
        break;
    case mediatypeVideo:
    case mediatypeAudio:
        loadPlayable(record, pbooBackgroundPlay);
        break;
    default:
        break; // never shown
    }
    d->items.push_back(std::move(record));
    layoutControl();
    d->adding = false;
}

void MediaDisplayer::loadPicture(MediaInfo& item)
{
    if (!fileExists(item.strFileName))
        return;
    auto picture = std::make_shared<PixwellPicture>();
    if (!picture->LoadImageFile(item.strFileName))
        return;
    picture->setDestinationPictureBox(d->picImageDisplay);
    item.imgPicture = std::move(picture);
    item.booMediaAvailable = true;
}

void MediaDisplayer::loadText(MediaInfo& item)
{
    if (!fileExists(item.strFileName))
        return;
    QFile file(item.strFileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    item.strText = kavra::DecodeAnsi(file.readAll());
    item.booMediaAvailable = true;
}

void MediaDisplayer::loadPlayable(MediaInfo& item, bool backgroundPlay)
{
    if (!player())
        return;
    item.booMediaAvailable = fileExists(item.strFileName);
    if (!item.booMediaAvailable || item.mtpMediaType != mediatypeAudio || !backgroundPlay
        || d->backgroundItem != -1)
        return;
    d->player->setFileName(item.strFileName);
    d->player->play();
    d->backgroundItem = static_cast<int>(d->items.size()) + 1;
}

void MediaDisplayer::DisplayMediaItem(int plngIndex)
{
    setCursor(Qt::WaitCursor);
    d->displaying = true;
    const MediaInfo* found = item(plngIndex);
    MediaInfo shown = found ? *found : MediaInfo{};
    d->currentItem = plngIndex;
    if (d->backgroundItem == -1 && d->player) {
        d->player->setFileName(QString());
        d->player->stop();
    }
    showPane(shown);
    if (shown.booMediaAvailable)
        showItem(shown, plngIndex);
    d->displaying = false;
    unsetCursor();
}

void MediaDisplayer::showItem(MediaInfo& item, int index)
{
    switch (item.mtpMediaType) {
    case mediatypePicture:
        drawPicture(item);
        if (d->picImageDisplay->isEnabled() && d->picImageDisplay->isVisible())
            d->picImageDisplay->setFocus();
        break;
    case mediatypeVideo:
        loadIntoStoppedPlayer(item);
        break;
    case mediatypeAudio:
        if (index != d->backgroundItem)
            loadIntoStoppedPlayer(item);
        break;
    case mediatypeText:
        showText(item.strText);
        break;
    case mediatypeHTML:
        if (d->webView) {
            d->webView->setSource(QUrl::fromLocalFile(item.strFileName));
        } else {
            item.booMediaAvailable = false;
            showPane(item);
        }
        break;
    default:
        break;
    }
    d->picImageDisplay->setToolTip(item.strToolTip);
}

void MediaDisplayer::drawPicture(const MediaInfo& item)
{
    d->picImageDisplay->clearSurface();
    PixwellPicture* picture = item.imgPicture.get();
    if (!picture)
        return;
    const QSize area = d->picImageDisplay->size();
    const PicturePlacement placement
        = PicturePlacement::compute(d->scaleMode, QSize(picture->Width(), picture->Height()), area);
    const QRect& r = placement.target;
    switch (d->scaleMode) {
    case displaymodeNormal:
        picture->DrawPicture(r.x(), r.y());
        break;
    case displaymodeStretched:
    case displaymodeStretchedKeepRatio:
        picture->DrawStretched(r.width(), r.height(), r.x(), r.y());
        break;
    case displaymodeFilteredStretched:
    case displaymodeFilteredStretchedKeepRatio:
        picture->DrawSmoothStretched(r.width(), r.height(), r.x(), r.y());
        break;
    default:
        break;
    }
}

void MediaDisplayer::showText(const QString& text)
{
    if (RtfReader::isRichText(text))
        RtfReader::read(text, d->txtText->document());
    else
        d->txtText->setPlainText(text);
}

void MediaDisplayer::loadIntoStoppedPlayer(const MediaInfo& item)
{
    if (d->player) {
        d->player->setFileName(item.strFileName);
        d->player->stop();
    }
    d->backgroundItem = -1;
}

void MediaDisplayer::showPane(const MediaInfo& item)
{
    const bool available = item.booMediaAvailable;
    const MediaType type = item.mtpMediaType;
    if (d->player) {
        if (available && d->backgroundItem == -1)
            d->player->setFileName(QString());
        const bool playerShown = available && isPlayable(type);
        d->player->setEnabled(playerShown);
        d->player->setVisible(playerShown);
    }
    d->txtText->setVisible(available && type == mediatypeText);
    if (d->txtText->isVisible())
        d->txtText->raise();
    if (d->webView)
        d->webView->setVisible(available && type == mediatypeHTML);
    d->picImageDisplay->setVisible(available && type == mediatypePicture);
    for (QLabel* label : {d->lblUnavailable[1], d->lblUnavailable[0]}) {
        label->setVisible(!available);
        label->raise();
    }
}

void MediaDisplayer::Reset()
{
    removeAllTabs();
    d->currentItem = -1;
    createWebView();
    dropPlayer();
    layoutControl();
    d->items.clear();
    d->backgroundItem = -1;
}

void MediaDisplayer::StopBackgroundMusic()
{
    if (!d->player)
        return;
    d->player->stop();
    d->backgroundItem = -1;
}

void MediaDisplayer::removeAllTabs()
{
    const QSignalBlocker block(d->tabMediaSelector);
    while (d->tabMediaSelector->count() > 0)
        d->tabMediaSelector->removeTab(d->tabMediaSelector->count() - 1);
}

void MediaDisplayer::createWebView()
{
    delete d->webView;
    d->webView = d->components.createWebView ? d->components.createWebView(this) : nullptr;
    if (!d->webView)
        return;
    d->webView->setObjectName(QStringLiteral("wbrHTMLDisplay"));
    d->webView->setReadOnly(true);
    d->webView->hide();
    // Right clicks over the page belong to the page, not to the host.
    swallowRightClicks(d->webView->viewport());
}

void MediaDisplayer::dropPlayer()
{
    delete d->player;
    d->player = nullptr;
    d->playerMade = false;
}

QRect MediaDisplayer::paneRect() const
{
    const int t = TabCount() > 1 ? Twips::ToPixelsY(this, TabStripHeightTwips) : 0;
    return QRect(0, t, width(), std::max(0, height() - t));
}

void MediaDisplayer::layoutControl()
{
    const QRect pane = paneRect();
    const int t = pane.top();
    d->tabMediaSelector->setVisible(t > 0);
    d->tabMediaSelector->setGeometry(0, 0, width(), t);
    for (QWidget* part : {static_cast<QWidget*>(d->picImageDisplay), static_cast<QWidget*>(d->webView),
                          static_cast<QWidget*>(d->player), static_cast<QWidget*>(d->txtText)}) {
        if (part)
            part->setGeometry(pane);
    }
    placeUnavailableMessage(t);
    if (!d->adding && CurrentTab() > 0)
        DisplayMediaItem(CurrentTab());
}

void MediaDisplayer::placeUnavailableMessage(int top)
{
    QLabel* main = d->lblUnavailable[0];
    const int left = widgetkit::RoundHalfEven((width() - main->width()) / 2.0);
    const int y = top + widgetkit::RoundHalfEven((height() - top - main->height()) / 2.0);
    main->move(left, y);
    // The shadow offset is measured in horizontal pixels on both axes.
    const double offsetTwips = ShadowOffsetPixels * Twips::PerPixelX(this);
    d->lblUnavailable[1]->move(left + Twips::ToPixelsX(this, offsetTwips), y + Twips::ToPixelsY(this, offsetTwips));
}

void MediaDisplayer::onTabClick()
{
    if (d->displaying || CurrentTab() < 1)
        return;
    DisplayMediaItem(CurrentTab());
}

void MediaDisplayer::openFullPreview()
{
    const MediaInfo* current = item(d->currentItem);
    if (!current || !current->imgPicture)
        return;
    const std::shared_ptr<PixwellPicture> picture = current->imgPicture;
    const QString caption = current->strToolTip;

    auto* preview = new frmFullPreview(this);
    preview->setImageWrapper(picture);
    preview->setLoadingForm(true);
    preview->resize(picture->Width(), picture->Height());
    preview->setWindowTitle(caption);
    preview->setLoadingForm(false);
    preview->Centre();
    preview->setFilterResizedPreview(d->filterPreview);
    Q_EMIT FullPreviewOpened();
    preview->exec();
    picture->setDestinationPictureBox(d->picImageDisplay);
    delete preview;
    Q_EMIT FullPreviewClosed();
}

void MediaDisplayer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControl();
}

void MediaDisplayer::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        Q_EMIT RightClick();
}

void MediaDisplayer::watchRightClicks(QWidget* widget)
{
    widget->installEventFilter(this);
    widget->setProperty("pictavoRightClick", true);
}

void MediaDisplayer::swallowRightClicks(QWidget* widget)
{
    widget->installEventFilter(this);
    widget->setProperty("pictavoRightClick", false);
}

bool MediaDisplayer::eventFilter(QObject* watched, QEvent* event)
{
    if (!isRightRelease(event))
        return QWidget::eventFilter(watched, event);
    // Consumed here so that the release does not reach this control again.
    if (watched->property("pictavoRightClick").toBool())
        Q_EMIT RightClick();
    return true;
}

} // namespace pictavo
