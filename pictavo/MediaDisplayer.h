#pragma once

#include "BitmapDisplayMode.h"
#include "MediaComponents.h"
#include "MediaInfo.h"
#include "MediaType.h"
#include "PictavoExport.h"

#include <QWidget>
#include <vector>

class QLabel;
class QTabBar;
class QTextBrowser;
class QTextEdit;

namespace pictavo {

class MediaPlayerPane;
class PictureArea;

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
    bool FilterResizedPreview() const { return m_filterPreview; }
    void setFilterResizedPreview(bool filter) { m_filterPreview = filter; }
    BitmapDisplayMode DisplayScaleMode() const { return m_scaleMode; }
    void setDisplayScaleMode(BitmapDisplayMode mode) { m_scaleMode = mode; }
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
    int currentItem() const { return m_currentItem; }
    int backgroundItem() const { return m_backgroundItem; }
    MediaPlayerPane* player() const { return m_player; }
    QTextBrowser* webView() const { return m_webView; }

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
    void createPlayer();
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

    MediaComponents m_components;
    QTabBar* m_tabMediaSelector = nullptr;
    PictureArea* m_picImageDisplay = nullptr;
    QTextEdit* m_txtText = nullptr;
    QTextBrowser* m_webView = nullptr;
    MediaPlayerPane* m_player = nullptr;
    QLabel* m_lblUnavailable[2] = {nullptr, nullptr};

    std::vector<MediaInfo> m_items;
    int m_currentItem = 0;
    BitmapDisplayMode m_scaleMode = displaymodeNormal;
    bool m_filterPreview = false;
    bool m_displaying = false;
    bool m_adding = false;
    int m_backgroundItem = -1;
};

} // namespace pictavo
