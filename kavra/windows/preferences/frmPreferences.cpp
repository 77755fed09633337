/*
 * Builds the preferences dialog as seven pages of controls, fills them from the program's settings
 * and catalogue in Load, and writes them back in Ok, which then saves, updates the couch-mode
 * start file, stores the online account details and closes. Most choices stay in the controls
 * until Ok, but some act at once: a chosen font goes into the settings immediately, TSR entries
 * are added, edited and deleted in the catalogue through their own dialogs, and deleting a group
 * calls EmulatorGroups::DeleteGroup right away. The sizing preview is redrawn whenever an option
 * is picked or its page is shown, and the Online page reads its details only when first shown.
 */
#include "localisation/Message.h"
#include "windows/preferences/frmPreferences.h"

#include "app/AppContext.h"
#include "app/CouchModeStart.h"
#include "app/LanguageChange.h"
#include "emulators/EditorMessages.h"
#include "emulators/EmulatorGroups.h"
#include "emulators/MediaLocationList.h"
#include "emulators/PreferenceValues.h"
#include "emulators/PreferencesSave.h"
#include "emulators/TsrEdits.h"
#include "localisation/widgets/FormText.h"
#include "ui/clsFlatControl.h"
#include "windows/online/AccountStore.h"
#include "windows/preferences/OnlineAccountsTab.h"
#include "windows/preferences/SizingPreview.h"
#include "windows/preferences/frmTSREdit.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/FileDialogs.h"
#include "windows/shared/NumericTextBox.h"
#include "windows/shared/PromptedMultiItemEdit.h"
#include "windows/shared/ScrollingPage.h"
#include "windows/shared/WindowStart.h"
#include "windows/shared/ctlMediaLocationManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kavra {

namespace {
// Localiser text numbers for the three entries of the emulator list and game list boxes; Load
// gives entry i the data i, so the order here is the order of the stored values.
constexpr int EmulatorViewTexts[] = {69, 70, 71};
constexpr int GameListTexts[] = {232, 233, 234};
// Localiser text numbers for the headers of the program and parameters columns of the TSR list.
constexpr int ProgramColumnText = 67;
constexpr int ParametersColumnText = 68;
// At 15 twips to a pixel, 2500 twips is 166.7, rounded to 167 pixels.
constexpr int ParametersColumnWidth = 167; // 2500 twips
// Localiser text numbers for the prompts the group editor shows when adding, editing and removing
// a group.
constexpr int AddGroupText = 72;
constexpr int EditGroupText = 76;
constexpr int RemoveGroupText = 143;
// Passed to the group editor as its largest number of entries.
constexpr int MaximumGroups = 128;
// Localiser text number of the folder dialog's caption.
constexpr int FolderCaption = 73;
// The kind of entry named in the question DeleteTsr asks before removing one.
constexpr char TsrKind[] = "TSR";

// Captions are taken as UTF-8 and object names as Latin-1; several controls share one object name
// and are told apart by their ControlIndexProperty.
QGroupBox* Frame(QWidget* parent, const char* name, const char* caption)
{
    auto* frame = new QGroupBox(QString::fromUtf8(caption), parent);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

QLabel* Label(QWidget* parent, const char* name, const char* caption, QWidget* buddy)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    return label;
}

QComboBox* Combo(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    return combo;
}

// Picks the entry whose data equals the stored value, or the first entry when none does; a stored
// list type of 7 among entries 0 to 2 shows the first.
void SelectData(QComboBox* combo, int data)
{
    const int index = combo->findData(data);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}
} // namespace

