#include "windows/resources/frmGameNameManager.h"

#include "app/AppContext.h"
#include "prompts/Prompter.h"
#include "localisation/widgets/FormText.h"
#include "resources/ResourceMatching.h"
#include "windows/shared/ToolControls.h"
#include "windows/resources/frmEmulatorResourceEditor.h"
#include "windows/shared/DialogButtons.h"

#include <velmar/PowerLabel.h>
#include <velmar/ProgressBar.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kavra {

namespace {
constexpr int SaveFilterText = 262;
constexpr int SaveTitleText = 263;
constexpr int NamedText = 291;
constexpr int WrittenText = 292;
constexpr int SkippedText = 293;

QComboBox* EmulatorList(QWidget* parent, int index)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("cboEmulators"));
    list->setProperty(ControlIndexProperty, index);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(16);
    return list;
}

QLabel* EmulatorLabel(QWidget* parent, int index, QWidget* buddy)
{
    QLabel* label = ToolControls::Label(parent, QStringLiteral("lblEmulator"), QStringLiteral("&Emulator:"), buddy);
    label->setProperty(ControlIndexProperty, index);
    return label;
}

// A tab's page, in the window's colour like the panel headings on it.
QWidget* Page()
{
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    page->setBackgroundRole(QPalette::Window);
    return page;
}

// A status line under a page's button: what its last run did.
QLabel* StatusLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

frmGameNameManager::frmGameNameManager(AppContext& context, QWidget* parent)
    : ToolDialog(context, QStringLiteral("frmGameNameManager"), parent)
    , m_manager(context)
{
    setWindowTitle(QStringLiteral("Game name manager"));
    editEntry = [this](const ResourceEntry& entry) { return RunEditor(entry); };

    tabMatching = new QTabWidget(this);
    tabMatching->setObjectName(QStringLiteral("tabMatching"));
    // Every tab's caption stays whole, however narrow the window.
    tabMatching->setUsesScrollButtons(false);
    tabMatching->addTab(CreateResourcesTab(), QStringLiteral("Reso&urces"));
    tabMatching->addTab(CreateCreationTab(), QStringLiteral("Resource Crea&tion"));
    tabMatching->addTab(CreateMatchingTab(), QStringLiteral("&Matching"));

    prgProgress = ToolControls::ProgressBar(this, QStringLiteral("prgProgress"));
    cmdStop = ToolControls::Button(this, QStringLiteral("cmdStop"), QStringLiteral("&Stop"));
    cmdStop->hide();
    cmdOK = ToolControls::Button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* progress = new QHBoxLayout;
    progress->addWidget(prgProgress, 1);
    progress->addWidget(cmdStop);
    auto* buttons = DialogButtons::Row({cmdOK});
    auto* column = new QVBoxLayout(this);
    column->addWidget(tabMatching, 1);
    column->addLayout(progress);
    column->addLayout(buttons);

    ToolControls::FillEmulators(cboEmulators[0], m_manager.Emulators());
    ToolControls::FillEmulators(cboEmulators[1], m_manager.Emulators());
    FillRegistry();
    ShowOutputOption();
    MatchEmulatorChosen();
    FinishLoading(QSize(520, 380));

    // The list's column captions are the control's texts, one per column.
    QStringList headers{QStringLiteral("Filename"), QStringLiteral("Emulator(s)")};
    for (int index = 0; index < headers.size(); ++index) {
        if (const ControlTextEntry* entry =
                context.localiser.FindControlText(objectName(), lvwResources->objectName(), index))
            headers[index] = entry->strCaption;
    }
    lvwResources->setHeaderLabels(headers);
}

QWidget* frmGameNameManager::CreateResourcesTab()
{
    QWidget* page = Page();
    velmar::PowerLabel* heading = ToolControls::Heading(page, QStringLiteral("pwlResources"),
                                                        QStringLiteral("Game name matching resources"));
    lvwResources = new QTreeWidget(page);
    lvwResources->setObjectName(QStringLiteral("lvwResources"));
    lvwResources->setColumnCount(2);
    lvwResources->setRootIsDecorated(false);
    lvwResources->setUniformRowHeights(true);
    lvwResources->setAllColumnsShowFocus(true);
    // The file names take the room the emulators' names leave.
    lvwResources->header()->setStretchLastSection(false);
    lvwResources->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvwResources->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    cmdAdd = ToolControls::Button(page, QStringLiteral("cmdAdd"), QStringLiteral("&Add"));
    cmdEdit = ToolControls::Button(page, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
    cmdDelete = ToolControls::Button(page, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdEdit->setEnabled(false);
    cmdDelete->setEnabled(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdEdit);
    buttons->addWidget(cmdDelete);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(lvwResources, 1);
    row->addLayout(buttons);
    auto* column = new QVBoxLayout(page);
    column->addWidget(heading);
    column->addLayout(row, 1);

    connect(lvwResources, &QTreeWidget::currentItemChanged, this, &frmGameNameManager::RowChosen);
    connect(lvwResources, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_row > 0)
            EditEntry();
    });
    connect(cmdAdd, &QPushButton::clicked, this, &frmGameNameManager::AddEntry);
    connect(cmdEdit, &QPushButton::clicked, this, &frmGameNameManager::EditEntry);
    connect(cmdDelete, &QPushButton::clicked, this, &frmGameNameManager::DeleteEntry);
    return page;
}

