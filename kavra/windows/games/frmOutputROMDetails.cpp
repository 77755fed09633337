#include "windows/games/frmOutputROMDetails.h"

#include "app/AppContext.h"
#include "localisation/widgets/FormText.h"
#include "games/RomDetailsReport.h"
#include "windows/shared/ToolControls.h"

#include <velmar/PowerLabel.h>
#include <velmar/ProgressBar.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kavra {

namespace {
constexpr int TextFilesText = 245;
constexpr int HtmlFilesText = 164;
constexpr int BrowseTitleText = 46;
constexpr int WrittenText = 295;
constexpr int StoppedText = 296;

QCheckBox* CheckBox(QWidget* parent, const QString& name, int index, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    if (index >= 0)
        box->setProperty(ControlIndexProperty, index);
    return box;
}
} // namespace

frmOutputROMDetails::frmOutputROMDetails(AppContext& context, QWidget* parent)
    : ToolDialog(context, QStringLiteral("frmOutputROMDetails"), parent)
{
    setWindowTitle(QStringLiteral("Output GAME/ROM details"));
    pwlOutputOptions =
        ToolControls::Heading(this, QStringLiteral("pwlOutputOptions"), QStringLiteral("Output options"));
    txtOutputFile = new QLineEdit(this);
    txtOutputFile->setObjectName(QStringLiteral("txtOutputFile"));
    QLabel* lblOutputFile =
        ToolControls::Label(this, QStringLiteral("lblOutputFile"), QStringLiteral("Output file:"), txtOutputFile);
    cmdBrowseToBatch = ToolControls::Button(this, QStringLiteral("cmdBrowseToBatch"), QStringLiteral("..."));
    cboEmulators = new QComboBox(this);
    cboEmulators->setObjectName(QStringLiteral("cboEmulators"));
    QLabel* lblEmulators =
        ToolControls::Label(this, QStringLiteral("lblEmulators"), QStringLiteral("Emula&tor:"), cboEmulators);
    auto* style = new QButtonGroup(this);
    const char* const styleTexts[] = {"Output as HTML", "Output as plain text"};
    for (int i = 0; i < 2; ++i) {
        optOutputStyle[i] = new QRadioButton(QString::fromLatin1(styleTexts[i]), this);
        optOutputStyle[i]->setObjectName(QStringLiteral("optOutputStyle"));
        optOutputStyle[i]->setProperty(ControlIndexProperty, i);
        style->addButton(optOutputStyle[i], i);
    }
    optOutputStyle[0]->setChecked(true);

    pwlIncludeOptions =
        ToolControls::Heading(this, QStringLiteral("pwlIncludeOptions"), QStringLiteral("Items to include"));
    const QString include = QStringLiteral("chkInclude");
    chkInclude[ExtractedFile] = CheckBox(this, include, ExtractedFile, QStringLiteral("Include extracted file"));
    chkHidePaths = CheckBox(this, QStringLiteral("chkHidePaths"), -1, QStringLiteral("Hide path on game file"));
    chkInclude[GameName] = CheckBox(this, include, GameName, QStringLiteral("Include game name"));
    chkInclude[ManufacturerAndYear] =
        CheckBox(this, include, ManufacturerAndYear, QStringLiteral("Include game manufacturer and year"));
    chkInclude[Crc] = CheckBox(this, include, Crc, QStringLiteral("Include 32-bit CRC"));
    chkInclude[ExtractedFile]->setEnabled(false);
    chkInclude[Crc]->setEnabled(false);

    prgProgress = ToolControls::ProgressBar(this, QStringLiteral("prgProgress"));
    lblResult = new QLabel(this);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    lblResult->setWordWrap(true);
    lblResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdGo = ToolControls::Button(this, QStringLiteral("cmdGo"), QStringLiteral("Go"));
    cmdGo->setDefault(true);
    cmdGo->setEnabled(false);
    cmdCancel = ToolControls::Button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));

    auto* output = new QGridLayout;
    output->addWidget(lblOutputFile, 0, 0);
    output->addWidget(txtOutputFile, 0, 1);
    output->addWidget(cmdBrowseToBatch, 0, 2);
    output->addWidget(lblEmulators, 1, 0);
    output->addWidget(cboEmulators, 1, 1, 1, 2);
    output->addWidget(optOutputStyle[0], 2, 1, 1, 2);
    output->addWidget(optOutputStyle[1], 3, 1, 1, 2);
    output->setColumnStretch(1, 1);
    auto* items = new QGridLayout;
    items->addWidget(chkInclude[ExtractedFile], 0, 0);
    items->addWidget(chkHidePaths, 0, 1);
    items->addWidget(chkInclude[GameName], 1, 0);
    items->addWidget(chkInclude[ManufacturerAndYear], 2, 0, 1, 2);
    items->addWidget(chkInclude[Crc], 3, 0, 1, 2);
    items->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblResult, 1);
    buttons->addWidget(cmdGo, 0, Qt::AlignTop);
    buttons->addWidget(cmdCancel, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout(this);
    column->addWidget(pwlOutputOptions);
    column->addLayout(output);
    column->addWidget(pwlIncludeOptions);
    column->addLayout(items);
    column->addStretch();
    column->addWidget(prgProgress);
    column->addLayout(buttons);

    ToolControls::FillEmulators(cboEmulators, RomDetailsReport::Emulators(context.catalogue));
    connect(cboEmulators, &QComboBox::currentIndexChanged, this, &frmOutputROMDetails::EmulatorChosen);
    connect(txtOutputFile, &QLineEdit::textChanged, this, &frmOutputROMDetails::UpdateGo);
    connect(cmdBrowseToBatch, &QPushButton::clicked, this, &frmOutputROMDetails::Browse);
    connect(cmdGo, &QPushButton::clicked, this, &frmOutputROMDetails::Go);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOutputROMDetails::reject);
    FinishLoading(QSize(440, 340));
}