frmPreferences::frmPreferences(AppContext& context, QWidget* parent, CredentialStore* accounts)
    : QDialog(parent)
    , m_context(context)
{
    // Without a store from the caller the dialog makes one and owns it, so the Online page always
    // has a store to hold by reference.
    if (!accounts) {
        m_ownAccounts = std::make_unique<AccountStore>();
        accounts = m_ownAccounts.get();
    }
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Preferences"));
    auto* layout = new QVBoxLayout(this);
    tabPreferences = new QTabWidget(this);
    tabPreferences->setObjectName(QStringLiteral("tabPreferences"));
    // The order of these pages sets the indices the currentChanged handler compares with
    // PicturesTab and OnlineTab, so moving a page means changing those too.
    tabPreferences->addTab(CreateFilesTab(), QStringLiteral("&Files"));
    tabPreferences->addTab(ScrollingPage::Wrap(CreateInterfaceTab()), QStringLiteral("&Interface"));
    tabPreferences->addTab(ScrollingPage::Wrap(CreateGeneralTab()), QStringLiteral("&General"));
    tabPreferences->addTab(ScrollingPage::Wrap(CreatePicturesTab()), QStringLiteral("&Pictures"));
    tabPreferences->addTab(CreateGroupsTab(), QStringLiteral("G&roups"));
    tabPreferences->addTab(CreateTsrTab(), QStringLiteral("&TSRs"));
    online = new OnlineAccountsTab(context, *accounts);
    tabPreferences->addTab(ScrollingPage::Wrap(online), QStringLiteral("O&nline"));
    layout->addWidget(tabPreferences, 1);
    const DialogButtons buttons =
        DialogButtons::AddTo(layout, this, QStringLiteral("cmdOkay"), QStringLiteral("cmdCancel"));
    cmdOkay = buttons.ok;
    cmdCancel = buttons.cancel;
    connect(cmdOkay, &QPushButton::clicked, this, &frmPreferences::Ok);
    connect(tabPreferences, &QTabWidget::currentChanged, this, [this](int tab) {
        // Load has already drawn the preview once, before the window showed, so it is drawn again
        // here at the window's pixel ratio at that time.
        if (tab == PicturesTab)
            ShowPreview();
        // The keyring answers only when asked: asked when its page is first seen.
        if (tab == OnlineTab)
            online->Load();
    });
    // Done after the pages are made, as these pointers are null until then.
    for (QComboBox* combo : {cboEmulatorViewType, cboGameListType, cboLanguages})
        (new clsFlatControl(this))->Attach(combo);

    // Font and localised texts are set before Load and before the window is sized and centred, so
    // sizing works with the font in use.
    WindowStart::ApplyInterfaceFont(this, context.settings.gstrFont);
    SetFormText(context.localiser, this);
    // Load must run after every page is made, because it writes to each page's controls.
    Load();
    setMinimumSize(480, 400);
    WindowStart::SizeWithinScreen(this, QSize(640, 540));
    WindowStart::CentreWindow(this, false);
}

frmPreferences::~frmPreferences() = default;

QCheckBox* frmPreferences::Check(QWidget* parent, const char* name, const char* caption)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QWidget* frmPreferences::CreateFilesTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    QGroupBox* frame = Frame(tab, "fraFilePreferences", "File Preferences");
    auto* grid = new QGridLayout(frame);
    grid->setColumnStretch(1, 1);
    // A row's index is its grid row, its button's ControlIndexProperty and the index BrowseFolder
    // gets, so 0 is the emulator folder and 1 the games folder throughout.
    const auto folderRow = [&](int index, const char* labelName, const char* caption, QLineEdit*& box,
                               const char* boxName) {
        box = new QLineEdit(frame);
        box->setObjectName(QString::fromLatin1(boxName));
        cmdBrowse[index] = DialogButtons::Browse(frame, QStringLiteral("cmdBrowse"));
        cmdBrowse[index]->setProperty(ControlIndexProperty, index);
        connect(cmdBrowse[index], &QPushButton::clicked, this, [this, index] { BrowseFolder(index); });
        grid->addWidget(Label(frame, labelName, caption, box), index, 0);
        grid->addWidget(box, index, 1);
        grid->addWidget(cmdBrowse[index], index, 2);
    };
    folderRow(0, "lblEmulatorPath", "E&mulator folder:", txtEmulatorPath, "txtEmulatorPath");
    folderRow(1, "lblEmulationPath", "Game&s folder:", txtEmulationPath, "txtEmulationPath");
    chkSaveGamesAfterUpdate = Check(frame, "chkSaveGamesAfterUpdate", "Always &update Games.KAV");
    chkBackupOnExit = Check(frame, "chkBackupOnExit", "&Back up the data files on exit");
    // The two boxes span the label, text and button columns.
    grid->addWidget(chkSaveGamesAfterUpdate, 2, 0, 1, 3);
    grid->addWidget(chkBackupOnExit, 3, 0, 1, 3);
    layout->addWidget(frame);
    mlmDefaultMediaLocations = new ctlMediaLocationManager(m_context, tab);
    mlmDefaultMediaLocations->setObjectName(QStringLiteral("mlmDefaultMediaLocations"));
    mlmDefaultMediaLocations->setSearchForFolder(true);
    // The media location list takes the stretch, so it grows with the page while the frame above
    // keeps its height.
    layout->addWidget(mlmDefaultMediaLocations, 1);
    return tab;
}

