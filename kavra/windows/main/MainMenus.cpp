#include "windows/main/MainMenus.h"

#include "app/AppContext.h"
#include "catalogue/EmulatorSelection.h"
#include "localisation/widgets/FormText.h"
#include "windows/main/GamesPane.h"
#include "windows/main/MediaPane.h"
#include "windows/main/ToolWindows.h"
#include "windows/main/frmMain.h"
#include "windows/shared/LiteralCaption.h"
#include "windows/shared/TitleBarMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kavra {

namespace {
constexpr char RuntimeTextProperty[] = "runtimeText";
constexpr char BaseTextProperty[] = "baseText";

// An item whose caption is extended for one game or emulator: its own text
// (from the language files) and the name, shown as it is.
void Extend(QAction* action, const QString& between, const QString& name, const QString& after = {})
{
    if (!action->property(BaseTextProperty).isValid())
        action->setProperty(BaseTextProperty, action->text());
    action->setText(action->property(BaseTextProperty).toString() + between + LiteralCaption(name) + after);
}
} // namespace

MainMenus::MainMenus(frmMain& window, ToolWindows& tools)
    : QObject(&window)
    , m_window(window)
    , m_tools(tools)
{
    CreateMenuBar();
    CreateGamesPopUp();
    CreateEmulatorPopUp();
    CreateMediaPopUp();
}

