/*
 * Runs the multi-add wizard window, which shows and hides one set of widgets per MultiAddPages
 * page while MultiAddWizard holds the choices and moves between pages. Next copies the current
 * page's controls into the wizard before advancing, but the Folder and Finish pages instead start
 * work on BackgroundWork: collecting extensions, scanning or merging. Callbacks on the worker
 * store progress under m_reportLock and queue at most one ShowProgress call on the window's
 * thread, and the worker polls m_stopRequested to stop. Each done handler restores the cursor,
 * hands its outcome to the wizard and redraws the page, and a scan can end in the Detected
 * Emulations review.
 */
#include "windows/scan/frmMultiAdd.h"

#include "app/AppContext.h"
#include "localisation/widgets/FormText.h"
#include "windows/scan/frmDetectedEmulations.h"
#include "windows/scan/frmSelectExtensions.h"
#include "windows/shared/BackgroundWork.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/WindowStart.h"
#include "windows/shared/ctlMediaLocationManager.h"
#include "windows/shared/frmSelectDirectory.h"
#include "windows/shared/ToolControls.h"
#include "windows/resources/frmGameNameManager.h"

#include <velmar/ProgressBar.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kavra {

namespace {
// The three stage pictures: setting out, the folder and the scan, the end.
QPixmap StagePicture(const QWidget* window, int picture)
{
    // The picture number, clamped to 1..3, picks one of these: 1 the information icon, 2 the open
    // folder, 3 the apply tick, so 0 shows the first and 5 the third.
    const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_MessageBoxInformation, QStyle::SP_DirOpenIcon,
                                              QStyle::SP_DialogApplyButton};
    // The picture is three text lines tall, so a 16-pixel line height gives a 48-pixel square.
    const int size = window->fontMetrics().height() * 3;
    return window->style()->standardIcon(pixmaps[qBound(1, picture, 3) - 1]).pixmap(size, size);
}
} // namespace

