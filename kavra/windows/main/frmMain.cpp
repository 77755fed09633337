#include "windows/main/frmMain.h"
#include "windows/shared/FileDialogs.h"

#include <pictavo/MediaDisplayer.h>
#include <tallix/Tallix.h>
#include "app/AppContext.h"
#include "catalogue/CatalogueCounts.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/EmulatorSelection.h"
#include "catalogue/GamesStore.h"
#include "app/RunStatistics.h"
#include "catalogue/ParameterChoices.h"
#include "catalogue/ResourceRegistry.h"
#include "emulators/EmulatorEdits.h"
#include "launch/GlobalFunctionRun.h"
#include "launch/LaunchSession.h"
#include "launch/StandaloneGameFiles.h"
#include "localisation/QtTranslations.h"
#include "localisation/widgets/FormText.h"
#include "prompts/Prompter.h"
#include "windows/main/EmulatorsPane.h"
#include "windows/main/GamesPane.h"
#include "windows/main/MainMenus.h"
#include "windows/main/MediaPane.h"
#include "windows/main/ParameterPane.h"
#include "windows/main/ToolWindows.h"
#include "windows/main/ctlGameInfoDisplay.h"
#include "windows/main/frmAbout.h"
#include "windows/shared/HelpViewer.h"
#include "windows/shared/frmHelp.h"
#include "windows/main/frmTextDisplay.h"
#include "windows/shared/CommandButtons.h"
#include "windows/shared/FocusMark.h"
#include "windows/shared/ScreenPlacement.h"
#include "windows/shared/SharingSplitter.h"
#include "windows/shared/WindowStart.h"
#include "windows/shared/frmValueSelector.h"
#include "windows/games/frmFind.h"

#include <velmar/CommandButtonEX.h>
#include <velmar/TitleBar.h>

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QSet>
#include <utility>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace kavra {

namespace {
constexpr int TwipsPerPixel = 15;
constexpr int Margin = 8; // 120 twips
constexpr QSize DesignSize(760, 649); // 11400 by 9735 twips
// The first start's split: the emulators' and the right column's shares of the
// width (the games take the rest), and the parameter pane's share of its column.
constexpr double EmulatorShare = 0.22;
constexpr double RightShare = 0.34;
constexpr double ParameterShare = 0.4;
// A question whose Yes loses work or closes Kavra: No is the default.
constexpr int CautiousQuestion = msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2;

QIcon WindowIcon(bool lit)
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(lit ? QColor(30, 30, 160) : QColor(20, 20, 90));
    painter.setPen(QColor(200, 200, 255));
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    painter.setPen(lit ? QColor(255, 220, 0) : Qt::white);
    painter.setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("K"));
    return QIcon(picture);
}
} // namespace

frmMain::frmMain(AppContext& context, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmMain"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);
    m_windowIcons = {WindowIcon(false), WindowIcon(true)};
    setWindowIcon(m_windowIcons[1]);
    tools = new ToolWindows(*this);
    CreatePanes();
    CreateButtons();
    menus = new MainMenus(*this, *tools);
    ConnectPanes();
    ConnectCatalogue();
    SetTabOrder();
    focusMark = new FocusMark(this);
    m_help = new HelpViewer(m_context, this);

    tmrToggleIcon = new QTimer(this);
    tmrToggleIcon->setObjectName(QStringLiteral("tmrToggleIcon"));
    tmrToggleIcon->setInterval(500);
    connect(tmrToggleIcon, &QTimer::timeout, this, [this] {
        m_iconFrame = 1 - m_iconFrame;
        setWindowIcon(m_windowIcons[m_iconFrame]);
    });
    tmrToggleIcon->start();
    resize(DesignSize);
}

frmMain::~frmMain() = default;

// ---------------------------------------------------------------- construction

void frmMain::CreatePanes()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setMouseTracking(true);
    client->installEventFilter(this);
    setCentralWidget(client);

    emulatorsPane = new EmulatorsPane(m_context);
    gamesPane = new GamesPane(m_context);
    parameterPane = new ParameterPane(m_context);
    mediaPane = new MediaPane(m_context);

    // Dragging a bar shows where it will go and moves it on release, like
    // the classic ghost bar; extra width goes mostly to the games.
    splRightColumn = new SharingSplitter(Qt::Vertical);
    splRightColumn->setObjectName(QStringLiteral("picVSplitter"));
    splRightColumn->setOpaqueResize(false);
    splRightColumn->setChildrenCollapsible(false);
    splRightColumn->addWidget(parameterPane);
    splRightColumn->addWidget(mediaPane);
    splRightColumn->setShares({0, 1});

    splColumns = new SharingSplitter(Qt::Horizontal);
    splColumns->setObjectName(QStringLiteral("picHSplitter"));
    splColumns->setOpaqueResize(false);
    splColumns->setChildrenCollapsible(false);
    splColumns->setMouseTracking(true);
    splColumns->installEventFilter(this);
    splColumns->addWidget(emulatorsPane);
    splColumns->addWidget(gamesPane);
    splColumns->addWidget(splRightColumn);
    splColumns->setShares({0, 2, 1});

    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(Margin, Margin, Margin, Margin);
    column->setSpacing(Margin);
    column->addWidget(splColumns, 1);

    lstEmulators = emulatorsPane->lstEmulators;
    tbrEmulatorGroups = emulatorsPane->tbrEmulatorGroups;
    lstGames = gamesPane->lstGames;
    tbrGames = gamesPane->tbrGames;
    tbrParameters = parameterPane->tbrParameters;
    lstEmulatorParameters = parameterPane->lstEmulatorParameters;
    gidSelectedGameInfo = parameterPane->gidSelectedGameInfo;
    mdvMediaViewer = mediaPane->mdvMediaViewer;
    tmrImageDisplay = mediaPane->tmrImageDisplay;
}

