#pragma once

#include "pictavo/BitmapDisplayMode.h"
#include "pictavo/MediaComponents.h"
#include "pictavo/MediaInfo.h"
#include "pictavo/MediaType.h"
#include "pictavo/PictavoExport.h"

#include <QWidget>

#include <memory>

class QTextBrowser;

namespace pictavo {

class MediaPlayerPane;

// Shows the media items of one game, one tab per item. Never reports an
// error to its host: an item that cannot be shown shows the unavailable
// message instead.
class PICTAVO_EXPORT MediaDisplayer : public QWidget {
    Q_OBJECT
public:
    explicit MediaDisplayer(QWidget* parent = nullptr,
                            MediaComponents components = MediaComponents::standard());
    ~MediaDisplayer() override;

    int TabCount() const;
    QString MediaUnavailable() const;
    void setMediaUnavailable(const QString& text);
    bool FilterResizedPreview() const;
    void setFilterResizedPreview(bool filter);
    BitmapDisplayMode DisplayScaleMode() const;
    void setDisplayScaleMode(BitmapDisplayMode mode);
    // 1-based; 0 when no tab is selected.
    int CurrentTab() const;
    // Selects tab n and shows its item; n above TabCount is ignored, and n
    // below 1 throws std::out_of_range.
    void setCurrentTab(int n);

    void AddMedia(const QString& pstrToolTip, const QString& pstrTabCaption, const QString& pstrFileName,
                  MediaType pmtpMediaType, bool pbooBackgroundPlay);
    void DisplayMediaItem(int plngIndex);
    void Reset();
    void StopBackgroundMusic();

    // The record of item `index` (1-based); nullptr when there is none.
    const MediaInfo* item(int index) const;
    int currentItem() const;
    int backgroundItem() const;
    // The player, made when first asked for or when a sound or video item is
    // added; nullptr when the system has none.
    MediaPlayerPane* player();
    QTextBrowser* webView() const;

Q_SIGNALS:
    void FullPreviewOpened();
    void FullPreviewClosed();
    void RightClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createWebView();
    void dropPlayer();
    QRect paneRect() const;
    void removeAllTabs();
    void layoutControl();
    void placeUnavailableMessage(int top);
    void showPane(const MediaInfo& item);
    void showItem(MediaInfo& item, int index);
    void drawPicture(const MediaInfo& item);
    void showText(const QString& text);
    void loadIntoStoppedPlayer(const MediaInfo& item);
    void loadPicture(MediaInfo& item);
    void loadText(MediaInfo& item);
    void loadPlayable(MediaInfo& item, bool backgroundPlay);
    void onTabClick();
    void openFullPreview();
    void watchRightClicks(QWidget* widget);
    void swallowRightClicks(QWidget* widget);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace pictavo