frmMultiAdd::frmMultiAdd(AppContext& context, int emulatorIndex, QList<ParameterChoice> parameterTemplate,
                         QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_wizard(context, emulatorIndex, std::move(parameterTemplate))
{
    setObjectName(QStringLiteral("frmMultiAdd"));
    setWindowTitle(QStringLiteral("Multi add"));
    // This window is the parent of m_work, and the destructor also deletes it explicitly.
    m_work = new BackgroundWork(this);
    auto* layout = new QVBoxLayout(this);
    fraInformation = new QGroupBox(QStringLiteral("Information"), this);
    fraInformation->setObjectName(QStringLiteral("fraInformation"));
    auto* frame = new QHBoxLayout(fraInformation);
    imgStagePicture = new QLabel(fraInformation);
    imgStagePicture->setObjectName(QStringLiteral("imgStagePicture"));
    imgStagePicture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    frame->addWidget(imgStagePicture);
    auto* column = new QVBoxLayout;
    frame->addLayout(column, 1);
    lblInfo = new QLabel(fraInformation);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    lblInfo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    column->addWidget(lblInfo);

    for (int i = 0; i < 2; ++i) {
        chkStageOption[i] = new QCheckBox(fraInformation);
        // Both check boxes share one object name and are told apart by the index property: 0 is
        // the remove-redundant option and 1 the rename-all option, as ShowPage and Next use them.
        chkStageOption[i]->setObjectName(QStringLiteral("chkStageOption"));
        chkStageOption[i]->setProperty(ControlIndexProperty, i);
        column->addWidget(chkStageOption[i]);
    }
    const char* zipCaptions[] = {"Resolve zipfiles", "Don't resolve zipfiles"};
    for (int i = 0; i < 2; ++i) {
        optZips[i] = new QRadioButton(QString::fromUtf8(zipCaptions[i]), fraInformation);
        // Index 0 means resolve and index 1 means don't, which is how ShowPage and Next map
        // resolveZipFiles.
        optZips[i]->setObjectName(QStringLiteral("optZips"));
        optZips[i]->setProperty(ControlIndexProperty, i);
        column->addWidget(optZips[i]);
    }
    // The page's last words, below its options.
    lblInfoEnd = new QLabel(fraInformation);
    lblInfoEnd->setObjectName(QStringLiteral("lblInfoEnd"));
    lblInfoEnd->setWordWrap(true);
    column->addWidget(lblInfoEnd);
    cmdResources = new QPushButton(QStringLiteral("&Resources"), fraInformation);
    cmdResources->setObjectName(QStringLiteral("cmdResources"));
    cmdResources->setAutoDefault(false);
    column->addWidget(cmdResources, 0, Qt::AlignLeft);
    mlmSearchPaths = new ctlMediaLocationManager(context, fraInformation);
    mlmSearchPaths->setObjectName(QStringLiteral("mlmSearchPaths"));
    // The scan looks for each game's media in these folders.
    mlmSearchPaths->setSearchForFolder(true);
    column->addWidget(mlmSearchPaths, 1);

    fraUserInput = new QGroupBox(fraInformation);
    fraUserInput->setObjectName(QStringLiteral("fraUserInput"));
    auto* input = new QHBoxLayout(fraUserInput);
    txtUserInput = new QLineEdit(fraUserInput);
    txtUserInput->setObjectName(QStringLiteral("txtUserInput"));
    // The folder changes only through Browse and the wizard, never by typing.
    txtUserInput->setReadOnly(true);
    cmdBrowse = DialogButtons::Browse(fraUserInput, QStringLiteral("cmdBrowse"));
    input->addWidget(txtUserInput, 1);
    input->addWidget(cmdBrowse);
    column->addWidget(fraUserInput);
    Animation1 = new QProgressBar(fraInformation);
    Animation1->setObjectName(QStringLiteral("Animation1"));
    Animation1->setRange(0, 0); // moves for as long as the scan runs
    Animation1->setTextVisible(false);
    // The bar is half a text line plus 4 pixels tall, so a 16-pixel line gives 12.
    Animation1->setMaximumHeight(fontMetrics().height() / 2 + 4);
    column->addWidget(Animation1);
    prgUpdate = ToolControls::ProgressBar(fraInformation, QStringLiteral("prgUpdate"));
    prgUpdate->setMinimumHeight(fontMetrics().height() + 8);
    column->addWidget(prgUpdate);
    column->addStretch(1);
    layout->addWidget(fraInformation, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const auto button = [&](const char* name, const char* caption) {
        auto* made = new QPushButton(QString::fromUtf8(caption), this);
        made->setObjectName(QString::fromLatin1(name));
        made->setMinimumWidth(89);
        buttons->addWidget(made);
        return made;
    };
    cmdBack = button("cmdBack", "<< &Back");
    cmdBack->setAutoDefault(false);
    cmdNext = button("cmdNext", "&Next >>");
    // Next is the default button, so Enter moves the wizard forward.
    cmdNext->setDefault(true);
    cmdStop = button("cmdStop", "&Stop");
    cmdStop->setAutoDefault(false);
    cmdCancel = button("cmdCancel", "&Cancel");
    cmdCancel->setAutoDefault(false);
    layout->addLayout(buttons);

    connect(cmdNext, &QPushButton::clicked, this, &frmMultiAdd::Next);
    connect(cmdBack, &QPushButton::clicked, this, &frmMultiAdd::Back);
    connect(cmdStop, &QPushButton::clicked, this, &frmMultiAdd::Stop);
    // Cancel goes through the reject override, which stops running work instead of closing.
    connect(cmdCancel, &QPushButton::clicked, this, &frmMultiAdd::reject);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmMultiAdd::Browse);
    // Resources opens the game name manager with only its registry visible and editable.
    connect(cmdResources, &QPushButton::clicked, this, [this] {
        frmGameNameManager names(m_context, this);
        names.SetReviewMode();
        names.exec();
    });

    WindowStart::ApplyInterfaceFont(this, context.settings.gstrFont);
    SetFormText(context.localiser, this);
    // The localised Next caption is saved so that pages without their own next caption can return
    // to it.
    m_nextCaption = cmdNext->text();
    setMinimumSize(520, 400);
    WindowStart::SizeWithinScreen(this, QSize(600, 460));
    WindowStart::CentreWindow(this, false);
}

frmMultiAdd::~frmMultiAdd()
{
    // Work still running ends before the run objects it uses go.
    m_stopRequested = true;
    // It is deleted here because QObject parent cleanup runs only after members such as m_scan and
    // m_merge are already destroyed.
    delete m_work;
}

bool frmMultiAdd::Run(AppContext& context, int emulatorIndex, QList<ParameterChoice> parameterTemplate, QWidget* parent)
{
    // The wizard is made once per call and starts only after Open succeeds.
    frmMultiAdd wizard(context, emulatorIndex, std::move(parameterTemplate), parent);
    if (!wizard.Open())
        return false;
    wizard.exec();
    // The result is true only when a merge finished, so cancelling on any page returns false.
    return wizard.Wizard().Merged();
}

bool frmMultiAdd::Open()
{
    if (!m_wizard.Open())
        return false;
    // The search paths control is filled from the wizard before the first page is shown.
    mlmSearchPaths->setMediaLocations(m_wizard.mediaLocations);
    ShowPage();
    return true;
}

bool frmMultiAdd::Working() const
{
    return m_work->Running();
}

void frmMultiAdd::ShowPage()
{
    // ShowPage redraws the whole window from the wizard's state, and every step and done handler
    // calls it afterwards.
    const clsLocaliser& texts = m_context.localiser;
    const MultiAddPages& pages = m_wizard.Pages();
    const int page = pages.Page();
    const MultiAddPages::PageTexts shown = pages.Texts();
    setWindowTitle(pages.Caption(texts));
    // The text that follows the page's options goes below them.
    QString info = texts.RuntimeTextItem(shown.info);
    if (shown.infoAfterBlankLine >= 0)
        info += QStringLiteral("\n\n") + texts.RuntimeTextItem(shown.infoAfterBlankLine);
    // Pages with text after their options split it: lblInfo gets the main text, plus the
    // blank-line addition, and lblInfoEnd the rest. Other pages show InfoText and hide lblInfoEnd.
    lblInfo->setText(shown.infoAfterFiveBreaks >= 0 ? info : pages.InfoText(texts));
    lblInfoEnd->setText(shown.infoAfterFiveBreaks >= 0 ? texts.RuntimeTextItem(shown.infoAfterFiveBreaks) : QString());
    lblInfoEnd->setVisible(shown.infoAfterFiveBreaks >= 0);
    imgStagePicture->setPixmap(StagePicture(this, shown.picture));

    const bool existing = page == MultiAddPages::ExistingGames;
    chkStageOption[0]->setText(texts.RuntimeTextItem(197));
    chkStageOption[1]->setText(texts.RuntimeTextItem(198));
    // The check states are reloaded from the wizard, so going back to the page shows the choices
    // made before.
    chkStageOption[0]->setChecked(m_wizard.removeRedundantGames);
    chkStageOption[1]->setChecked(m_wizard.renameAllGames);
    for (QCheckBox* option : chkStageOption)
        option->setVisible(existing);
    // A true resolveZipFiles checks the first button and a false one the second.
    optZips[m_wizard.resolveZipFiles ? 0 : 1]->setChecked(true);
    for (QRadioButton* option : optZips)
        option->setVisible(page == MultiAddPages::ZipFiles);
    cmdResources->setVisible(page == MultiAddPages::Resources);
    mlmSearchPaths->setVisible(page == MultiAddPages::MediaLocations);

    const bool folder = page == MultiAddPages::Folder || page == MultiAddPages::Scanning;
    fraUserInput->setVisible(folder);
    // The frame's title uses a different localised text on the Scanning page than on the Folder
    // page.
    fraUserInput->setTitle(texts.RuntimeTextItem(page == MultiAddPages::Scanning ? 64 : 61));
    txtUserInput->setText(m_wizard.Folder());
    Animation1->setVisible(page == MultiAddPages::Scanning);
    prgUpdate->setVisible(Working());

    cmdBack->setVisible(pages.BackVisible());
    // A negative nextCaption falls back to the saved localised caption.
    cmdNext->setText(shown.nextCaption >= 0 ? texts.RuntimeTextItem(shown.nextCaption) : m_nextCaption);
    SetWorking(Working());
}

void frmMultiAdd::SetWorking(bool working)
{
    const int page = m_wizard.Pages().Page();
    cmdBack->setEnabled(!working);
    // Next needs no running work and a page other than Scanning, and on Folder it also needs
    // NextEnabled. On the Folder page with NextEnabled false, it stays off.
    cmdNext->setEnabled(!working && (page != MultiAddPages::Folder || m_wizard.NextEnabled())
                        && page != MultiAddPages::Scanning);
    cmdBrowse->setEnabled(!working && page == MultiAddPages::Folder);
    cmdResources->setEnabled(!working);
    cmdCancel->setEnabled(!working);
    cmdStop->setVisible(working);
    cmdStop->setEnabled(working);
    prgUpdate->setVisible(working);
    // Focus goes to Stop while working, otherwise to Next if it is enabled, and otherwise to
    // Browse on the Folder page.
    if (working) {
        cmdStop->setFocus();
    } else if (cmdNext->isEnabled()) {
        cmdNext->setFocus();
    } else if (page == MultiAddPages::Folder) {
        cmdBrowse->setFocus();
    }
}

void frmMultiAdd::Next()
{
    switch (m_wizard.Pages().Page()) {
    case MultiAddPages::ExistingGames:
        // These pages store their controls into the wizard before the page advances below.
        m_wizard.removeRedundantGames = chkStageOption[0]->isChecked();
        m_wizard.renameAllGames = chkStageOption[1]->isChecked();
        break;
    case MultiAddPages::ZipFiles:
        m_wizard.resolveZipFiles = optZips[0]->isChecked();
        break;
    case MultiAddPages::MediaLocations:
        m_wizard.mediaLocations = mlmSearchPaths->MediaLocations();
        break;
    case MultiAddPages::Folder:
        // The Folder page never advances here; the scan's done handler decides the next page, and
        // the return skips Pages().Next.
        if (m_wizard.NextEnabled())
            StartScan();
        return;
    case MultiAddPages::Finish:
        // Finish starts the merge, and MergeDone closes the window if it succeeded.
        Merge();
        return;
    default:
        break;
    }
    (void)m_wizard.Pages().Next();
    ShowPage();
}

void frmMultiAdd::Back()
{
    // Media locations are saved on Back as well, so edits survive leaving that page in either
    // direction, while the other pages' controls are saved only by Next.
    if (m_wizard.Pages().Page() == MultiAddPages::MediaLocations)
        m_wizard.mediaLocations = mlmSearchPaths->MediaLocations();
    (void)m_wizard.Pages().Back();
    ShowPage();
}

void frmMultiAdd::Browse()
{
    frmSelectDirectory picker(m_context, this);
    picker.SetSelectedFolder(m_wizard.BrowseStartFolder());
    picker.AlterSearchWindow(true);
    // A cancelled picker or an empty selection only redraws the page.
    if (picker.exec() != QDialog::Accepted || picker.SelectedFolder().isEmpty()) {
        ShowPage();
        return;
    }
    const QString folder = picker.SelectedFolder();
    // When FolderChosen returns true, extensions must be picked next, and otherwise the page is
    // simply redrawn.
    if (m_wizard.FolderChosen(folder, picker.IncludeZips(), picker.SearchSubDirectories()))
        ChooseExtensions(folder);
    else
        ShowPage();
}

// The extensions of the folder's files are collected on the worker; the
// picker shows them when they are all known.
void frmMultiAdd::ChooseExtensions(const QString& folder)
{
    // The stop flag and the last results are cleared before the worker writes m_extensions and
    // m_extensionCounts, which only ExtensionsCollected reads.
    m_stopRequested = false;
    m_extensions.clear();
    m_extensionCounts.clear();
    const WorkCallbacks callbacks = Callbacks();
    const auto collect = [this, folder, callbacks] {
        m_extensions = ScanRun::CollectExtensions(m_context, folder, callbacks, &m_extensionCounts);
    };
    // When Start returns false, the window is left as it was, without the busy cursor or the
    // working state.
    if (!m_work->Start(collect, [this] { ExtensionsCollected(); }))
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    SetWorking(true);
}

void frmMultiAdd::ExtensionsCollected()
{
    QApplication::restoreOverrideCursor();
    // Stopping during collection cancels the extension choice without showing the picker.
    if (m_stopRequested) {
        m_wizard.ExtensionsCancelled();
        ShowPage();
        return;
    }
    ShowPage();
    frmSelectExtensions picker(m_context, this);
    QList<frmSelectExtensions::Extension> listed;
    for (int i = 0; i < m_extensions.size(); ++i)
        listed.append({m_extensions[i], m_extensionCounts.value(i, -1)});
    picker.SetExtensions(listed, false);
    picker.CheckExtensions(m_wizard.PreselectedExtensions(m_extensions, m_extensionCounts));
    picker.SetChoiceRequired(true);
    if (picker.exec() == QDialog::Accepted)
        m_wizard.ExtensionsChosen(picker.CheckedExtensions());
    else
        m_wizard.ExtensionsCancelled();
    ShowPage();
}

void frmMultiAdd::StartScan()
{
    m_stopRequested = false;
    const ScanRequest request = m_wizard.StartScan();
    // m_scan stays set for the whole run, and ShowProgress uses it to tell that a scan is running.
    m_scan = std::make_unique<ScanRun>(m_context, request);
    ScanCallbacks callbacks;
    // The progress and stop callbacks fill the base part, and the scan-only callbacks are added
    // after.
    static_cast<WorkCallbacks&>(callbacks) = Callbacks();
    callbacks.stepStarted = [this](ScanStep step) {
        {
            const std::lock_guard<std::mutex> lock(m_reportLock);
            // The step is stored under the same lock as the progress values and shares the queued
            // flag, so one queued ShowProgress call shows both.
            m_step = int(step);
        }
        if (!m_reportQueued.exchange(true))
            QMetaObject::invokeMethod(this, &frmMultiAdd::ShowProgress, Qt::QueuedConnection);
    };
    callbacks.chooseZipExtensions = [this](const QStringList& extensions) {
        QString chosen;
        // This runs on the worker. The picker is run on the window's thread, its answer is written
        // into chosen, and the lambda returns it to the scan.
        BackgroundWork::AskOnThreadOf(this, [&] { chosen = AskZipExtensions(extensions); });
        return chosen;
    };
    // At -1, ShowProgress leaves lblInfo alone until the first step is reported.
    m_step = -1;
    if (!m_work->Start([this, callbacks] { m_scanOutcome = m_scan->Run(callbacks); }, [this] { ScanDone(); }))
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    ShowPage();
}

void frmMultiAdd::ScanDone()
{
    QApplication::restoreOverrideCursor();
    // With m_scan cleared, a ShowProgress call still queued after this no longer rewrites the info
    // text.
    m_scan.reset();
    const MultiAddWizard::ScanEnd end = m_wizard.ScanFinished(std::move(m_scanOutcome));
    // The moved-from outcome is reset so the next scan starts empty.
    m_scanOutcome = ScanOutcome();
    if (end == MultiAddWizard::ScanEnd::Review) {
        // The page is redrawn before the review opens, so the window behind it shows the scan's
        // end, and the review's answer goes back to the wizard.
        ShowPage();
        frmDetectedEmulations review(m_context, *m_wizard.Detected(), this);
        m_wizard.ReviewEnded(review.exec() == QDialog::Accepted);
    }
    ShowPage();
}

void frmMultiAdd::Merge()
{
    m_stopRequested = false;
    m_merge = std::make_unique<MultiAddMerge>(m_context, m_wizard.MakeMergeRequest());
    // Made afresh for every run from the wizard's own list, so its found games can move.
    const WorkCallbacks callbacks = Callbacks();
    // Run is called on an rvalue merge, and m_merge is released in MergeDone.
    if (!m_work->Start([this, callbacks] { m_mergeOutcome = std::move(*m_merge).Run(callbacks); }, [this] { MergeDone(); }))
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    ShowPage();
}

void frmMultiAdd::MergeDone()
{
    QApplication::restoreOverrideCursor();
    m_merge.reset();
    m_wizard.MergeFinished(std::move(m_mergeOutcome));
    m_mergeOutcome = MergeOutcome();
    if (m_wizard.Merged()) {
        // Accepting closes the window, and Run then returns true.
        accept();
        return;
    }
    ShowPage();
}

void frmMultiAdd::Stop()
{
    // Stop only sets the flag, which the worker sees through the stopRequested callback; the
    // button is disabled so it is pressed once, and the page updates when the done handler runs.
    m_stopRequested = true;
    cmdStop->setEnabled(false);
}

// Escape and closing the window stop the work instead of leaving it half done.
void frmMultiAdd::reject()
{
    // While work runs, Escape or closing only stops it, and a second try after the work ends
    // closes the window.
    if (Working()) {
        Stop();
        return;
    }
    QDialog::reject();
}

WorkCallbacks frmMultiAdd::Callbacks()
{
    WorkCallbacks callbacks;
    // This runs on the worker thread, and the caption argument is not used.
    callbacks.progress = [this](qint64 value, qint64 maximum, const QString&) {
        {
            const std::lock_guard<std::mutex> lock(m_reportLock);
            m_value = value;
            m_maximum = maximum;
        }
        // One queued report at a time: the window shows the latest when it gets to it.
        if (!m_reportQueued.exchange(true))
            QMetaObject::invokeMethod(this, &frmMultiAdd::ShowProgress, Qt::QueuedConnection);
    };
    // The worker polls this to learn that Stop, reject or the destructor asked it to end.
    callbacks.stopRequested = [this] { return m_stopRequested.load(); };
    return callbacks;
}

void frmMultiAdd::ShowProgress()
{
    // The flag is cleared before the values are read, so a report that arrives during this call
    // queues another ShowProgress and is not lost.
    m_reportQueued = false;
    qint64 value = 0;
    qint64 maximum = 0;
    int step = -1;
    {
        const std::lock_guard<std::mutex> lock(m_reportLock);
        value = m_value;
        maximum = m_maximum;
        step = m_step;
    }
    // The limit is at least 1 and the value is clamped into 0..limit: a maximum of 0 with a value
    // of 5 shows 1 of 1, and a maximum of 200 with a value of -3 shows 0.
    prgUpdate->setUpperLimit(double(qMax<qint64>(1, maximum)));
    prgUpdate->setProgressValue(double(qBound<qint64>(0, value, qMax<qint64>(1, maximum))));
    // The step text is shown only while a scan object exists and a step has been reported.
    if (step >= 0 && m_scan) {
        const ScanRun::InfoTexts info = ScanRun::InfoTextsOf(ScanStep(step), m_wizard.SingleImage());
        const clsLocaliser& texts = m_context.localiser;
        QString text = texts.RuntimeTextItem(info.first);
        if (info.second >= 0)
            text += QStringLiteral("\n\n") + texts.RuntimeTextItem(info.second);
        lblInfo->setText(text);
    }
}

// The ZIP files whose image file is still open: which extensions are images.
QString frmMultiAdd::AskZipExtensions(const QStringList& extensions)
{
    frmSelectExtensions picker(m_context, this);
    picker.SetInformation(m_context.localiser.RuntimeTextItem(200));
    QList<frmSelectExtensions::Extension> listed;
    for (const QString& extension : extensions)
        listed.append({extension, -1});
    picker.SetExtensions(listed, true);
    // An arrow cursor replaces the busy one while the picker is open and is restored afterwards.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool chosen = picker.exec() == QDialog::Accepted;
    QApplication::restoreOverrideCursor();
    // Cancelling returns a string holding a single bar instead of a selection.
    return chosen ? picker.SelectedExtensions() : QStringLiteral("|");
}

} // namespace kavra
