#include "windows/games/frmEmulationManager.h"

#include "app/AppContext.h"
#include "catalogue/EmulatorRecord.h"
#include "emulators/MediaLocationList.h"
#include "localisation/widgets/FormText.h"
#include "windows/games/GameAttributeFields.h"
#include "windows/games/GameParametersTab.h"
#include "windows/games/frmZIPElementSelector.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/FileDialogs.h"
#include "windows/shared/ScrollingPage.h"
#include "windows/shared/WindowStart.h"
#include "windows/shared/frmSelectDirectory.h"
#include "windows/shared/ctlMediaLocationManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kavra {

namespace {
enum Tab { GeneralTab, InformationTab, ParametersTab, AdvancedTab };
}

frmEmulationManager::frmEmulationManager(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_manager(context)
{
    setObjectName(QStringLiteral("frmEmulationManager"));
    setWindowTitle(QStringLiteral("Game manager"));
    auto* layout = new QVBoxLayout(this);
    tabEmulationDetails = new QTabWidget(this);
    tabEmulationDetails->setObjectName(QStringLiteral("tabEmulationDetails"));
    tabEmulationDetails->addTab(ScrollingPage::Wrap(CreateGeneralTab()), QStringLiteral("&General"));
    tabEmulationDetails->addTab(ScrollingPage::Wrap(CreateInformationTab()), QStringLiteral("Game Info&rmation"));
    parameters = new GameParametersTab(m_manager);
    tabEmulationDetails->addTab(parameters, QStringLiteral("&Parameters"));
    tabEmulationDetails->addTab(ScrollingPage::Wrap(CreateAdvancedTab()), QStringLiteral("Ad&vanced"));
    layout->addWidget(tabEmulationDetails, 1);

    const DialogButtons buttons = DialogButtons::AddTo(layout, this, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    cmdMultiAdd = new QPushButton(QStringLiteral("&Multi Add"), this);
    cmdMultiAdd->setObjectName(QStringLiteral("cmdMultiAdd"));
    cmdMultiAdd->setAutoDefault(false);
    cmdMultiAdd->setEnabled(false);
    static_cast<QBoxLayout*>(layout->itemAt(layout->count() - 1)->layout())->insertWidget(0, cmdMultiAdd);
    connect(cmdOK, &QPushButton::clicked, this, &frmEmulationManager::Ok);
    connect(cmdMultiAdd, &QPushButton::clicked, this, &frmEmulationManager::MultiAdd);
    connect(qApp, &QApplication::focusChanged, this, &frmEmulationManager::FocusLeft);

    WindowStart::ApplyInterfaceFont(this, context.settings.gstrFont);
    SetFormText(context.localiser, this);
    FillLists();
    setMinimumSize(520, 420);
    WindowStart::SizeWithinScreen(this, QSize(640, 560));
    WindowStart::CentreWindow(this, false);
}

frmEmulationManager::~frmEmulationManager() = default;

QWidget* frmEmulationManager::CreateGeneralTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    fraGameDetails = new QGroupBox(QStringLiteral("Game &Details"), page);
    fraGameDetails->setObjectName(QStringLiteral("fraGameDetails"));
    auto* grid = new QGridLayout(fraGameDetails);
    grid->setColumnStretch(1, 1);
    int row = 0;
    const auto label = [&](const char* name, const char* caption, QWidget* buddy) {
        auto* made = new QLabel(QString::fromUtf8(caption), fraGameDetails);
        made->setObjectName(QString::fromLatin1(name));
        made->setBuddy(buddy);
        grid->addWidget(made, row, 0);
    };
    const auto field = [&](const char* labelName, const char* caption, const char* name, QString GameRecord::*member,
                           int browse = -1) {
        auto* box = new QLineEdit(fraGameDetails);
        box->setObjectName(QString::fromLatin1(name));
        label(labelName, caption, box);
        grid->addWidget(box, row, 1, 1, browse < 0 ? 2 : 1);
        if (browse >= 0) {
            cmdBrowse[browse] = DialogButtons::Browse(fraGameDetails, QStringLiteral("cmdBrowse"));
            cmdBrowse[browse]->setProperty(ControlIndexProperty, browse);
            grid->addWidget(cmdBrowse[browse], row, 2);
        }
        connect(box, &QLineEdit::textChanged, this, [this, member](const QString& text) {
            if (m_loading)
                return;
            m_manager.Details().*member = text;
            UpdateStates();
        });
        ++row;
        return box;
    };
    txtName = field("lblName", "Game &name:", "txtName", &GameRecord::strName);
    txtName->setToolTip(QStringLiteral("The name the emulation will be displayed as in the main screen"));
    txtEmulationPath = field("lblEmulationPath", "Ima&ge path:", "txtEmulationPath", &GameRecord::strFile, 0);
    txtVolumeName = field("lblVolumeName", "Disk label:", "txtVolumeName", &GameRecord::strVolumeName);
    txtZipElementToUse =
        field("lblZipElementToUse", "&File in zip to use:", "txtZipElementToUse", &GameRecord::strZipElement);
    txtExtractionPath =
        field("lblExtractionPath", "E&xtraction path:", "txtExtractionPath", &GameRecord::strExtractionPath, 1);
    chkUseZipNameAsIdentifier = new QCheckBox(QStringLiteral("Use &Zipfile name as game identifier"), fraGameDetails);
    chkUseZipNameAsIdentifier->setObjectName(QStringLiteral("chkUseZipNameAsIdentifier"));
    grid->addWidget(chkUseZipNameAsIdentifier, row++, 1, 1, 2);
    cmbEmulators = new QComboBox(fraGameDetails);
    cmbEmulators->setObjectName(QStringLiteral("cmbEmulators"));
    cmbEmulators->setMinimumContentsLength(20);
    label("lblEmulators", "Related em&ulator:", cmbEmulators);
    grid->addWidget(cmbEmulators, row++, 1, 1, 2);
    chkUseAlternateEXE = new QCheckBox(QStringLiteral("Use emulator's alternate executable"), fraGameDetails);
    chkUseAlternateEXE->setObjectName(QStringLiteral("chkUseAlternateEXE"));
    grid->addWidget(chkUseAlternateEXE, row++, 1, 1, 2);
    layout->addWidget(fraGameDetails);
    ctlMediaLocationManager1 = new ctlMediaLocationManager(m_context, page);
    ctlMediaLocationManager1->setObjectName(QStringLiteral("ctlMediaLocationManager1"));
    ctlMediaLocationManager1->setSearchForFolder(false);
    layout->addWidget(ctlMediaLocationManager1, 1);

    connect(cmdBrowse[0], &QPushButton::clicked, this, &frmEmulationManager::BrowseImage);
    connect(cmdBrowse[1], &QPushButton::clicked, this, &frmEmulationManager::BrowseExtractionPath);
    connect(cmbEmulators, &QComboBox::activated, this, &frmEmulationManager::ChooseEmulator);
    connect(chkUseZipNameAsIdentifier, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_loading)
            m_manager.Details().booUseZipNameAsIdentifier = on;
    });
    connect(chkUseAlternateEXE, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_loading)
            m_manager.Details().booUseAlternateEXE = on;
    });
    connect(ctlMediaLocationManager1, &ctlMediaLocationManager::MediaLocationsChanged, this, [this] {
        m_manager.Details().MediaLocations = MediaLocationList::ToRecord(ctlMediaLocationManager1->MediaLocations());
    });
    return page;
}