void frmMain::CreateButtons()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(Margin);
    const auto make = [this, row](const char* name, const char* caption) {
        velmar::CommandButtonEX* button =
            CommandButtons::Make(centralWidget(), QString::fromLatin1(name), QString::fromLatin1(caption));
        row->addWidget(button, 1);
        return button;
    };
    // Seven equal slots along the bottom.
    cmdAdd = make("cmdAdd", "&Add Game");
    cmdRemove = make("cmdRemove", "Remo&ve");
    cmdEdit = make("cmdEdit", "&Edit Game");
    cmdEmulators = make("cmdEmulators", "E&mulators");
    cmdEmulatorReadMe = make("cmdEmulatorReadMe", "Emu &Info");
    cmdLaunch = make("cmdLaunch", "&Launch");
    cmdExit = make("cmdExit", "E&xit");
    static_cast<QVBoxLayout*>(centralWidget()->layout())->addLayout(row);

    connect(cmdAdd, &velmar::CommandButtonEX::Click, this, [this] { AddGame(Message::NoEmulatorForGame); });
    connect(cmdEdit, &velmar::CommandButtonEX::Click, this, [this] { tools->Open(ToolWindow::EditGame); });
    connect(cmdEmulators, &velmar::CommandButtonEX::Click, this, [this] { tools->Open(ToolWindow::ManageEmulators); });
    connect(cmdRemove, &velmar::CommandButtonEX::Click, this, &frmMain::RemoveSelectedGame);
    connect(cmdEmulatorReadMe, &velmar::CommandButtonEX::Click, this, &frmMain::ShowEmulatorDetails);
    connect(cmdLaunch, &velmar::CommandButtonEX::Click, this, &frmMain::LaunchSelectedGame);
    connect(cmdExit, &velmar::CommandButtonEX::Click, this, &QWidget::close);
}

void frmMain::ConnectCatalogue()
{
    // The catalogue tells what changed; whoever changed it need not know this window.
    CatalogueModel& model = m_context.model;
    connect(&model, &CatalogueModel::gamesRemoved, this, [this](const QList<GameId>& games) {
        if (m_listingPending) {
            // Listed as they are when the window is first shown.
        } else if (games.size() == 1) {
            gamesPane->RemoveGame(games.first().value);
        } else {
            const QSet<GameId> removed(games.cbegin(), games.cend());
            QList<int> listing = gamesPane->Listing();
            listing.removeIf([&removed](int game) { return removed.contains(GameId(game)); });
            gamesPane->Fill(std::move(listing));
            ProcessGameSelection();
        }
        RefreshCaption();
        UpdateCommands();
    });
    // Changes in the background (a scrape) come game by game: shown ten times a second at most.
    m_showChangedGames = new QTimer(this);
    m_showChangedGames->setSingleShot(true);
    m_showChangedGames->setInterval(100);
    connect(m_showChangedGames, &QTimer::timeout, this, &frmMain::ShowChangedGames);
    connect(&model, &CatalogueModel::gamesChanged, this, [this](const QList<GameId>& games) {
        for (GameId game : games)
            m_changedGames.insert(game);
        if (!m_showChangedGames->isActive())
            m_showChangedGames->start();
    });
    connect(&model, &CatalogueModel::emulatorsChanged, this, &frmMain::ShowChangedEmulators);
    connect(&model, &CatalogueModel::statisticsChanged, this, [this](GameId game) { refreshGame(game.value); });
    connect(&model, &CatalogueModel::gamesAdded, this, [this](const QList<GameId>& games) {
        if (!m_listingPending) {
            Catalogue& catalogue = m_context.catalogue;
            const QList<int> joining = GamesListing::Join(catalogue, games);
            if (joining.size() == 1) {
                gamesPane->AddGame(joining.first());
            } else if (!joining.isEmpty()) {
                QList<int> listing = gamesPane->Listing() + joining;
                GamesListing::Sort(catalogue, listing);
                gamesPane->Fill(std::move(listing));
            }
            ProcessGameSelection();
        }
        RefreshCaption();
        UpdateCommands();
    });
}

void frmMain::ShowChangedGames()
{
    m_showChangedGames->stop();
    if (m_changedGames.isEmpty())
        return;
    const QSet<GameId> games = std::exchange(m_changedGames, {});
    if (m_listingPending)
        return;
    const QList<int> listing = gamesPane->Listing();
    for (GameId game : games) {
        // A favourite mark may bring a game into the list or take it out.
        const GameRecord* record = m_context.catalogue.findGame(game);
        const bool listed = record && record->booListed;
        if (listed && !listing.contains(game.value))
            gamesPane->AddGame(game.value);
        else if (!listed && listing.contains(game.value))
            gamesPane->RemoveGame(game.value);
    }
    gamesPane->NamesChanged();
    lstGames->Refresh();
    if (games.contains(GameId(SelectedGame())))
        ProcessGameSelection();
}

void frmMain::ShowChangedEmulators()
{
    const std::optional<GameIdentity> selected = m_selectedIdentity;
    LoadIconPictures();
    FillEmulatorList(true);
    FillGames(GamesListing::Mode::Restore);
    if (selected) {
        const Catalogue& catalogue = m_context.catalogue;
        for (GameId id : catalogue.games()) {
            const GameRecord& game = catalogue.game(id);
            if (game.strName == selected->name && game.strFile == selected->file
                && catalogue.emulatorOf(game).strName == selected->emulator) {
                gamesPane->SelectGame(id.value);
                break;
            }
        }
    }
    ProcessGameSelection();
    RefreshCaption();
}

