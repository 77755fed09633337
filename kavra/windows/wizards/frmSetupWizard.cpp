#include "windows/wizards/frmSetupWizard.h"

#include "app/AppContext.h"
#include "emulators/EditorMessages.h"
#include "localisation/widgets/FormText.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/FileDialogs.h"
#include "windows/shared/ToolControls.h"

#include <velmar/ProgressBar.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kavra {

namespace {
constexpr int FoundText = 366;
constexpr int NoneFoundText = 367;
constexpr int FoldersText = 368;
constexpr int RecognisedText = 369; // "%1 of %2 system folders found in %3."
constexpr int ReadyText = 370;
constexpr int ScanLineText = 371;   // "%1 for %2: the games in %3 (%4)"
constexpr int NoFolderLineText = 372;
constexpr int NothingChosenText = 373;
constexpr int StepText = 374;       // "Step %1 of %2: %3"
constexpr int FirstStepText = 375;  // the steps' names follow
constexpr int NoSystemTickedText = 379;
constexpr int OnlineStepText = 399;
constexpr int OnlineText = 400;
constexpr int NoGamesOnlineText = 401;
constexpr int ThenOnlineText = 402;
// Each page's name among the run-time texts.
constexpr int StepNames[] = {FirstStepText, FirstStepText + 1, OnlineStepText, FirstStepText + 2};

QLabel* Paragraph(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}
} // namespace

frmSetupWizard::frmSetupWizard(AppContext& context, FoundEmulators found, std::function<void()> importOther,
                               QWidget* parent)
    : ToolDialog(context, QStringLiteral("frmSetupWizard"), parent)
    , chooseFolder([this](const QString& title, const QString& start) {
        return FileDialogs::ChooseFolder(this, title, start).value_or(QString());
    })
    , m_found(std::move(found))
    , m_importOther(std::move(importOther))
    , m_systems(FirstSetup::Systems(m_found.rows()))
    , m_chosenEmulator(m_systems.size(), 0)
{
    setWindowTitle(QStringLiteral("Set up Kavra"));
    lblHeading = ToolControls::Label(this, QStringLiteral("lblHeading"), QString());
    QFont bold = lblHeading->font();
    bold.setBold(true);
    lblHeading->setFont(bold);
    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    pages->addWidget(MakeEmulatorsPage());
    pages->addWidget(MakeFoldersPage());
    pages->addWidget(MakeOnlinePage());
    pages->addWidget(MakeReadyPage());

    cmdBack = ToolControls::Button(this, QStringLiteral("cmdBack"), QStringLiteral("< &Back"));
    cmdNext = ToolControls::Button(this, QStringLiteral("cmdNext"), QStringLiteral("&Next >"));
    cmdFinish = ToolControls::Button(this, QStringLiteral("cmdFinish"), QStringLiteral("&Finish"));
    cmdCancel = ToolControls::Button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblHeading);
    column->addWidget(pages, 1);
    column->addLayout(DialogButtons::Row({cmdBack, cmdNext, cmdFinish, cmdCancel}));

    connect(cmdBack, &QPushButton::clicked, this, [this] { ShowPage(ShownPage() - 1); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { ShowPage(ShownPage() + 1); });
    connect(cmdFinish, &QPushButton::clicked, this, &frmSetupWizard::Finish);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSetupWizard::reject);

    FinishLoading(QSize(640, 480));
    ShowPage(EmulatorsPage);
}