QWidget* frmEmulationManager::CreateInformationTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    fraGameInformation = new QGroupBox(QStringLiteral("Game information"), page);
    fraGameInformation->setObjectName(QStringLiteral("fraGameInformation"));
    auto* frame = new QVBoxLayout(fraGameInformation);
    attributes = new GameAttributeFields(m_context, fraGameInformation);
    frame->addWidget(attributes);
    QGridLayout* grid = attributes->Grid();
    const auto statistic = [&](int row, const char* name, const char* caption, const char* valueName) {
        auto* label = new QLabel(QString::fromUtf8(caption), attributes);
        label->setObjectName(QString::fromLatin1(name));
        auto* value = new QLabel(attributes); // filled when a game is shown
        value->setObjectName(QString::fromLatin1(valueName));
        grid->addWidget(label, row, 0);
        grid->addWidget(value, row, 1, 1, 2);
        return value;
    };
    lblPlayCountValue = statistic(GameAttributeFields::FreeRow, "lblPlayCount", "Play count:", "lblPlayCountValue");
    lblPlayTimeValue = statistic(GameAttributeFields::FreeRow + 1, "lblPlayTime", "Play time:", "lblPlayTimeValue");
    cmdReset = new QPushButton(QStringLiteral("Re&set"), attributes);
    cmdReset->setObjectName(QStringLiteral("cmdReset"));
    cmdReset->setAutoDefault(false);
    grid->addWidget(cmdReset, GameAttributeFields::FreeRow + 2, 1, Qt::AlignLeft);
    layout->addWidget(fraGameInformation);
    layout->addStretch(1);

    connect(cmdReset, &QPushButton::clicked, this, [this] {
        m_manager.ResetStatistics();
        lblPlayCountValue->setText(QStringLiteral("0"));
        lblPlayTimeValue->setText(GameManager::NoPlayTimeText());
    });
    return page;
}

