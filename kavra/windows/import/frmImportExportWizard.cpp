#include "windows/import/frmImportExportWizard.h"

#include "app/AppContext.h"
#include "localisation/widgets/FormText.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/FileDialogs.h"
#include "windows/shared/ToolControls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kavra {

frmImportExportWizard::frmImportExportWizard(AppContext& context, QWidget* parent)
    : ToolDialog(context, QStringLiteral("frmImportExportWizard"), parent)
    , browse([this](const ImportExportWizard::BrowseRequest& request) { return Ask(request); })
    , m_wizard(context)
{
    setWindowTitle(QStringLiteral("Import Export Wizard"));
    fraInformation = new QGroupBox(QStringLiteral("Information"), this);
    fraInformation->setObjectName(QStringLiteral("fraInformation"));
    lblInfo = new QLabel(fraInformation);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for the longest page text, which wraps.
    lblInfo->setMinimumSize(44 * fontMetrics().averageCharWidth(), 3 * fontMetrics().lineSpacing());
    auto* tasks = new QButtonGroup(this);
    const char* const taskTexts[] = {"Export an emulator to file", "Import an emulator from a file"};
    for (int i = 0; i < 2; ++i) {
        optExportEmulator[i] = new QRadioButton(QString::fromLatin1(taskTexts[i]), fraInformation);
        optExportEmulator[i]->setObjectName(QStringLiteral("optExportEmulator"));
        optExportEmulator[i]->setProperty(ControlIndexProperty, i);
        tasks->addButton(optExportEmulator[i], i);
    }
    optExportEmulator[0]->setChecked(true);

    fraUserInput = new QGroupBox(fraInformation);
    fraUserInput->setObjectName(QStringLiteral("fraUserInput"));
    cboEmulators = new QComboBox(fraUserInput);
    cboEmulators->setObjectName(QStringLiteral("cboEmulators"));
    txtUserInput = new QLineEdit(fraUserInput);
    txtUserInput->setObjectName(QStringLiteral("txtUserInput"));
    txtUserInput->setReadOnly(true);
    cmdBrowse = DialogButtons::Browse(fraUserInput, QStringLiteral("cmdBrowse"));
    lblImportedValue = new QLabel(fraUserInput);
    lblImportedValue->setObjectName(QStringLiteral("lblImportedValue"));
    lblImportedValue->setWordWrap(true);
    lblImportedValue->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblImportedValue->setTextFormat(Qt::PlainText);
    cmdUseImported = ToolControls::Button(fraUserInput, QStringLiteral("cmdUseImported"), QStringLiteral("&Use it"));
    lblInfoStatus = new QLabel(fraInformation);
    lblInfoStatus->setObjectName(QStringLiteral("lblInfoStatus"));
    lblInfoStatus->setWordWrap(true);
    cmdBack = ToolControls::Button(this, QStringLiteral("cmdBack"), QStringLiteral("<< &Back"));
    cmdNext = ToolControls::Button(this, QStringLiteral("cmdNext"), QStringLiteral("&Next >>"));
    cmdNext->setDefault(true);
    cmdCancel = ToolControls::Button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));

    auto* path = new QHBoxLayout;
    path->addWidget(txtUserInput, 1);
    path->addWidget(cmdBrowse);
    auto* imported = new QHBoxLayout;
    imported->addWidget(lblImportedValue, 1);
    imported->addWidget(cmdUseImported, 0, Qt::AlignTop);
    auto* input = new QVBoxLayout(fraUserInput);
    input->addWidget(cboEmulators);
    input->addLayout(path);
    input->addLayout(imported);
    auto* information = new QVBoxLayout(fraInformation);
    information->addWidget(lblInfo, 1);
    information->addWidget(optExportEmulator[0]);
    information->addWidget(optExportEmulator[1]);
    information->addWidget(fraUserInput);
    information->addWidget(lblInfoStatus);
    auto* buttons = DialogButtons::Row({cmdBack, cmdNext, cmdCancel});
    auto* column = new QVBoxLayout(this);
    column->addWidget(fraInformation, 1);
    column->addLayout(buttons);

    {
        const QSignalBlocker quiet(cboEmulators);
        for (const ImportExportWizard::EmulatorEntry& entry : m_wizard.Emulators())
            cboEmulators->addItem(entry.name, entry.emulator);
        cboEmulators->setCurrentIndex(-1);
    }
    connect(tasks, &QButtonGroup::idClicked, this, [this](int task) {
        m_wizard.ChooseTask(task == 0 ? ImportExportWizard::Task::Export : ImportExportWizard::Task::Import);
    });
    connect(cboEmulators, &QComboBox::currentIndexChanged, this, [this] {
        m_wizard.ChooseEmulator(cboEmulators->currentIndex() < 0 ? -1 : cboEmulators->currentData().toInt());
        ShowPage();
    });
    connect(cmdBrowse, &QPushButton::clicked, this, &frmImportExportWizard::Browse);
    connect(cmdUseImported, &QPushButton::clicked, this, [this] {
        m_wizard.UseImportedValue();
        ShowPage();
    });
    connect(cmdNext, &QPushButton::clicked, this, &frmImportExportWizard::Next);
    connect(cmdBack, &QPushButton::clicked, this, &frmImportExportWizard::Back);
    connect(cmdCancel, &QPushButton::clicked, this, &frmImportExportWizard::reject);
    ShowPage();
    FinishLoading(QSize(500, 340));
    // The texts of the run-time items replace the design captions.
    ShowPage();
}

