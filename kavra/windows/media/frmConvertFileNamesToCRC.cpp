#include "windows/media/frmConvertFileNamesToCRC.h"

#include "app/AppContext.h"
#include "localisation/widgets/FormText.h"
#include "ui/clsProgressBar.h"
#include "windows/shared/ToolControls.h"
#include "windows/shared/DialogButtons.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kavra {

frmConvertFileNamesToCRC::frmConvertFileNamesToCRC(AppContext& context, QWidget* parent)
    : ToolDialog(context, QStringLiteral("frmConvertFileNamesToCRC"), parent)
    , m_wizard(context)
{
    setWindowTitle(QStringLiteral("Filename to CRC converter wizard"));
    fraInformation = new QGroupBox(this);
    fraInformation->setObjectName(QStringLiteral("fraInformation"));
    lblStageInformation = new QLabel(fraInformation);
    lblStageInformation->setObjectName(QStringLiteral("lblStageInformation"));
    lblStageInformation->setWordWrap(true);
    lblStageInformation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblStageInformation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for the longest page text, which wraps.
    lblStageInformation->setMinimumSize(40 * fontMetrics().averageCharWidth(), 5 * fontMetrics().lineSpacing());
    cboEmulators = new QComboBox(fraInformation);
    cboEmulators->setObjectName(QStringLiteral("cboEmulators"));
    m_lblEmulators = ToolControls::Label(fraInformation, QStringLiteral("lblEmulators"),
                                         QStringLiteral("Emula&tor to match:"), cboEmulators);
    auto* answers = new QButtonGroup(this);
    const char* const answerTexts[] = {"Yes", "No"};
    for (int i = 0; i < 2; ++i) {
        optDeleteRenamedFiles[i] = new QRadioButton(QString::fromLatin1(answerTexts[i]), fraInformation);
        optDeleteRenamedFiles[i]->setObjectName(QStringLiteral("optDeleteRenamedFiles"));
        optDeleteRenamedFiles[i]->setProperty(ControlIndexProperty, i);
        answers->addButton(optDeleteRenamedFiles[i], i);
    }
    picProgress = new QWidget(fraInformation);
    picProgress->setObjectName(QStringLiteral("picProgress"));
    picProgress->setMinimumHeight(fontMetrics().height() + 8);
    picProgress->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_progress = new clsProgressBar(this);
    m_progress->setDestinationObject(picProgress);
    m_progress->setDisplayPercentage(true);
    // The bar is laid over its text with exclusive-or: this flood shows the
    // navy of the other progress bars, with the text over it in light yellow.
    const QColor window = picProgress->palette().color(QPalette::Window);
    m_progress->setFloodColour(QColor(window.red(), window.green(), window.blue() ^ 128));
    lblProcessInfo = new QLabel(fraInformation);
    lblProcessInfo->setObjectName(QStringLiteral("lblProcessInfo"));
    lblProcessInfo->setWordWrap(true);
    cmdBack = ToolControls::Button(this, QStringLiteral("cmdBack"), QStringLiteral("<< &Back"));
    cmdNext = ToolControls::Button(this, QStringLiteral("cmdNext"), QStringLiteral("&Next >>"));
    cmdNext->setDefault(true);
    cmdCancel = ToolControls::Button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));

    auto* emulator = new QHBoxLayout;
    emulator->addWidget(m_lblEmulators);
    emulator->addWidget(cboEmulators, 1);
    auto* information = new QVBoxLayout(fraInformation);
    information->addWidget(lblStageInformation, 1);
    information->addLayout(emulator);
    information->addWidget(optDeleteRenamedFiles[0]);
    information->addWidget(optDeleteRenamedFiles[1]);
    information->addWidget(picProgress);
    information->addWidget(lblProcessInfo);
    auto* buttons = DialogButtons::Row({cmdBack, cmdNext, cmdCancel});
    auto* column = new QVBoxLayout(this);
    column->addWidget(fraInformation, 1);
    column->addLayout(buttons);

    ToolControls::FillEmulators(cboEmulators, m_wizard.Emulators());
    connect(cboEmulators, &QComboBox::currentIndexChanged, this, [this] {
        m_wizard.ChooseEmulator(ToolControls::ChosenEmulator(cboEmulators));
        ShowPage();
    });
    connect(cmdNext, &QPushButton::clicked, this, &frmConvertFileNamesToCRC::Next);
    connect(cmdBack, &QPushButton::clicked, this, &frmConvertFileNamesToCRC::Back);
    connect(cmdCancel, &QPushButton::clicked, this, &frmConvertFileNamesToCRC::reject);
    ShowPage();
    FinishLoading(QSize(460, 300));
}

void frmConvertFileNamesToCRC::ShowPage()
{
    const CrcConverterWizard::Page page = m_wizard.CurrentPage();
    const bool last = page.stage == CrcConverterWizard::kLastPage;
    lblStageInformation->setText(last ? m_wizard.FinishedText() : Text(page.pageText));
    lblProcessInfo->setText(page.statusText > 0 ? Text(page.statusText) : QString());
    m_lblEmulators->setVisible(page.showEmulators);
    cboEmulators->setVisible(page.showEmulators);
    for (QRadioButton* option : optDeleteRenamedFiles)
        option->setVisible(page.showYesNo);
    optDeleteRenamedFiles[page.yesSelected ? 0 : 1]->setChecked(true);
    picProgress->setVisible(page.showProgress);
    cmdBack->setVisible(page.backVisible);
    cmdNext->setEnabled(page.nextEnabled);
    cmdNext->setText(Text(page.nextCaption));
    if (page.showEmulators)
        cboEmulators->setFocus();
    else if (page.showYesNo)
        optDeleteRenamedFiles[page.yesSelected ? 0 : 1]->setFocus();
    else
        cmdNext->setFocus();
}

void frmConvertFileNamesToCRC::Next()
{
    if (m_wizard.Stage() == CrcConverterWizard::kLastPage - 1) {
        Convert();
        return;
    }
    if (m_wizard.Next(optDeleteRenamedFiles[0]->isChecked()) == CrcConverterWizard::Step::Close) {
        accept();
        return;
    }
    ShowPage();
}

void frmConvertFileNamesToCRC::Back()
{
    m_wizard.Back();
    ShowPage();
}

void frmConvertFileNamesToCRC::Convert()
{
    const bool yes = optDeleteRenamedFiles[0]->isChecked();
    lblStageInformation->setText(Text(MediaCrcRenamer::kProgressText));
    lblProcessInfo->clear();
    for (QRadioButton* option : optDeleteRenamedFiles)
        option->hide();
    m_progress->setMessage(Text(MediaCrcRenamer::kProgressText));
    m_progress->setUpperLimit(0);
    picProgress->show();
    repaint();
    const auto show = [this](qint64 value, qint64 maximum, const QString& caption) {
        if (maximum <= 0)
            return;
        m_progress->setMessage(caption);
        m_progress->setUpperLimit(double(maximum));
        m_progress->setProgressValue(double(value));
    };
    RunLong(show, cmdCancel, {cmdBack, cmdNext}, [&] { (void)m_wizard.Next(yes); });
    const MediaCrcRenamer::Result& run = m_wizard.LastRun();
    if (run.status == MediaCrcRenamer::Result::Status::ResultsFileFailed) {
        if (run.message)
            m_context.localiser.DisplayMessage(*run.message, run.replacement, msgbox::Exclamation);
        // Back to the page that runs it, to try again or leave.
        m_wizard.Back();
    }
    ShowPage();
}

} // namespace kavra