void frmMain::ConnectPanes()
{
    connect(emulatorsPane, &EmulatorsPane::GroupChosen, this, &frmMain::ChooseGroup);
    connect(emulatorsPane, &EmulatorsPane::SelectionChanged, this, &frmMain::EmulatorsChosen);
    connect(emulatorsPane, &EmulatorsPane::GamesWanted, this, [this] { lstGames->setFocus(Qt::OtherFocusReason); });
    connect(emulatorsPane, &EmulatorsPane::ContextMenuRequested, this, [this](int row) {
        const int emulator = emulatorsPane->EmulatorOfRow(row);
        if (emulator >= 0)
            menus->ShowEmulatorPopUp(emulator, QCursor::pos());
    });

    connect(gamesPane, &GamesPane::SelectionChanged, this, &frmMain::ProcessGameSelection);
    connect(gamesPane, &GamesPane::LaunchRequested, this, &frmMain::LaunchSelectedGame);
    connect(gamesPane, &GamesPane::RemoveRequested, this, &frmMain::RemoveSelectedGame);
    connect(gamesPane, &GamesPane::PointerEntered, this, [this] { SetAutoShown(false); });
    connect(gamesPane, &GamesPane::ContextMenuRequested, this, [this](int row, const QPoint& at) {
        if (row < 0 || row >= lstGames->ListCount())
            return;
        lstGames->setListIndex(row);
        const int game = SelectedGame();
        if (game >= 0)
            menus->ShowGamesPopUp(game, GamesStore::GameListText(m_context.catalogue, GameId(game)), at);
    });
    connect(tbrGames, &velmar::TitleBar::Click, this, [this] {
        if (const auto tool = tools->ToolOf(gamesPane->toolsMenu, tbrGames->listIndex()))
            tools->Open(*tool);
    });
    connect(tools, &ToolWindows::ToolsChanged, this, &frmMain::UpdateCommands);

    connect(parameterPane, &ParameterPane::ViewChosen, this, &frmMain::ChooseParameterView);
    connect(parameterPane, &ParameterPane::ParameterToggled, this, &frmMain::ParameterToggled);
    connect(parameterPane, &ParameterPane::ValueRequested, this, &frmMain::ChooseValue);
    connect(parameterPane, &ParameterPane::FunctionChosen, this, &frmMain::UpdateExecuteButton);
    connect(parameterPane, &ParameterPane::ExecuteRequested, this, &frmMain::ExecuteFunction);
    connect(parameterPane, &ParameterPane::OutputOptionChanged, this,
            [this](bool toScreen) { m_context.settings.gbooOutputToScreen = toScreen; });

    connect(mediaPane, &MediaPane::PopUpRequested, this, [this] { menus->ShowMediaPopUp(QCursor::pos()); });
    connect(mediaPane, &MediaPane::FullPreviewClosed, this, [this] {
        lstEmulators->Refresh();
        lstGames->Refresh();
    });

    auto* filter = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
    connect(filter, &QShortcut::activated, gamesPane, &GamesPane::FocusFilter);
    // F2 edits the selected game wherever the focus is, the games list included.
    auto* edit = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(edit, &QShortcut::activated, this, [this] {
        if (cmdEdit->isEnabled())
            tools->Open(ToolWindow::EditGame);
    });
}

// Left to right, top to bottom: each column's head, then what it holds, then the buttons.
void frmMain::SetTabOrder()
{
    const QList<QWidget*> order{tbrEmulatorGroups,
                                lstEmulators,
                                tbrGames,
                                gamesPane->txtFilter,
                                lstGames,
                                tbrParameters,
                                lstEmulatorParameters,
                                parameterPane->lstGlobalFunctions,
                                parameterPane->optOutputToFile[0],
                                parameterPane->optOutputToFile[1],
                                parameterPane->cmdExecuteFunction,
                                mdvMediaViewer,
                                cmdAdd,
                                cmdRemove,
                                cmdEdit,
                                cmdEmulators,
                                cmdEmulatorReadMe,
                                cmdLaunch,
                                cmdExit};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// ---------------------------------------------------------------- load

void frmMain::ApplyTexts()
{
    const clsLocaliser& texts = m_context.localiser;
    WindowStart::ApplyInterfaceFont(this, m_context.settings.gstrFont);
    SetFormText(texts, this);
    m_baseCaption = windowTitle();
    menus->ApplyTexts();
    gidSelectedGameInfo->ApplyTexts(texts);
    gamesPane->txtFilter->setPlaceholderText(texts.RuntimeTextItem(269));
    gamesPane->SetLabels({texts.RuntimeTextItem(209), texts.RuntimeTextItem(211), texts.RuntimeTextItem(212),
                          texts.RuntimeTextItem(207), texts.RuntimeTextItem(208)},
                         texts.RuntimeTextItem(157), texts.RuntimeTextItem(144));
    parameterPane->FillViews({texts.RuntimeTextItem(155), texts.RuntimeTextItem(156), texts.RuntimeTextItem(264)});
    menus->FillGamesDropDown();
}

bool frmMain::Load(CatalogueReadAhead* readAhead)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ApplyTexts();
    Settings& settings = m_context.settings;
    parameterPane->SetOutputToScreen(settings.gbooOutputToScreen);
    mediaPane->ApplySettings();
    // The lists get their final row heights before they are filled, so a
    // long catalogue is never measured row by row.
    SetGameListMode(settings.glngGameListMode);
    SetEmulatorListType(settings.gbytEmulatorListType);
    m_context.catalogue.gintCurrentEmulator = -1;

    const CatalogueLoad load = StartUp::LoadCatalogue(m_context, true, readAhead);
    if (!load.loaded())
        StartUp::ReportCatalogueLoad(m_context, load);
    if (load.outcome == CatalogueLoad::Outcome::Fatal) {
        QApplication::restoreOverrideCursor();
        return false;
    }
    LoadIconPictures();
    if (load.loaded()) {
        FillEmulatorList(m_context.gbooMainFormLoaded);
        if (!m_listingPending)
            ListGames();
        RefreshCaption();
    }
    RunStatistics::TakeIn(m_context);
    // Sessions of stand-alone launches are in the games now: saved like any change.
    if (!m_context.takenRunStatistics.isEmpty())
        m_context.CatalogueChanged(CatalogueFile::Games);
    if (const ReadResult registry = StartUp::LoadResourceRegistry(m_context); registry.damaged())
        StartUp::ReportDamagedFiles(m_context, {registry.error()});
    ShowCurrentEmulatorMedia();
    ChooseParameterView(settings.gbytParameterView);
    ApplyPaneVisibility();
    RestorePlacement();
    UpdateCommands();
    // An empty catalogue asks nothing before the window shows: its games
    // list shows what to do next (RefreshCaption).
    QApplication::restoreOverrideCursor();
    m_context.gbooMainFormLoaded = true;
    return true;
}

