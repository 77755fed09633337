#include "windows/import/frmImportGames.h"

#include "app/AppContext.h"
#include "emulators/EditorMessages.h"
#include "import/GameImport.h"
#include "catalogue/ToolEmulators.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/ToolControls.h"

#include <velmar/ProgressBar.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kavra {

namespace {
// Run-time texts.
constexpr int NameText = 0;
constexpr int PathText = 1;
constexpr int ManufacturerText = 204;
constexpr int YearText = 205;
constexpr int GenreText = 209;
constexpr int AllFilesFilter = 165;
constexpr int CountText = 327;    // "Games in the list: %1"
constexpr int ReadingText = 328;  // "Reading the list..."
constexpr int ImportingText = 329;
constexpr int SummaryLine = 330;  // "%1 added, %2 updated, %3 unchanged, %4 skipped"
constexpr int UnreadableText = 331; // "The list cannot be read: %1"
constexpr int CreatedText = 340;   // "Emulator %1 created for the list."

// The text of each note, with its count as %1, by ImportNote.
constexpr int NoteTexts[] = {332, 333, 334, 335, 336, 337, 338, 339, 341, 342, 343, 344};
} // namespace

frmImportGames::frmImportGames(AppContext& context, QWidget* parent)
    : ToolDialog(context, QStringLiteral("frmImportGames"), parent)
{
    setWindowTitle(QStringLiteral("Import games from another front end"));
    cboFormat = new QComboBox(this);
    cboFormat->setObjectName(QStringLiteral("cboFormat"));
    for (GameListFormat format : kGameListFormats)
        cboFormat->addItem(GameListFormatTitle(format), int(format));
    lblFormat = ToolControls::Label(this, QStringLiteral("lblFormat"), QStringLiteral("List &format:"), cboFormat);
    txtFile = new QLineEdit(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    lblFile = ToolControls::Label(this, QStringLiteral("lblFile"), QStringLiteral("&List file:"), txtFile);
    cmdBrowse = DialogButtons::Browse(this, QStringLiteral("cmdBrowse"));
    cboEmulators = new QComboBox(this);
    cboEmulators->setObjectName(QStringLiteral("cboEmulators"));
    // A name that is none of the list's makes a new emulator for the games.
    cboEmulators->setEditable(true);
    cboEmulators->setInsertPolicy(QComboBox::NoInsert);
    cboEmulators->setToolTip(QStringLiteral("Choose an emulator, or type the name of a new one"));
    lblEmulators = ToolControls::Label(this, QStringLiteral("lblEmulators"), QStringLiteral("Into &emulator:"),
                                       cboEmulators);
    txtMap = new QLineEdit(this);
    txtMap->setObjectName(QStringLiteral("txtMap"));
    txtMap->setPlaceholderText(QStringLiteral("C:\\ROMS=/home/me/roms; D:\\Media=/srv/media"));
    txtMap->setToolTip(QStringLiteral("Paths of the list that start with the folder OLD start with NEW instead "
                                      "(OLD=NEW, several separated by \";\"); a Windows OLD matches in any letter "
                                      "case"));
    lblMap = ToolControls::Label(this, QStringLiteral("lblMap"), QStringLiteral("&Move paths:"), txtMap);
    chkOverwrite = new QCheckBox(QStringLiteral("&Overwrite what the games in the catalogue already have"), this);
    chkOverwrite->setObjectName(QStringLiteral("chkOverwrite"));
    lvwPreview = new QTreeWidget(this);
    lvwPreview->setObjectName(QStringLiteral("lvwPreview"));
    lvwPreview->setRootIsDecorated(false);
    lvwPreview->setUniformRowHeights(true);
    lvwPreview->setAllColumnsShowFocus(true);
    lvwPreview->setHeaderLabels({Text(NameText), Text(YearText), Text(ManufacturerText), Text(GenreText),
                                 Text(PathText)});
    lvwPreview->setMinimumHeight(8 * fontMetrics().lineSpacing());
    lblPreview = ToolControls::Label(this, QStringLiteral("lblPreview"), QStringLiteral("First &games of the list:"),
                                     lvwPreview);
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblCount->setWordWrap(true);
    lblCount->setTextFormat(Qt::PlainText);
    lblResult = new QLabel(this);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    lblResult->setWordWrap(true);
    lblResult->setTextFormat(Qt::PlainText);
    lblResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    prgProgress = ToolControls::ProgressBar(this, QStringLiteral("prgProgress"));
    cmdImport = ToolControls::Button(this, QStringLiteral("cmdImport"), QStringLiteral("&Import"));
    cmdImport->setDefault(true);
    cmdClose = ToolControls::Button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));

    auto* grid = new QGridLayout;
    grid->addWidget(lblFormat, 0, 0);
    grid->addWidget(cboFormat, 0, 1, 1, 2);
    grid->addWidget(lblFile, 1, 0);
    grid->addWidget(txtFile, 1, 1);
    grid->addWidget(cmdBrowse, 1, 2);
    grid->addWidget(lblEmulators, 2, 0);
    grid->addWidget(cboEmulators, 2, 1, 1, 2);
    grid->addWidget(lblMap, 3, 0);
    grid->addWidget(txtMap, 3, 1, 1, 2);
    grid->addWidget(chkOverwrite, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    auto* buttons = DialogButtons::Row({cmdImport, cmdClose});
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(lblPreview);
    column->addWidget(lvwPreview, 1);
    column->addWidget(lblCount);
    column->addWidget(lblResult);
    column->addWidget(prgProgress);
    column->addLayout(buttons);
    setTabOrder(cboFormat, txtFile);
    setTabOrder(txtFile, cmdBrowse);
    setTabOrder(cmdBrowse, cboEmulators);
    setTabOrder(cboEmulators, txtMap);
    setTabOrder(txtMap, chkOverwrite);
    setTabOrder(chkOverwrite, lvwPreview);

    ToolControls::FillEmulators(cboEmulators, ToolEmulators(context.catalogue));
    cboEmulators->setEditText(QString());
    connect(cboFormat, &QComboBox::currentIndexChanged, this, &frmImportGames::ShowPreview);
    connect(txtFile, &QLineEdit::editingFinished, this, &frmImportGames::ShowPreview);
    connect(txtFile, &QLineEdit::textChanged, this, &frmImportGames::UpdateImport);
    connect(txtMap, &QLineEdit::editingFinished, this, &frmImportGames::ShowPreview);
    connect(txtMap, &QLineEdit::textChanged, this, &frmImportGames::UpdateImport);
    connect(cboEmulators, &QComboBox::currentTextChanged, this, &frmImportGames::UpdateImport);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmImportGames::Browse);
    connect(cmdImport, &QPushButton::clicked, this, &frmImportGames::Import);
    connect(cmdClose, &QPushButton::clicked, this, &frmImportGames::reject);
    UpdateImport();
    FinishLoading(QSize(620, 440));
    // The path gets what the name, year, maker and genre leave.
    QHeaderView* header = lvwPreview->header();
    // Not shown yet: the list will be about as wide as the window.
    const int room = width() - 3 * fontMetrics().height();
    header->resizeSection(0, room * 3 / 10);
    header->resizeSection(1, fontMetrics().horizontalAdvance(QStringLiteral("00000")) + fontMetrics().height());
    header->resizeSection(2, room / 5);
    header->resizeSection(3, room / 6);
    cboFormat->setFocus();
}

