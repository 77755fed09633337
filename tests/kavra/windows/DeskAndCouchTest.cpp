#include "MainWindowFixture.h"
#include "WindowChild.h"

#include "app/CouchModeStart.h"
#include "catalogue/EmulatorListModel.h"
#include "files/NamedValues.h"
#include "input/NavigationInput.h"
#include "shell/CouchCatalogue.h"
#include "shell/DeskAndCouch.h"
#include "shell/GameChoices.h"
#include "shell/TvCouch.h"
#include "support/TestFiles.h"
#include "support/WaitFor.h"
#include "windows/preferences/frmPreferences.h"
#include "windows/shared/frmValueSelector.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

using namespace kavra;
using namespace kavra::test;

namespace {

// The main window on the demo catalogue and the couch mode beside it, as
// the program wires them (no gamepads), the couch mode linked in rather than
// loaded (CouchLibraryTest loads it).
class DeskAndCouchTest : public MainWindowFixture {
public:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        connectCouch();
    }
    void TearDown() override
    {
        shown.reset();
        MainWindowFixture::TearDown();
    }

    void connectCouch()
    {
        TvMode::Setup setup = TvMode::Setup::ForFolders(QStringLiteral(KAVRA_DATA_DIR), appPath());
        setup.gamepads = false;
        setup.idleSeconds = 0;
        shown = std::make_unique<DeskAndCouch>(*context, *window, [this, setup](QString&) {
            return std::make_unique<TvCouch>(*context, setup);
        });
        QObject::connect(window.get(), &frmMain::couchModeRequested, shown.get(), &DeskAndCouch::showCouch);
    }
    // Drops both and starts again on the folder as it was saved.
    void restartBoth()
    {
        shown.reset();
        restart();
        connectCouch();
    }

    // The couch mode behind the desk's Couch; null until first shown.
    CouchMode* couchMode() const { return shown->couch() ? &static_cast<TvCouch*>(shown->couch())->mode() : nullptr; }
    QQuickView* couchWindow() const { return couchMode() ? &couchMode()->tv().window() : nullptr; }
    bool couchVisible() const { return couchWindow() && couchWindow()->isVisible(); }
    int level() const
    {
        QQuickItem* shell = couchMode()->tv().shell();
        return shell ? shell->property("level").toInt() : -1;
    }
    void act(NavigationAction::Value action)
    {
        NavigationInput& input = couchMode()->tv().navigation();
        input.press(action, QStringLiteral("test"));
        input.release(action, QStringLiteral("test"));
    }
    int favouritesCount() const
    {
        EmulatorListModel& systems = couchMode()->catalogue().systemList();
        return systems.data(systems.index(0), EmulatorListModel::GameCountRole).toInt();
    }

    std::unique_ptr<DeskAndCouch> shown;
};

} // namespace

// View > Kavra (TV), or F11, puts the couch mode in place of the desk; Back
// on the systems screen brings the desk back. Both show one catalogue: a
// change made at the desk is on the couch's screens next time.
TEST_F(DeskAndCouchTest, TheViewMenuItemShowsTheCouchModeAndBackReturnsToTheDesk)
{
    QAction* item = Child<QAction>(window, "mnuViewCouch");
    EXPECT_EQ(item->text(), QStringLiteral("Kavra (&TV)"));
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F11));
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(shown->couch(), nullptr); // made when first asked for

    item->trigger();
    ASSERT_NE(shown->couch(), nullptr);
    EXPECT_TRUE(shown->couchShown());
    KAVRA_WAIT_FOR(couchVisible() && !window->isVisible(), 5000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(couchWindow()));
    EXPECT_TRUE(couchWindow()->windowStates() & Qt::WindowFullScreen);
    KAVRA_WAIT_EQ(level(), 0, 5000);
    const int favourites = favouritesCount();

    // Back on the systems: the desk again, the couch hidden and kept.
    act(NavigationAction::Back);
    KAVRA_WAIT_FOR(window->isVisible() && !couchVisible(), 5000);
    EXPECT_FALSE(shown->couchShown());
    Couch* couch = shown->couch();

    // A favourite added at the desk, then F11 from the keyboard.
    const QString name = QStringLiteral("Brick Breaker");
    ASSERT_FALSE(game(name).booFavourite);
    clickEmulator(QStringLiteral("Demo Arcade"));
    clickGame(name);
    window->SetFavourite(true);
    ASSERT_TRUE(game(name).booFavourite);
    activate();
    QTest::keyClick(window.get(), Qt::Key_F11);
    KAVRA_WAIT_FOR(couchVisible() && !window->isVisible(), 5000);
    EXPECT_EQ(shown->couch(), couch);
    EXPECT_EQ(favouritesCount(), favourites + 1);

    // Escape is Back, as on the pad.
    QTest::keyClick(couchWindow(), Qt::Key_Escape);
    KAVRA_WAIT_FOR(window->isVisible() && !couchVisible(), 5000);

    // Closing the couch's window (the window manager's close) leaves to the
    // desk as well, which stays open: the program does not end.
    bool quit = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&quit] { quit = true; });
    window->ShowCouchMode();
    KAVRA_WAIT_FOR(couchVisible() && !window->isVisible(), 5000);
    EXPECT_FALSE(couchWindow()->close()) << "hidden by the desk, not closed";
    KAVRA_WAIT_FOR(window->isVisible() && !couchVisible(), 5000);
    EXPECT_FALSE(shown->couchShown());
    QTest::qWait(100);
    EXPECT_FALSE(quit);
}

