/*
 * Runs online lookups of game details and media for one emulator, or for a queue of emulators one
 * after another. Start fills m_queue, resets all per-search state and calls StartNext, which
 * selects each emulator in the combo, builds a ScrapeRequest from the controls and starts a
 * ScrapeRun whose callbacks carry that run's index. RunEnded saves the catalogue when changes came
 * in, records the run's summary line and starts the next queued emulator. Uncertain matches from
 * all runs are kept for frmReviewMatches, and each answer is handed back to the run that found it,
 * so the runs stay alive until the next Start. Busy counts both the window's own flag and any run
 * still working, and closing while busy only stops the runs.
 */
#include "localisation/Message.h"
#include "windows/online/frmFindOnline.h"

#include "app/AppContext.h"
#include "emulators/EditorMessages.h"
#include "localisation/widgets/FormText.h"
#include "online/ReplacingWrite.h"
#include "online/ScrapeRun.h"
#include "catalogue/ToolEmulators.h"
#include "windows/online/AccountStore.h"
#include "windows/online/frmReviewMatches.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/LiteralCaption.h"
#include "windows/shared/ToolControls.h"

#include <velmar/ProgressBar.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kavra {

namespace {
// Numbers of the localised texts this window shows through Text().
constexpr int KnownSystemText = 381;   // "Kavra looks this emulator's games up as %1."
constexpr int UnknownSystemText = 382; // "Kavra does not know the system "%1" online..."
constexpr int NoAccountText = 383;
constexpr int WhereAccountsText = 407;
constexpr int ActivityText = 384;      // "Game %1 of %2 done: %3"
constexpr int AskingText = 385;
constexpr int ReadingCacheText = 386;
constexpr int SummaryLineText = 387;   // "%1 of %2 games done: ..."
constexpr int StoppedText = 388;
constexpr int QuotaText = 389;         // "%1. What was done is kept..."
constexpr int NotStartedText = 390;    // "Could not start: %1"
constexpr int FinishingText = 398;
constexpr int ReviewedText = 408;      // "Reviewed: %1 games given the match chosen, %2 left..."

// Item data role holding a source's id in lstSources; the shown text is its title, perhaps with
// the no-account note.
constexpr int SourceRole = Qt::UserRole;

// Entry i captions checkbox i, and Request maps that box to element i of AllScrapeFields() or
// AllMediaKinds(), so the orders must agree; each array needs at least as many entries as its
// checkbox array.
const char* const FieldCaptions[] = {"&Name", "&Year", "Ma&ker", "&Genre", "&Players", "Ra&ting", "&Description"};
const char* const MediaCaptions[] = {"&Box art", "T&itle screen", "Snaps&hot", "Mar&quee", "&Video", "Man&ual"};

QGroupBox* Frame(QWidget* parent, const QString& name, const QString& caption)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    return frame;
}

// Several boxes share one object name and are told apart by ControlIndexProperty.
QCheckBox* Check(QWidget* parent, const QString& name, int index, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setProperty(ControlIndexProperty, index);
    return box;
}

// The real games of an emulator, as a scrape of all its games takes them.
int GamesOf(const Catalogue& catalogue, int emulator)
{
    // Scans every game of the catalogue; it runs on each emulator choice and for each emulator
    // RunFor queues.
    int count = 0;
    for (GameId game : catalogue.games())
        count += catalogue.game(game).intEmulator == emulator ? 1 : 0;
    return count;
}
} // namespace

