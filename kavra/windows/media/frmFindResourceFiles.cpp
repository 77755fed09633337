#include "windows/media/frmFindResourceFiles.h"

#include "app/AppContext.h"
#include "media/MediaSearch.h"
#include "ui/clsProgressBar.h"
#include "windows/media/frmDisplayResults.h"
#include "windows/shared/ctlMediaLocationManager.h"
#include "windows/shared/ToolControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavra {

namespace {
constexpr int SearchingText = 250;
} // namespace

frmFindResourceFiles::frmFindResourceFiles(AppContext& context, QWidget* parent)
    : ToolDialog(context, QStringLiteral("frmFindResourceFiles"), parent)
{
    setWindowTitle(QStringLiteral("Find Resource Files"));
    fraOptions = new QGroupBox(QStringLiteral("Options"), this);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    chkClearUnmatchedEntries = new QCheckBox(
        QStringLiteral("Check existing media items and remove those with &non-existing files"), fraOptions);
    chkClearUnmatchedEntries->setObjectName(QStringLiteral("chkClearUnmatchedEntries"));
    cboEmulators = new QComboBox(fraOptions);
    cboEmulators->setObjectName(QStringLiteral("cboEmulators"));
    lblEmulators = ToolControls::Label(fraOptions, QStringLiteral("lblEmulators"),
                                       QStringLiteral("Emula&tor to match:"), cboEmulators);
    // The locations searched are folders, whatever kind of media they hold.
    mlmSearchLocations = new ctlMediaLocationManager(context, this);
    mlmSearchLocations->setObjectName(QStringLiteral("mlmSearchLocations"));
    mlmSearchLocations->setSearchForFolder(true);
    picProgress = new QWidget(this);
    picProgress->setObjectName(QStringLiteral("picProgress"));
    picProgress->setMinimumHeight(fontMetrics().height() + 8);
    picProgress->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    picProgress->hide();
    m_progress = new clsProgressBar(this);
    m_progress->setDestinationObject(picProgress);
    m_progress->setDisplayPercentage(true);
    // The flood is laid over the background with exclusive-or; this one shows
    // as a blue of RGB(80, 80, 220).
    const QColor window = picProgress->palette().color(QPalette::Window);
    m_progress->setFloodColour(QColor(window.red() ^ 80, window.green() ^ 80, window.blue() ^ 220));
    cmdMatch = ToolControls::Button(this, QStringLiteral("cmdMatch"), QStringLiteral("&Match"));
    cmdMatch->setDefault(true);
    cmdCancel = ToolControls::Button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Close"));

    auto* emulator = new QHBoxLayout;
    emulator->addWidget(lblEmulators);
    emulator->addWidget(cboEmulators, 1);
    auto* options = new QVBoxLayout(fraOptions);
    options->addWidget(chkClearUnmatchedEntries);
    options->addLayout(emulator);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(picProgress, 1);
    buttons->addStretch();
    buttons->addWidget(cmdMatch);
    buttons->addWidget(cmdCancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(fraOptions);
    column->addWidget(mlmSearchLocations, 1);
    column->addLayout(buttons);
    setTabOrder(chkClearUnmatchedEntries, cboEmulators);
    setTabOrder(cboEmulators, mlmSearchLocations);

    for (const MediaSearch::EmulatorChoice& choice : MediaSearch::EmulatorChoices(context))
        cboEmulators->addItem(choice.text, choice.emulator);
    connect(cboEmulators, &QComboBox::currentIndexChanged, this, &frmFindResourceFiles::ShowLocations);
    connect(mlmSearchLocations, &ctlMediaLocationManager::MediaLocationsChanged, this,
            &frmFindResourceFiles::UpdateMatch);
    connect(cmdMatch, &QPushButton::clicked, this, &frmFindResourceFiles::MatchMediaFiles);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFindResourceFiles::reject);
    ShowLocations();
    FinishLoading(QSize(520, 400));
    cboEmulators->setFocus();
}

void frmFindResourceFiles::ShowLocations()
{
    mlmSearchLocations->setMediaLocations(MediaSearch::LocationsFor(m_context, cboEmulators->currentData().toInt()));
    UpdateMatch();
}

void frmFindResourceFiles::UpdateMatch()
{
    // Without a location there is nothing to search.
    cmdMatch->setEnabled(!mlmSearchLocations->MediaLocations().isEmpty());
}

void frmFindResourceFiles::MatchMediaFiles()
{
    const MediaSearch::Request request{cboEmulators->currentData().toInt(), mlmSearchLocations->MediaLocations(),
                                       chkClearUnmatchedEntries->isChecked()};
    cmdMatch->hide();
    m_progress->setMessage(Text(SearchingText));
    m_progress->setUpperLimit(0);
    m_progress->setProgressValue(0);
    picProgress->show();
    const auto show = [this](qint64 value, qint64 maximum, const QString& caption) {
        if (maximum <= 0)
            return;
        m_progress->setMessage(caption);
        m_progress->setUpperLimit(double(maximum));
        m_progress->setProgressValue(double(value));
    };
    RunLong(show, cmdCancel, {chkClearUnmatchedEntries, cboEmulators, mlmSearchLocations},
            [&] { m_result = MediaSearch(m_context).MatchMediaFiles(request); });
    picProgress->hide();
    cmdMatch->show();
    if (MediaSearch::OfferResults(m_context, m_result)) {
        frmDisplayResults results(m_context, MediaSearch::ResultLines(m_context.localiser, m_result), this);
        results.exec();
    }
    cmdMatch->setFocus();
}

} // namespace kavra
