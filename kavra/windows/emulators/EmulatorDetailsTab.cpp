#include "windows/emulators/EmulatorDetailsTab.h"

#include "app/AppContext.h"
#include "emulators/EmulatorEditor.h"
#include "emulators/EmulatorNames.h"
#include "localisation/widgets/FormText.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/FileDialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kavra {

namespace {
// What each browse button asks for: its dialog's filter and title (run-time
// texts; no filter: a folder), and whether it starts in the program's folder.
constexpr struct {
    int filter;
    int title;
    bool inProgramFolder;
} Browsing[] = {
    {160, 16, false}, {160, 16, false}, {106, 19, true}, {0, 20, true}, {163, 17, true}, {162, 145, true},
};
} // namespace

EmulatorDetailsTab::EmulatorDetailsTab(AppContext& context, EmulatorEditor& editor, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_editor(editor)
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    int row = 0;
    const auto field = [&](const char* labelName, const char* caption, const char* boxName, QString EmulatorRecord::*member,
                           int browse = -1) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(boxName));
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setObjectName(QString::fromLatin1(labelName));
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1, 1, browse < 0 ? 2 : 1);
        if (browse >= 0) {
            cmdBrowse[browse] = DialogButtons::Browse(this, QStringLiteral("cmdBrowse"));
            cmdBrowse[browse]->setProperty(ControlIndexProperty, browse);
            grid->addWidget(cmdBrowse[browse], row, 2);
            connect(cmdBrowse[browse], &QPushButton::clicked, this, [this, browse] { Browse(browse); });
        }
        connect(box, &QLineEdit::textChanged, this, [this, member](const QString& text) {
            if (!m_loading)
                m_editor.Details().*member = text;
        });
        ++row;
        return box;
    };
    txtName = field("lblName", "Emulator &name:", "txtName", &EmulatorRecord::strName);
    txtName->setMaxLength(EmulatorNames::MaximumLength + 20); // room to see what is too long
    txtSystem = field("lblSystem", "Emulated s&ystem:", "txtSystem", &EmulatorRecord::strSystem);
    txtVersion = field("lblVersion", "Emulator &version:", "txtVersion", &EmulatorRecord::strVersion);
    txtEXE = field("lblEXE", "Em&ulator program:", "txtEXE", &EmulatorRecord::strEXE, 0);
    txtAlternateEXE = field("lblAlternateEXE", "Alternate &version:", "txtAlternateEXE", &EmulatorRecord::strAlternateEXE, 1);
    txtInfoFile = field("lblInfoFile", "&Information file:", "txtInfoFile", &EmulatorRecord::strInfoFile, 2);
    txtExtractDirectory =
        field("lblExtractDirectory", "Default e&xtract path:", "txtExtractDirectory", &EmulatorRecord::strExtractDirectory, 3);
    txtConfigurationFile = field("lblConfigurationFile", "Co&nfiguration file:", "txtConfigurationFile",
                                 &EmulatorRecord::strConfigurationFile, 4);
    txtPreviewImage = field("lblPreviewImage", "Emulator image:", "txtPreviewImage", &EmulatorRecord::strPreviewImage, 5);

    auto* frame = new QGroupBox(QStringLiteral("Parameter Options"), this);
    frame->setObjectName(QStringLiteral("fraParameterOptions"));
    auto* options = new QVBoxLayout(frame);
    const char* captions[] = {"Insert Parameters Before &Filename", "Insert Parameters &After Filename"};
    for (int i = 0; i < 2; ++i) {
        optParameters[i] = new QRadioButton(QString::fromUtf8(captions[i]), frame);
        optParameters[i]->setObjectName(QStringLiteral("optParameters"));
        optParameters[i]->setProperty(ControlIndexProperty, i);
        options->addWidget(optParameters[i]);
    }
    connect(optParameters[0], &QRadioButton::toggled, this, [this](bool before) {
        if (!m_loading)
            m_editor.Details().booParametersBeforeFile = before;
    });
    layout->addWidget(frame);
    layout->addStretch(1);
}

void EmulatorDetailsTab::Load()
{
    m_loading = true;
    const EmulatorRecord& details = m_editor.Details();
    txtName->setText(details.strName);
    txtSystem->setText(details.strSystem);
    txtVersion->setText(details.strVersion);
    txtEXE->setText(details.strEXE);
    txtAlternateEXE->setText(details.strAlternateEXE);
    txtInfoFile->setText(details.strInfoFile);
    txtExtractDirectory->setText(details.strExtractDirectory);
    txtConfigurationFile->setText(details.strConfigurationFile);
    txtPreviewImage->setText(details.strPreviewImage);
    optParameters[details.booParametersBeforeFile ? 0 : 1]->setChecked(true);
    m_loading = false;
}

void EmulatorDetailsTab::Browse(int index)
{
    QLineEdit* boxes[] = {txtEXE, txtAlternateEXE, txtInfoFile, txtExtractDirectory, txtConfigurationFile, txtPreviewImage};
    QLineEdit* box = boxes[index];
    const auto& browsing = Browsing[index];
    const clsLocaliser& texts = m_context.localiser;
    const QString emulatorPath = m_context.settings.gstrEmulatorPath;
    const QString fallback =
        browsing.inProgramFolder ? FileDialogs::StartFolder(txtEXE->text(), emulatorPath) : emulatorPath;
    const QString start = FileDialogs::StartFolder(box->text(), fallback);
    const QString title = texts.RuntimeTextItem(browsing.title);
    const QString filter = texts.RuntimeTextItem(browsing.filter);
    const bool program = box == txtEXE || box == txtAlternateEXE;
    const std::optional<QString> chosen = browsing.filter == 0 ? FileDialogs::ChooseFolder(this, title, start)
                                          : program           ? FileDialogs::OpenProgram(this, title, filter, start)
                                                              : FileDialogs::OpenFile(this, title, filter, start);
    if (!chosen)
        return;
    box->setText(*chosen);
    if (box == txtExtractDirectory)
        Q_EMIT ExtractPathLeft();
}

} // namespace kavra
