/*
 * Reads the key and value entries of a configuration file and lets the user pick one. Choose runs
 * the window modally and returns the picked entry, or nothing. The first read starts from a zero
 * timer after the window is first shown, and each read then runs synchronously inside Read.
 * Meanwhile the Progress prompter moves the bar and pumps events, so Stop, Cancel and closing
 * still work during a read. m_reading, m_stop and m_closed tie these together: a new read starts
 * only when none is running. reject asks a running read to stop and keeps Read from touching the
 * window once it returns.
 */
#include "windows/emulators/frmConfigurationEntries.h"

#include "app/AppContext.h"
#include "emulators/EditorMessages.h"
#include "localisation/widgets/FormText.h"
#include "prompts/EventPump.h"
#include "ui/clsProgressBar.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/WindowStart.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kavra {

namespace {
// Item numbers of the localiser's runtime texts for the two column headers, the progress message
// and the three status texts.
constexpr int KeyColumnText = 12;
constexpr int ValueColumnText = 41;
constexpr int KeyColumnWidth = 303; // 4550 twips
constexpr int ReadingText = 272;
constexpr int StoppedText = 273;
constexpr int TooManyText = 274;
constexpr int NoEntriesText = 275;
} // namespace

// Shows the reading's progress in the window and answers the reader's
// question whether to stop with the Stop button.
class frmConfigurationEntries::Progress : public Prompter {
public:
    explicit Progress(frmConfigurationEntries& window) : m_window(window) {}

    // Messages and input boxes go straight to the application's own prompter.
    int showMessage(const PromptMessage& message) override { return m_window.m_context.prompter.showMessage(message); }
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& text) override
    {
        return m_window.m_context.prompter.inputBox(prompt, title, text);
    }
    void progress(qint64 value, qint64 maximum, const QString&) override
    {
        clsProgressBar& bar = *m_window.m_progress;
        // A maximum of zero or less gives no total to measure against, so the bar is left as it
        // is.
        if (maximum <= 0)
            return;
        // The upper limit is set only when it differs, so repeated updates change just the value.
        if (bar.UpperLimit() != double(maximum))
            bar.setUpperLimit(double(maximum));
        bar.setProgressValue(double(value));
    }
    bool processEvents() override
    {
        m_events.Pump();
        // Events are pumped first, so a Stop press or a close is seen here. The answer tells the
        // reader whether to stop.
        return m_window.m_stop;
    }

private:
    frmConfigurationEntries& m_window;
    EventPump m_events;
};