// The settings, the platform table and the cache are read once here and handed to every run this
// window starts.
frmFindOnline::frmFindOnline(AppContext& context, CredentialStore& accounts, int selectedGame, QWidget* parent)
    : ToolDialog(context, QStringLiteral("frmFindOnline"), parent)
    , m_accounts(accounts)
    , m_selectedGame(selectedGame)
    , m_settings(OnlineSettings::Read(context.AppFile(QString::fromLatin1(OnlineSettings::FileName))))
    , m_platforms(PlatformTable::Read(context.DataFile(QStringLiteral("online/platforms"))))
    , m_cache(std::make_unique<ScrapeCache>(context.AppFile(QString::fromLatin1(ScrapeCache::FolderName))))
{
    setWindowTitle(QStringLiteral("Find names and pictures online"));
    cboEmulator = new QComboBox(this);
    cboEmulator->setObjectName(QStringLiteral("cboEmulator"));
    cboEmulator->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboEmulator->setMinimumContentsLength(16);
    lblEmulator = ToolControls::Label(this, QStringLiteral("lblEmulator"), QStringLiteral("&Emulator:"), cboEmulator);
    lblSystem = ToolControls::Label(this, QStringLiteral("lblSystem"), QString());
    lblSystem->setWordWrap(true);

    fraGames = MakeGamesFrame();
    fraFields = MakeFieldsFrame();
    fraMedia = MakeMediaFrame();
    fraSources = MakeSourcesFrame();

    prgProgress = ToolControls::ProgressBar(this, QStringLiteral("prgProgress"));
    cmdStop = ToolControls::Button(this, QStringLiteral("cmdStop"), QStringLiteral("&Stop"));
    // Shown only while busy, by SetBusy.
    cmdStop->hide();
    lblActivity = ToolControls::Label(this, QStringLiteral("lblActivity"), QString());
    // Plain text, so game names and messages from sources are shown as they are.
    lblActivity->setTextFormat(Qt::PlainText);
    lvwProblems = new QTreeWidget(this);
    lvwProblems->setObjectName(QStringLiteral("lvwProblems"));
    lvwProblems->setColumnCount(3);
    lvwProblems->setRootIsDecorated(false);
    lvwProblems->setUniformRowHeights(true);
    lvwProblems->setAllColumnsShowFocus(true);
    lvwProblems->header()->setStretchLastSection(true);
    // It takes the room the window has, at least a few lines: small screens show the buttons too.
    lvwProblems->setMinimumHeight(fontMetrics().height() * 5);
    lvwProblems->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    lblSummary = ToolControls::Label(this, QStringLiteral("lblSummary"), QString());
    lblSummary->setWordWrap(true);
    lblSummary->setTextFormat(Qt::PlainText);
    lblSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdStart = ToolControls::Button(this, QStringLiteral("cmdStart"), QStringLiteral("&Start"));
    cmdStart->setDefault(true);
    cmdReview = ToolControls::Button(this, QStringLiteral("cmdReview"), QStringLiteral("&Review uncertain matches..."));
    cmdClose = ToolControls::Button(this, QStringLiteral("cmdClose"), QStringLiteral("Close"));

    auto* emulator = new QHBoxLayout;
    emulator->addWidget(lblEmulator);
    emulator->addWidget(cboEmulator, 1);
    auto* choices = new QGridLayout;
    choices->addWidget(fraGames, 0, 0);
    // The sources frame spans both rows of the right column, beside the games frame and the
    // details and media row.
    choices->addWidget(fraSources, 0, 1, 2, 1);
    auto* what = new QHBoxLayout;
    what->addWidget(fraFields, 1);
    what->addWidget(fraMedia, 1);
    choices->addLayout(what, 1, 0);
    choices->setColumnStretch(0, 3);
    choices->setColumnStretch(1, 2);
    auto* progress = new QHBoxLayout;
    progress->addWidget(prgProgress, 1);
    progress->addWidget(cmdStop);
    auto* column = new QVBoxLayout(this);
    column->addLayout(emulator);
    column->addWidget(lblSystem);
    column->addLayout(choices);
    column->addLayout(progress);
    column->addWidget(lblActivity);
    column->addWidget(lvwProblems, 1);
    column->addWidget(lblSummary);
    column->addLayout(DialogButtons::Row({cmdStart, cmdReview, cmdClose}));

    connect(cboEmulator, &QComboBox::currentIndexChanged, this, &frmFindOnline::EmulatorChosen);
    connect(cmdStart, &QPushButton::clicked, this, &frmFindOnline::Start);
    connect(cmdStop, &QPushButton::clicked, this, &frmFindOnline::Stop);
    connect(cmdReview, &QPushButton::clicked, this, &frmFindOnline::ReviewUncertain);
    connect(cmdClose, &QPushButton::clicked, this, &frmFindOnline::reject);

    ToolControls::FillEmulators(cboEmulator, ToolEmulators(context.catalogue));
    // The emulator of the game selected in the main window, else the current one.
    const Catalogue& catalogue = context.catalogue;
    const GameRecord* selected = catalogue.findGame(GameId(m_selectedGame));
    // An id not in the catalogue becomes -1, which EmulatorChosen and Request treat as no selected
    // game.
    if (!selected)
        m_selectedGame = -1;
    const int preferred = selected ? selected->intEmulator : catalogue.gintCurrentEmulator;
    const int row = cboEmulator->findData(preferred);
    // An emulator not in the list falls back to the first row, and an empty list to no row.
    cboEmulator->setCurrentIndex(row >= 0 ? row : (cboEmulator->count() > 0 ? 0 : -1));
    FillSources();

    FinishLoading(QSize(720, 520));
    // English headers, each replaced by the localiser's text for this window, this control and
    // that column index, when it has one.
    QStringList headers{QStringLiteral("Source"), QStringLiteral("Game"), QStringLiteral("Reason")};
    for (int index = 0; index < headers.size(); ++index) {
        if (const ControlTextEntry* entry = context.localiser.FindControlText(objectName(), lvwProblems->objectName(), index))
            headers[index] = entry->strCaption;
    }
    lvwProblems->setHeaderLabels(headers);
    // The source column fits the widest source title plus a margin, the game column about 24
    // average characters; the reason column takes the rest.
    lvwProblems->header()->resizeSection(0, fontMetrics().horizontalAdvance(QStringLiteral("ScreenScraper")) + 16);
    lvwProblems->header()->resizeSection(1, fontMetrics().averageCharWidth() * 24);
    // Captured once here, so EmulatorChosen adds counts and game names to these captions each time
    // without adding them onto one another.
    KeepBaseCaptions();
    // Called explicitly, as the combo's index was set before the base captions existed.
    EmulatorChosen();
    cboEmulator->setFocus();
}

