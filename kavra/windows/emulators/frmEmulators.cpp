/*
 * Runs the emulator editor window, a chooser row above five tabs that all work on one
 * EmulatorEditor, which holds the emulator shown and the catalogue. Choosing another emulator,
 * New, a ready-made emulator, Copy and OK each first call AskExtractPath and then have the editor
 * store the emulator shown. Stored turns a refusal into a message and puts focus on the name box.
 * Only when the store succeeds are the chooser rebuilt by FillChooser and the tabs reloaded by
 * LoadCurrent. Focus changes anywhere in the application go through FocusLeft, which applies the
 * leave rules of two boxes, and Cancel reaches the editor only after ConfirmCancel agrees.
 */
#include "windows/emulators/frmEmulators.h"

#include "app/AppContext.h"
#include "emulators/EditorMessages.h"
#include "emulators/EmulatorNames.h"
#include "emulatordefs/FoundEmulators.h"
#include "localisation/widgets/FormText.h"
#include "ui/clsFlatControl.h"
#include "windows/emulators/EmulatorDetailsTab.h"
#include "windows/emulators/EmulatorGroupsTab.h"
#include "windows/emulators/EmulatorImageTab.h"
#include "windows/emulators/EmulatorOptionsTab.h"
#include "windows/emulators/EmulatorParametersTab.h"
#include "windows/emulators/frmPresetChooser.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/ScrollingPage.h"
#include "windows/shared/WindowStart.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kavra {