void frmOutputROMDetails::EmulatorChosen()
{
    const bool imageItems =
        RomDetailsReport::ImageItemsApply(m_context.catalogue, ToolControls::ChosenEmulator(cboEmulators));
    chkInclude[ExtractedFile]->setEnabled(imageItems);
    chkInclude[Crc]->setEnabled(imageItems);
    UpdateGo();
}

void frmOutputROMDetails::UpdateGo()
{
    // "Go" has nothing to do without a file or without an emulator.
    cmdGo->setEnabled(!txtOutputFile->text().isEmpty() && ToolControls::ChosenEmulator(cboEmulators) >= 0);
}

void frmOutputROMDetails::Browse()
{
    const QString filter = Text(TextFilesText) + u'|' + Text(HtmlFilesText);
    const QString chosen =
        chooseFile({FileQuestion::Kind::Save, Text(BrowseTitleText), m_context.gstrAppPath, filter});
    if (!chosen.isEmpty())
        txtOutputFile->setText(chosen);
}

void frmOutputROMDetails::Go()
{
    if (!cmdGo->isEnabled())
        return;
    // A box that is checked but disabled counts as not checked.
    const auto included = [this](Include item) { return chkInclude[item]->isEnabled() && chkInclude[item]->isChecked(); };
    RomDetailsReport::Options options;
    options.emulator = ToolControls::ChosenEmulator(cboEmulators);
    options.html = optOutputStyle[0]->isChecked();
    options.includeExtractedFile = included(ExtractedFile);
    options.hidePaths = chkHidePaths->isChecked();
    options.includeName = included(GameName);
    options.includeManufacturerAndYear = included(ManufacturerAndYear);
    options.includeCrc = included(Crc);
    const QString path = txtOutputFile->text();

    lblResult->clear();
    RomDetailsReport::Result result;
    const auto show = [this](qint64 value, qint64 maximum, const QString& caption) {
        prgProgress->setVisible(maximum > 0);
        if (maximum <= 0)
            return;
        prgProgress->setMessage(caption);
        prgProgress->setUpperLimit(double(maximum));
        prgProgress->setProgressValue(double(value));
    };
    QList<QWidget*> idle{cmdGo, txtOutputFile, cmdBrowseToBatch, cboEmulators, optOutputStyle[0], optOutputStyle[1],
                         chkHidePaths};
    for (QCheckBox* box : chkInclude)
        idle << box;
    RunLong(show, cmdCancel, idle, [&] { result = RomDetailsReport::Write(m_context, options, path); });
    prgProgress->hide();
    switch (result.status) {
    case RomDetailsReport::Result::Status::Written:
        lblResult->setText(Text(WrittenText) + u' ' + QString::number(result.games));
        break;
    case RomDetailsReport::Result::Status::Stopped:
        lblResult->setText(Text(StoppedText));
        break;
    case RomDetailsReport::Result::Status::WriteFailed:
        if (result.message)
            m_context.localiser.DisplayMessage(*result.message, result.replacement, msgbox::Exclamation);
        break;
    case RomDetailsReport::Result::Status::NoOutputFile:
    case RomDetailsReport::Result::Status::NoEmulator:
        break;
    }
}

} // namespace kavra