QWidget* frmGameNameManager::CreateCreationTab()
{
    QWidget* page = Page();
    velmar::PowerLabel* createFor =
        ToolControls::Heading(page, QStringLiteral("pwlCreateFor"), QStringLiteral("Create resource for"));
    cboEmulators[0] = EmulatorList(page, 0);
    QLabel* lblEmulator = EmulatorLabel(page, 0, cboEmulators[0]);
    velmar::PowerLabel* outputOptions =
        ToolControls::Heading(page, QStringLiteral("pwlOutputOptions"), QStringLiteral("Output o&ptions"));
    auto* group = new QButtonGroup(page);
    const char* const optionTexts[] = {"Create a new file", "Append to an existing file"};
    for (int i = 0; i < 2; ++i) {
        optOutput[i] = new QRadioButton(QString::fromLatin1(optionTexts[i]), page);
        optOutput[i]->setObjectName(QStringLiteral("optOutput"));
        optOutput[i]->setProperty(ControlIndexProperty, i);
        group->addButton(optOutput[i], i);
    }
    optOutput[0]->setChecked(true);
    txtOutputFile = new QLineEdit(page);
    txtOutputFile->setObjectName(QStringLiteral("txtOutputFile"));
    lblOutputFile = ToolControls::Label(page, QStringLiteral("lblOutputFile"), QStringLiteral("Resource &file:"),
                                        txtOutputFile);
    cmdBrowse = ToolControls::Button(page, QStringLiteral("cmdBrowse"), QStringLiteral("..."));
    cboResources = new QComboBox(page);
    cboResources->setObjectName(QStringLiteral("cboResources"));
    cboResources->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboResources->setMinimumContentsLength(16);
    lblResources =
        ToolControls::Label(page, QStringLiteral("lblResources"), QStringLiteral("Re&sources:"), cboResources);
    chkNoDuplicates = new QCheckBox(QStringLiteral("Don't append duplicate entries"), page);
    chkNoDuplicates->setObjectName(QStringLiteral("chkNoDuplicates"));
    chkNoDuplicates->setChecked(true);
    cmdCreate = ToolControls::Button(page, QStringLiteral("cmdCreate"), QStringLiteral("&Create"));
    cmdCreate->setEnabled(false);
    lblCreateInfo = StatusLabel(page, QStringLiteral("lblCreateInfo"));

    auto* emulator = new QHBoxLayout;
    emulator->addWidget(lblEmulator);
    emulator->addWidget(cboEmulators[0], 1);
    auto* output = new QGridLayout;
    output->addWidget(optOutput[0], 0, 0, 1, 3);
    output->addWidget(optOutput[1], 1, 0, 1, 3);
    output->addWidget(lblOutputFile, 2, 0);
    output->addWidget(txtOutputFile, 2, 1);
    output->addWidget(cmdBrowse, 2, 2);
    output->addWidget(lblResources, 3, 0);
    output->addWidget(cboResources, 3, 1, 1, 2);
    output->addWidget(chkNoDuplicates, 4, 0, 1, 3);
    output->setColumnStretch(1, 1);
    auto* create = new QHBoxLayout;
    create->addWidget(lblCreateInfo, 1);
    create->addWidget(cmdCreate, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout(page);
    column->addWidget(createFor);
    column->addLayout(emulator);
    column->addWidget(outputOptions);
    column->addLayout(output);
    column->addStretch();
    column->addLayout(create);

    connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            ShowOutputOption();
    });
    connect(cboEmulators[0], &QComboBox::currentIndexChanged, this, &frmGameNameManager::UpdateCreate);
    connect(cboResources, &QComboBox::currentIndexChanged, this, &frmGameNameManager::UpdateCreate);
    connect(txtOutputFile, &QLineEdit::textChanged, this, &frmGameNameManager::UpdateCreate);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmGameNameManager::BrowseOutput);
    connect(cmdCreate, &QPushButton::clicked, this, &frmGameNameManager::Create);
    return page;
}