frmFindOnline::~frmFindOnline()
{
    // Before the settings, platforms and cache they work with.
    m_runs.clear();
}

QGroupBox* frmFindOnline::MakeGamesFrame()
{
    QGroupBox* frame = Frame(this, QStringLiteral("fraGames"), QStringLiteral("Games"));
    const char* const captions[] = {"&All its games", "The game se&lected in the main window",
                                    "Only games &missing a chosen detail or picture"};
    auto* column = new QVBoxLayout(frame);
    // All three options share one object name and are told apart by ControlIndexProperty.
    for (int i = 0; i < 3; ++i) {
        optGames[i] = new QRadioButton(QString::fromUtf8(captions[i]), frame);
        optGames[i]->setObjectName(QStringLiteral("optGames"));
        optGames[i]->setProperty(ControlIndexProperty, i);
        column->addWidget(optGames[i]);
    }
    optGames[AllGames]->setChecked(true);
    column->addStretch();
    return frame;
}

QGroupBox* frmFindOnline::MakeFieldsFrame()
{
    QGroupBox* frame = Frame(this, QStringLiteral("fraFields"), QStringLiteral("Details"));
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < int(chkField.size()); ++i) {
        chkField[i] = Check(frame, QStringLiteral("chkField"), i, QString::fromUtf8(FieldCaptions[i]));
        chkField[i]->setChecked(true);
        // Seven fields in four rows of two columns: Genre (3) goes to row 3, column 0, and Players
        // (4) to row 0, column 1.
        grid->addWidget(chkField[i], i % 4, i / 4);
        connect(chkField[i], &QCheckBox::toggled, this, &frmFindOnline::UpdateCommands);
    }
    return frame;
}

QGroupBox* frmFindOnline::MakeMediaFrame()
{
    QGroupBox* frame = Frame(this, QStringLiteral("fraMedia"), QStringLiteral("Pictures and videos"));
    auto* grid = new QGridLayout(frame);
    const ScrapeRequest defaults;
    for (int i = 0; i < int(chkMedia.size()); ++i) {
        chkMedia[i] = Check(frame, QStringLiteral("chkMedia"), i, QString::fromUtf8(MediaCaptions[i]));
        // Details all start checked; media start as a default request chooses them.
        chkMedia[i]->setChecked(defaults.media.contains(AllMediaKinds()[i]));
        // Three rows of two columns: Video (4) goes to row 1, column 1.
        grid->addWidget(chkMedia[i], i % 3, i / 3);
        connect(chkMedia[i], &QCheckBox::toggled, this, &frmFindOnline::UpdateCommands);
    }
    grid->setRowStretch(3, 1);
    return frame;
}