QWidget* frmSetupWizard::MakeEmulatorsPage()
{
    auto* page = new QWidget(pages);
    lblFound = Paragraph(page, QStringLiteral("lblFound"));
    lblFound->setText(Text(m_systems.isEmpty() ? NoneFoundText : FoundText));
    lstSystems = new QListWidget(page);
    lstSystems->setObjectName(QStringLiteral("lstSystems"));
    for (const FirstSetup::System& system : std::as_const(m_systems)) {
        QStringList titles;
        QStringList programs;
        for (const PresetList::Row& row : system.emulators) {
            titles.append(row.title);
            programs.append(row.title + QStringLiteral(": ") + row.program);
        }
        auto* item = new QListWidgetItem(system.name + QStringLiteral(" \u2013 ") + titles.join(QStringLiteral(", ")),
                                         lstSystems);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setToolTip(programs.join(u'\n'));
    }
    lstSystems->setVisible(!m_systems.isEmpty());
    cboEmulator = new QComboBox(page);
    cboEmulator->setObjectName(QStringLiteral("cboEmulator"));
    lblEmulator = ToolControls::Label(page, QStringLiteral("lblEmulator"), QStringLiteral("&Emulator for this system:"),
                                      cboEmulator);
    cmdImport = ToolControls::Button(page, QStringLiteral("cmdImport"),
                                     QStringLiteral("&Import games from another front end..."));
    cmdImport->setVisible(bool(m_importOther));

    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(lblFound);
    rows->addWidget(lstSystems, 1);
    auto* emulator = new QHBoxLayout;
    emulator->addWidget(lblEmulator);
    emulator->addWidget(cboEmulator, 1);
    rows->addLayout(emulator);
    auto* import = new QHBoxLayout;
    import->addWidget(cmdImport);
    import->addStretch();
    rows->addLayout(import);
    if (m_systems.isEmpty())
        rows->addStretch();

    connect(lstSystems, &QListWidget::currentRowChanged, this, &frmSetupWizard::ShowEmulatorChoice);
    connect(cboEmulator, &QComboBox::activated, this, [this](int index) {
        if (const int system = lstSystems->currentRow(); system >= 0)
            m_chosenEmulator[system] = index;
    });
    connect(cmdImport, &QPushButton::clicked, this, [this] { m_importOther(); });
    if (!m_systems.isEmpty())
        lstSystems->setCurrentRow(0);
    ShowEmulatorChoice();
    return page;
}

QWidget* frmSetupWizard::MakeFoldersPage()
{
    auto* page = new QWidget(pages);
    lblFolders = Paragraph(page, QStringLiteral("lblFolders"));
    cmdAllSystems = ToolControls::Button(page, QStringLiteral("cmdAllSystems"),
                                         QStringLiteral("One &folder for all systems..."));
    lblRecognised = Paragraph(page, QStringLiteral("lblRecognised"));
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_folderRows = new QWidget(scroll);
    m_folderGrid = new QGridLayout(m_folderRows);
    m_folderGrid->setContentsMargins(0, 0, 0, 0);
    m_folderGrid->setColumnStretch(1, 1);
    scroll->setWidget(m_folderRows);

    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(lblFolders);
    auto* all = new QHBoxLayout;
    all->addWidget(cmdAllSystems);
    all->addStretch();
    rows->addLayout(all);
    rows->addWidget(lblRecognised);
    rows->addWidget(scroll, 1);
    connect(cmdAllSystems, &QPushButton::clicked, this, &frmSetupWizard::ChooseParentFolder);
    return page;
}

QWidget* frmSetupWizard::MakeOnlinePage()
{
    auto* page = new QWidget(pages);
    lblOnline = Paragraph(page, QStringLiteral("lblOnline"));
    chkOnline = new QCheckBox(QStringLiteral("&Look the new games up online after Finish"), page);
    chkOnline->setObjectName(QStringLiteral("chkOnline"));
    chkOnline->setChecked(true);
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(lblOnline);
    rows->addWidget(chkOnline, 0, Qt::AlignLeft);
    rows->addStretch();
    return page;
}

QWidget* frmSetupWizard::MakeReadyPage()
{
    auto* page = new QWidget(pages);
    lblSummary = Paragraph(page, QStringLiteral("lblSummary"));
    lblSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(lblSummary);
    prgProgress = ToolControls::ProgressBar(page, QStringLiteral("prgProgress"));
    prgProgress->hide();
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(scroll, 1);
    rows->addWidget(prgProgress);
    return page;
}

int frmSetupWizard::ShownPage() const
{
    return pages->currentIndex();
}