QWidget* frmPreferences::CreateInterfaceTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    QGroupBox* frame = Frame(tab, "fraGuiPreferences", "General GUI preferences");
    auto* grid = new QGridLayout(frame);
    grid->setColumnStretch(1, 1);
    const char* selection[] = {"Select whole ro&ws in lists", "Select single it&ems in lists"};
    // Button 0 selects whole rows and button 1 single items; Load checks one of them and Ok keeps
    // only whether button 0 is checked.
    for (int i = 0; i < 2; ++i) {
        optListViewSelectionMethod[i] = new QRadioButton(QString::fromUtf8(selection[i]), frame);
        optListViewSelectionMethod[i]->setObjectName(QStringLiteral("optListViewSelectionMethod"));
        optListViewSelectionMethod[i]->setProperty(ControlIndexProperty, i);
        grid->addWidget(optListViewSelectionMethod[i], i, 0, 1, 3);
    }
    // The boxes start empty; Load adds their entries.
    cboEmulatorViewType = Combo(frame, "cboEmulatorViewType");
    cboGameListType = Combo(frame, "cboGameListType");
    cboLanguages = Combo(frame, "cboLanguages");
    grid->addWidget(Label(frame, "lblEmulatorViewType", "E&mulator list:", cboEmulatorViewType), 2, 0);
    grid->addWidget(cboEmulatorViewType, 2, 1, 1, 2);
    grid->addWidget(Label(frame, "lblGameListType", "Game &list:", cboGameListType), 3, 0);
    grid->addWidget(cboGameListType, 3, 1, 1, 2);
    grid->addWidget(Label(frame, "lblLanguages", "Lang&uage:", cboLanguages), 4, 0);
    grid->addWidget(cboLanguages, 4, 1, 1, 2);
    txtFont = new QLineEdit(frame);
    txtFont->setObjectName(QStringLiteral("txtFont"));
    txtFont->setReadOnly(true);
    cmdSelectFont = DialogButtons::Browse(frame, QStringLiteral("cmdSelectFont"));
    connect(cmdSelectFont, &QPushButton::clicked, this, &frmPreferences::ChooseFont);
    // The label's shortcut goes to the button, since the font box is read-only and changes only
    // through ChooseFont.
    grid->addWidget(Label(frame, "lblFont", "Fo&nt:", cmdSelectFont), 5, 0);
    grid->addWidget(txtFont, 5, 1);
    grid->addWidget(cmdSelectFont, 5, 2);
    chkUseFlatListviews = Check(frame, "chkUseFlatListviews", "Flat-style list &views");
    chkIncludeCount = Check(frame, "chkIncludeCount", "Show the num&ber of listed games");
    chkMinimiseWindowWhenRunningEmulator =
        Check(frame, "chkMinimiseWindowWhenRunningEmulator", "Minimi&se Kavra while an emulator runs");
    chkShowEmuReadmeWithGame =
        Check(frame, "chkShowEmuReadmeWithGame", "Show the emulator's information file with each g&ame");
    chkStartInCouchMode = Check(frame, "chkStartInCouchMode", "Start in the couc&h mode");
    // Rows 0 to 5 hold the radio buttons, the three boxes and the font; the check boxes follow,
    // one row each.
    int row = 6;
    for (QCheckBox* box : {chkUseFlatListviews, chkIncludeCount, chkMinimiseWindowWhenRunningEmulator,
                           chkShowEmuReadmeWithGame, chkStartInCouchMode})
        grid->addWidget(box, row++, 0, 1, 3);
    layout->addWidget(frame);
    layout->addStretch(1);
    return tab;
}