QWidget* frmGameNameManager::CreateMatchingTab()
{
    QWidget* page = Page();
    velmar::PowerLabel* matchFor = ToolControls::Heading(page, QStringLiteral("pwlMatchFor"),
                                                         QStringLiteral("Match resource entries to games associated with"));
    cboEmulators[1] = EmulatorList(page, 1);
    QLabel* lblEmulator = EmulatorLabel(page, 1, cboEmulators[1]);
    chkCheckDuplicates = new QCheckBox(QStringLiteral("C&heck for duplicated games"), page);
    chkCheckDuplicates->setObjectName(QStringLiteral("chkCheckDuplicates"));
    lblInfo = new QLabel(QStringLiteral("This emulator does not have a resource associated with it.  Click on the "
                                        "Resources tab and setup the resource information."),
                         page);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    QFont large = lblInfo->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.25);
    lblInfo->setFont(large);
    lblInfo->hide();
    cmdMatch = ToolControls::Button(page, QStringLiteral("cmdMatch"), QStringLiteral("M&atch"));
    cmdMatch->setEnabled(false);
    lblMatchInfo = StatusLabel(page, QStringLiteral("lblMatchInfo"));

    auto* emulator = new QHBoxLayout;
    emulator->addWidget(lblEmulator);
    emulator->addWidget(cboEmulators[1], 1);
    auto* match = new QHBoxLayout;
    match->addWidget(lblMatchInfo, 1);
    match->addWidget(cmdMatch, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout(page);
    column->addWidget(matchFor);
    column->addLayout(emulator);
    column->addWidget(chkCheckDuplicates);
    column->addWidget(lblInfo);
    column->addStretch();
    column->addLayout(match);

    connect(cboEmulators[1], &QComboBox::currentIndexChanged, this, &frmGameNameManager::MatchEmulatorChosen);
    connect(cmdMatch, &QPushButton::clicked, this, &frmGameNameManager::Match);
    return page;
}

void frmGameNameManager::SetReviewMode()
{
    tabMatching->setTabVisible(CreationTab, false);
    tabMatching->setTabVisible(MatchingTab, false);
    tabMatching->setCurrentIndex(ResourcesTab);
}

// ---------------------------------------------------------------- the registry

void frmGameNameManager::FillRegistry()
{
    {
        const QSignalBlocker quiet(lvwResources);
        lvwResources->clear();
        for (const GameNameManager::Row& row : m_manager.Rows())
            new QTreeWidgetItem(lvwResources, {row.fileName, row.emulators});
        lvwResources->setCurrentItem(nullptr);
    }
    const QString chosen = cboResources->currentText();
    cboResources->clear();
    cboResources->addItems(m_manager.ResourceFiles());
    cboResources->setCurrentIndex(cboResources->findText(chosen));
    tabMatching->setTabEnabled(MatchingTab, m_manager.MatchingAvailable());
}

void frmGameNameManager::RowChosen()
{
    QTreeWidgetItem* item = lvwResources->currentItem();
    if (!item)
        return;
    m_row = lvwResources->indexOfTopLevelItem(item) + 1;
    cmdEdit->setEnabled(true);
    cmdDelete->setEnabled(true);
}

ResourceEntry frmGameNameManager::RunEditor(const ResourceEntry& entry)
{
    frmEmulatorResourceEditor editor(m_context, this);
    editor.SetResourceMatchingInfo(entry);
    editor.exec();
    return editor.Cancelled() ? ResourceEntry{} : editor.ResourceMatchingInfo();
}

void frmGameNameManager::AddEntry()
{
    if (m_manager.AddEntry(editEntry(m_manager.NewEntry())) == GameNameManager::Change::Done)
        AfterRegistryChange();
}

void frmGameNameManager::EditEntry()
{
    const int row = m_row;
    if (m_manager.ReplaceEntry(row, editEntry(m_manager.EntryAt(row))) != GameNameManager::Change::Done)
        return;
    AfterRegistryChange();
    lvwResources->setCurrentItem(lvwResources->topLevelItem(row - 1));
}