void frmMain::LoadIconPictures()
{
    emulatorsPane->LoadIconPictures(m_context.catalogue.gstrEmulatorIcons);
}

void frmMain::FillEmulatorList(bool reload)
{
    Catalogue& catalogue = m_context.catalogue;
    if (tbrEmulatorGroups->listCount() == 0)
        emulatorsPane->FillGroups(m_context.localiser.RuntimeTextItem(84), catalogue.gstrGroups);
    if (!reload)
        emulatorsPane->ShowGroup(m_context.settings.gintCurrentGroup);
    const int group = emulatorsPane->ShownGroup();
    EmulatorSelection::Restore(catalogue, m_context.settings.gstrSelectedEmulatorNames, group);
    emulatorsPane->ShowEmulators(EmulatorSelection::Shown(catalogue, group));
}

void frmMain::ListGames()
{
    FillGames(GamesListing::Mode::Restore);
}

void frmMain::ApplyLanguage()
{
    // The keys stay where they were; refilling the panes must not move them.
    const QPointer<QWidget> focus = focusWidget();
    static_cast<void>(QtTranslations::Install(*QCoreApplication::instance(), m_context.settings.gstrLanguage));
    ApplyTexts();
    RefreshCaption();
    emulatorsPane->FillGroups(m_context.localiser.RuntimeTextItem(84), m_context.catalogue.gstrGroups);
    emulatorsPane->ShowGroup(m_context.settings.gintCurrentGroup);
    emulatorsPane->ShowEmulators(EmulatorSelection::Shown(m_context.catalogue, emulatorsPane->ShownGroup()));
    lstGames->Refresh();
    // The emulator's tabs take the new captions; a game's media is loaded again anyway.
    if (SelectedGame() < 0)
        ShowCurrentEmulatorMedia();
    ProcessGameSelection();
    // The new texts resize the panes once the layouts catch up, and the
    // media viewer takes the focus when it redraws: it goes back after that.
    QTimer::singleShot(0, this, [focus] {
        if (focus && focus->isVisible())
            focus->setFocus(Qt::OtherFocusReason);
    });
}

void frmMain::RefreshCaption()
{
    const CatalogueCounts counts = CatalogueCounts::Of(m_context.catalogue);
    setWindowTitle(m_baseCaption + u' ' + counts.Text(m_context.localiser));
    UpdateGuide(counts);
}

// What an empty catalogue offers in place of its games, by run-time text:
// the heading, then each way on. A new way is one more entry.
void frmMain::UpdateGuide(const CatalogueCounts& counts)
{
    if (counts.games > 0) {
        gamesPane->HideGuide();
        return;
    }
    const clsLocaliser& texts = m_context.localiser;
    QList<EmptyListGuide::Entry> entries;
    const auto offer = [&](ToolWindow tool, const char* name, int text, std::function<void()> act = {}) {
        if (tools->Exists(tool))
            entries.append({QString::fromLatin1(name), texts.RuntimeTextItem(text),
                            act ? act : std::function<void()>([this, tool] { tools->Open(tool); })});
    };
    const bool noEmulator = counts.emulators == 0;
    offer(ToolWindow::SetupKavra, "cmdGuideSetup", 378);
    if (noEmulator) {
        offer(ToolWindow::ManageEmulators, "cmdGuideEmulator", 352);
    } else {
        offer(ToolWindow::AddGames, "cmdGuideAddGames", 357, [this] { AddGame(Message::NoEmulatorForGame); });
    }
    offer(ToolWindow::ImportGames, "cmdGuideImportGames", 353);
    if (noEmulator)
        offer(ToolWindow::ImportExport, "cmdGuideImportEmulator", 354);
    offer(ToolWindow::TaskWizard, "cmdGuideTaskWizard", 355);
    gamesPane->ShowGuide(texts.RuntimeTextItem(noEmulator ? 351 : 356), entries);
}

// ---------------------------------------------------------------- lists

void frmMain::ChooseGroup(int group)
{
    m_context.settings.gintCurrentGroup = qint16(group);
    m_context.CatalogueChanged(CatalogueFile::Settings);
    emulatorsPane->ShowGroup(group);
    Catalogue& catalogue = m_context.catalogue;
    const bool changed = EmulatorSelection::ShowGroup(catalogue, group);
    emulatorsPane->ShowEmulators(EmulatorSelection::Shown(catalogue, group));
    if (changed)
        FillGames(GamesListing::Mode::AllSelected);
    UpdateCommands();
}

void frmMain::EmulatorsChosen(const QList<int>& selected, int acted)
{
    Catalogue& catalogue = m_context.catalogue;
    if (selected == EmulatorSelection::Selected(catalogue) && acted == catalogue.gintCurrentEmulator)
        return;
    EmulatorSelection::Select(catalogue, selected, acted);
    ShowCurrentEmulatorMedia();
    FillGames(GamesListing::Mode::AllSelected);
    lstEmulators->Refresh();
}