// The tabs are made with m_editor before FillChooser and LoadCurrent run, because LoadCurrent
// calls Load on each of them.
frmEmulators::frmEmulators(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_editor(context)
{
    setObjectName(QStringLiteral("frmEmulators"));
    setWindowTitle(QStringLiteral("Emulators"));
    auto* layout = new QVBoxLayout(this);
    CreateChooser(layout);

    tabEmulator = new QTabWidget(this);
    tabEmulator->setObjectName(QStringLiteral("tabEmulator"));
    // Every tab is given the same m_editor, so an edit on any tab changes the one emulator the
    // editor holds.
    details = new EmulatorDetailsTab(context, m_editor);
    options = new EmulatorOptionsTab(context, m_editor);
    groups = new EmulatorGroupsTab(context, m_editor);
    parameters = new EmulatorParametersTab(context, m_editor);
    image = new EmulatorImageTab(context, m_editor);
    tabEmulator->addTab(ScrollingPage::Wrap(details), QStringLiteral("General details"));
    tabEmulator->addTab(ScrollingPage::Wrap(options), QStringLiteral("General emulator options"));
    tabEmulator->addTab(groups, QStringLiteral("Emulator groups"));
    tabEmulator->addTab(parameters, QStringLiteral("Parameters"));
    tabEmulator->addTab(image, QStringLiteral("Emulator Image"));
    layout->addWidget(tabEmulator, 1);

    const DialogButtons buttons = DialogButtons::AddTo(layout, this, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    connect(cmdOK, &QPushButton::clicked, this, &frmEmulators::Ok);
    // focusChanged fires for every widget in the application, and FocusLeft keeps only changes
    // within this window. With this as the receiver, the connection ends when the window is
    // destroyed.
    connect(qApp, &QApplication::focusChanged, this, &frmEmulators::FocusLeft);
    // Return in the box and the tab's ExtractPathLeft signal both lead here. AskExtractPath skips
    // a path it has already asked about, so both firing asks only once.
    connect(details->txtExtractDirectory, &QLineEdit::returnPressed, this, &frmEmulators::AskExtractPath);
    connect(details, &EmulatorDetailsTab::ExtractPathLeft, this, &frmEmulators::AskExtractPath);

    WindowStart::ApplyInterfaceFont(this, context.settings.gstrFont);
    SetFormText(context.localiser, this);
    FillChooser();
    // LoadCurrent records the stored extract path as already asked, so opening the window asks
    // nothing about it.
    LoadCurrent(true);
    setMinimumSize(520, 400);
    WindowStart::SizeWithinScreen(this, QSize(720, 580));
    WindowStart::CentreWindow(this, false);
    // A catalogue without emulators starts with a new one.
    (cboEmulators->count() > 1 ? static_cast<QWidget*>(cboEmulators) : cmdNew)->setFocus();
}

frmEmulators::~frmEmulators() = default;

void frmEmulators::CreateChooser(QLayout* layout)
{
    fraCurrentEmulators = new QGroupBox(QStringLiteral("Current Emulators"), this);
    fraCurrentEmulators->setObjectName(QStringLiteral("fraCurrentEmulators"));
    auto* row = new QHBoxLayout(fraCurrentEmulators);
    cboEmulators = new QComboBox(fraCurrentEmulators);
    cboEmulators->setObjectName(QStringLiteral("cboEmulators"));
    cboEmulators->setMinimumContentsLength(20);
    row->addWidget(cboEmulators, 1);
    const auto button = [&](const char* name, const char* caption) {
        auto* made = new QPushButton(QString::fromUtf8(caption), fraCurrentEmulators);
        made->setObjectName(QString::fromLatin1(name));
        // Without auto-default, focus on these buttons does not take Return away from the dialog's
        // default button.
        made->setAutoDefault(false);
        row->addWidget(made);
        return made;
    };
    cmdNew = button("cmdNew", "New");
    cmdNewPreset = button("cmdNewPreset", "New from a &ready-made emulator...");
    cmdCopy = button("cmdCopy", "Copy");
    cmdDelete = button("cmdDelete", "Delete");
    layout->addWidget(fraCurrentEmulators);
    (new clsFlatControl(this))->Attach(cboEmulators);
    // activated fires only on a user's pick, not on setCurrentIndex, so FillChooser's reselection
    // never reaches Choose; ShowEmulator emits it by hand.
    connect(cboEmulators, &QComboBox::activated, this, &frmEmulators::Choose);
    connect(cmdNew, &QPushButton::clicked, this, &frmEmulators::New);
    connect(cmdNewPreset, &QPushButton::clicked, this, &frmEmulators::NewFromPreset);
    connect(cmdCopy, &QPushButton::clicked, this, &frmEmulators::Copy);
    connect(cmdDelete, &QPushButton::clicked, this, &frmEmulators::Delete);
}

void frmEmulators::FillChooser()
{
    // The combo box's signals stay blocked while its rows are cleared, added and the current row
    // set.
    const QSignalBlocker blocker(cboEmulators);
    cboEmulators->clear();
    // Each row's data is the editor's emulator index, so rows and indices can differ and findData
    // maps an index back to its row.
    for (const EmulatorEditor::ChooserEntry& entry : m_editor.ChooserEntries())
        cboEmulators->addItem(entry.name, entry.index);
    // A new emulator is not listed until it is stored with its name.
    cboEmulators->setCurrentIndex(m_editor.IsNewEmulator() ? -1 : cboEmulators->findData(m_editor.CurrentEmulator()));
}

// Tab and button states come from the editor before each tab loads, and the groups tab is also
// told whether media locations are enabled.
void frmEmulators::LoadCurrent(bool showFirstTab)
{
    const EditorStates::Tabs tabs = m_editor.Tabs();
    for (int i = 0; i < EditorStates::TabCount; ++i)
        tabEmulator->setTabEnabled(i, tabs.enabled[i]);
    const EditorStates::Chooser chooser = m_editor.ChooserButtons();
    cmdCopy->setEnabled(chooser.copy);
    cmdDelete->setEnabled(chooser.remove);
    details->Load();
    options->Load();
    groups->Load(tabs.mediaLocationsEnabled);
    parameters->Load();
    image->Load();
    // The loaded path counts as already asked, so only a path changed after this point reaches
    // ExtractPathLeft.
    m_extractPathAsked = m_editor.Details().strExtractDirectory;
    // With false the tab that was shown stays shown.
    if (showFirstTab)
        tabEmulator->setCurrentIndex(tabs.shownFirst);
}

bool frmEmulators::Stored(const EmulatorEditor::StoreResult& result)
{
    if (result.stored() || result.dropped)
        return true;
    if (const auto message = editormessages::NameProblemMessage(result.name))
        m_context.localiser.DisplayMessage(message->message, message->replacement, editormessages::WarningStyle);
    // Refilling reselects the emulator the editor still holds, which undoes the row the user
    // picked when the store was refused.
    FillChooser();
    tabEmulator->setCurrentIndex(0);
    details->txtName->setFocus();
    details->txtName->selectAll();
    return false;
}

void frmEmulators::ShowEmulator(int emulatorIndex)
{
    // A negative index, or one no row carries, finds -1 and nothing happens. For example, index 3
    // stored at row 1 selects row 1, and Choose then reads 3 back from it.
    const int row = emulatorIndex < 0 ? -1 : cboEmulators->findData(emulatorIndex);
    if (row < 0)
        return;
    cboEmulators->setCurrentIndex(row);
    Q_EMIT cboEmulators->activated(row);
}

void frmEmulators::Choose(int row)
{
    const int index = cboEmulators->itemData(row).toInt();
    // Picking the emulator already shown does nothing, unless it is new: a new emulator has no
    // row, so any pick leaves it.
    if (index == m_editor.CurrentEmulator() && !m_editor.IsNewEmulator())
        return;
    AskExtractPath();
    if (!Stored(m_editor.Choose(index)))
        return;
    FillChooser();
    LoadCurrent(true);
}

void frmEmulators::New()
{
    AskExtractPath();
    if (!Stored(m_editor.New()))
        return;
    FillChooser();
    LoadCurrent(true);
    details->txtName->setFocus();
}

void frmEmulators::NewFromPreset()
{
    AskExtractPath();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The ready-made emulators are looked for before the chooser opens. Cancelling it, or closing
    // it with nothing chosen, returns with nothing stored.
    const FoundEmulators found = FoundEmulators::Find(m_context);
    QApplication::restoreOverrideCursor();
    frmPresetChooser chooser(m_context, found, this);
    if (chooser.exec() != QDialog::Accepted || !chooser.Chosen())
        return;
    // The emulator shown is stored first, as New stores it.
    if (!Stored(m_editor.StoreDetails()))
        return;
    // Asking the program its version may take a moment.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const FoundEmulators::Setup setup = found.Add(m_context, *chooser.Chosen());
    QApplication::restoreOverrideCursor();
    // On a problem the chooser and tabs are refreshed, but the tab shown is kept.
    if (const QString problem = setup.problem(); !problem.isEmpty()) {
        m_context.localiser.DisplayMessage(Message::PresetNotMade, problem, editormessages::WarningStyle);
        FillChooser();
        LoadCurrent(false);
        return;
    }
    (void)m_editor.Choose(setup.added.indices.first());
    // The first of the emulators just added was made current above, and its store result is
    // ignored because the emulator shown was already stored before Add.
    FillChooser();
    LoadCurrent(true);
    cboEmulators->setFocus();
}

void frmEmulators::Copy()
{
    AskExtractPath();
    const EmulatorEditor::CopyResult result = m_editor.Copy();
    // Nothing is refreshed when the store is refused or the editor copied nothing.
    if (!Stored(result.stored) || !result.copied)
        return;
    FillChooser();
    LoadCurrent(false);
    tabEmulator->setCurrentIndex(0);
}

void frmEmulators::Delete()
{
    // Delete stores nothing and asks nothing about the extract path. When the editor declines, the
    // window stays as it was.
    if (!m_editor.Delete())
        return;
    FillChooser();
    LoadCurrent(false);
    tabEmulator->setCurrentIndex(0);
}

void frmEmulators::Ok()
{
    // OK pressed with Return leaves focus in the box being edited, so no focus change has run the
    // leave rules. Both are run here by hand.
    AskExtractPath();
    if (options->txtInformationBlockIdentifier->hasFocus())
        options->InformationBlockLeft();
    const EmulatorEditor::Confirmation confirmation = m_editor.Ok();
    if (!Stored(confirmation.stored))
        return;
    // When the user declined to save a program path, the window stays open on that path.
    if (confirmation.declined) {
        ShowProgramPath(*confirmation.declined);
        return;
    }
    // The result is kept for Confirmation() once exec has returned.
    m_confirmation = confirmation;
    accept();
}

// The program path the user chose not to save, ready to be corrected.
void frmEmulators::ShowProgramPath(const EmulatorEditor::ProgramProblem& problem)
{
    // The chooser switches to the emulator with the problem only when it is another one and the
    // shown one can be stored. Otherwise the current emulator is reloaded.
    if (problem.emulator != m_editor.CurrentEmulator() && Stored(m_editor.Choose(problem.emulator)))
        FillChooser();
    LoadCurrent(false);
    tabEmulator->setCurrentIndex(0);
    // Focus goes to the alternate program box or to the main one, whichever path the problem
    // names.
    QLineEdit* box = problem.alternate ? details->txtAlternateEXE : details->txtEXE;
    box->setFocus();
    box->selectAll();
}

void frmEmulators::reject()
{
    // Escape and the close button would drop every edit: only when the user says so.
    if (!m_editor.ConfirmCancel())
        return;
    m_editor.Cancel();
    QDialog::reject();
}

// The rules of leaving a box; going to Cancel (or away from the window) is no leaving.
void frmEmulators::FocusLeft(QWidget* old, QWidget* now)
{
    // now is null when focus leaves the application. Focus in another window, or on Cancel, also
    // skips the rules.
    if (!now || now->window() != this || now == cmdCancel)
        return;
    if (old == details->txtExtractDirectory)
        AskExtractPath();
    else if (old == options->txtInformationBlockIdentifier)
        options->InformationBlockLeft();
}

// Games are asked about each new extract path once.
void frmEmulators::AskExtractPath()
{
    // The path is compared with the last one asked about, so typing a path and then putting it
    // back as it was asks nothing.
    const QString path = m_editor.Details().strExtractDirectory;
    if (path == m_extractPathAsked)
        return;
    // The path is recorded before asking, so whatever ExtractPathLeft returns, the same path is
    // not asked about again.
    m_extractPathAsked = path;
    (void)m_editor.ExtractPathLeft();
}

} // namespace kavra
