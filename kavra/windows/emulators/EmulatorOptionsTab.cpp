#include "windows/emulators/EmulatorOptionsTab.h"

#include "app/AppContext.h"
#include "emulators/EmulatorEditor.h"
#include "localisation/widgets/FormText.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/FileDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kavra {

namespace {
constexpr int InformationFileFilter = 106;
constexpr int InformationFileTitle = 19;
} // namespace

EmulatorOptionsTab::EmulatorOptionsTab(AppContext& context, EmulatorEditor& editor, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_editor(editor)
{
    auto* layout = new QVBoxLayout(this);
    auto* options = new QGroupBox(QStringLiteral("General emulator options"), this);
    options->setObjectName(QStringLiteral("fraEmulatorOptions"));
    auto* grid = new QGridLayout(options);
    const char* launch[] = {"Direct Launchin&g", "&Batch Launching"};
    for (int i = 0; i < 2; ++i) {
        optLaunch[i] = new QRadioButton(QString::fromUtf8(launch[i]), options);
        optLaunch[i]->setObjectName(QStringLiteral("optLaunch"));
        optLaunch[i]->setProperty(ControlIndexProperty, i);
        grid->addWidget(optLaunch[i], 0, i);
    }
    const auto check = [&](const char* name, const char* caption, bool EmulatorRecord::*member, int row, int column) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), options);
        box->setObjectName(QString::fromLatin1(name));
        grid->addWidget(box, row, column);
        connect(box, &QCheckBox::toggled, this, [this, member](bool on) {
            if (m_loading)
                return;
            m_editor.Details().*member = on;
            UpdateDependencies();
        });
        return box;
    };
    chkSingleImage = check("chkSingleImage", "Single &ROM/disk Image", &EmulatorRecord::booSingleImage, 1, 0);
    chkMultipleImages =
        check("chkMultipleImages", "Games may be on multiple ROMs/disks", &EmulatorRecord::booMultipleImages, 1, 1);
    chkSingleGameEmulator =
        check("chkSingleGameEmulator", "&Single Game Emulator", &EmulatorRecord::booSingleGameEmulator, 2, 0);
    chkIncludeFullPath = check("chkIncludeFullPath", "Include full ROM/dis&k path in game details",
                               &EmulatorRecord::booIncludeFullPath, 2, 1);
    chkProcessZips = check("chkProcessZips", "Allow emulator to process &zipfiles", &EmulatorRecord::booProcessZips, 3, 0);
    chkUseTSRs = check("chkUseTSRs", "Use configured TSRs with this emulator", &EmulatorRecord::booUseTSRs, 3, 1);
    connect(optLaunch[0], &QRadioButton::toggled, this, [this](bool direct) {
        if (m_loading)
            return;
        m_editor.Details().booDirectLaunch = direct;
        UpdateDependencies();
    });
    layout->addWidget(options);

    auto* information = new QGroupBox(QStringLiteral("Dynamic game information building"), this);
    information->setObjectName(QStringLiteral("fraGameInformation"));
    auto* form = new QGridLayout(information);
    form->setColumnStretch(1, 1);
    int row = 0;
    const auto field = [&](const char* labelName, const char* caption, const char* boxName,
                           QString EmulatorRecord::*member) {
        auto* box = new QLineEdit(information);
        box->setObjectName(QString::fromLatin1(boxName));
        auto* label = new QLabel(QString::fromUtf8(caption), information);
        label->setObjectName(QString::fromLatin1(labelName));
        label->setBuddy(box);
        form->addWidget(label, row, 0);
        form->addWidget(box, row, 1);
        connect(box, &QLineEdit::textChanged, this, [this, member](const QString& text) {
            if (m_loading)
                return;
            m_editor.Details().*member = text;
            UpdateDependencies();
        });
        ++row;
        return box;
    };
    txtGameInfoFile = field("lblGameInfoFile", "Information  file:", "txtGameInfoFile", &EmulatorRecord::strGameInfoFile);
    cmdBrowseGameInfo = DialogButtons::Browse(information, QStringLiteral("cmdBrowseGameInfo"));
    form->addWidget(cmdBrowseGameInfo, 0, 2);
    connect(cmdBrowseGameInfo, &QPushButton::clicked, this, &EmulatorOptionsTab::BrowseGameInfo);
    txtGameIdentifier = field("lblGameIdentifier", "Game identifier:", "txtGameIdentifier", &EmulatorRecord::strGameIdentifier);
    txtEndOfBlockIdentifier = field("lblEndOfBlockIdentifier", "End of block identifier:", "txtEndOfBlockIdentifier",
                                    &EmulatorRecord::strEndOfBlockIdentifier);
    txtCloneVariantIdentifier = field("lblCloneVariantIdentifier", "Clone identifier:", "txtCloneVariantIdentifier",
                                      &EmulatorRecord::strCloneVariantIdentifier);
    txtInformationBlockIdentifier = field("lblInformationBlockIdentifier", "Information block identifier:",
                                          "txtInformationBlockIdentifier", &EmulatorRecord::strInformationBlockIdentifier);
    const char* display[] = {"Display ALL of the game information text", "Display information only from block identifier"};
    for (int i = 0; i < 2; ++i) {
        optDisplayInfo[i] = new QRadioButton(QString::fromUtf8(display[i]), information);
        optDisplayInfo[i]->setObjectName(QStringLiteral("optDisplayInfo"));
        optDisplayInfo[i]->setProperty(ControlIndexProperty, i);
        form->addWidget(optDisplayInfo[i], row++, 0, 1, 3);
    }
    chkDisplayAllIfNotFound = new QCheckBox(QStringLiteral("Display ALL of the text when the block identifier is missing"),
                                            information);
    chkDisplayAllIfNotFound->setObjectName(QStringLiteral("chkDisplayAllIfNotFound"));
    form->addWidget(chkDisplayAllIfNotFound, row++, 0, 1, 3);
    connect(optDisplayInfo[0], &QRadioButton::toggled, this, [this](bool all) {
        if (m_loading)
            return;
        m_editor.Details().booDisplayAllInfo = all;
        UpdateDependencies();
    });
    connect(chkDisplayAllIfNotFound, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_loading)
            m_editor.Details().booDisplayAllIfNotFound = on;
    });
    layout->addWidget(information);
    layout->addStretch(1);
}