QWidget* frmPreferences::CreateGeneralTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    QGroupBox* general = Frame(tab, "fraGeneralPreferences", "General preferences");
    auto* column = new QVBoxLayout(general);
    chkDisableScreenSaver = Check(general, "chkDisableScreenSaver", "Switch the &screen saver off while an emulator runs");
    chkDisableWindowsKeys = Check(general, "chkDisableWindowsKeys", "Block the &Windows keys while an emulator runs");
    chkRemoveExtractedFiles = Check(general, "chkRemoveExtractedFiles", "&Delete extracted files when the emulator ends");
    chkDisplayCommandLine = Check(general, "chkDisplayCommandLine", "Show the command &line before launching");
    chkUseDefaultViewers = Check(general, "chkUseDefaultViewers", "Open information files in the system's &viewer");
    chkAlwaysValidateZipFiles = Check(general, "chkAlwaysValidateZipFiles", "Test &ZIP files before they are used");
    chkSelectParameterAfterAdvanced =
        Check(general, "chkSelectParameterAfterAdvanced", "Switch a parameter o&n when a value is chosen for it");
    chkCheckPlayabilityStatus =
        Check(general, "chkCheckPlayabilityStatus", "&Ask before launching a game not marked as working");
    for (QCheckBox* box : {chkDisableScreenSaver, chkDisableWindowsKeys, chkRemoveExtractedFiles, chkDisplayCommandLine,
                           chkUseDefaultViewers, chkAlwaysValidateZipFiles, chkSelectParameterAfterAdvanced,
                           chkCheckPlayabilityStatus})
        column->addWidget(box);
#ifndef Q_OS_WIN
    // Only Windows has keys to block; elsewhere the choice would do nothing.
    chkDisableWindowsKeys->hide();
#endif
    layout->addWidget(general);

    QGroupBox* information = Frame(tab, "fraInformationFiles", "Information file processing");
    auto* grid = new QGridLayout(information);
    chkIgnoreSecondCRLF = Check(information, "chkIgnoreSecondCRLF", "&Join lines broken by a single line break");
    txtMaximumWidth = new QLineEdit(information);
    txtMaximumWidth->setObjectName(QStringLiteral("txtMaximumWidth"));
    // Three digits allow widths up to 999; the box is made four zeros wide plus 16 pixels of room.
    txtMaximumWidth->setMaxLength(3);
    txtMaximumWidth->setMaximumWidth(QFontMetrics(txtMaximumWidth->font()).horizontalAdvance(QStringLiteral("0000")) + 16);
    NumericTextBox::Attach(txtMaximumWidth, [] { return false; });
    lblMaximumWidth = Label(information, "lblMaximumWidth", "Maximum line widt&h:", txtMaximumWidth);
    grid->addWidget(chkIgnoreSecondCRLF, 0, 0, 1, 3);
    grid->addWidget(lblMaximumWidth, 1, 0);
    grid->addWidget(txtMaximumWidth, 1, 1);
    grid->setColumnStretch(2, 1);
    // Keeps the width label and box enabled only while joining lines is on.
    connect(chkIgnoreSecondCRLF, &QCheckBox::toggled, this, [this](bool on) {
        lblMaximumWidth->setEnabled(on);
        txtMaximumWidth->setEnabled(on);
    });
    layout->addWidget(information);
    layout->addStretch(1);
    return tab;
}

QWidget* frmPreferences::CreatePicturesTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    QGroupBox* sizing = Frame(tab, "fraSizing", "Sizing");
    auto* row = new QHBoxLayout(sizing);
    auto* options = new QVBoxLayout;
    const char* captions[] = {
        "Keep image original size",
        "Fit preview to window (ignore aspect ratio)",
        "Fit preview to window (maintain aspect ratio)",
        "Fit preview to window filtered (ignore aspect ratio) [slower]",
        "Fit preview to window filtered (maintain aspect ratio) [slower]",
    };
    // Button i stands for preview mode i, the value Load checks and Ok stores, and for option i of
    // SizingPreview::Picture.
    for (int i = 0; i < 5; ++i) {
        optGraphicOptions[i] = new QRadioButton(QString::fromUtf8(captions[i]), sizing);
        optGraphicOptions[i]->setObjectName(QStringLiteral("optGraphicOptions"));
        optGraphicOptions[i]->setProperty(ControlIndexProperty, i);
        // Only the button being checked redraws; the one being unchecked also emits toggled, with
        // false.
        connect(optGraphicOptions[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ShowPreview();
        });
        options->addWidget(optGraphicOptions[i]);
    }
    options->addStretch(1);
    row->addLayout(options, 1);
    picPreview = new QLabel(sizing);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    // The label is 4 pixels larger than the sample each way, leaving 2 pixels round it.
    picPreview->setFixedSize(SizingPreview::Width + 4, SizingPreview::Height + 4);
    picPreview->setAlignment(Qt::AlignCenter);
    row->addWidget(picPreview, 0, Qt::AlignTop);
    layout->addWidget(sizing);

    QGroupBox* misc = Frame(tab, "fraMiscellaneous", "Miscellaneous");
    auto* grid = new QGridLayout(misc);
    chkSmoothImages = Check(misc, "chkSmoothImages", "&Smooth resized pictures in the full preview");
    chkTogglePreviewImages = Check(misc, "chkTogglePreviewImages", "Togg&le the preview pictures");
    txtToggleInterval = new QLineEdit(misc);
    txtToggleInterval->setObjectName(QStringLiteral("txtToggleInterval"));
    txtToggleInterval->setMaximumWidth(80);
    NumericTextBox::Attach(txtToggleInterval, [] { return true; });
    grid->addWidget(chkSmoothImages, 0, 0, 1, 4);
    grid->addWidget(chkTogglePreviewImages, 1, 0, 1, 4);
    grid->addWidget(Label(misc, "lblToggleInterval", "Toggle inter&val:", txtToggleInterval), 2, 0);
    grid->addWidget(txtToggleInterval, 2, 1);
    grid->addWidget(Label(misc, "lblSeconds", "seconds", nullptr), 2, 2);
    grid->setColumnStretch(3, 1);
    layout->addWidget(misc);
    layout->addStretch(1);
    return tab;
}

