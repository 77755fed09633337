#pragma once

#include "media/MediaCrcRenamer.h"
#include "catalogue/ToolEmulators.h"

#include <QList>
#include <QString>

namespace kavra {

class AppContext;

// The pages of the filename-to-CRC converter wizard and its answers. The
// window shows Page() and forwards "&Next >>", "<< &Back", the emulator
// choice and the Yes/No option.
class CrcConverterWizard {
public:
    static constexpr int kLastPage = 5;

    // What one page shows. Texts are runtime text numbers; 0 shows nothing.
    struct Page {
        int stage = 0;
        int pageText = 0;   // on the last page FinishedText() instead
        int statusText = 0;
        bool showEmulators = false;
        bool showYesNo = false;
        bool yesSelected = false; // the stored answer of a Yes/No page
        bool showProgress = false;
        bool backVisible = false;
        bool nextEnabled = true;
        int nextCaption = 0;
    };

    explicit CrcConverterWizard(AppContext& context);

    int Stage() const { return m_stage; }
    Page CurrentPage() const;
    // Single-image emulators, the only ones with CRC-named media.
    QList<EmulatorChoice> Emulators() const;
    void ChooseEmulator(int emulatorIndex) { m_emulator = emulatorIndex; }
    int ChosenEmulator() const { return m_emulator; }

    enum class Step { Moved, Ran, Close };
    // Leaves the page: a Yes/No page stores `yesChosen`; leaving page 4 runs
    // the conversion; the last page closes the wizard.
    Step Next(bool yesChosen = false);
    void Back();

    const MediaCrcRenamer::Options& Answers() const { return m_options; }
    const MediaCrcRenamer::Result& LastRun() const { return m_lastRun; }
    // The last page's text: whether the run finished or was stopped, and
    // where the results file is.
    QString FinishedText() const;

private:
    AppContext& m_context;
    int m_stage = 0;
    int m_emulator = -1;
    MediaCrcRenamer::Options m_options;
    MediaCrcRenamer::Result m_lastRun;
};

} // namespace kavra