void frmImportGames::Browse()
{
    const auto format = GameListFormat(cboFormat->currentData().toInt());
    const QString filter = cboFormat->currentText() + QStringLiteral(" (") + GameListFilePatterns(format).join(u';')
                           + QStringLiteral(")|") + GameListFilePatterns(format).join(u';') + u'|'
                           + Text(AllFilesFilter);
    const QString folder = txtFile->text().isEmpty() ? QDir::homePath() : QFileInfo(txtFile->text()).absolutePath();
    const QString chosen = chooseFile({FileQuestion::Kind::Open, windowTitle(), folder, filter});
    if (chosen.isEmpty())
        return;
    txtFile->setText(QDir::toNativeSeparators(chosen));
    ShowPreview();
}

void frmImportGames::Run(const std::function<void()>& work)
{
    const auto show = [this](qint64 value, qint64 maximum, const QString& caption) {
        prgProgress->setVisible(maximum > 0);
        if (maximum <= 0)
            return;
        prgProgress->setMessage(caption);
        prgProgress->setUpperLimit(double(maximum));
        prgProgress->setProgressValue(double(value));
    };
    RunLong(show, cmdClose, {cmdImport, cboFormat, txtFile, cmdBrowse, cboEmulators, txtMap, chkOverwrite}, work);
    prgProgress->hide();
}

GameImportOptions frmImportGames::ListOptions() const
{
    GameImportOptions options;
    options.format = GameListFormat(cboFormat->currentData().toInt());
    options.listFile = txtFile->text().trimmed();
    for (const QString& pair : txtMap->text().split(u';', Qt::SkipEmptyParts)) {
        if (const auto mapping = ImportPathMap::Parse(pair.trimmed()))
            options.pathMap.append(*mapping);
    }
    return options;
}