void frmMain::FillGames(GamesListing::Mode mode)
{
    // Changes before the first show are in the listing made then.
    if (m_listingPending)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (mode == GamesListing::Mode::Restore) {
        EmulatorSelection::Restore(m_context.catalogue, m_context.settings.gstrSelectedEmulatorNames,
                                   emulatorsPane->ShownGroup());
        emulatorsPane->ShowSelection();
    }
    // A long listing takes seconds: the bar runs over making and sorting the
    // rows (two thirds), then over showing them, counting the games. At
    // start-up the loader shows it.
    constexpr qint64 Scale = 3000;
    Prompter& prompter = m_context.prompter;
    const auto made = [&prompter](qsizetype done, qsizetype total) {
        prompter.progress(Scale * 2 / 3 * done / total, Scale, QStringLiteral("Listing games"));
    };
    const auto shown = [&prompter](qsizetype rows, qsizetype total) {
        prompter.progress(Scale * 2 / 3 + Scale / 3 * rows / total, Scale,
                          QStringLiteral("Listing games: %L1 of %L2").arg(rows).arg(total));
    };
    gamesPane->Fill(GamesListing::Fill(m_context.catalogue, mode, made), shown);
    m_context.settings.gstrSelectedEmulatorNames = m_context.catalogue.EmulatorListText();
    m_context.CatalogueChanged(CatalogueFile::Settings);
    ProcessGameSelection();
    QApplication::restoreOverrideCursor();
}

int frmMain::SelectedGame() const
{
    return gamesPane->SelectedGame();
}

bool frmMain::IsSingleGameEmulator(EmulatorId emulator) const
{
    return m_context.catalogue.emulatorValue(emulator).booSingleGameEmulator;
}

void frmMain::ShowCurrentEmulatorMedia()
{
    mediaPane->ShowEmulator(m_context.catalogue.gintCurrentEmulator);
}

void frmMain::ProcessGameSelection()
{
    Catalogue& catalogue = m_context.catalogue;
    const int game = SelectedGame();
    m_selectedIdentity.reset();
    if (game >= 0) {
        const GameRecord& record = catalogue.game(GameId(game));
        m_selectedIdentity = GameIdentity{catalogue.emulatorOf(record).strName, record.strName, record.strFile};
        EmulatorSelection::FollowGame(catalogue, GameId(game));
    }
    const int emulator = catalogue.gintCurrentEmulator;
    if (parameterPane->ShownEmulator() != emulator)
        parameterPane->ShowEmulator(emulator);
    if (game >= 0) {
        const GameRecord& record = catalogue.game(GameId(game));
        parameterPane->ShowChoices(record.ParameterOn, true);
        gidSelectedGameInfo->setGameInfo(record, IsSingleGameEmulator(record.emulator()));
        mediaPane->ShowGameSoon(game);
    } else {
        parameterPane->ShowChoices({}, false);
        gidSelectedGameInfo->Clear();
        // The preview never shows a game that is no longer selected.
        if (mediaPane->ShowsGame())
            ShowCurrentEmulatorMedia();
    }
    UpdateCommands();
}

void frmMain::UpdateCommands()
{
    const Catalogue& catalogue = m_context.catalogue;
    const int game = SelectedGame();
    const EmulatorId emulator =
        game >= 0 ? catalogue.game(GameId(game)).emulator() : EmulatorId(catalogue.gintCurrentEmulator);
    const bool single = IsSingleGameEmulator(emulator);
    cmdLaunch->setEnabled(game >= 0 && !m_launching);
    cmdRemove->setEnabled(game >= 0 && !single);
    cmdEdit->setEnabled(game >= 0 && !single && tools->Exists(ToolWindow::EditGame));
    cmdAdd->setEnabled(CanAddGame());
    cmdEmulators->setEnabled(tools->Exists(ToolWindow::ManageEmulators));
    cmdEmulatorReadMe->setEnabled(!catalogue.emulatorValue(emulator).strInfoFile.isEmpty());
    UpdateExecuteButton();
    menus->Update();
    gamesPane->UpdateCount();
}

void frmMain::SetGameListMode(int mode)
{
    m_context.settings.glngGameListMode = qBound(0, mode, 2);
    m_context.CatalogueChanged(CatalogueFile::Settings);
    gamesPane->SetMode(m_context.settings.glngGameListMode);
}

void frmMain::SetEmulatorListType(int type)
{
    m_context.settings.gbytEmulatorListType = quint8(qBound(0, type, 2));
    m_context.CatalogueChanged(CatalogueFile::Settings);
    emulatorsPane->SetListType(m_context.settings.gbytEmulatorListType);
}

void frmMain::ToggleAlternateExe(int emulatorIndex)
{
    if (EmulatorRecord* emulator = m_context.catalogue.findEmulator(EmulatorId(emulatorIndex)))
        emulator->booUseAlternateEXE = !emulator->booUseAlternateEXE;
    m_context.CatalogueChanged(CatalogueFile::Emulators);
}

// ---------------------------------------------------------------- parameters

void frmMain::ChooseParameterView(int view)
{
    view = qBound(0, view, 2);
    m_context.settings.gbytParameterView = quint8(view);
    m_context.CatalogueChanged(CatalogueFile::Settings);
    parameterPane->ShowView(view);
}

void frmMain::ParameterToggled(int parameterIndex, bool on)
{
    Catalogue& catalogue = m_context.catalogue;
    const int game = SelectedGame();
    if (game < 0)
        return;
    GameRecord& record = catalogue.game(GameId(game));
    const auto& parameters = catalogue.emulator(record.emulator()).Parameters;
    if (IsSingleGameEmulator(record.emulator())) {
        // A single-game emulator's ticks are its choices; the game keeps none.
        QList<bool> ticks = parameterPane->Ticks();
        ParameterChoices::Set(ticks, parameters, parameterIndex, on);
        parameterPane->ShowChoices(ticks, true);
        return;
    }
    ParameterChoices::Set(record, parameters, parameterIndex, on);
    m_context.CatalogueChanged(CatalogueFile::Games);
    parameterPane->ShowChoices(record.ParameterOn, true);
}