frmConfigurationEntries::frmConfigurationEntries(AppContext& context, const QString& configurationFile,
                                                 QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_file(configurationFile)
{
    setObjectName(QStringLiteral("frmConfigurationEntries"));
    setWindowTitle(QStringLiteral("Available settings in configuration file"));
    auto* layout = new QVBoxLayout(this);
    auto* options = new QGroupBox(this);
    options->setObjectName(QStringLiteral("fraEquals"));
    auto* optionRow = new QHBoxLayout(options);
    // Both radio buttons share one object name and carry their index in ControlIndexProperty.
    const char* captions[] = {"Entries &must include equals", "Entries &don't have to include equals"};
    for (int i = 0; i < 2; ++i) {
        optEquals[i] = new QRadioButton(QString::fromUtf8(captions[i]), options);
        optEquals[i]->setObjectName(QStringLiteral("optEquals"));
        optEquals[i]->setProperty(ControlIndexProperty, i);
        optionRow->addWidget(optEquals[i]);
    }
    optionRow->addStretch(1);
    optEquals[0]->setChecked(true);
    layout->addWidget(options);

    lvwEntries = new QTreeWidget(this);
    lvwEntries->setObjectName(QStringLiteral("lvwEntries"));
    lvwEntries->setRootIsDecorated(false);
    lvwEntries->setUniformRowHeights(true);
    lvwEntries->setHeaderLabels(
        {context.localiser.RuntimeTextItem(KeyColumnText), context.localiser.RuntimeTextItem(ValueColumnText)});
    lvwEntries->setColumnWidth(0, KeyColumnWidth);
    layout->addWidget(lvwEntries, 1);

    auto* statusRow = new QHBoxLayout;
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    picProgress = new QWidget(this);
    picProgress->setObjectName(QStringLiteral("picProgress"));
    // The progress area is one text line high plus a small margin.
    picProgress->setFixedHeight(QFontMetrics(font()).height() + 8);
    m_progress = new clsProgressBar(this);
    m_progress->setDestinationObject(picProgress);
    m_progress->setMessage(context.localiser.RuntimeTextItem(ReadingText));
    cmdStop = new QPushButton(QStringLiteral("&Stop"), this);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->setAutoDefault(false);
    statusRow->addWidget(lblStatus, 1);
    statusRow->addWidget(picProgress, 1);
    statusRow->addWidget(cmdStop);
    layout->addLayout(statusRow);
    picProgress->hide();
    cmdStop->hide();

    const DialogButtons buttons = DialogButtons::AddTo(layout, this, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    // OK stays disabled until a row is selected; the selection handler below keeps it in step.
    cmdOK->setEnabled(false);

    connect(cmdStop, &QPushButton::clicked, this, [this] { m_stop = true; });
    connect(cmdOK, &QPushButton::clicked, this, &frmConfigurationEntries::Take);
    connect(lvwEntries, &QTreeWidget::itemDoubleClicked, this, &frmConfigurationEntries::Take);
    connect(lvwEntries, &QTreeWidget::itemSelectionChanged, this,
            [this] { cmdOK->setEnabled(!lvwEntries->selectedItems().isEmpty()); });
    // toggled fires when the first button is checked and when it is unchecked, so choosing either
    // button re-reads. The re-read happens only after the first read has started and while no read
    // is running.
    connect(optEquals[0], &QRadioButton::toggled, this, [this] {
        if (m_started && !m_reading)
            Read();
    });

    WindowStart::ApplyInterfaceFont(this, context.settings.gstrFont);
    SetFormText(context.localiser, this);
    setMinimumSize(400, 280);
    WindowStart::SizeWithinScreen(this, QSize(500, 420));
    WindowStart::CentreWindow(this, false);
}

frmConfigurationEntries::~frmConfigurationEntries() = default;

std::optional<ConfigurationEntry> frmConfigurationEntries::Choose(AppContext& context, const QString& configurationFile,
                                                                  QWidget* parent)
{
    frmConfigurationEntries window(context, configurationFile, parent);
    window.exec();
    return window.Chosen();
}

void frmConfigurationEntries::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The guard keeps a second show from starting another read.
    if (m_started)
        return;
    m_started = true;
    // Once the window is on the screen, so its progress shows.
    QTimer::singleShot(0, this, &frmConfigurationEntries::Read);
}

void frmConfigurationEntries::Read()
{
    // A read already running, or a closed window, leaves everything as it is.
    if (m_reading || m_closed)
        return;
    m_started = true;
    m_reading = true;
    m_stop = false;
    m_chosen.reset();
    lvwEntries->clear();
    m_entries.clear();
    cmdOK->setEnabled(false);
    for (QRadioButton* option : optEquals)
        option->setEnabled(false);
    lblStatus->hide();
    picProgress->show();
    cmdStop->show();
    // The upper limit is reset first, so the bar takes the new total from the first progress
    // report.
    m_progress->setUpperLimit(0);
    Progress progress(*this);
    // The reader is told whether entries must contain an equals sign, and it polls progress to
    // learn whether to stop.
    const ConfigurationFileEntries::Result result =
        ConfigurationFileEntries::Read(m_file, optEquals[0]->isChecked(), &progress);
    m_reading = false;
    picProgress->hide();
    cmdStop->hide();
    for (QRadioButton* option : optEquals)
        option->setEnabled(true);
    // If the window was closed during the read, its results are dropped and nothing more is shown.
    if (m_closed)
        return;
    // An unreadable file is reported as a warning, and the window then closes with no choice.
    if (!result.readable) {
        m_context.localiser.DisplayMessage(Message::ConfigurationUnreadable, m_file, editormessages::WarningStyle);
        reject();
        return;
    }
    Fill(result);
}

void frmConfigurationEntries::Fill(const ConfigurationFileEntries::Result& result)
{
    m_entries = result.entries;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_entries.size());
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        auto* row = new QTreeWidgetItem({m_entries[i].key, m_entries[i].value});
        // Each row keeps its entry's index, so Take can map a selected row back to m_entries.
        row->setData(0, Qt::UserRole, int(i));
        rows.append(row);
    }
    lvwEntries->addTopLevelItems(rows);
    const clsLocaliser& texts = m_context.localiser;
    QString status;
    // An incomplete read shows the stopped text if Stop was pressed, or the too-many text
    // otherwise. A complete read with no entries shows the no-entries text. In every other case
    // the status line is hidden.
    if (!result.complete)
        status = texts.RuntimeTextItem(m_stop ? StoppedText : TooManyText);
    else if (m_entries.isEmpty())
        status = texts.RuntimeTextItem(NoEntriesText);
    lblStatus->setText(status);
    lblStatus->setVisible(!status.isEmpty());
    if (!rows.isEmpty())
        lvwEntries->setFocus();
}

void frmConfigurationEntries::Take()
{
    const QList<QTreeWidgetItem*> rows = lvwEntries->selectedItems();
    if (rows.isEmpty())
        return;
    // value() gives a default entry for an index outside m_entries.
    m_chosen = m_entries.value(rows.first()->data(0, Qt::UserRole).toInt());
    accept();
}

// QDialog sends Escape and closing the window through reject, so all of them stop a running read.
// Clearing the choice makes Choose return nothing.
void frmConfigurationEntries::reject()
{
    // A reading under way ends at its next look at the Stop button.
    m_stop = true;
    m_closed = true;
    m_chosen.reset();
    QDialog::reject();
}

} // namespace kavra