QGroupBox* frmFindOnline::MakeSourcesFrame()
{
    QGroupBox* frame = Frame(this, QStringLiteral("fraSources"), QStringLiteral("Sources, the first wins"));
    lstSources = new QListWidget(frame);
    lstSources->setObjectName(QStringLiteral("lstSources"));
    // The filter handles Ctrl+Up and Ctrl+Down in eventFilter.
    lstSources->installEventFilter(this);
    // As tall as its five sources, so that the window fits small screens.
    lstSources->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    lstSources->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    cmdUp = ToolControls::Button(frame, QStringLiteral("cmdUp"), QStringLiteral("Move up"));
    cmdDown = ToolControls::Button(frame, QStringLiteral("cmdDown"), QStringLiteral("Move down"));
    chkOffline = Check(frame, QStringLiteral("chkOffline"), 0, QStringLiteral("Use the &cache only: ask no source"));
    chkOverwrite = Check(frame, QStringLiteral("chkOverwrite"), 0, QStringLiteral("&Overwrite what was set by hand"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdUp);
    buttons->addWidget(cmdDown);
    buttons->addStretch();
    auto* column = new QVBoxLayout(frame);
    column->addWidget(lstSources, 1);
    column->addLayout(buttons);
    column->addWidget(chkOffline);
    column->addWidget(chkOverwrite);
    connect(cmdUp, &QPushButton::clicked, this, [this] { MoveSource(-1); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { MoveSource(1); });
    connect(lstSources, &QListWidget::currentRowChanged, this, &frmFindOnline::UpdateCommands);
    connect(lstSources, &QListWidget::itemChanged, this, &frmFindOnline::UpdateCommands);
    return frame;
}

void frmFindOnline::KeepBaseCaptions()
{
    // Cleared first, so a second call does not double the list.
    m_baseCaptions.clear();
    for (QRadioButton* option : optGames)
        m_baseCaptions.append(option->text());
}

void frmFindOnline::FillSources()
{
    // Without this, clearing and setting each check state would run UpdateCommands once per item
    // through itemChanged.
    const QSignalBlocker quiet(lstSources);
    lstSources->clear();
    // The list takes the order of the Name detail; other details may have their own orders until
    // UsePriorities writes one for all.
    for (const QString& id : m_settings.Priority(ScrapeField::Name)) {
        // A source without its account details would only be left out of the run.
        const bool usable = AccountStore::Complete(m_accounts, id);
        QString text = OnlineSettings::SourceTitle(id);
        if (!usable)
            text += QStringLiteral(" (") + Text(NoAccountText) + u')';
        auto* item = new QListWidgetItem(text, lstSources);
        if (!usable)
            item->setToolTip(Text(WhereAccountsText));
        item->setData(SourceRole, id);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // A source without account details starts unchecked, but the user may still check it.
        item->setCheckState(usable ? Qt::Checked : Qt::Unchecked);
    }
    lstSources->setCurrentRow(0);
    // Kept so that UsePriorities can tell whether the user moved any source.
    m_shownOrder = SourceOrder();
}

void frmFindOnline::MoveSource(int by)
{
    const int row = lstSources->currentRow();
    const int target = row + by;
    // Nothing happens with no current row or past either end: on row 0, a move by -1 gives target
    // -1.
    if (row < 0 || target < 0 || target >= lstSources->count())
        return;
    // Taking and inserting would fire currentRowChanged part-way; UpdateCommands runs once after
    // the move. The item keeps its check state and its id.
    const QSignalBlocker quiet(lstSources);
    QListWidgetItem* item = lstSources->takeItem(row);
    lstSources->insertItem(target, item);
    lstSources->setCurrentRow(target);
    UpdateCommands();
}

QStringList frmFindOnline::SourceOrder() const
{
    QStringList order;
    for (int row = 0; row < lstSources->count(); ++row)
        order.append(lstSources->item(row)->data(SourceRole).toString());
    return order;
}

QString frmFindOnline::SystemName(const QString& systemId) const
{
    // An empty id never matches, so an empty result always means an unknown system; a known one
    // with no names gives back its id.
    for (const PlatformTable::System& known : m_platforms.systems()) {
        if (known.id == systemId && !systemId.isEmpty())
            return known.names.value(0, systemId);
    }
    return {};
}

void frmFindOnline::EmulatorChosen()
{
    const int emulator = ToolControls::ChosenEmulator(cboEmulator);
    const Catalogue& catalogue = m_context.catalogue;
    QString system;
    if (emulator >= 0) {
        const QString text = catalogue.emulator(EmulatorId(emulator)).strSystem;
        system = SystemName(m_platforms.SystemOf(text));
        // An unknown system is named by the emulator's own system text.
        lblSystem->setText(system.isEmpty() ? Text(UnknownSystemText).arg(text) : Text(KnownSystemText).arg(system));
    } else {
        lblSystem->clear();
    }
    // UpdateCommands reads this property to allow Start; with no emulator chosen it is false.
    lblSystem->setProperty("known", !system.isEmpty());
    // Skipped until KeepBaseCaptions has run, since the combo may already change its index while
    // it is filled.
    if (m_baseCaptions.size() == int(optGames.size())) {
        optGames[AllGames]->setText(m_baseCaptions[AllGames] + QStringLiteral(" (%1)").arg(GamesOf(catalogue, emulator)));
        // The selected game is offered only when it belongs to the chosen emulator; otherwise the
        // option is disabled and a checked one gives way to all games.
        const bool ofThis = m_selectedGame >= 0 && emulator >= 0 && catalogue.game(GameId(m_selectedGame)).intEmulator == emulator;
        optGames[SelectedGame]->setText(
            ofThis ? m_baseCaptions[SelectedGame] + QStringLiteral(": ") + LiteralCaption(catalogue.game(GameId(m_selectedGame)).strName)
                   : m_baseCaptions[SelectedGame]);
        optGames[SelectedGame]->setEnabled(ofThis);
        if (!ofThis && optGames[SelectedGame]->isChecked())
            optGames[AllGames]->setChecked(true);
    }
    UpdateCommands();
}

void frmFindOnline::UpdateCommands()
{
    // Start needs an idle window, a chosen emulator with a known system, at least one detail or
    // medium, and at least one checked source.
    const bool busy = Busy();
    const bool known = lblSystem->property("known").toBool();
    const bool something = std::any_of(chkField.cbegin(), chkField.cend(), [](const QCheckBox* box) { return box->isChecked(); })
        || std::any_of(chkMedia.cbegin(), chkMedia.cend(), [](const QCheckBox* box) { return box->isChecked(); });
    bool source = false;
    for (int row = 0; row < lstSources->count(); ++row)
        source = source || lstSources->item(row)->checkState() == Qt::Checked;
    cmdStart->setEnabled(!busy && ToolControls::ChosenEmulator(cboEmulator) >= 0 && known && something && source);
    cmdReview->setEnabled(!busy && !m_uncertain.isEmpty());
    // Enter does the next thing: the review once there is one waiting.
    cmdReview->setDefault(cmdReview->isEnabled());
    cmdStart->setDefault(!cmdReview->isEnabled());
    const int row = lstSources->currentRow();
    // Up is disabled on the first row and Down on the last.
    cmdUp->setEnabled(!busy && row > 0);
    cmdDown->setEnabled(!busy && row >= 0 && row + 1 < lstSources->count());
}

ScrapeRequest frmFindOnline::Request() const
{
    ScrapeRequest request;
    request.emulatorIndex = ToolControls::ChosenEmulator(cboEmulator);
    // A checked but disabled option leaves games as a default request has it.
    if (optGames[SelectedGame]->isChecked() && optGames[SelectedGame]->isEnabled())
        request.games = {m_selectedGame};
    request.onlyMissing = optGames[MissingSomething]->isChecked();
    for (int row = 0; row < lstSources->count(); ++row) {
        // Only checked sources, in list order, which is the order in which they win.
        if (lstSources->item(row)->checkState() == Qt::Checked)
            request.sources.append(lstSources->item(row)->data(SourceRole).toString());
    }
    // Cleared because a default request already carries its own choices, as MakeMediaFrame shows.
    request.fields.clear();
    for (int i = 0; i < int(chkField.size()); ++i) {
        if (chkField[i]->isChecked())
            request.fields.append(AllScrapeFields()[i]);
    }
    request.media.clear();
    for (int i = 0; i < int(chkMedia.size()); ++i) {
        if (chkMedia[i]->isChecked())
            request.media.append(AllMediaKinds()[i]);
    }
    request.offline = chkOffline->isChecked();
    request.overwrite = chkOverwrite->isChecked();
    return request;
}

void frmFindOnline::UsePriorities()
{
    // An order the user changed wins for every detail and kind, and is kept
    // for the next time; left as it opened, Online.INI's own orders stay.
    const QStringList order = SourceOrder();
    if (order == m_shownOrder)
        return;
    // Sources "a" and "b" give "a, b", written under "priority." plus each field's and each
    // medium's name.
    const QString list = order.join(QStringLiteral(", "));
    for (ScrapeField field : AllScrapeFields())
        m_settings.setValue(QStringLiteral("priority.") + ScrapeFieldName(field), list);
    for (MediaKind kind : AllMediaKinds())
        m_settings.setValue(QStringLiteral("priority.") + MediaKindName(kind), list);
    // Kept even when writing fails, since the settings in memory already hold the new order for
    // the runs.
    m_shownOrder = order;
    const QString path = m_context.AppFile(QString::fromLatin1(OnlineSettings::FileName));
    // A failed write is reported, and the search goes on.
    if (const FileWrite written = m_settings.Write(path); !written)
        m_context.localiser.DisplayMessage(Message::FileNotWritten, written.path(), editormessages::WarningStyle,
                                           written.reason());
}

bool frmFindOnline::Busy() const
{
    // True from Start until the queue is done; runs of the review's work can still be running
    // after that.
    if (m_busy)
        return true;
    return std::any_of(m_runs.cbegin(), m_runs.cend(), [](const auto& run) { return run->Running(); });
}

void frmFindOnline::RunFor(const QList<int>& emulators)
{
    // Emulators not in the combo or without games are left out; if none is left, nothing starts.
    optGames[AllGames]->setChecked(true);
    m_queue.clear();
    for (int emulator : emulators) {
        if (cboEmulator->findData(emulator) >= 0 && GamesOf(m_context.catalogue, emulator) > 0)
            m_queue.append(emulator);
    }
    if (!m_queue.isEmpty())
        Start();
}

void frmFindOnline::Start()
{
    if (Busy())
        return;
    // Without a queue from RunFor, the emulator chosen in the combo is the only one.
    if (m_queue.isEmpty()) {
        const int emulator = ToolControls::ChosenEmulator(cboEmulator);
        if (emulator < 0)
            return;
        m_queue.append(emulator);
    }
    // Clearing the runs ends the previous search and its uncertain matches, so every index kept
    // per run is reset together.
    m_runs.clear();
    m_runEmulators.clear();
    m_summaries.clear();
    m_summaryLines.clear();
    m_uncertain.clear();
    m_searching = -1;
    m_reviewTaken = 0;
    m_reviewSkipped = 0;
    m_stopAsked = false;
    lvwProblems->clear();
    lblSummary->clear();
    // Before the first run, which works with these settings.
    UsePriorities();
    SetBusy(true);
    StartNext();
}

void frmFindOnline::StartNext()
{
    // A stop request or an empty queue ends the busy state.
    if (m_queue.isEmpty() || m_stopAsked) {
        m_queue.clear();
        SetBusy(false);
        return;
    }
    const int emulator = m_queue.takeFirst();
    {
        // Blocked so that the change does not run EmulatorChosen through the signal; it is called
        // once below, so that the system label and captions are current before Request reads the
        // controls.
        const QSignalBlocker quiet(cboEmulator);
        cboEmulator->setCurrentIndex(cboEmulator->findData(emulator));
    }
    EmulatorChosen();
    const ScrapeRequest request = Request();
    // The run's position in m_runs and in m_runEmulators; its callbacks carry it.
    const int index = int(m_runs.size());
    m_runs.push_back(std::make_unique<ScrapeRun>(m_context, m_settings, m_platforms, *m_cache, m_accounts));
    m_runEmulators.append(emulator);
    ScrapeRun& run = *m_runs.back();
    run.setCallbacks(CallbacksOf(index));
    // Reset to empty until the run's first progress report.
    prgProgress->setUpperLimit(1);
    prgProgress->setProgressValue(0);
    prgProgress->show();
    lblActivity->setText(Text(request.offline ? ReadingCacheText : AskingText));
    // A run that cannot start is ended here with its own summary, so the queue goes on.
    if (!run.Start(request))
        RunEnded(index, run.summary());
}

ScrapeCallbacks frmFindOnline::CallbacksOf(int run)
{
    ScrapeCallbacks callbacks;
    callbacks.progress = [this](qint64 done, qint64 total, const QString& game) { Progress(done, total, game); };
    callbacks.problem = [this](const ScrapeProblem& problem) { AddProblem(problem.source, problem.game, problem.reason); };
    callbacks.note = [this](const QString& note) { AddProblem(QString(), QString(), note); };
    // Any change marks the catalogue unsaved; a change to the game being searched again, in that
    // game's run, also counts as found.
    callbacks.change = [this, run](const ScrapeChange& change) {
        m_changedSinceSave = true;
        if (m_searching >= 0 && m_uncertain[m_searching].run == run
            && m_uncertain[m_searching].match.gameIndex == change.gameIndex)
            m_searchFound = true;
    };
    callbacks.uncertain = [this, run](const UncertainMatch& match) { TakeUncertain(run, match); };
    callbacks.finished = [this, run](const ScrapeSummary& summary) { RunEnded(run, summary); };
    return callbacks;
}

void frmFindOnline::Progress(qint64 done, qint64 total, const QString& game)
{
    if (!m_busy)
        return; // the review's games: the review shows them
    // At least 1, so a total of 0 still gives the bar an upper limit.
    prgProgress->setUpperLimit(double(std::max<qint64>(total, 1)));
    prgProgress->setProgressValue(double(done));
    lblActivity->setText(Text(ActivityText).arg(done).arg(total).arg(game));
}

void frmFindOnline::AddProblem(const QString& source, const QString& game, const QString& reason)
{
    // A note from a run comes with an empty source and game.
    auto* row = new QTreeWidgetItem(lvwProblems, {source, game, reason});
    row->setToolTip(2, reason);
}

void frmFindOnline::TakeUncertain(int run, const UncertainMatch& match)
{
    if (m_searching >= 0 && m_uncertain[m_searching].run == run && m_uncertain[m_searching].match.gameIndex == match.gameIndex) {
        // A search again came to new candidates: the same game, reviewed on.
        m_uncertain[m_searching].match = match;
        const int item = m_searching;
        m_searching = -1;
        if (m_review)
            m_review->SearchedAgain(item, match);
        return;
    }
    // Kept with its run's index, so that the review's answers and pictures go to the run that
    // found it.
    m_uncertain.append(Uncertain{run, match});
}

void frmFindOnline::RunEnded(int run, const ScrapeSummary& summary)
{
    // The index must be that of a run in m_runs.
    ScrapeRun& ended = *m_runs[size_t(run)];
    // Each end with changes saves, the ends of the review's work included.
    if (m_changedSinceSave)
        Save(ended, summary);
    const QString emulator = m_context.catalogue.emulator(EmulatorId(m_runEmulators[run])).strName;
    // The emulator's name leads the line only when more than one emulator takes part, e.g. a queue
    // of three.
    const QString line = (m_runEmulators.size() > 1 || m_queue.size() > 0 ? emulator + QStringLiteral(": ") : QString())
        + SummaryText(summary);
    if (run >= m_summaries.size()) {
        // The run's own end; later ends are those of the review's work, told apart.
        m_summaries.append(summary);
        m_summaryLines.append(line);
        // A stop or a reached quota drops the emulators still queued.
        if (summary.end == ScrapeSummary::End::Stopped || summary.end == ScrapeSummary::End::QuotaReached)
            m_queue.clear();
    }
    // A run that ends while one of its games is searched again ends that search: found counts it
    // as taken, otherwise it stays for review.
    if (m_searching >= 0 && m_uncertain[m_searching].run == run) {
        const int item = m_searching;
        m_searching = -1;
        if (m_searchFound) {
            m_uncertain[item].answered = true;
            ++m_reviewTaken;
        }
        if (m_review)
            m_review->SearchEnded(item, m_searchFound);
    }
    ShowSummary();
    // The next queued emulator, while the queued search is still going.
    if (m_busy && !m_queue.isEmpty()) {
        StartNext();
        return;
    }
    // The window stays busy while any run still works.
    if (!std::any_of(m_runs.cbegin(), m_runs.cend(), [](const auto& each) { return each->Running(); }))
        SetBusy(false);
}

void frmFindOnline::Save(ScrapeRun& run, const ScrapeSummary& summary)
{
    // The files go to the disk before the games file names them.
    for (const QString& folder : run.writtenFolders())
        SyncFileSystemOf(folder);
    // The games file always; the emulators file only when the run changed emulators.
    CatalogueFileSet files = CatalogueFile::Games;
    if (summary.emulatorsChanged)
        files |= CatalogueFile::Emulators;
    if (const FileWrite saved = m_context.SaveFiles(files); !saved) {
        m_context.localiser.DisplayMessage(Message::FileNotWritten, saved.path(), editormessages::WarningStyle,
                                           saved.reason());
        // The unsaved mark stays, so the next end with changes saves again.
        return;
    }
    m_changedSinceSave = false;
    // Only after a save that succeeded.
    Q_EMIT GamesChanged();
}

void frmFindOnline::ShowSummary()
{
    QStringList lines = m_summaryLines;
    // The review line appears only once something was answered.
    if (m_reviewTaken + m_reviewSkipped > 0)
        lines.append(Text(ReviewedText).arg(m_reviewTaken).arg(m_reviewSkipped));
    lblSummary->setText(lines.join(u'\n'));
}

QString frmFindOnline::SummaryText(const ScrapeSummary& summary) const
{
    // A run that could not start shows only its reason.
    if (summary.end == ScrapeSummary::End::Failed)
        return Text(NotStartedText).arg(summary.endReason);
    qint64 requests = 0;
    // Requests are summed over every source.
    for (qint64 count : summary.requests)
        requests += count;
    QString text = Text(SummaryLineText)
                       .arg(summary.done)
                       .arg(summary.games)
                       .arg(summary.changed)
                       .arg(summary.uncertain)
                       .arg(summary.notFound)
                       .arg(summary.problems)
                       .arg(summary.fromCache)
                       .arg(requests);
    if (summary.end == ScrapeSummary::End::Stopped)
        text += u' ' + Text(StoppedText);
    else if (summary.end == ScrapeSummary::End::QuotaReached)
        text += u' ' + Text(QuotaText).arg(summary.endReason);
    return text;
}

void frmFindOnline::Stop()
{
    // StartNext then ends instead of starting the next emulator; each running run is asked to
    // stop, and its end comes back through RunEnded.
    m_stopAsked = true;
    m_queue.clear();
    cmdStop->setEnabled(false);
    for (const auto& run : m_runs) {
        if (run->Running())
            run->Stop();
    }
}

void frmFindOnline::SetBusy(bool busy)
{
    m_busy = busy;
    // Start, Review and the source buttons follow UpdateCommands instead.
    for (QWidget* widget : {static_cast<QWidget*>(cboEmulator), static_cast<QWidget*>(fraGames),
                            static_cast<QWidget*>(fraFields), static_cast<QWidget*>(fraMedia),
                            static_cast<QWidget*>(fraSources), static_cast<QWidget*>(cmdClose)})
        widget->setEnabled(!busy);
    cmdStop->setVisible(busy);
    cmdStop->setEnabled(busy);
    prgProgress->setVisible(busy);
    setCursor(busy ? Qt::BusyCursor : Qt::ArrowCursor);
    UpdateCommands();
    if (busy) {
        cmdStop->setFocus();
        return;
    }
    lblActivity->clear();
    (cmdReview->isEnabled() ? cmdReview : cmdStart->isEnabled() ? cmdStart : cmdClose)->setFocus();
}

void frmFindOnline::ReviewUncertain()
{
    if (Busy())
        return;
    // Answered items are dropped first, so that the indexes the review uses are those of
    // m_uncertain.
    m_uncertain.erase(std::remove_if(m_uncertain.begin(), m_uncertain.end(), [](const Uncertain& item) { return item.answered; }),
                      m_uncertain.end());
    if (m_uncertain.isEmpty())
        return;
    QList<UncertainMatch> matches;
    for (const Uncertain& item : std::as_const(m_uncertain)) {
        // A copy for showing; the stored match keeps the source's own platform.
        UncertainMatch shown = item.match;
        // A source that gives its platform as a number is shown the system's name.
        const QString system = m_platforms.SystemOf(m_context.catalogue.emulator(EmulatorId(m_runEmulators[item.run])).strSystem);
        for (SourceCandidate& candidate : shown.candidates) {
            // A candidate whose platform is what the source uses for this system is shown the
            // system's name instead.
            if (!candidate.platform.isEmpty() && candidate.platform == m_platforms.PlatformOf(system, candidate.sourceId))
                candidate.platform = SystemName(system);
        }
        matches.append(shown);
    }
    frmReviewMatches::Hooks hooks;
    hooks.answer = [this](int item, const ReviewAnswer& answer) { ReviewAnswered(item, answer); };
    hooks.picture = [this](int item, const SourceCandidate& candidate, std::function<void(const QString&)> done) {
        // Box art first; a source without it shows its title screen or a snapshot.
        MediaKind kind = MediaKind::Box;
        for (MediaKind each : {MediaKind::Box, MediaKind::Title, MediaKind::Snap}) {
            if (!candidate.media.value(each).isEmpty()) {
                kind = each;
                break;
            }
        }
        // The preview is fetched by the run that found the match.
        m_runs[size_t(m_uncertain[item].run)]->FetchPreview(
            candidate, kind, [done = std::move(done)](const QString& path, const QString&) { done(path); });
    };
    {
        frmReviewMatches review(m_context, matches, hooks, this);
        // Points to the review only while it is open; cleared after, so later run callbacks no
        // longer reach it.
        m_review = &review;
        review.exec();
    }
    m_review = nullptr;
    // A search not finished when the review closed is no longer followed.
    m_searching = -1;
    m_uncertain.erase(std::remove_if(m_uncertain.begin(), m_uncertain.end(), [](const Uncertain& item) { return item.answered; }),
                      m_uncertain.end());
    if (Busy()) {
        // What was chosen is still being fetched: the window waits for it, and saves it.
        SetBusy(true);
        prgProgress->hide();
        lblActivity->setText(Text(FinishingText));
        return;
    }
    UpdateCommands();
    (cmdReview->isEnabled() ? cmdReview : cmdClose)->setFocus();
}

void frmFindOnline::ReviewAnswered(int item, const ReviewAnswer& answer)
{
    // The index is that of m_uncertain as handed to the review.
    Uncertain& uncertain = m_uncertain[item];
    if (answer.kind == ReviewAnswer::Kind::SearchAgain) {
        // A search again leaves the item unanswered; TakeUncertain or RunEnded decides it when the
        // run reports.
        m_searching = item;
        m_searchFound = false;
    } else {
        uncertain.answered = true;
        // Choose counts as taken; every other answer as skipped.
        ++(answer.kind == ReviewAnswer::Kind::Choose ? m_reviewTaken : m_reviewSkipped);
    }
    // After the bookkeeping, so that callbacks the run makes for this answer already see the
    // search being followed.
    m_runs[size_t(uncertain.run)]->Review(uncertain.match, answer);
    ShowSummary();
}

void frmFindOnline::reject()
{
    // Close and Escape stop a busy window instead of closing it; once the runs have ended, they
    // close.
    if (Busy()) {
        Stop();
        return;
    }
    ToolDialog::reject();
}

void frmFindOnline::closeEvent(QCloseEvent* event)
{
    // The window stays open while busy; the runs are stopped instead.
    if (Busy()) {
        Stop();
        event->ignore();
        return;
    }
    ToolDialog::closeEvent(event);
}

bool frmFindOnline::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl+Up and Ctrl+Down move the marked source, as the buttons do.
    if (watched == lstSources && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only with Ctrl alone; any other modifier leaves the key to the list.
        if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            MoveSource(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return ToolDialog::eventFilter(watched, event);
}

} // namespace kavra