// A choice made on the couch's game screen is the desk's own: its parameter
// list ticks the parameter, and its value list chooses the same option.
TEST_F(DeskAndCouchTest, AChoiceMadeOnTheCouchShowsInTheDesksParameterList)
{
    const QString name = QStringLiteral("Brick Breaker");
    clickEmulator(QStringLiteral("Demo Arcade"));
    clickGame(name);
    auto* list = Child<QListWidget>(window, "lstEmulatorParameters");
    const QList<QListWidgetItem*> items = list->findItems(QStringLiteral("Palette"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    QListWidgetItem* palette = items.first();
    ASSERT_EQ(palette->checkState(), Qt::Unchecked);

    Child<QAction>(window, "mnuViewCouch")->trigger();
    KAVRA_WAIT_FOR(couchVisible() && !window->isVisible(), 5000);
    GameChoices& choices = couchMode()->catalogue().gameChoices();
    choices.setGame(gameIndex(name));
    ASSERT_EQ(choices.rowCount(), 1);
    choices.change(0, -1); // from off round to the last, Amber
    act(NavigationAction::Back);
    KAVRA_WAIT_FOR(window->isVisible() && !couchVisible(), 5000);

    KAVRA_WAIT_EQ(palette->checkState(), Qt::Checked, 5000);
    const int parameter = palette->data(Qt::UserRole).toInt();
    const GameRecord& record = game(name);
    frmValueSelector selector(catalogue().emulator(record.emulator()).Parameters[parameter],
                              record.ParameterValues.value(parameter), window.get());
    ASSERT_NE(selector.lstValues()->currentItem(), nullptr);
    EXPECT_EQ(selector.lstValues()->currentItem()->text(), QStringLiteral("Amber"));
}

// "Start in the couch mode" in the preferences is saved in the couch mode's
// settings file, beside what the couch mode keeps there, and makes a plain
// start show the couch mode; kavra --tv does so either way. Kavra.INI stays
// as it was.
TEST_F(DeskAndCouchTest, TheStartInTheCouchModeSettingIsSavedAndHonouredAtTheStart)
{
    struct Case {
        bool tick;
        bool tvOption;
        bool couch;
    };
    const Case cases[] = {
        {true, false, true},
        {true, true, true},
        {false, false, false},
        {false, true, true},
    };
    ASSERT_TRUE(NamedValues::Set(context->AppFile(QLatin1String(CouchModeStart::FileName)), QStringLiteral("GamesView"),
                                 QStringLiteral("list")));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ticked " << c.tick << ", --tv " << c.tvOption);
        {
            frmPreferences preferences(*context, window.get());
            auto* box = Child<QCheckBox>(preferences, "chkStartInCouchMode");
            EXPECT_EQ(box->text(), QStringLiteral("Start in the couc&h mode"));
            EXPECT_EQ(box->isChecked(), CouchModeStart::Read(*context));
            box->setChecked(c.tick);
            Child<QPushButton>(preferences, "cmdOkay")->click();
        }
        const QMap<QString, QString> kept = NamedValues::Read(context->AppFile(QLatin1String(CouchModeStart::FileName)));
        EXPECT_EQ(kept.value(QLatin1String(CouchModeStart::Name)), c.tick ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(kept.value(QStringLiteral("GamesView")), QStringLiteral("list")) << "the couch mode's own line stays";
        EXPECT_FALSE(readBytes(context->AppFile(QLatin1String(Settings::FileName))).contains("ouch"));

        restartBoth();
        window->hide(); // the program shows one of them
        EXPECT_EQ(CouchModeStart::Read(*context), c.tick);
        shown->start(c.tvOption);
        KAVRA_WAIT_FOR(couchVisible() == c.couch && window->isVisible() == !c.couch, 5000);
        EXPECT_EQ(shown->couchShown(), c.couch);
        if (c.couch) {
            act(NavigationAction::Back);
            KAVRA_WAIT_FOR(window->isVisible() && !couchVisible(), 5000);
        }
    }
}

// The texts come from the language files, as every other one does.
TEST_F(DeskAndCouchTest, TheMenuItemAndTheSettingSpeakTheLanguageChosen)
{
    struct Case {
        const char* language;
        const char* item;
        const char* setting;
    };
    const Case cases[] = {
        {"English", "Kavra (&TV)", "Start in the couc&h mode"},
        {"Deutsch", "Kavra (&TV)", "Im &Couch-Modus starten"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        context->settings.gstrLanguage = QString::fromUtf8(c.language);
        ASSERT_TRUE(context->settings.WriteSettings(context->AppFile(QLatin1String(Settings::FileName))));
        restartBoth();
        EXPECT_EQ(Child<QAction>(window, "mnuViewCouch")->text(), QString::fromUtf8(c.item));
        frmPreferences preferences(*context, window.get());
        EXPECT_EQ(Child<QCheckBox>(preferences, "chkStartInCouchMode")->text(), QString::fromUtf8(c.setting));
        EXPECT_FALSE(Child<QCheckBox>(preferences, "chkStartInCouchMode")->toolTip().isEmpty());
    }
}

// Started in the couch mode (as kavra --tv starts), the desk window reads
// the catalogue but lists no game until it is first shown; a change made in
// the meantime is in the list it shows then.
TEST_F(DeskAndCouchTest, StartedInTheCouchTheDeskListsItsGamesWhenFirstShown)
{
    const QStringList listed = listedGames();
    const QStringList emulators = selectedEmulators();
    ASSERT_FALSE(listed.isEmpty());
    shown.reset();
    window.reset();
    context.reset();
    context = std::make_unique<AppContext>(appPath(), prompter, platform);
    ASSERT_TRUE(StartUp::LoadSettingsAndTexts(*context).isEmpty());
    window = std::make_unique<frmMain>(*context);
    ASSERT_TRUE(DeskAndCouch::StartsInCouch(*context, true));
    window->ListGamesWhenShown();
    ASSERT_TRUE(window->Load());
    connectCouch();
    shown->start(true);
    KAVRA_WAIT_FOR(couchVisible() && !window->isVisible(), 5000);
    EXPECT_TRUE(listedGames().isEmpty());

    const QString name = QStringLiteral("Brick Breaker");
    const int favourites = favouritesCount();
    context->model.SetFavourite(GameId(gameIndex(name)), true);
    EXPECT_EQ(favouritesCount(), favourites + 1);
    EXPECT_TRUE(listedGames().isEmpty());

    // A session ended in the couch keeps the desk's places as they were read.
    const Settings before = context->settings;
    window->StoreWindowState();
    EXPECT_EQ(context->settings.gstrMainFormPosition, before.gstrMainFormPosition);
    EXPECT_EQ(context->settings.gsngSplitter1, before.gsngSplitter1);
    EXPECT_EQ(context->settings.gsngSplitter2, before.gsngSplitter2);
    EXPECT_EQ(context->settings.gsngSplitter3, before.gsngSplitter3);

    act(NavigationAction::Back);
    KAVRA_WAIT_FOR(window->isVisible() && !couchVisible(), 5000);
    EXPECT_EQ(listedGames(), listed);
    EXPECT_EQ(selectedEmulators(), emulators);
    EXPECT_TRUE(game(name).booFavourite);
}
