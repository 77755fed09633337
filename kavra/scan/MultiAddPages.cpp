/*
 * Moves the wizard's current page through a fixed order: Next and Back step m_page, skipping
 * ExistingGames for an emulator without games and ZipFiles for a multi-image one. ScanStarted and
 * ScanEnded alone enter and leave Scanning. StepNumber and StepCount count only the pages this
 * emulator is shown, for the caption, and Texts maps each page to the run-time text numbers that
 * InfoText joins.
 */
#include "scan/MultiAddPages.h"

#include "localisation/clsLocaliser.h"

namespace kavra {

MultiAddPages::MultiAddPages(bool singleImage, bool emulatorHasGames)
    : m_singleImage(singleImage), m_hasGames(emulatorHasGames)
{
}

int MultiAddPages::Next()
{
    switch (m_page) {
    case Welcome:
        // For example, a multi-image emulator with games goes 0, 1, then 3.
        m_page = m_hasGames ? ExistingGames : m_singleImage ? ZipFiles : Resources;
        break;
    case ExistingGames:
        m_page = m_singleImage ? ZipFiles : Resources;
        break;
    case ZipFiles:
    case Resources:
    case MediaLocations:
        // MediaLocations steps on to Folder, whose Next does nothing until ScanStarted.
        ++m_page;
        break;
    default:
        break; // the folder page starts the scan, the scan ends itself, the last page merges
    }
    return m_page;
}

int MultiAddPages::Back()
{
    if (m_page == Finish)
        m_page = Folder;
    else if (m_page == Resources && !m_singleImage)
        m_page = ExistingGames;
    else if (m_page > Welcome && m_page != Scanning)
        --m_page;
    return m_page;
}

void MultiAddPages::ScanStarted()
{
    if (m_page == Folder)
        m_page = Scanning;
}

void MultiAddPages::ScanEnded(bool reviewConfirmed)
{
    if (m_page == Scanning)
        m_page = reviewConfirmed ? Finish : Folder;
}

int MultiAddPages::StepNumber() const
{
    // Pages the emulator never sees are not counted.
    int step = m_page + 1;
    // For example, Folder (5) for a multi-image emulator without games gives 6 - 1 - 1 = 4.
    if (!m_hasGames && m_page > ExistingGames)
        --step;
    if (!m_singleImage && m_page > ZipFiles)
        --step;
    return step;
}

int MultiAddPages::StepCount() const
{
    // With both pages skipped this is 8 - 2 = 6, the same as Finish's StepNumber.
    return Finish + 1 - (m_hasGames ? 0 : 1) - (m_singleImage ? 0 : 1);
}

QString MultiAddPages::Caption(const clsLocaliser& texts) const
{
    return texts.RuntimeTextItem(55) + u' ' + QString::number(StepNumber()) + u' ' + texts.RuntimeTextItem(56) + u' '
        + QString::number(StepCount()) + u')';
}

MultiAddPages::PageTexts MultiAddPages::Texts() const
{
    switch (m_page) {
    case Welcome:
        return {57, 92, -1, 1, 23};
    case ExistingGames:
        return {199, 92, -1, 1, -1};
    case ZipFiles:
        return {58, 98, 92, 1, -1};
    case Resources:
        return {59, 60, -1, 1, -1};
    case MediaLocations:
        return {248, 249, -1, 1, -1};
    case Folder:
        return {62, 92, -1, 2, -1};
    case Scanning:
        return {63, 65, -1, 2, -1};
    case Finish:
        return {66, -1, -1, 3, 28};
    }
    return {};
}

QString MultiAddPages::InfoText(const clsLocaliser& texts) const
{
    const PageTexts page = Texts();
    QString text = texts.RuntimeTextItem(page.info);
    // A -1 number adds nothing, so most pages show one text only.
    if (page.infoAfterBlankLine >= 0)
        text += QStringLiteral("\n\n") + texts.RuntimeTextItem(page.infoAfterBlankLine);
    if (page.infoAfterFiveBreaks >= 0)
        text += QString(5, u'\n') + texts.RuntimeTextItem(page.infoAfterFiveBreaks);
    return text;
}

} // namespace kavra