QWidget* frmPreferences::CreateGroupsTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    saeGroups = new PromptedMultiItemEdit(m_context.prompter, tab);
    saeGroups->setObjectName(QStringLiteral("saeGroups"));
    saeGroups->setCaption(QStringLiteral("Emulator groups"));
    // The first group is kept from deletion.
    saeGroups->setCanDeleteFirstItem(false);
    saeGroups->setMaxDataItems(MaximumGroups);
    const clsLocaliser& texts = m_context.localiser;
    saeGroups->setAddItemMessage(texts.RuntimeTextItem(AddGroupText));
    saeGroups->setEditItemMessage(texts.RuntimeTextItem(EditGroupText));
    saeGroups->setRemoveItemMessage(texts.RuntimeTextItem(RemoveGroupText));
    // A deleted group's index goes to EmulatorGroups::DeleteGroup at once and its result is
    // ignored; this happens even if the dialog is then cancelled, while the changed list itself
    // reaches the catalogue only in Ok.
    connect(saeGroups, &velmar::MultiItemEdit::ItemDeleted, this, [this](int index, const QString&) {
        (void)EmulatorGroups::DeleteGroup(m_context, index);
    });
    layout->addWidget(saeGroups, 1);
    return tab;
}

QWidget* frmPreferences::CreateTsrTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    QGroupBox* frame = Frame(tab, "fraTSRs", "TSRs");
    auto* column = new QVBoxLayout(frame);
    lvwApplications = new QTreeWidget(frame);
    lvwApplications->setObjectName(QStringLiteral("lvwApplications"));
    lvwApplications->setRootIsDecorated(false);
    lvwApplications->setHeaderLabels(
        {m_context.localiser.RuntimeTextItem(ProgramColumnText), m_context.localiser.RuntimeTextItem(ParametersColumnText)});
    // The program column takes the spare width and the parameters column keeps its fixed width.
    lvwApplications->header()->setStretchLastSection(false);
    lvwApplications->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvwApplications->setColumnWidth(1, ParametersColumnWidth);
    column->addWidget(lvwApplications, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const auto button = [&](const char* name, const char* caption) {
        auto* made = new QPushButton(QString::fromUtf8(caption), frame);
        made->setObjectName(QString::fromLatin1(name));
        // With autoDefault off, a focused Add, Edit or Delete button doesn't become the dialog's
        // default for Enter.
        made->setAutoDefault(false);
        made->setMinimumWidth(89);
        buttons->addWidget(made);
        return made;
    };
    cmdAdd = button("cmdAdd", "&Add");
    cmdEdit = button("cmdEdit", "&Edit");
    cmdDelete = button("cmdDelete", "&Delete");
    column->addLayout(buttons);
    layout->addWidget(frame, 1);
    // Edit and Delete are enabled only while a TSR row is selected.
    connect(lvwApplications, &QTreeWidget::itemSelectionChanged, this, [this] {
        const bool chosen = SelectedTsr() >= 0;
        cmdEdit->setEnabled(chosen);
        cmdDelete->setEnabled(chosen);
    });
    // Double-clicking a row edits it; EditTsr ignores the item and column the signal passes and
    // reads the selection instead.
    connect(lvwApplications, &QTreeWidget::itemDoubleClicked, this, &frmPreferences::EditTsr);
    connect(cmdAdd, &QPushButton::clicked, this, &frmPreferences::AddTsr);
    connect(cmdEdit, &QPushButton::clicked, this, &frmPreferences::EditTsr);
    connect(cmdDelete, &QPushButton::clicked, this, &frmPreferences::DeleteTsr);
    return tab;
}

