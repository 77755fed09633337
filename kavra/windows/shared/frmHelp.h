#pragma once

#include <QDialog>

class QPushButton;
class QTextBrowser;
class QUrl;

namespace kavra {

class clsLocaliser;

// Kavra's help, shown inside Kavra: links within the help follow in the
// window, links to the web open in the desktop's browser. Back and Contents
// move through the pages; Escape closes it.
class frmHelp : public QDialog {
    Q_OBJECT
public:
    // `page`: a help page, with the topic's anchor as its fragment.
    frmHelp(const clsLocaliser& texts, const QUrl& page, const QUrl& contents, QWidget* parent = nullptr);

    // Goes to another page (or another topic of the same page).
    void ShowPage(const QUrl& page);

    QTextBrowser* txtHelp() const { return m_browser; }

private:
    QTextBrowser* m_browser = nullptr;

    QPushButton* cmdBack = nullptr;
    QPushButton* cmdContents = nullptr;
};

} // namespace kavra