void EmulatorOptionsTab::Load()
{
    m_loading = true;
    const EmulatorRecord& details = m_editor.Details();
    optLaunch[details.booDirectLaunch ? 0 : 1]->setChecked(true);
    chkSingleImage->setChecked(details.booSingleImage);
    chkMultipleImages->setChecked(details.booMultipleImages);
    chkSingleGameEmulator->setChecked(details.booSingleGameEmulator);
    chkIncludeFullPath->setChecked(details.booIncludeFullPath);
    chkProcessZips->setChecked(details.booProcessZips);
    chkUseTSRs->setChecked(details.booUseTSRs);
    txtGameInfoFile->setText(details.strGameInfoFile);
    txtGameIdentifier->setText(details.strGameIdentifier);
    txtEndOfBlockIdentifier->setText(details.strEndOfBlockIdentifier);
    txtCloneVariantIdentifier->setText(details.strCloneVariantIdentifier);
    txtInformationBlockIdentifier->setText(details.strInformationBlockIdentifier);
    optDisplayInfo[details.booDisplayAllInfo ? 0 : 1]->setChecked(true);
    chkDisplayAllIfNotFound->setChecked(details.booDisplayAllIfNotFound);
    m_loading = false;
    UpdateDependencies();
}

void EmulatorOptionsTab::InformationBlockLeft()
{
    m_editor.InformationBlockLeft();
    m_loading = true;
    optDisplayInfo[m_editor.Details().booDisplayAllInfo ? 0 : 1]->setChecked(true);
    m_loading = false;
    UpdateDependencies();
}

void EmulatorOptionsTab::UpdateDependencies()
{
    const EditorStates::Options options = m_editor.Options();
    chkSingleImage->setEnabled(options.singleImage);
    chkMultipleImages->setEnabled(options.multipleImages);
    chkIncludeFullPath->setEnabled(options.fullPath);
    chkUseTSRs->setEnabled(options.useTSRs);
    chkDisplayAllIfNotFound->setEnabled(options.displayAllIfNotFound);
    // A chosen option stays usable until the box is left empty.
    optDisplayInfo[1]->setEnabled(options.displayFromBlock || optDisplayInfo[1]->isChecked());
}

void EmulatorOptionsTab::BrowseGameInfo()
{
    const clsLocaliser& texts = m_context.localiser;
    const std::optional<QString> file = FileDialogs::OpenFile(
        this, texts.RuntimeTextItem(InformationFileTitle), texts.RuntimeTextItem(InformationFileFilter),
        FileDialogs::StartFolder(txtGameInfoFile->text(),
                                 FileDialogs::StartFolder(m_editor.Details().strEXE, m_context.settings.gstrEmulatorPath)));
    if (file)
        txtGameInfoFile->setText(*file);
}

} // namespace kavra
