#include "media/CrcConverterWizard.h"

#include "app/AppContext.h"
#include "catalogue/GamesStore.h"
#include "prompts/Prompter.h"

namespace kavra {

namespace {

constexpr int kNextText = 23;
constexpr int kFinishText = 28;
constexpr int kContinueText = 92;
constexpr int kStartText = 180;
constexpr int kFinishedText = 193;
constexpr int kStoppedText = 294;
constexpr int kResultsFileText = 194;

// Page texts of pages 0 to 4.
constexpr int kPageTexts[] = {175, 176, 177, 179, 178};

} // namespace

CrcConverterWizard::CrcConverterWizard(AppContext& context)
    : m_context(context)
{
    m_options.move = false;
    m_options.overwrite = false;
    m_options.renameShared = true;
}

QList<EmulatorChoice> CrcConverterWizard::Emulators() const
{
    return ToolEmulators(m_context.catalogue, ImageKind::SingleImage);
}

CrcConverterWizard::Page CrcConverterWizard::CurrentPage() const
{
    Page page;
    page.stage = m_stage;
    page.backVisible = m_stage > 0;
    page.nextCaption = kNextText;
    if (m_stage == kLastPage) {
        page.showProgress = true;
        page.nextCaption = kFinishText;
        return page;
    }
    page.pageText = kPageTexts[m_stage];
    page.statusText = m_stage == 4 ? kStartText : kContinueText;
    switch (m_stage) {
    case 1:
        page.showEmulators = true;
        page.nextEnabled = IsToolEmulator(m_context.catalogue, EmulatorId(m_emulator), ImageKind::SingleImage);
        break;
    case 2:
        page.showYesNo = true;
        page.yesSelected = m_options.move;
        break;
    case 3:
        page.showYesNo = true;
        page.yesSelected = m_options.overwrite;
        break;
    case 4:
        page.showYesNo = true;
        page.yesSelected = m_options.renameShared;
        break;
    default:
        break;
    }
    return page;
}

CrcConverterWizard::Step CrcConverterWizard::Next(bool yesChosen)
{
    switch (m_stage) {
    case 1:
        if (!CurrentPage().nextEnabled)
            return Step::Moved;
        break;
    case 2:
        m_options.move = yesChosen;
        break;
    case 3:
        m_options.overwrite = yesChosen;
        break;
    case 4:
        m_options.renameShared = yesChosen;
        m_options.emulator = m_emulator;
        m_lastRun = MediaCrcRenamer::Run(m_context, m_options);
        // The moved files' new paths are saved now, not later: until then a
        // record of the moves stands in for them.
        if (const FileWrite saved = MediaCrcRenamer::Finish(m_context); !saved)
            m_context.localiser.DisplayMessage(Message::FileNotWritten, QString::fromLatin1(GamesStore::FileName),
                                               msgbox::Exclamation, saved.text());
        m_stage = kLastPage;
        return Step::Ran;
    case kLastPage:
        return Step::Close;
    default:
        break;
    }
    ++m_stage;
    return Step::Moved;
}

void CrcConverterWizard::Back()
{
    if (m_stage > 0)
        --m_stage;
}

QString CrcConverterWizard::FinishedText() const
{
    const clsLocaliser& texts = m_context.localiser;
    const bool stopped = m_lastRun.status == MediaCrcRenamer::Result::Status::Stopped;
    return texts.RuntimeTextItem(stopped ? kStoppedText : kFinishedText) + QStringLiteral("  ")
        + texts.RuntimeTextItem(kResultsFileText) + u' ' + MediaCrcRenamer::ResultsFilePath(m_context);
}

} // namespace kavra
