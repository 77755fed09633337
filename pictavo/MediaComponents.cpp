#include "pictavo/MediaComponents.h"

#include "pictavo/MediaPlayerPane.h"

#include <QDesktopServices>
#include <QTextBrowser>

namespace pictavo {

namespace {

QTextBrowser* createBrowser(QWidget* parent)
{
    auto* browser = new QTextBrowser(parent);
    // Pages are shown, never followed inside the control.
    browser->setOpenLinks(false);
    QObject::connect(browser, &QTextBrowser::anchorClicked,
                     [](const QUrl& url) { QDesktopServices::openUrl(url); });
    return browser;
}

MediaPlayerPane* createPlayerWithSound(QWidget* parent)
{
    return MediaPlayerPane::create(parent, true);
}

} // namespace

MediaComponents MediaComponents::standard()
{
    return MediaComponents{createBrowser, createPlayerWithSound};
}

} // namespace pictavo