QWidget* frmEmulationManager::CreateAdvancedTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    const auto frame = [&](const char* name, const char* caption, const char* textName, const char* text) {
        auto* made = new QGroupBox(QString::fromUtf8(caption), page);
        made->setObjectName(QString::fromLatin1(name));
        auto* column = new QVBoxLayout(made);
        auto* label = new QLabel(QString::fromUtf8(text), made);
        label->setObjectName(QString::fromLatin1(textName));
        label->setWordWrap(true);
        column->addWidget(label);
        layout->addWidget(made);
        return column;
    };
    QVBoxLayout* command = frame("fraAltCommandLine", "Alternate command-line", "lblAltCommandLine",
                                 "If you want to specify your own command-line to run instead of letting Kavra "
                                 "generate it, you should specify it here");
    txtAltCommandLine = new QLineEdit(page);
    txtAltCommandLine->setObjectName(QStringLiteral("txtAltCommandLine"));
    chkUseAltCommandLine = new QCheckBox(QStringLiteral("&Use this command-line"), page);
    chkUseAltCommandLine->setObjectName(QStringLiteral("chkUseAltCommandLine"));
    command->addWidget(txtAltCommandLine);
    command->addWidget(chkUseAltCommandLine);
    QVBoxLayout* batch = frame("fraBatchFile", "Additional application / batch file settings", "lblBatchFile",
                               "If you need to run a game specific batch or executable you should specify it here");
    auto* row = new QHBoxLayout;
    txtAdditionalBatchFile = new QLineEdit(page);
    txtAdditionalBatchFile->setObjectName(QStringLiteral("txtAdditionalBatchFile"));
    cmdBrowse[2] = DialogButtons::Browse(page, QStringLiteral("cmdBrowse"));
    cmdBrowse[2]->setProperty(ControlIndexProperty, 2);
    row->addWidget(txtAdditionalBatchFile, 1);
    row->addWidget(cmdBrowse[2]);
    batch->addLayout(row);
    layout->addStretch(1);

    connect(txtAltCommandLine, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_loading)
            return;
        m_manager.Details().strAltCommandLine = text;
        UpdateStates();
    });
    connect(chkUseAltCommandLine, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_loading)
            m_manager.Details().booUseAltCommandLine = on;
    });
    connect(txtAdditionalBatchFile, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_loading)
            m_manager.Details().strBatchFile = text;
    });
    connect(cmdBrowse[2], &QPushButton::clicked, this, &frmEmulationManager::BrowseBatchFile);
    return page;
}

void frmEmulationManager::FillLists()
{
    cmbEmulators->clear();
    for (const GameManager::EmulatorEntry& entry : m_manager.EmulatorEntries())
        cmbEmulators->addItem(entry.name, entry.index);
    cmbEmulators->setCurrentIndex(-1);
    const Catalogue& catalogue = m_context.catalogue;
    attributes->FillList(GameAttributeFields::Genre, m_manager.Genres());
    attributes->FillList(GameAttributeFields::Origin, m_manager.Origins());
    attributes->FillList(GameAttributeFields::DisplayType, catalogue.gstrDisplayTypes);
    attributes->FillList(GameAttributeFields::Colour, catalogue.gstrColourTypes);
}

void frmEmulationManager::EditNewGame()
{
    m_manager.EditNewGame();
    m_addsGame = true;
    LoadControls();
    tabEmulationDetails->setCurrentIndex(GeneralTab);
    cmbEmulators->setFocus();
}