void frmSetupWizard::ShowPage(int page)
{
    page = qBound(0, page, PageCount - 1);
    if (ShownPage() == FoldersPage)
        KeepFolders();
    pages->setCurrentIndex(page);
    lblHeading->setText(
        Text(StepText).arg(page + 1).arg(int(PageCount)).arg(Text(StepNames[page])));
    cmdBack->setEnabled(page > EmulatorsPage);
    cmdNext->setEnabled(page < ReadyPage);
    (page < ReadyPage ? cmdNext : cmdFinish)->setDefault(true);
    (page < ReadyPage ? cmdFinish : cmdNext)->setDefault(false);

    QWidget* focus = cmdNext;
    if (page == EmulatorsPage && !m_systems.isEmpty()) {
        focus = lstSystems;
    } else if (page == FoldersPage) {
        FillFolderRows();
        focus = cmdAllSystems;
    } else if (page == OnlinePage) {
        const bool games = AddsGames();
        lblOnline->setText(Text(games ? OnlineText : NoGamesOnlineText));
        chkOnline->setEnabled(games);
        focus = games ? static_cast<QWidget*>(chkOnline) : cmdNext;
    } else if (page == ReadyPage) {
        const QList<FirstSetup::Choice> choices = Choices();
        QStringList lines;
        for (const FirstSetup::Choice& choice : choices) {
            if (choice.folder.isEmpty()) {
                lines.append(Text(NoFolderLineText).arg(choice.emulator.title, choice.emulator.system));
                continue;
            }
            lines.append(Text(ScanLineText)
                             .arg(choice.emulator.title, choice.emulator.system, QDir::toNativeSeparators(choice.folder),
                                  m_found.Extensions(choice.emulator).join(QStringLiteral(", "))));
        }
        if (FindOnline())
            lines.append(Text(ThenOnlineText));
        lblSummary->setText(choices.isEmpty() ? Text(NothingChosenText)
                                               : Text(ReadyText) + QStringLiteral("\n\n\u2022 ")
                                                     + lines.join(QStringLiteral("\n\u2022 ")));
        focus = cmdFinish;
    }
    focus->setFocus();
}

void frmSetupWizard::ShowEmulatorChoice()
{
    const int system = lstSystems->currentRow();
    cboEmulator->clear();
    if (system >= 0 && system < m_systems.size()) {
        for (const PresetList::Row& row : m_systems[system].emulators)
            cboEmulator->addItem(row.title);
        cboEmulator->setCurrentIndex(m_chosenEmulator[system]);
    }
    cboEmulator->setEnabled(cboEmulator->count() > 1);
    lblEmulator->setVisible(!m_systems.isEmpty());
    cboEmulator->setVisible(!m_systems.isEmpty());
}

QList<int> frmSetupWizard::TickedSystems() const
{
    QList<int> ticked;
    for (int i = 0; i < lstSystems->count(); ++i) {
        if (lstSystems->item(i)->checkState() == Qt::Checked)
            ticked.append(i);
    }
    return ticked;
}