void frmMain::ParameterSelectionClick(int buttonIndex)
{
    parameterPane->ParameterSelectionClick(buttonIndex);
}

void frmMain::ChooseValue(int parameterIndex, const QPoint& screenPoint)
{
    Catalogue& catalogue = m_context.catalogue;
    const int game = SelectedGame();
    if (game < 0)
        return;
    GameRecord& record = catalogue.game(GameId(game));
    const auto& parameters = catalogue.emulator(record.emulator()).Parameters;
    frmValueSelector selector(parameters.value(parameterIndex), record.ParameterValues.value(parameterIndex), this);
    selector.PlaceBelow(screenPoint);
    selector.exec();
    if (!selector.UseValue())
        return;
    ParameterChoices::SetValue(record, parameters, parameterIndex, selector.Value());
    m_context.CatalogueChanged(CatalogueFile::Games);
    if (m_context.settings.gbooSelectAfterAdvanced)
        ParameterToggled(parameterIndex, true);
}

void frmMain::UpdateExecuteButton()
{
    const int function = parameterPane->ChosenFunction();
    const int current = m_context.catalogue.gintCurrentEmulator;
    bool enabled = function >= 0 && current >= 0;
    if (enabled) {
        const bool onGame = m_context.catalogue.emulator(EmulatorId(current)).Parameters.value(function).booDefault;
        enabled = !onGame || SelectedGame() >= 0;
    }
    parameterPane->SetExecuteEnabled(enabled);
}