void frmEmulationManager::LoadCatalogueGame(int gameIndex, int emulatorIndex)
{
    m_manager.LoadCatalogueGame(gameIndex, emulatorIndex);
    LoadControls();
    cmbEmulators->setEnabled(false);
    cmdMultiAdd->setEnabled(false);
    tabEmulationDetails->setCurrentIndex(GeneralTab);
    txtName->setFocus();
    txtName->selectAll();
}

void frmEmulationManager::LoadFoundGame(DetectedGames& detected, int foundIndex)
{
    m_manager.LoadFoundGame(detected, foundIndex);
    // A found game's lists may have grown in the scan that named it.
    attributes->FillList(GameAttributeFields::Genre, m_manager.Genres());
    attributes->FillList(GameAttributeFields::Origin, m_manager.Origins());
    LoadControls();
    cmbEmulators->setEnabled(false);
    cmdMultiAdd->setEnabled(false);
    tabEmulationDetails->setCurrentIndex(GeneralTab);
    txtName->setFocus();
    txtName->selectAll();
}

void frmEmulationManager::SetMultiAddOpener(MultiAddOpener open)
{
    m_multiAdd = std::move(open);
    UpdateStates();
}

// Every control from the working copy.
void frmEmulationManager::LoadControls()
{
    m_loading = true;
    const GameRecord& game = m_manager.Details();
    cmbEmulators->setCurrentIndex(m_manager.Emulator() < 0 ? -1 : cmbEmulators->findData(m_manager.Emulator()));
    ShowGeneralBoxes();
    chkUseZipNameAsIdentifier->setChecked(game.booUseZipNameAsIdentifier);
    chkUseAlternateEXE->setChecked(game.booUseAlternateEXE);
    ctlMediaLocationManager1->setMediaLocations(MediaLocationList::FromRecord(game.MediaLocations));
    attributes->txtManufacturer->setText(game.strManufacturer);
    attributes->txtYear->setText(game.strYear);
    attributes->SelectIndex(GameAttributeFields::Genre, game.bytGenre);
    attributes->SelectIndex(GameAttributeFields::Origin, game.bytOrigin);
    attributes->SelectIndex(GameAttributeFields::DisplayType, game.bytDisplayType);
    attributes->SelectIndex(GameAttributeFields::Colour, game.bytColourType);
    attributes->updPlayers->setValue(GameManager::SpinPlayers(game.lngPlayers));
    attributes->chkPlayable->setChecked(game.booPlayable);
    attributes->chkFavourite->setChecked(game.booFavourite);
    attributes->sldRating->setValue(GameManager::SliderFromRating(game.sngRating));
    attributes->ShowRating(attributes->sldRating->value());
    lblPlayCountValue->setText(m_manager.PlayCountText());
    lblPlayTimeValue->setText(m_manager.PlayTimeText());
    txtAltCommandLine->setText(game.strAltCommandLine);
    chkUseAltCommandLine->setChecked(game.booUseAltCommandLine);
    txtAdditionalBatchFile->setText(game.strBatchFile);
    m_loading = false;
    parameters->Load();
    UpdateStates();
}

// The boxes the image file's choice fills.
void frmEmulationManager::ShowGeneralBoxes()
{
    const bool loading = m_loading;
    m_loading = true;
    const GameRecord& game = m_manager.Details();
    txtName->setText(game.strName);
    txtEmulationPath->setText(game.strFile);
    txtVolumeName->setText(game.strVolumeName);
    txtZipElementToUse->setText(game.strZipElement);
    txtExtractionPath->setText(game.strExtractionPath);
    m_loading = loading;
}

void frmEmulationManager::UpdateStates()
{
    const bool editing = m_manager.EditingEnabled();
    const QList<QWidget*> waitingForEmulator{txtName,      txtEmulationPath, txtZipElementToUse, txtExtractionPath,
                                             cmdBrowse[0], cmdBrowse[1],     parameters->lstEmulationParameters};
    for (QWidget* control : waitingForEmulator)
        control->setEnabled(editing);
    for (int tab = InformationTab; tab <= AdvancedTab; ++tab)
        tabEmulationDetails->setTabEnabled(tab, editing);
    chkUseZipNameAsIdentifier->setEnabled(m_manager.ZipNameIdentifierEnabled());
    chkUseAlternateEXE->setEnabled(m_manager.AlternateExeEnabled());
    chkUseAltCommandLine->setEnabled(m_manager.UseAltCommandLineEnabled());
    cmdOK->setEnabled(m_manager.OkEnabled());
    cmdMultiAdd->setEnabled(m_multiAdd && m_manager.IsNewGame() && !m_manager.EditsFoundGame() && editing);
}