void frmSetupWizard::FillFolderRows()
{
    while (QLayoutItem* item = m_folderGrid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    txtFolder.clear();
    cmdBrowse.clear();
    m_folderSystems = TickedSystems();
    lblFolders->setText(Text(m_folderSystems.isEmpty() ? NoSystemTickedText : FoldersText));
    cmdAllSystems->setEnabled(!m_folderSystems.isEmpty());
    for (int row = 0; row < m_folderSystems.size(); ++row) {
        const QString& name = m_systems[m_folderSystems[row]].name;
        auto* box = new QLineEdit(m_folders.value(name), m_folderRows);
        box->setObjectName(QStringLiteral("txtFolder"));
        box->setProperty(ControlIndexProperty, row);
        auto* label = new QLabel(name + u':', m_folderRows);
        label->setBuddy(box);
        QPushButton* browse = DialogButtons::Browse(m_folderRows, QStringLiteral("cmdBrowse"));
        browse->setProperty(ControlIndexProperty, row);
        m_folderGrid->addWidget(label, row, 0);
        m_folderGrid->addWidget(box, row, 1);
        m_folderGrid->addWidget(browse, row, 2);
        connect(browse, &QPushButton::clicked, this, [this, row] { BrowseFolder(row); });
        // Enter in a box goes on, as the default button would.
        connect(box, &QLineEdit::returnPressed, this, [this] { ShowPage(ShownPage() + 1); });
        txtFolder.append(box);
        cmdBrowse.append(browse);
    }
    m_folderGrid->setRowStretch(int(m_folderSystems.size()), 1);
}

void frmSetupWizard::KeepFolders()
{
    for (int row = 0; row < txtFolder.size() && row < m_folderSystems.size(); ++row)
        m_folders.insert(m_systems[m_folderSystems[row]].name, txtFolder[row]->text().trimmed());
}

void frmSetupWizard::BrowseFolder(int row)
{
    const QString start = txtFolder[row]->text().isEmpty() ? QDir::homePath() : txtFolder[row]->text();
    const QString folder = chooseFolder(m_systems[m_folderSystems[row]].name, start);
    if (!folder.isEmpty())
        txtFolder[row]->setText(folder);
    txtFolder[row]->setFocus();
}

void frmSetupWizard::ChooseParentFolder()
{
    const QString parent = chooseFolder(cmdAllSystems->text().remove(u'&'), QDir::homePath());
    if (parent.isEmpty())
        return;
    QList<FirstSetup::System> ticked;
    for (int system : std::as_const(m_folderSystems))
        ticked.append(m_systems[system]);
    const QHash<QString, QString> found = FirstSetup::RecogniseFolders(parent, ticked);
    for (int row = 0; row < m_folderSystems.size(); ++row) {
        const QString folder = found.value(m_systems[m_folderSystems[row]].name);
        if (!folder.isEmpty())
            txtFolder[row]->setText(QDir::toNativeSeparators(folder));
    }
    lblRecognised->setText(
        Text(RecognisedText).arg(found.size()).arg(ticked.size()).arg(QDir::toNativeSeparators(parent)));
    cmdNext->setFocus();
}

bool frmSetupWizard::AddsGames() const
{
    const QList<FirstSetup::Choice> choices = Choices();
    return std::any_of(choices.cbegin(), choices.cend(), [](const FirstSetup::Choice& choice) { return !choice.folder.isEmpty(); });
}

bool frmSetupWizard::FindOnline() const
{
    return chkOnline->isChecked() && AddsGames();
}

QList<FirstSetup::Choice> frmSetupWizard::Choices() const
{
    QList<FirstSetup::Choice> choices;
    for (int system : TickedSystems()) {
        const FirstSetup::System& chosen = m_systems[system];
        const QString folder = m_folders.value(chosen.name);
        choices.append({chosen.emulators.value(m_chosenEmulator[system]),
                        folder.isEmpty() ? QString() : QDir::fromNativeSeparators(folder)});
    }
    return choices;
}

void frmSetupWizard::Finish()
{
    if (ShownPage() == FoldersPage)
        KeepFolders();
    const QList<FirstSetup::Choice> choices = Choices();
    if (choices.isEmpty()) {
        m_finished = true;
        accept();
        return;
    }
    pages->setCurrentIndex(ReadyPage);
    RunLong(
        [this](qint64 value, qint64 maximum, const QString& caption) {
            prgProgress->setVisible(maximum > 0);
            if (maximum <= 0)
                return;
            prgProgress->setMessage(caption);
            prgProgress->setUpperLimit(double(maximum));
            prgProgress->setProgressValue(double(value));
        },
        cmdCancel, {pages, cmdBack, cmdNext, cmdFinish}, [&] {
            WorkCallbacks callbacks;
            callbacks.progress = [this](qint64 value, qint64 maximum, const QString& caption) {
                m_context.prompter.progress(value, maximum, caption);
            };
            callbacks.stopRequested = [this] { return m_context.prompter.processEvents(); };
            m_outcome = FirstSetup::Apply(m_context, m_found, choices, callbacks);
        });
    prgProgress->hide();
    m_finished = true;
    QStringList problems = m_outcome.problems;
    if (!m_outcome.saved)
        problems.append(m_outcome.saved.text());
    if (!problems.isEmpty())
        m_context.localiser.DisplayMessage(Message::SetupProblems, problems.join(u'\n'),
                                           editormessages::WarningStyle);
    accept();
}

} // namespace kavra
