#pragma once

#include <QString>

namespace kavra {

class clsLocaliser;

// The multi-add wizard's pages and their order. Page 1 (what to do with the
// emulator's games) shows only when it has games, page 2 (ZIP files) only
// for single-image emulators; page 6 is the scan run, left by the run itself.
class MultiAddPages {
public:
    enum Page {
        Welcome = 0,
        ExistingGames = 1,
        ZipFiles = 2,
        Resources = 3,
        MediaLocations = 4,
        Folder = 5,
        Scanning = 6,
        Finish = 7,
    };

    MultiAddPages(bool singleImage, bool emulatorHasGames);

    int Page() const { return m_page; }

    // "&Next >>" from pages 0 to 4; page 5 starts the scan (ScanStarted).
    int Next();
    // "<< &Back"; from page 3 a multi-image emulator goes back to page 1,
    // from page 7 the wizard goes back to the folder.
    int Back();
    bool BackVisible() const { return m_page != Welcome; }

    void ScanStarted();
    // The review was confirmed: page 7; otherwise back to the folder.
    void ScanEnded(bool reviewConfirmed);

    // The page's place among the pages this emulator is shown, from 1; the
    // last page's is the count.
    int StepNumber() const;
    int StepCount() const;
    // Text 55, the step, text 56, the count and ")".
    QString Caption(const clsLocaliser& texts) const;

    // What the page shows, as run-time texts (-1: none).
    struct PageTexts {
        int info = -1;
        int infoAfterBlankLine = -1;
        int infoAfterFiveBreaks = -1; // page 2 leaves room for its options
        int picture = 1;              // of the three stage pictures
        int nextCaption = -1;            // -1: the button's own caption
    };
    PageTexts Texts() const;
    // The lblInfo text of the page.
    QString InfoText(const clsLocaliser& texts) const;

private:
    bool m_singleImage;
    bool m_hasGames;
    int m_page = Welcome;
};

} // namespace kavra