bool frmImportGames::MapIsValid() const
{
    const QStringList pairs = txtMap->text().split(u';', Qt::SkipEmptyParts);
    return std::all_of(pairs.cbegin(), pairs.cend(), [](const QString& pair) {
        return pair.trimmed().isEmpty() || ImportPathMap::Parse(pair.trimmed()).has_value();
    });
}

QString frmImportGames::PreviewKey() const
{
    return cboFormat->currentText() + u'\n' + txtFile->text().trimmed() + u'\n' + txtMap->text().trimmed();
}

void frmImportGames::ShowPreview()
{
    const QString file = txtFile->text().trimmed();
    const QString previewing = PreviewKey();
    if (previewing == m_previewed || Running() || !MapIsValid())
        return;
    m_previewed = previewing;
    m_readable = false;
    lvwPreview->clear();
    lblCount->clear();
    lblResult->clear();
    if (!file.isEmpty()) {
        GameImportOptions options = ListOptions();
        options.progressCaption = Text(ReadingText);
        GameListPreview preview;
        Run([&] { preview = PreviewGameList(options, PreviewRows, &m_context.prompter); });
        for (const ImportedGame& game : std::as_const(preview.rows)) {
            auto* row = new QTreeWidgetItem(lvwPreview, {game.name, game.year, game.maker, game.genre, game.path});
            row->setToolTip(4, game.path);
        }
        m_readable = preview.readable;
        if (preview.stopped)
            m_previewed.clear(); // read it again when asked
        else if (preview.readable)
            lblCount->setText(Text(CountText).arg(preview.count));
        else
            lblCount->setText(Text(UnreadableText).arg(preview.problem.text()));
    }
    UpdateImport();
}

void frmImportGames::UpdateImport()
{
    // A list is imported only once it was read to its end; an edited name is read first.
    const bool previewed = m_previewed == PreviewKey();
    cmdImport->setEnabled(!txtFile->text().trimmed().isEmpty() && !cboEmulators->currentText().trimmed().isEmpty()
                          && MapIsValid() && (!previewed || m_readable));
}

void frmImportGames::Import()
{
    ShowPreview();
    if (!cmdImport->isEnabled())
        return;
    GameImportOptions options = ListOptions();
    options.emulatorIndex = ChosenEmulator();
    if (options.emulatorIndex < 0)
        options.newEmulator = cboEmulators->currentText().trimmed();
    options.overwrite = chkOverwrite->isChecked();
    options.progressCaption = Text(ImportingText);
    GameImportSummary summary;
    lblResult->clear();
    Run([&] { summary = ImportGames(m_context, options); });
    switch (summary.outcome) {
    case GameImportSummary::Imported:
        m_imported = m_imported || summary.added > 0 || summary.updated > 0;
        if (summary.emulatorCreated) {
            m_createdEmulator = true;
            // Further lists can go into it as into any other.
            ToolControls::FillEmulators(cboEmulators, ToolEmulators(m_context.catalogue));
            cboEmulators->setCurrentIndex(cboEmulators->findData(summary.emulatorIndex));
        }
        lblResult->setText(SummaryText(summary));
        break;
    case GameImportSummary::Stopped:
        m_context.localiser.DisplayMessage(Message::ImportStopped, QString(), msgbox::Information);
        break;
    case GameImportSummary::Unreadable:
        m_context.localiser.DisplayMessage(Message::GamesNotImported, summary.problem.text(), msgbox::Exclamation);
        break;
    case GameImportSummary::NoEmulator:
        break;
    case GameImportSummary::EmulatorNameRefused:
    {
        if (const auto message = editormessages::NameProblemMessage(summary.emulatorName))
            m_context.localiser.DisplayMessage(message->message, message->replacement, editormessages::WarningStyle);
        cboEmulators->setFocus();
        return;
    }
    }
    cmdClose->setFocus();
}

int frmImportGames::ChosenEmulator() const
{
    // Typed or chosen, the name decides: letter case as the catalogue compares names.
    const int item = cboEmulators->findText(cboEmulators->currentText().trimmed(), Qt::MatchFixedString);
    return item < 0 ? -1 : cboEmulators->itemData(item).toInt();
}

QString frmImportGames::SummaryText(const GameImportSummary& summary) const
{
    QStringList lines;
    if (summary.emulatorCreated)
        lines << Text(CreatedText).arg(m_context.catalogue.emulator(EmulatorId(summary.emulatorIndex)).strName);
    lines << Text(SummaryLine).arg(summary.added).arg(summary.updated).arg(summary.unchanged).arg(summary.skipped);
    for (auto it = summary.counts.cbegin(); it != summary.counts.cend(); ++it)
        lines << Text(NoteTexts[int(it.key())]).arg(it.value());
    return lines.join(u'\n');
}

} // namespace kavra