QAction* MainMenus::Item(QMenu* menu, const char* name, const char* text, const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

QAction* MainMenus::RuntimeItem(QMenu* menu, const char* name, int runtimeText)
{
    QAction* action = menu->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    action->setProperty(RuntimeTextProperty, runtimeText);
    action->setCheckable(true);
    return action;
}

void MainMenus::CreateMenuBar()
{
    QMenuBar* bar = m_window.menuBar();
    const auto menu = [](QMenu* parentMenu, QMenuBar* menuBar, const char* name, const char* title) {
        QMenu* created = parentMenu ? parentMenu->addMenu(QString::fromUtf8(title))
                                    : menuBar->addMenu(QString::fromUtf8(title));
        created->setObjectName(QString::fromLatin1(name));
        return created;
    };
    QMenu* tools = menu(nullptr, bar, "mnuTools", "&Tools");
    m_tools.Bind(Item(tools, "mnuTaskWizard", "&Task Wizard", Qt::CTRL | Qt::Key_W), ToolWindow::TaskWizard);
    m_addGames = Item(tools, "mnuAddGames", "&Add Game(s)");
    connect(m_addGames, &QAction::triggered, &m_window, [this] { m_window.AddGame(Message::NoEmulatorForGames); });
    m_tools.Bind(Item(tools, "mnuManageEmulators", "&Manage Emulators"), ToolWindow::ManageEmulators);
    m_tools.Bind(Item(tools, "mnuStandingData", "Ma&intain standing data"), ToolWindow::StandingData);
    QMenu* wizards = menu(tools, nullptr, "mnuWizards", "Wi&zards");
    m_tools.Bind(Item(wizards, "mnuNameMatching", "Filename to Real &name matching", Qt::CTRL | Qt::Key_M),
                 ToolWindow::NameMatching);
    m_tools.Bind(Item(wizards, "mnuMediaSearch", "Match &Emulator resources", Qt::CTRL | Qt::Key_R),
                 ToolWindow::MediaSearch);
    m_tools.Bind(Item(wizards, "mnuImportExport", "&Import Export Wizard", Qt::CTRL | Qt::Key_E),
                 ToolWindow::ImportExport);
    m_tools.Bind(Item(wizards, "mnuCrcConverter", "Filename to &CRC converter wizard", Qt::CTRL | Qt::Key_F),
                 ToolWindow::CrcConverter);
    m_tools.Bind(Item(wizards, "mnuFindReplace", "&Find and Replace game names...", Qt::CTRL | Qt::Key_H),
                 ToolWindow::FindReplace);
    m_tools.Bind(Item(wizards, "mnuRomReport", "Output &ROM details", Qt::CTRL | Qt::Key_T), ToolWindow::RomReport);
    m_tools.Bind(Item(tools, "mnuSetupKavra", "Set &up Kavra..."), ToolWindow::SetupKavra);
    m_tools.Bind(Item(tools, "mnuImportGames", "Import &games from another front end..."), ToolWindow::ImportGames);
    m_tools.Bind(Item(tools, "mnuFindOnline", "Find names and pictures &online..."), ToolWindow::FindOnline);
    tools->addSeparator();
    mnuRemoveAllGames = Item(tools, "mnuRemoveAllGames", "Remo&ve all games associated with this emulator");
    connect(mnuRemoveAllGames, &QAction::triggered, &m_window, &frmMain::RemoveAllGamesOfEmulator);
    mnuRemoveRedundant = Item(tools, "mnuRemoveRedundant", "Remove &redundant games associated with this emulator");
    connect(mnuRemoveRedundant, &QAction::triggered, &m_window, &frmMain::RemoveRedundantGames);
    mnuStandalone = Item(tools, "mnuStandalone", "Generate &stand-alone shortcut and data");
    connect(mnuStandalone, &QAction::triggered, &m_window, &frmMain::MakeGameStandaloneFiles);
    tools->addSeparator();
    m_tools.Bind(Item(tools, "mnuPreferences", "&Preferences", Qt::CTRL | Qt::Key_P), ToolWindow::Preferences);

    QMenu* view = menu(nullptr, bar, "mnuView", "&View");
    mnuViewEmulators = Item(view, "mnuViewEmulators", "&Emulators", Qt::CTRL | Qt::Key_Z);
    mnuViewParameters = Item(view, "mnuViewParameters", "&Parameters", Qt::CTRL | Qt::Key_X);
    mnuAutoShow = Item(view, "mnuAutoShow", "&Auto show emulator list", Qt::CTRL | Qt::Key_F3);
    for (QAction* action : {mnuViewEmulators, mnuViewParameters, mnuAutoShow})
        action->setCheckable(true);
    connect(mnuViewEmulators, &QAction::triggered, &m_window, &frmMain::ToggleEmulatorList);
    connect(mnuViewParameters, &QAction::triggered, &m_window, &frmMain::ToggleParameterPane);
    connect(mnuAutoShow, &QAction::triggered, &m_window, &frmMain::ToggleAutoShow);
    view->addSeparator();
    mnuViewCouch = Item(view, "mnuViewCouch", "Kavra (&TV)", Qt::Key_F11);
    connect(mnuViewCouch, &QAction::triggered, &m_window, &frmMain::ShowCouchMode);

    QMenu* help = menu(nullptr, bar, "mnuHelp", "&Help");
    mnuHelpContents = Item(help, "mnuHelpContents", "Kavra &Help", Qt::Key_F1);
    connect(mnuHelpContents, &QAction::triggered, &m_window, &frmMain::OpenHelp);
    mnuAbout = Item(help, "mnuAbout", "&About");
    connect(mnuAbout, &QAction::triggered, &m_window, &frmMain::ShowAbout);
}

void MainMenus::CreateGamesPopUp()
{
    mnuActions = new QMenu(&m_window);
    mnuActions->setObjectName(QStringLiteral("mnuActions"));
    m_popAddGame = Item(mnuActions, "mnuPopAddGame", "Add Game");
    connect(m_popAddGame, &QAction::triggered, &m_window, [this] { m_window.AddGame(Message::NoEmulatorForGame); });
    m_popEditGame = Item(mnuActions, "mnuPopEditGame", "Edit Game");
    connect(m_popEditGame, &QAction::triggered, this, [this] { m_tools.Open(ToolWindow::EditGame); });
    connect(Item(mnuActions, "mnuPopEmulatorDetails", "Emulator Details"), &QAction::triggered, &m_window,
            &frmMain::ShowEmulatorDetails);
    m_listModes = mnuActions->addMenu(QStringLiteral("List view options"));
    m_listModes->setObjectName(QStringLiteral("mnuPopListModes"));
    const int modeTexts[] = {232, 233, 234};
    for (int mode = 0; mode < 3; ++mode) {
        QAction* action = RuntimeItem(m_listModes, "mnuPopListMode", modeTexts[mode]);
        action->setProperty(ControlIndexProperty, mode);
        connect(action, &QAction::triggered, &m_window, [this, mode] { m_window.SetGameListMode(mode); });
    }
    m_popLaunch = Item(mnuActions, "mnuPopLaunch", "Launch");
    connect(m_popLaunch, &QAction::triggered, this, [this] {
        if (m_popUpGame >= 0)
            m_window.fnLaunchEmulation(m_popUpGame, false, false);
    });
    m_popAddFavourite = Item(mnuActions, "mnuPopAddFavourite", "Add to favourites");
    connect(m_popAddFavourite, &QAction::triggered, &m_window, [this] { m_window.SetFavourite(true); });
    m_popRemoveFavourite = Item(mnuActions, "mnuPopRemoveFavourite", "Remove from favourites");
    connect(m_popRemoveFavourite, &QAction::triggered, &m_window, [this] { m_window.SetFavourite(false); });
    m_popRemoveGame = Item(mnuActions, "mnuPopRemoveGame", "Remove Game");
    connect(m_popRemoveGame, &QAction::triggered, &m_window, &frmMain::fnRemoveEmulation);
    connect(Item(mnuActions, "mnuPopExit", "E&xit"), &QAction::triggered, &m_window, &QWidget::close);
}

void MainMenus::CreateEmulatorPopUp()
{
    mnuEmulatorPopUp = new QMenu(&m_window);
    mnuEmulatorPopUp->setObjectName(QStringLiteral("mnuEmulatorPopUp"));
    m_popAlternateExe = Item(mnuEmulatorPopUp, "mnuPopAlternateExe", "Use the &alternate program");
    m_popAlternateExe->setCheckable(true);
    connect(m_popAlternateExe, &QAction::triggered, this, [this] { m_window.ToggleAlternateExe(m_popUpEmulator); });
    mnuEmulatorPopUp->addSeparator();
    const int typeTexts[] = {69, 70, 71};
    for (int type = 0; type < 3; ++type) {
        QAction* action = RuntimeItem(mnuEmulatorPopUp, "mnuPopListType", typeTexts[type]);
        action->setProperty(ControlIndexProperty, type);
        connect(action, &QAction::triggered, &m_window, [this, type] { m_window.SetEmulatorListType(type); });
    }
}

void MainMenus::CreateMediaPopUp()
{
    mnuMediaPopUp = new QMenu(&m_window);
    mnuMediaPopUp->setObjectName(QStringLiteral("mnuMediaPopUp"));
    const int modeTexts[] = {237, 117, 118, 235, 236};
    for (int mode = 0; mode < 5; ++mode) {
        QAction* action = RuntimeItem(mnuMediaPopUp, "mnuPopScaleMode", modeTexts[mode]);
        action->setProperty(ControlIndexProperty, mode);
        connect(action, &QAction::triggered, this, [this, mode] { m_window.Media().SetScaleMode(mode); });
    }
    mnuMediaPopUp->addSeparator();
    m_popSmooth = Item(mnuMediaPopUp, "mnuSmoothImages", "Smooth full-window images");
    m_popSmooth->setCheckable(true);
    connect(m_popSmooth, &QAction::triggered, this, [this](bool on) { m_window.Media().SetSmoothing(on); });
    m_popToggle = Item(mnuMediaPopUp, "mnuToggleImages", "Toggle Images");
    m_popToggle->setCheckable(true);
    connect(m_popToggle, &QAction::triggered, this, [this](bool on) { m_window.Media().SetToggling(on); });
}

void MainMenus::ApplyTexts()
{
    const clsLocaliser& texts = m_window.Context().localiser;
    for (QAction* action : m_window.findChildren<QAction*>()) {
        const QVariant number = action->property(RuntimeTextProperty);
        if (number.isValid())
            action->setText(texts.RuntimeTextItem(number.toInt()));
    }
}

void MainMenus::FillGamesDropDown()
{
    GamesPane& games = m_window.Games();
    const clsLocaliser& texts = m_window.Context().localiser;
    const struct {
        QString text;
        ToolWindow tool;
    } items[] = {
        {texts.RuntimeTextItem(252), ToolWindow::FindGames},   {texts.RuntimeTextItem(154), ToolWindow::GameSettings},
        {texts.RuntimeTextItem(171), ToolWindow::MediaSearch}, {texts.RuntimeTextItem(172), ToolWindow::CrcConverter},
        {texts.RuntimeTextItem(173), ToolWindow::NameMatching}, {texts.RuntimeTextItem(258), ToolWindow::StandingData},
    };
    QStringList names;
    for (const auto& item : items)
        names << item.text;
    games.SetToolNames(names);
    for (int i = 0; i < int(std::size(items)); ++i)
        m_tools.Bind(&games.ToolsMenu(), i, items[i].tool);
}

void MainMenus::Update()
{
    const AppContext& context = m_window.Context();
    const Settings& settings = context.settings;
    mnuViewEmulators->setChecked(settings.gbooShowEmulatorList);
    mnuViewParameters->setChecked(settings.gbooShowParameterList);
    mnuAutoShow->setChecked(settings.gbooAutoShowEmulatorList);
    mnuViewCouch->setEnabled(m_window.CanShowCouchMode());
    const bool emulator = EmulatorSelection::RealEmulatorCurrent(context.catalogue);
    mnuRemoveAllGames->setEnabled(emulator);
    mnuRemoveRedundant->setEnabled(emulator);
    // The stand-alone files are made for one game.
    mnuStandalone->setEnabled(m_window.SelectedGame() >= 0);
    m_addGames->setEnabled(m_window.CanAddGame());
    m_popAddGame->setEnabled(m_window.CanAddGame());
}

void MainMenus::PrepareGamesPopUp(int gameIndex, const QString& displayName)
{
    m_popUpGame = gameIndex;
    const AppContext& context = m_window.Context();
    const GameRecord& game = context.catalogue.game(GameId(gameIndex));
    const bool single = context.catalogue.emulatorOf(game).booSingleGameEmulator;
    Extend(m_popEditGame, QStringLiteral(" ["), displayName, QStringLiteral("]"));
    m_popEditGame->setEnabled(!single && m_tools.Exists(ToolWindow::EditGame));
    Extend(m_popLaunch, QStringLiteral(" "), displayName);
    Extend(m_popAddFavourite, QStringLiteral(" ["), displayName, QStringLiteral("]"));
    m_popAddFavourite->setEnabled(!game.booFavourite);
    m_popRemoveFavourite->setEnabled(game.booFavourite);
    Extend(m_popRemoveGame, QStringLiteral(" ["), displayName, QStringLiteral("]"));
    m_popRemoveGame->setEnabled(!single);
    for (QAction* action : m_listModes->actions())
        action->setChecked(action->property(ControlIndexProperty).toInt() == context.settings.glngGameListMode);
}

void MainMenus::ShowGamesPopUp(int gameIndex, const QString& displayName, const QPoint& at)
{
    PrepareGamesPopUp(gameIndex, displayName);
    mnuActions->exec(at);
}

void MainMenus::PrepareEmulatorPopUp(int emulatorIndex)
{
    m_popUpEmulator = emulatorIndex;
    const AppContext& context = m_window.Context();
    const EmulatorRecord& emulator = context.catalogue.emulator(EmulatorId(emulatorIndex));
    Extend(m_popAlternateExe, QStringLiteral(" ["), emulator.strName, QStringLiteral("]"));
    m_popAlternateExe->setChecked(emulator.booUseAlternateEXE);
    m_popAlternateExe->setEnabled(!emulator.strAlternateEXE.isEmpty());
    for (QAction* action : mnuEmulatorPopUp->actions()) {
        if (action->property(RuntimeTextProperty).isValid())
            action->setChecked(action->property(ControlIndexProperty).toInt() == context.settings.gbytEmulatorListType);
    }
}

void MainMenus::ShowEmulatorPopUp(int emulatorIndex, const QPoint& at)
{
    PrepareEmulatorPopUp(emulatorIndex);
    mnuEmulatorPopUp->exec(at);
}

void MainMenus::PrepareMediaPopUp()
{
    const Settings& settings = m_window.Context().settings;
    for (QAction* action : mnuMediaPopUp->actions()) {
        if (action->property(RuntimeTextProperty).isValid())
            action->setChecked(action->property(ControlIndexProperty).toInt() == settings.glngPreviewMode);
    }
    m_popSmooth->setChecked(settings.gbooSmoothImages);
    m_popToggle->setChecked(settings.gbooTogglePreviews);
}

void MainMenus::ShowMediaPopUp(const QPoint& at)
{
    PrepareMediaPopUp();
    mnuMediaPopUp->exec(at);
}

} // namespace kavra