void frmPreferences::Load()
{
    const Settings& settings = m_context.settings;
    const clsLocaliser& texts = m_context.localiser;
    txtEmulatorPath->setText(settings.gstrEmulatorPath);
    txtEmulationPath->setText(settings.gstrEmulationPath);
    chkSaveGamesAfterUpdate->setChecked(settings.gbooAlwaysUpdateGames);
    chkBackupOnExit->setChecked(settings.gbooBackupOnExit);
    mlmDefaultMediaLocations->setMediaLocations(MediaLocationList::FromRecord(settings.gudtDefaultMediaLocations));

    optListViewSelectionMethod[settings.gbooSelectByRow ? 0 : 1]->setChecked(true);
    // Items are appended, so Load relies on running once, from the constructor.
    for (int i = 0; i < 3; ++i) {
        cboEmulatorViewType->addItem(texts.RuntimeTextItem(EmulatorViewTexts[i]), i);
        cboGameListType->addItem(texts.RuntimeTextItem(GameListTexts[i]), i);
    }
    SelectData(cboEmulatorViewType, settings.gbytEmulatorListType);
    SelectData(cboGameListType, settings.glngGameListMode);
    // The language entries are the subfolder names of the program's Languages folder, sorted
    // without regard to case, and the one matching the saved language, also without regard to
    // case, is chosen. With no match the first folder stays chosen; with no folders the box stays
    // at -1 and Ok leaves the language alone.
    QStringList languages = QDir(m_context.AppFile(QStringLiteral("Languages"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    languages.sort(Qt::CaseInsensitive);
    cboLanguages->addItems(languages);
    for (int i = 0; i < languages.size(); ++i) {
        if (languages[i].compare(settings.gstrLanguage, Qt::CaseInsensitive) == 0)
            cboLanguages->setCurrentIndex(i);
    }
    txtFont->setText(settings.gstrFont);
    chkUseFlatListviews->setChecked(settings.gbooFlatListViews);
    chkIncludeCount->setChecked(settings.gbooShowListCount);
    chkMinimiseWindowWhenRunningEmulator->setChecked(settings.gbooMinimiseDuringEmulation);
    chkShowEmuReadmeWithGame->setChecked(settings.gbooShowEmulatorReadme);
    chkStartInCouchMode->setChecked(CouchModeStart::Read(m_context));

    chkDisableScreenSaver->setChecked(settings.gbooDisableScreenSaver);
    chkDisableWindowsKeys->setChecked(settings.gbooDisableWindowsKeys);
    chkRemoveExtractedFiles->setChecked(settings.gbooDeleteExtractedFiles);
    chkDisplayCommandLine->setChecked(settings.gbooDisplayCommandLine);
    chkUseDefaultViewers->setChecked(settings.gbooUseDefaultViewers);
    chkAlwaysValidateZipFiles->setChecked(settings.gbooValidateZips);
    chkSelectParameterAfterAdvanced->setChecked(settings.gbooSelectAfterAdvanced);
    chkCheckPlayabilityStatus->setChecked(settings.gbooCheckGameWorks);
    chkIgnoreSecondCRLF->setChecked(settings.gbooIgnoreSingleCRLF);
    // Set here as well as by the toggled handler, because setChecked emits toggled only when the
    // state changes, and the box starts unchecked.
    lblMaximumWidth->setEnabled(settings.gbooIgnoreSingleCRLF);
    txtMaximumWidth->setEnabled(settings.gbooIgnoreSingleCRLF);
    txtMaximumWidth->setText(PreferenceValues::MaximumWidthText(settings.glngMaxInfoWidth));

    // Out-of-range stored modes are clamped: 9 shows option 4 and -2 option 0. Checking the button
    // also draws the first preview through its toggled handler.
    optGraphicOptions[qBound(0, int(settings.glngPreviewMode), 4)]->setChecked(true);
    chkSmoothImages->setChecked(settings.gbooSmoothImages);
    chkTogglePreviewImages->setChecked(settings.gbooTogglePreviews);
    txtToggleInterval->setText(PreferenceValues::ToggleIntervalText(settings.gsngToggleDelay));

    saeGroups->setData(m_context.catalogue.gstrGroups);
    // -1 selects no row, leaving Edit and Delete off.
    FillTsrList(-1);
}

void frmPreferences::FillTsrList(int selected)
{
    // The list is rebuilt from the catalogue on each call, showing it as the TSR editor and
    // TsrEdits left it.
    lvwApplications->clear();
    for (int index : TsrEdits::Listed(m_context.catalogue)) {
        const TSRRecord& tsr = m_context.catalogue.gudtTSRs[index];
        auto* row = new QTreeWidgetItem(lvwApplications, {tsr.strProgram, tsr.strTSRParameters});
        // Each row keeps its catalogue index, so a selection maps back to its catalogue entry even
        // if Listed skips or reorders entries.
        row->setData(0, Qt::UserRole, index);
        if (index == selected)
            lvwApplications->setCurrentItem(row);
    }
    // Set here too, as rebuilding may leave the selection as it was and so emit no selection
    // change.
    const bool chosen = SelectedTsr() >= 0;
    cmdEdit->setEnabled(chosen);
    cmdDelete->setEnabled(chosen);
}

// Returns the catalogue index stored in the first selected row, not the row number, or -1 with
// nothing selected.
int frmPreferences::SelectedTsr() const
{
    const QList<QTreeWidgetItem*> rows = lvwApplications->selectedItems();
    return rows.isEmpty() ? -1 : rows.first()->data(0, Qt::UserRole).toInt();
}

void frmPreferences::AddTsr()
{
    // Index -1 opens the editor for a new entry; once accepted, the list is refilled with the
    // index the editor reports selected, and a cancel leaves the list as it was.
    frmTSREdit editor(m_context, this);
    editor.setTSRIndex(-1);
    if (editor.exec() == QDialog::Accepted)
        FillTsrList(editor.TSRIndex());
}

void frmPreferences::EditTsr()
{
    const int selected = SelectedTsr();
    if (selected < 0)
        return;
    frmTSREdit editor(m_context, this);
    editor.setTSRIndex(selected);
    editor.exec();
    // Refilled whatever the editor's result, keeping the same entry selected.
    FillTsrList(selected);
}

void frmPreferences::DeleteTsr()
{
    const int selected = SelectedTsr();
    // With nothing selected the question isn't asked; otherwise only a Yes goes on.
    if (selected < 0
        || m_context.localiser.DisplayMessage(Message::DeleteListEntry, QString::fromLatin1(TsrKind),
                                              editormessages::QuestionNoStyle)
            != msgbox::AnswerYes)
        return;
    // The list is refilled only when TsrEdits::Delete reports success, with nothing then selected.
    if (TsrEdits::Delete(m_context.catalogue, selected))
        FillTsrList(-1);
}

void frmPreferences::ShowPreview()
{
    // Draws the sample for whichever option is checked, at the window's present pixel ratio; with
    // none checked the picture stays as it was.
    for (int i = 0; i < 5; ++i) {
        if (optGraphicOptions[i]->isChecked())
            picPreview->setPixmap(SizingPreview::Picture(i, devicePixelRatioF()));
    }
}

void frmPreferences::ChooseFont()
{
    bool chosen = false;
    // The dialog starts from the window's font with the saved family, if any, so an empty setting
    // starts from the window's own family.
    QFont current = font();
    if (!m_context.settings.gstrFont.isEmpty())
        current.setFamily(m_context.settings.gstrFont);
    const QFont font = QFontDialog::getFont(&chosen, current, this);
    // Cancelling, or picking the family already shown, changes nothing; only the family is kept,
    // not size or style.
    if (!chosen || font.family() == txtFont->text())
        return;
    // Taken at once, as the window shows it.
    m_context.settings.gstrFont = font.family();
    txtFont->setText(font.family());
    // Font and texts are applied again in the constructor's order, so the open window takes the
    // new family at once.
    WindowStart::ApplyInterfaceFont(this, m_context.settings.gstrFont);
    SetFormText(m_context.localiser, this);
}

void frmPreferences::BrowseFolder(int index)
{
    QLineEdit* box = index == 0 ? txtEmulatorPath : txtEmulationPath;
    const QString setting = index == 0 ? m_context.settings.gstrEmulatorPath : m_context.settings.gstrEmulationPath;
    // The folder dialog starts from the box's text, with the saved setting and then the program's
    // folder given to StartFolder as fallbacks; a cancelled dialog leaves the box unchanged.
    const std::optional<QString> folder = FileDialogs::ChooseFolder(
        this, m_context.localiser.RuntimeTextItem(FolderCaption),
        FileDialogs::StartFolder(box->text(), FileDialogs::StartFolder(setting, m_context.gstrAppPath)));
    if (folder)
        box->setText(*folder);
}

void frmPreferences::Ok()
{
    // Only the controls are read here; the font is already in the settings from ChooseFont.
    Settings& settings = m_context.settings;
    settings.gstrEmulatorPath = txtEmulatorPath->text();
    settings.gstrEmulationPath = txtEmulationPath->text();
    settings.gbooAlwaysUpdateGames = chkSaveGamesAfterUpdate->isChecked();
    settings.gbooBackupOnExit = chkBackupOnExit->isChecked();
    settings.gudtDefaultMediaLocations = MediaLocationList::ToRecord(mlmDefaultMediaLocations->MediaLocations());

    settings.gbooSelectByRow = optListViewSelectionMethod[0]->isChecked();
    // The list types are stored as the chosen entry's data, 0 to 2.
    settings.gbytEmulatorListType = quint8(cboEmulatorViewType->currentData().toInt());
    settings.glngGameListMode = cboGameListType->currentData().toInt();
    if (cboLanguages->currentIndex() >= 0)
        m_languageChanged = LanguageChange::Apply(m_context, cboLanguages->currentText());
    settings.gbooFlatListViews = chkUseFlatListviews->isChecked();
    settings.gbooShowListCount = chkIncludeCount->isChecked();
    settings.gbooMinimiseDuringEmulation = chkMinimiseWindowWhenRunningEmulator->isChecked();
    settings.gbooShowEmulatorReadme = chkShowEmuReadmeWithGame->isChecked();

    settings.gbooDisableScreenSaver = chkDisableScreenSaver->isChecked();
    settings.gbooDisableWindowsKeys = chkDisableWindowsKeys->isChecked();
    settings.gbooDeleteExtractedFiles = chkRemoveExtractedFiles->isChecked();
    settings.gbooDisplayCommandLine = chkDisplayCommandLine->isChecked();
    settings.gbooUseDefaultViewers = chkUseDefaultViewers->isChecked();
    settings.gbooValidateZips = chkAlwaysValidateZipFiles->isChecked();
    settings.gbooSelectAfterAdvanced = chkSelectParameterAfterAdvanced->isChecked();
    settings.gbooCheckGameWorks = chkCheckPlayabilityStatus->isChecked();
    settings.gbooIgnoreSingleCRLF = chkIgnoreSecondCRLF->isChecked();
    settings.glngMaxInfoWidth = PreferenceValues::MaximumWidthOf(txtMaximumWidth->text());

    // Stores the index of the checked sizing option; Load checks one and the user can only move
    // the check, so one is found.
    for (int i = 0; i < 5; ++i) {
        if (optGraphicOptions[i]->isChecked())
            settings.glngPreviewMode = i;
    }
    settings.gbooSmoothImages = chkSmoothImages->isChecked();
    settings.gbooTogglePreviews = chkTogglePreviewImages->isChecked();
    // Text that ToggleDelayOf can't turn into a delay leaves the saved delay unchanged.
    if (const std::optional<float> delay = PreferenceValues::ToggleDelayOf(txtToggleInterval->text()))
        settings.gsngToggleDelay = *delay;

    // The group list reaches the catalogue here, and the save's result is kept in m_unsaved.
    m_context.catalogue.gstrGroups = saeGroups->data();
    m_unsaved = PreferencesSave::Save(m_context);
    // The couch-mode choice lives in its own file, written only when the box differs from what the
    // file holds; a failed write is reported with the file name and the error text.
    if (chkStartInCouchMode->isChecked() != CouchModeStart::Read(m_context)) {
        if (const FileWrite written = CouchModeStart::Write(m_context, chkStartInCouchMode->isChecked()); !written)
            m_context.localiser.DisplayMessage(Message::FileNotWritten, QString::fromLatin1(CouchModeStart::FileName),
                                               msgbox::Exclamation, written.text());
    }
    // Store returns one line per detail it could not keep; they are shown together in one warning.
    if (const QStringList notKept = online->Store(); !notKept.isEmpty())
        m_context.localiser.DisplayMessage(Message::AccountsNotKept, notKept.join(u'\n'), editormessages::WarningStyle);
    // The dialog closes even when a write or store failed, after its message has been shown.
    accept();
}

} // namespace kavra