void frmMain::ExecuteFunction(int parameterIndex)
{
    GlobalFunctionRun run(m_context, LaunchDialect::Native(), this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    run.Execute(parameterIndex, SelectedGame(), [this]() -> std::optional<QString> {
        const clsLocaliser& texts = m_context.localiser;
        return FileDialogs::OutputFile(this, texts.RuntimeTextItem(46), texts.RuntimeTextItem(106), m_context.gstrAppPath);
    });
    QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- commands

void frmMain::RemoveSelectedGame()
{
    const int game = SelectedGame();
    if (game < 0 || IsSingleGameEmulator(m_context.catalogue.game(GameId(game)).emulator()))
        return;
    const QString name = GamesStore::GameListText(m_context.catalogue, GameId(game));
    if (m_context.localiser.DisplayMessage(Message::RemoveGame, name, CautiousQuestion) != msgbox::AnswerYes)
        return;
    if (m_context.model.RemoveGame(GameId(game)))
        m_context.CatalogueChanged(CatalogueFile::Games);
    lstGames->setFocus(Qt::OtherFocusReason);
}

void frmMain::fnRemoveEmulation()
{
    RemoveSelectedGame();
}

void frmMain::FindGames()
{
    frmFind find(m_context, this);
    find.exec();
    if (find.HasRun()) {
        // The list no longer shows the current emulator's games: clicking it
        // again lists them.
        m_context.catalogue.gintCurrentEmulator = -1;
        gamesPane->ShowFound(find.Result().added, find.Result().listCleared);
    }
    gamesPane->UpdateCount();
}

void frmMain::RefreshGamesList()
{
    gamesPane->Relist();
    ProcessGameSelection();
}

bool frmMain::CanAddGame() const
{
    return tools->Exists(ToolWindow::AddGames)
        || (!EmulatorEdits::AnyEmulator(m_context.catalogue) && tools->Exists(ToolWindow::ManageEmulators));
}

void frmMain::AddGame(Message noEmulatorMessage)
{
    mediaPane->PauseToggling();
    if (!EmulatorEdits::AnyEmulator(m_context.catalogue)) {
        // Games need an emulator. Asked once: cancelling the editor ends here.
        if (tools->Exists(ToolWindow::ManageEmulators)
            && m_context.localiser.DisplayMessage(noEmulatorMessage, QString(), msgbox::YesNo | msgbox::Question)
                == msgbox::AnswerYes) {
            tools->Open(ToolWindow::ManageEmulators);
            if (EmulatorEdits::AnyEmulator(m_context.catalogue))
                tools->Open(ToolWindow::AddGames);
        }
    } else {
        tools->Open(ToolWindow::AddGames);
    }
    mediaPane->ResumeToggling();
    UpdateCommands();
}

void frmMain::RemoveAllGamesOfEmulator()
{
    Catalogue& catalogue = m_context.catalogue;
    if (!EmulatorSelection::RealEmulatorCurrent(catalogue))
        return;
    const EmulatorId emulator(catalogue.gintCurrentEmulator);
    const QString name = catalogue.emulator(emulator).strName;
    if (m_context.localiser.DisplayMessage(Message::RemoveAllGames, name, CautiousQuestion) != msgbox::AnswerYes)
        return;
    (void)m_context.model.RemoveAllGamesOf(emulator);
    m_context.CatalogueChanged(CatalogueFile::Games);
}

void frmMain::RemoveRedundantGames()
{
    Catalogue& catalogue = m_context.catalogue;
    if (!EmulatorSelection::RealEmulatorCurrent(catalogue))
        return;
    const EmulatorId emulator(catalogue.gintCurrentEmulator);
    if (m_context.localiser.DisplayMessage(Message::RemoveMissingGames, catalogue.emulator(emulator).strName,
                                           CautiousQuestion)
        != msgbox::AnswerYes)
        return;
    const int removed = m_context.model.RemoveMissingGamesOf(
        emulator, [this](const QString& path) { return m_context.DriveReady(path); });
    m_context.CatalogueChanged(CatalogueFile::Games);
    m_context.localiser.DisplayMessage(Message::MissingGamesRemoved, QString::number(removed), msgbox::Information);
}

void frmMain::SetFavourite(bool favourite)
{
    const int game = SelectedGame();
    if (game < 0)
        return;
    m_context.model.SetFavourite(GameId(game), favourite);
    m_context.CatalogueChanged(CatalogueFile::Games);
    // The user's own change shows at once.
    ShowChangedGames();
}

void frmMain::MakeGameStandaloneFiles()
{
    StandaloneGameFiles(m_context).MakeGameStandaloneFiles(SelectedGame());
}

void frmMain::ShowEmulatorDetails()
{
    const int game = SelectedGame();
    const int emulator = game >= 0 ? m_context.catalogue.game(GameId(game)).intEmulator
                                   : m_context.catalogue.gintCurrentEmulator;
    GameInformation::ShowDetails(m_context, 0, emulator, game, this);
}

void frmMain::OpenHelp()
{
    QWidget* focus = focusWidget();
    m_help->ShowFor(focus ? focus : this);
}

frmHelp* frmMain::HelpWindow() const
{
    return m_help->Window();
}

void frmMain::ShowAbout()
{
    frmAbout about(m_context, this);
    about.exec();
}

void frmMain::ShowCouchMode()
{
    // A game launched here is still waited for.
    if (CanShowCouchMode())
        Q_EMIT couchModeRequested();
}

// ---------------------------------------------------------------- launching

void frmMain::LaunchSelectedGame()
{
    const int game = SelectedGame();
    if (game < 0 || m_launching)
        return;
    // Shift held while launching shows the command line first.
    fnLaunchEmulation(game, QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier, false);
}

QString frmMain::fnLaunchEmulation(int gameIndex, bool displayCommandLine, bool generateOnly)
{
    const EmulatorId emulator = gameIndex >= 0 ? m_context.catalogue.game(GameId(gameIndex)).emulator()
                                               : EmulatorId(m_context.catalogue.gintCurrentEmulator);
    LaunchSession session(m_context, LaunchDialect::Native(), this);
    // Only a single-game emulator takes its choices from the ticks; other games carry their own.
    if (IsSingleGameEmulator(emulator))
        session.setParameterChecks(parameterPane->Ticks());
    const QString result = session.fnLaunchEmulation(QString(), gameIndex, displayCommandLine, generateOnly);
    if (gameIndex >= 0)
        refreshGame(gameIndex);
    if (!generateOnly)
        ReturnToGame(gameIndex);
    return result;
}

// The Launch button is disabled while the emulator runs, and the focus would
// move on to Exit: the keys go back to the games list, on the launched game.
void frmMain::ReturnToGame(int gameIndex)
{
    if (gameIndex >= 0 && gameIndex != SelectedGame())
        gamesPane->SelectGame(gameIndex);
    lstGames->setFocus(Qt::OtherFocusReason);
}

void frmMain::setLaunchBusy(bool busy)
{
    m_launching = busy;
    UpdateCommands();
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void frmMain::minimise()
{
    showMinimized();
}

void frmMain::restoreNormal()
{
    showNormal();
    activateWindow();
}

void frmMain::stopBackgroundMusic()
{
    mediaPane->StopBackgroundMusic();
}

void frmMain::refreshGame(int gameIndex)
{
    const GameRecord* game = m_context.catalogue.findGame(GameId(gameIndex));
    if (!game)
        return;
    if (gameIndex == SelectedGame())
        gidSelectedGameInfo->setGameInfo(*game, IsSingleGameEmulator(game->emulator()));
    lstGames->Refresh();
}

void frmMain::showText(const QString& caption, const QString& text)
{
    frmTextDisplay window(m_context.localiser, caption, text, this);
    window.exec();
}

void frmMain::ShowText(const QString& caption, const QString& text)
{
    showText(caption, text);
}

// ---------------------------------------------------------------- panes and placement

void frmMain::ToggleEmulatorList()
{
    m_context.settings.gbooShowEmulatorList = !m_context.settings.gbooShowEmulatorList;
    m_context.CatalogueChanged(CatalogueFile::Settings);
    ApplyPaneVisibility();
}

void frmMain::ToggleParameterPane()
{
    m_context.settings.gbooShowParameterList = !m_context.settings.gbooShowParameterList;
    m_context.CatalogueChanged(CatalogueFile::Settings);
    ApplyPaneVisibility();
}

void frmMain::ToggleAutoShow()
{
    m_context.settings.gbooAutoShowEmulatorList = !m_context.settings.gbooAutoShowEmulatorList;
    m_context.CatalogueChanged(CatalogueFile::Settings);
    ApplyPaneVisibility();
}

void frmMain::ApplyPaneVisibility()
{
    const Settings& settings = m_context.settings;
    emulatorsPane->setVisible(settings.gbooShowEmulatorList || m_autoShown);
    parameterPane->setVisible(settings.gbooShowParameterList);
    splColumns->refresh();
    splRightColumn->refresh();
    parameterPane->DisplayAdvancedParameterButtons();
    menus->Update();
}

void frmMain::SetAutoShown(bool shown)
{
    if (m_autoShown == shown)
        return;
    m_autoShown = shown;
    ApplyPaneVisibility();
}

std::array<int, 3> frmMain::SplitterPositions() const
{
    const QWidget* client = centralWidget();
    const auto leftOf = [client](const QWidget* handle) { return handle->mapTo(client, QPoint(0, 0)).x(); };
    return {leftOf(splColumns->handle(1)), leftOf(splColumns->handle(2)),
            splRightColumn->handle(1)->mapTo(client, QPoint(0, 0)).y()};
}

void frmMain::SetSplitterPositions(const std::array<int, 3>& positions)
{
    const QWidget* client = centralWidget();
    const int left = splColumns->mapTo(client, QPoint(0, 0)).x();
    const int handle = splColumns->handleWidth();
    const int total = splColumns->width() - 2 * handle;
    const int emulators = qMax(0, positions[0] - left);
    const int games = qMax(0, positions[1] - positions[0] - handle);
    splColumns->setSizes({emulators, games, qMax(0, total - emulators - games)});
    const int top = splRightColumn->mapTo(client, QPoint(0, 0)).y();
    const int height = splRightColumn->height() - splRightColumn->handleWidth();
    const int upper = qMax(0, positions[2] - top);
    splRightColumn->setSizes({upper, qMax(0, height - upper)});
}

void frmMain::RestorePlacement()
{
    const Settings& settings = m_context.settings;
    const MainFormPlacement placement = settings.MainFormPosition();
    if (placement.maximised) {
        move(0, 0);
        setWindowState(windowState() | Qt::WindowMaximized);
    } else if (placement.width > 0 && placement.height > 0) {
        ScreenPlacement::Place(this, QPoint(placement.left, placement.top) / TwipsPerPixel,
                               QSize(placement.width, placement.height) / TwipsPerPixel);
    } else {
        const QRect screen = ScreenPlacement::AvailableAreas().value(0, QRect(QPoint(0, 0), DesignSize));
        resize(DesignSize.boundedTo(screen.size()));
        move(screen.center() - rect().center());
    }
    m_restoredSplitters = {settings.gsngSplitter1 / TwipsPerPixel, settings.gsngSplitter2 / TwipsPerPixel,
                           settings.gsngSplitter3 / TwipsPerPixel};
    if (!placement.maximised)
        m_restoredSize = QSize(placement.width, placement.height) / TwipsPerPixel;
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (std::exchange(m_listingPending, false))
        ListGames();
    if (m_placed)
        return;
    m_placed = true;
    // The splitters get their places once the window has its size.
    centralWidget()->layout()->activate();
    const QWidget* client = centralWidget();
    const int width = client->width();
    std::array<int, 3> positions = m_restoredSplitters;
    // Bars placed in a window of another size keep their proportions.
    if (!m_restoredSize.isEmpty() && m_restoredSize != size()) {
        positions[0] = positions[0] * width / m_restoredSize.width();
        positions[1] = positions[1] * width / m_restoredSize.width();
        positions[2] = positions[2] * height() / m_restoredSize.height();
    }
    if (positions[0] <= 0 || positions[1] <= positions[0] || positions[1] >= width) {
        const int emulators = qBound(150, int(width * EmulatorShare), 260);
        const int right = qBound(240, int(width * RightShare), 480);
        positions[0] = Margin + emulators;
        positions[1] = width - Margin - right - splColumns->handleWidth();
    }
    if (positions[2] <= 0)
        positions[2] = splRightColumn->mapTo(client, QPoint(0, 0)).y()
            + int(splRightColumn->height() * ParameterShare);
    SetSplitterPositions(positions);
    // The keys start in the games list, or on the first way on while it is
    // empty (a hidden window takes no focus).
    gamesPane->FocusContent();
    // The frame's size is known only now; a restored frame must still be on a screen.
    ScreenPlacement::EnsureOnScreenWhenFramed(this);
}

void frmMain::StoreWindowState()
{
    // Never shown (a session in the couch mode): the places read at the start stay.
    if (!m_placed)
        return;
    Settings& settings = m_context.settings;
    if (isMaximized()) {
        settings.gstrMainFormPosition = QStringLiteral("-1|-1|-1|-1|");
    } else {
        const QPoint frame = frameGeometry().topLeft();
        settings.gstrMainFormPosition = QStringLiteral("%1|%2|%3|%4|")
                                            .arg(frame.x() * TwipsPerPixel)
                                            .arg(frame.y() * TwipsPerPixel)
                                            .arg(width() * TwipsPerPixel)
                                            .arg(height() * TwipsPerPixel);
    }
    const std::array<int, 3> positions = SplitterPositions();
    // A hidden column keeps the place its bar had.
    if (emulatorsPane->isVisible())
        settings.gsngSplitter1 = positions[0] * TwipsPerPixel;
    settings.gsngSplitter2 = positions[1] * TwipsPerPixel;
    if (parameterPane->isVisible())
        settings.gsngSplitter3 = positions[2] * TwipsPerPixel;
    settings.gbooOutputToScreen = parameterPane->OutputToScreen();
}

// ---------------------------------------------------------------- keys, mouse and closing

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && (watched == centralWidget() || watched == splColumns)) {
        const Settings& settings = m_context.settings;
        if (settings.gbooAutoShowEmulatorList && !settings.gbooShowEmulatorList && !m_autoShown) {
            const auto* move = static_cast<QMouseEvent*>(event);
            const QPoint at = static_cast<QWidget*>(watched)->mapTo(centralWidget(), move->position().toPoint());
            if (at.x() < gamesPane->mapTo(centralWidget(), QPoint(0, 0)).x())
                SetAutoShown(true);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    if (m_context.localiser.DisplayMessage(Message::CloseKavra, QString(), CautiousQuestion) != msgbox::AnswerYes) {
        event->ignore();
        return;
    }
    Unload();
    event->accept();
}

QList<FileWrite> frmMain::EndSession()
{
    // Before the window has loaded everything, nothing has changed, and what
    // is in memory is not all the files hold.
    if (m_unloaded || !m_context.gbooMainFormLoaded)
        return {};
    m_unloaded = true;
    tmrToggleIcon->stop();
    StoreWindowState();
    return StartUp::SaveAllFiles(m_context);
}

void frmMain::Unload()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tmrToggleIcon->stop();
    mediaPane->PauseToggling();
    StoreWindowState();
    StartUp::SaveAll(m_context);
    QApplication::restoreOverrideCursor();
    m_unloaded = true;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }
}

} // namespace kavra