void frmEmulationManager::ChooseEmulator(int row)
{
    if (row < 0)
        return;
    m_manager.ChooseEmulator(cmbEmulators->itemData(row).toInt());
    chkUseAlternateEXE->setChecked(m_manager.Details().booUseAlternateEXE);
    parameters->Load();
    UpdateStates();
}

void frmEmulationManager::BrowseImage()
{
    const clsLocaliser& texts = m_context.localiser;
    const std::optional<QString> chosen =
        FileDialogs::OpenFile(this, texts.RuntimeTextItem(m_manager.BrowseTitleText()), texts.RuntimeTextItem(165),
                              FileDialogs::StartFolder(txtEmulationPath->text(), m_context.settings.gstrEmulationPath));
    if (!chosen)
        return;
    (void)m_manager.ImageFileChosen(*chosen, [this](const QStringList& entries) {
        return frmZIPElementSelector::Pick(m_context, entries, this);
    });
    ShowGeneralBoxes();
    UpdateStates();
}

void frmEmulationManager::BrowseExtractionPath()
{
    const std::optional<QString> chosen = frmSelectDirectory::ChooseFolder(
        m_context, this, m_context.localiser.RuntimeTextItem(20), txtExtractionPath->text());
    if (chosen)
        txtExtractionPath->setText(*chosen);
}

void frmEmulationManager::BrowseBatchFile()
{
    const clsLocaliser& texts = m_context.localiser;
    const std::optional<QString> chosen = FileDialogs::OpenFile(
        this, texts.RuntimeTextItem(m_manager.BrowseTitleText()), texts.RuntimeTextItem(165),
        FileDialogs::StartFolder(txtAdditionalBatchFile->text(), m_context.settings.gstrEmulationPath));
    if (chosen)
        txtAdditionalBatchFile->setText(*chosen);
}

void frmEmulationManager::ImagePathLeft()
{
    m_manager.ImagePathLeft();
    ShowGeneralBoxes();
    UpdateStates();
}

// Going to Cancel (or away from the window) is no leaving.
void frmEmulationManager::FocusLeft(QWidget* old, QWidget* now)
{
    if (old == txtEmulationPath && now && now->window() == this && now != cmdCancel)
        ImagePathLeft();
}

// What the boxes do not write as they change.
void frmEmulationManager::WriteDetails()
{
    GameRecord& game = m_manager.Details();
    game.strManufacturer = attributes->txtManufacturer->text();
    game.strYear = attributes->txtYear->text();
    const auto index = [this](GameAttributeFields::Attribute list) {
        return quint8(qMax(0, attributes->SelectedIndex(list)));
    };
    game.bytGenre = index(GameAttributeFields::Genre);
    game.bytOrigin = index(GameAttributeFields::Origin);
    game.bytDisplayType = index(GameAttributeFields::DisplayType);
    game.bytColourType = index(GameAttributeFields::Colour);
    game.lngPlayers = attributes->updPlayers->value();
    game.sngRating = GameManager::RatingFromSlider(attributes->sldRating->value());
    game.booPlayable = attributes->chkPlayable->isChecked();
    game.booFavourite = attributes->chkFavourite->isChecked();
}

void frmEmulationManager::Ok()
{
    if (txtEmulationPath->hasFocus())
        ImagePathLeft();
    WriteDetails();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const GameManager::SaveOutcome outcome = m_manager.Ok();
    QApplication::restoreOverrideCursor();
    switch (outcome.result) {
    case GameManager::SaveResult::NoEmulator:
        cmbEmulators->setFocus();
        return;
    case GameManager::SaveResult::Declined:
        tabEmulationDetails->setCurrentIndex(ParametersTab);
        parameters->lstEmulationParameters->setFocus();
        return;
    case GameManager::SaveResult::Saved:
    case GameManager::SaveResult::SavedNotWritten:
        break;
    }
    m_outcome = outcome;
    accept();
}

void frmEmulationManager::MultiAdd()
{
    if (!m_multiAdd || !m_manager.ConfirmMultiAdd())
        return;
    WriteDetails();
    hide();
    m_multiAdded = m_multiAdd(*this);
    if (m_multiAdded) {
        accept();
        return;
    }
    show();
}

} // namespace kavra