void frmGameNameManager::DeleteEntry()
{
    if (m_manager.DeleteEntry(m_row) != GameNameManager::Change::Done)
        return;
    m_row = -1;
    cmdEdit->setEnabled(false);
    cmdDelete->setEnabled(false);
    AfterRegistryChange();
}

void frmGameNameManager::AfterRegistryChange()
{
    FillRegistry();
    UpdateCreate();
    MatchEmulatorChosen();
}

// ---------------------------------------------------------------- creating a resource file

void frmGameNameManager::ShowOutputOption()
{
    const bool append = optOutput[1]->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(lblOutputFile), static_cast<QWidget*>(txtOutputFile),
                            static_cast<QWidget*>(cmdBrowse)})
        widget->setVisible(!append);
    lblResources->setVisible(append);
    cboResources->setVisible(append);
    chkNoDuplicates->setEnabled(append);
    UpdateCreate();
}

void frmGameNameManager::UpdateCreate()
{
    cmdCreate->setEnabled(GameNameManager::CanCreate(ToolControls::ChosenEmulator(cboEmulators[0]) >= 0,
                                                     optOutput[1]->isChecked(), txtOutputFile->text(),
                                                     cboResources->currentText()));
}

void frmGameNameManager::BrowseOutput()
{
    const QString chosen = chooseFile({FileQuestion::Kind::Save, Text(SaveTitleText),
                                       m_context.AppFile(QStringLiteral("Resources")), Text(SaveFilterText)});
    if (!chosen.isEmpty())
        txtOutputFile->setText(chosen);
}

void frmGameNameManager::Create()
{
    const bool append = optOutput[1]->isChecked();
    const QString path = append ? cboResources->currentText() : txtOutputFile->text();
    const GameNameManager::Output output = !append                       ? GameNameManager::Output::NewFile
        : chkNoDuplicates->isChecked() ? GameNameManager::Output::AppendWithoutDuplicates
                                       : GameNameManager::Output::Append;
    lblCreateInfo->clear();
    tabMatching->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const GameNameManager::Creation made =
        m_manager.CreateResource(ToolControls::ChosenEmulator(cboEmulators[0]), path, output);
    QApplication::restoreOverrideCursor();
    tabMatching->setEnabled(true);
    if (made.status != GameNameManager::Creation::Status::Written) {
        if (made.message)
            m_context.localiser.DisplayMessage(*made.message, made.replacement, msgbox::Exclamation, made.detail);
        return;
    }
    QString info = Text(WrittenText) + u' ' + QString::number(made.written);
    if (made.skipped > 0)
        info += u'\n' + Text(SkippedText) + u' ' + QString::number(made.skipped);
    lblCreateInfo->setText(info);
}

// ---------------------------------------------------------------- matching

void frmGameNameManager::MatchEmulatorChosen()
{
    const int emulator = ToolControls::ChosenEmulator(cboEmulators[1]);
    const bool served = emulator >= 0 && !m_manager.ResourceFileFor(emulator).isEmpty();
    lblInfo->setVisible(emulator >= 0 && !served);
    cmdMatch->setEnabled(served);
    lblMatchInfo->clear();
}

void frmGameNameManager::ShowProgress(qint64 value, qint64 maximum, const QString& caption)
{
    prgProgress->setVisible(maximum > 0);
    if (maximum <= 0)
        return;
    prgProgress->setMessage(caption);
    prgProgress->setUpperLimit(double(maximum));
    prgProgress->setProgressValue(double(value));
}

void frmGameNameManager::Match()
{
    const int emulator = ToolControls::ChosenEmulator(cboEmulators[1]);
    lblMatchInfo->clear();
    ResourceMatch match;
    RunLong([this](qint64 value, qint64 maximum, const QString& caption) { ShowProgress(value, maximum, caption); },
            cmdStop, {tabMatching, cmdOK},
            [&] { match = MatchGamesToResource(m_context, emulator); });
    prgProgress->hide();
    lblMatchInfo->setText(Text(NamedText) + u' ' + QString::number(match.processed));
    if (!match.damage.isEmpty()) {
        m_context.localiser.DisplayMessage(Message::ResourceDamaged, match.damage, msgbox::Exclamation);
        return;
    }
    if (!chkCheckDuplicates->isChecked())
        return;
    const QStringList duplicated = m_manager.DuplicatedNames(emulator);
    if (!duplicated.isEmpty())
        m_context.localiser.DisplayMessage(Message::DuplicateNames, cboEmulators[1]->currentText(), msgbox::Information,
                                           duplicated.join(u'\n'));
}

} // namespace kavra