void frmImportExportWizard::StartWithImport()
{
    optExportEmulator[1]->setChecked(true);
    m_wizard.ChooseTask(ImportExportWizard::Task::Import);
    (void)m_wizard.Next();
    ShowPage();
}

void frmImportExportWizard::ShowPage()
{
    const ImportExportWizard::Page page = m_wizard.CurrentPage();
    lblInfo->setText(page.pageText);
    lblInfoStatus->setText(page.status);
    for (QRadioButton* option : optExportEmulator)
        option->setVisible(page.showTaskOptions);
    fraUserInput->setVisible(page.showEmulatorList || page.showTextBox);
    fraUserInput->setTitle(page.frameCaption);
    cboEmulators->setVisible(page.showEmulatorList);
    txtUserInput->setVisible(page.showTextBox);
    cmdBrowse->setVisible(page.showTextBox);
    if (txtUserInput->text() != page.text)
        txtUserInput->setText(page.text);
    // What the file held for this path, so the old machine's path can be seen and taken.
    const bool imported = !page.importedValue.isEmpty();
    lblImportedValue->setVisible(imported);
    cmdUseImported->setVisible(imported);
    lblImportedValue->setText(page.importedValueLabel + page.importedValue);
    cmdUseImported->setEnabled(imported && page.text != page.importedValue);
    cmdBack->setVisible(page.showBack);
    cmdNext->setText(page.nextCaption);
    cmdNext->setEnabled(page.nextEnabled);
    if (page.showTaskOptions)
        optExportEmulator[m_wizard.ChosenTask() == ImportExportWizard::Task::Export ? 0 : 1]->setFocus();
    else if (page.showEmulatorList)
        cboEmulators->setFocus();
    else if (page.showTextBox && !cmdNext->isEnabled())
        cmdBrowse->setFocus();
    else
        cmdNext->setFocus();
}

void frmImportExportWizard::Next()
{
    switch (m_wizard.Next()) {
    case ImportExportWizard::Step::Exported:
        accept();
        return;
    case ImportExportWizard::Step::Finished:
        m_finishedWith = m_wizard.ImportedEmulator();
        accept();
        return;
    case ImportExportWizard::Step::Moved:
    case ImportExportWizard::Step::Stayed:
        ShowPage();
        return;
    }
}

void frmImportExportWizard::Back()
{
    m_wizard.Back();
    ShowPage();
}

void frmImportExportWizard::Browse()
{
    m_wizard.Browsed(browse(m_wizard.Browse()));
    ShowPage();
}

std::optional<QString> frmImportExportWizard::Ask(const ImportExportWizard::BrowseRequest& request)
{
    using Kind = ImportExportWizard::BrowseRequest::Kind;
    if (request.kind == Kind::Folder)
        return FileDialogs::ChooseFolder(this, request.title, request.startFolder);
    const QString start =
        request.fileName.isEmpty() ? request.startFolder : QDir(request.startFolder).filePath(request.fileName);
    const QString chosen = chooseFile(
        {request.kind == Kind::SaveFile ? FileQuestion::Kind::Save : FileQuestion::Kind::Open, request.title, start,
         request.filter});
    if (chosen.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(chosen);
}

void frmImportExportWizard::reject()
{
    m_wizard.Cancel();
    ToolDialog::reject();
}

} // namespace kavra
