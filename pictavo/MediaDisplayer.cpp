#include "MediaDisplayer.h"

#include "MediaPlayerPane.h"
#include "PictureArea.h"
#include "PicturePlacement.h"
#include "RtfReader.h"
#include "Twips.h"
#include "frmFullPreview.h"
#include "text/AnsiText.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextBrowser>
#include <QTextEdit>
#include <QUrl>
#include <cmath>
#include <stdexcept>

namespace pictavo {

namespace {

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

MediaDisplayer::MediaDisplayer(QWidget* parent, MediaComponents components)
    : QWidget(parent)
    , m_components(std::move(components))
{
    m_tabMediaSelector = new QTabBar(this);
    m_tabMediaSelector->setObjectName(QStringLiteral("tabMediaSelector"));
    m_tabMediaSelector->setExpanding(false);
    connect(m_tabMediaSelector, &QTabBar::currentChanged, this, &MediaDisplayer::onTabClick);
    watchRightClicks(m_tabMediaSelector);

    m_picImageDisplay = new PictureArea(this);
    m_picImageDisplay->setObjectName(QStringLiteral("picImageDisplay"));
    m_picImageDisplay->setFocusPolicy(Qt::StrongFocus);
    connect(m_picImageDisplay, &PictureArea::doubleClicked, this, &MediaDisplayer::openFullPreview);
    connect(m_picImageDisplay, &PictureArea::mouseReleased, this, [this](Qt::MouseButton button) {
        if (button == Qt::RightButton)
            Q_EMIT RightClick();
    });

    m_txtText = new QTextEdit(this);
    m_txtText->setObjectName(QStringLiteral("txtText"));
    m_txtText->setReadOnly(true);
    m_txtText->hide();
    watchRightClicks(m_txtText->viewport());

    // The shadow copy is created first so that the main copy lies above it.
    const QColor colours[2] = {palette().color(QPalette::WindowText), palette().color(QPalette::Dark)};
    for (int i = 1; i >= 0; --i) {
        auto* label = new QLabel(QStringLiteral("Media is unavailable"), this);
        label->setObjectName(QStringLiteral("lblUnavailable%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(QFont(QStringLiteral("Arial"), 18));
        label->resize(TwipsToPixelsX(MessageWidthTwips, this), TwipsToPixelsY(MessageHeightTwips, this));
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, colours[i]);
        label->setPalette(pal);
        label->hide();
        watchRightClicks(label);
        m_lblUnavailable[i] = label;
    }

    createWebView();
    createPlayer();
    layoutControl();
}

MediaDisplayer::~MediaDisplayer() = default;

int MediaDisplayer::TabCount() const
{
    return m_tabMediaSelector->count();
}

QString MediaDisplayer::MediaUnavailable() const
{
    return m_lblUnavailable[0]->text();
}

void MediaDisplayer::setMediaUnavailable(const QString& text)
{
    for (QLabel* label : m_lblUnavailable)
        label->setText(text);
}

int MediaDisplayer::CurrentTab() const
{
    return m_tabMediaSelector->currentIndex() + 1;
}

void MediaDisplayer::setCurrentTab(int n)
{
    if (n < 1)
        throw std::out_of_range("CurrentTab: index out of range");
    if (n > TabCount())
        return;
    {
        const QSignalBlocker block(m_tabMediaSelector);
        m_tabMediaSelector->setCurrentIndex(n - 1);
    }
    onTabClick();
}

const MediaInfo* MediaDisplayer::item(int index) const
{
    if (index < 1 || index > static_cast<int>(m_items.size()))
        return nullptr;
    return &m_items[index - 1];
}

void MediaDisplayer::AddMedia(const QString& pstrToolTip, const QString& pstrTabCaption,
                              const QString& pstrFileName, MediaType pmtpMediaType, bool pbooBackgroundPlay)
{
    m_adding = true;
    MediaInfo record;
    record.strToolTip = pstrToolTip;
    record.strTabCaption = pstrTabCaption;
    record.strFileName = pstrFileName;
    record.mtpMediaType = pmtpMediaType;
    {
        const QSignalBlocker block(m_tabMediaSelector);
        m_tabMediaSelector->addTab(pstrTabCaption);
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
    m_items.push_back(std::move(record));
    layoutControl();
    m_adding = false;
}

void MediaDisplayer::loadPicture(MediaInfo& item)
{
    if (!fileExists(item.strFileName))
        return;
    auto picture = std::make_shared<PixwellPicture>();
    if (!picture->LoadImageFile(item.strFileName))
        return;
    picture->setDestinationPictureBox(m_picImageDisplay);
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
    if (!m_player)
        return;
    item.booMediaAvailable = fileExists(item.strFileName);
    if (!item.booMediaAvailable || item.mtpMediaType != mediatypeAudio || !backgroundPlay
        || m_backgroundItem != -1)
        return;
    m_player->setFileName(item.strFileName);
    m_player->play();
    m_backgroundItem = static_cast<int>(m_items.size()) + 1;
}

void MediaDisplayer::DisplayMediaItem(int plngIndex)
{
    setCursor(Qt::WaitCursor);
    m_displaying = true;
    const MediaInfo* found = item(plngIndex);
    MediaInfo shown = found ? *found : MediaInfo{};
    m_currentItem = plngIndex;
    if (m_backgroundItem == -1 && m_player) {
        m_player->setFileName(QString());
        m_player->stop();
    }
    showPane(shown);
    if (shown.booMediaAvailable)
        showItem(shown, plngIndex);
    m_displaying = false;
    unsetCursor();
}

void MediaDisplayer::showItem(MediaInfo& item, int index)
{
    switch (item.mtpMediaType) {
    case mediatypePicture:
        drawPicture(item);
        if (m_picImageDisplay->isEnabled() && m_picImageDisplay->isVisible())
            m_picImageDisplay->setFocus();
        break;
    case mediatypeVideo:
        loadIntoStoppedPlayer(item);
        break;
    case mediatypeAudio:
        if (index != m_backgroundItem)
            loadIntoStoppedPlayer(item);
        break;
    case mediatypeText:
        showText(item.strText);
        break;
    case mediatypeHTML:
        if (m_webView) {
            m_webView->setSource(QUrl::fromLocalFile(item.strFileName));
        } else {
            item.booMediaAvailable = false;
            showPane(item);
        }
        break;
    default:
        break;
    }
    m_picImageDisplay->setToolTip(item.strToolTip);
}

void MediaDisplayer::drawPicture(const MediaInfo& item)
{
    m_picImageDisplay->clearSurface();
    PixwellPicture* picture = item.imgPicture.get();
    if (!picture)
        return;
    const QSize area = m_picImageDisplay->size();
    const PicturePlacement placement
        = PicturePlacement::compute(m_scaleMode, QSize(picture->Width(), picture->Height()), area);
    const QRect& r = placement.target;
    switch (m_scaleMode) {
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
        RtfReader::read(text, m_txtText->document());
    else
        m_txtText->setPlainText(text);
}

void MediaDisplayer::loadIntoStoppedPlayer(const MediaInfo& item)
{
    if (m_player) {
        m_player->setFileName(item.strFileName);
        m_player->stop();
    }
    m_backgroundItem = -1;
}

void MediaDisplayer::showPane(const MediaInfo& item)
{
    const bool available = item.booMediaAvailable;
    const MediaType type = item.mtpMediaType;
    if (m_player) {
        if (available && m_backgroundItem == -1)
            m_player->setFileName(QString());
        const bool playerShown = available && isPlayable(type);
        m_player->setEnabled(playerShown);
        m_player->setVisible(playerShown);
    }
    m_txtText->setVisible(available && type == mediatypeText);
    if (m_txtText->isVisible())
        m_txtText->raise();
    if (m_webView)
        m_webView->setVisible(available && type == mediatypeHTML);
    m_picImageDisplay->setVisible(available && type == mediatypePicture);
    for (QLabel* label : {m_lblUnavailable[1], m_lblUnavailable[0]}) {
        label->setVisible(!available);
        label->raise();
    }
}

void MediaDisplayer::Reset()
{
    removeAllTabs();
    m_currentItem = -1;
    createWebView();
    createPlayer();
    layoutControl();
    m_items.clear();
    if (m_player)
        m_player->stop();
    m_backgroundItem = -1;
}

void MediaDisplayer::StopBackgroundMusic()
{
    if (!m_player)
        return;
    m_player->stop();
    m_backgroundItem = -1;
}

void MediaDisplayer::removeAllTabs()
{
    const QSignalBlocker block(m_tabMediaSelector);
    while (m_tabMediaSelector->count() > 0)
        m_tabMediaSelector->removeTab(m_tabMediaSelector->count() - 1);
}

void MediaDisplayer::createWebView()
{
    delete m_webView;
    m_webView = m_components.createWebView ? m_components.createWebView(this) : nullptr;
    if (!m_webView)
        return;
    m_webView->setObjectName(QStringLiteral("wbrHTMLDisplay"));
    m_webView->setReadOnly(true);
    m_webView->hide();
    // Right clicks over the page belong to the page, not to the host.
    swallowRightClicks(m_webView->viewport());
}

void MediaDisplayer::createPlayer()
{
    delete m_player;
    m_player = m_components.createPlayer ? m_components.createPlayer(this) : nullptr;
    if (!m_player)
        return;
    m_player->setObjectName(QStringLiteral("amvPlayer"));
    m_player->hide();
    watchRightClicks(m_player);
    for (QWidget* child : m_player->findChildren<QWidget*>())
        watchRightClicks(child);
}

void MediaDisplayer::layoutControl()
{
    const int w = width();
    const int h = height();
    const int t = TabCount() > 1 ? TwipsToPixelsY(TabStripHeightTwips, this) : 0;
    m_tabMediaSelector->setVisible(t > 0);
    m_tabMediaSelector->setGeometry(0, 0, w, t);
    const QRect pane(0, t, w, std::max(0, h - t));
    for (QWidget* part : {static_cast<QWidget*>(m_picImageDisplay), static_cast<QWidget*>(m_webView),
                          static_cast<QWidget*>(m_player), static_cast<QWidget*>(m_txtText)}) {
        if (part)
            part->setGeometry(pane);
    }
    placeUnavailableMessage(t);
    if (!m_adding && CurrentTab() > 0)
        DisplayMediaItem(CurrentTab());
}

void MediaDisplayer::placeUnavailableMessage(int top)
{
    QLabel* main = m_lblUnavailable[0];
    const int left = static_cast<int>(std::lrint((width() - main->width()) / 2.0));
    const int y = top + static_cast<int>(std::lrint((height() - top - main->height()) / 2.0));
    main->move(left, y);
    // The shadow offset is measured in horizontal pixels on both axes.
    const double offsetTwips = ShadowOffsetPixels * TwipsPerPixelX(this);
    m_lblUnavailable[1]->move(left + TwipsToPixelsX(offsetTwips, this), y + TwipsToPixelsY(offsetTwips, this));
}

void MediaDisplayer::onTabClick()
{
    if (m_displaying || CurrentTab() < 1)
        return;
    DisplayMediaItem(CurrentTab());
}

void MediaDisplayer::openFullPreview()
{
    const MediaInfo* current = item(m_currentItem);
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
    preview->setFilterResizedPreview(m_filterPreview);
    Q_EMIT FullPreviewOpened();
    preview->exec();
    picture->setDestinationPictureBox(m_picImageDisplay);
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
