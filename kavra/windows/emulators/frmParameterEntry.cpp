/*
 * Runs the parameter entry window over a ParameterDraft that the window holds as a member. Each
 * box writes its text straight into m_draft.parameter as it changes. Both public constructors hand
 * over to a private one that builds the controls (Create) and fills them (Load). In option mode
 * the constructor then copies a ParameterOption's fields into the draft and loads again. ApplyType
 * asks ParameterDraft::ControlsFor which controls the current type allows and ends in UpdateOk,
 * which enables OK through AdvancedDraft::CanStoreOption in option mode and through the draft's
 * CanSave in parameter mode. The "..." and Advanced buttons open frmConfigurationEntries and
 * frmAdvancedParameter, and their results go back into the draft.
 */
#include "windows/emulators/frmParameterEntry.h"

#include "app/AppContext.h"
#include "emulators/AdvancedDraft.h"
#include "localisation/widgets/FormText.h"
#include "windows/emulators/frmAdvancedParameter.h"
#include "windows/emulators/frmConfigurationEntries.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/FileDialogs.h"
#include "windows/shared/WindowStart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

namespace kavra {

namespace {
// The names of the eight parameter types, by type code.
constexpr int TypeTexts[] = {48, 49, 50, 51, 99, 102, 103, 219};
// Runtime text item numbers for the output file dialog's title and its file filter.
constexpr int OutputFileTitle = 46;
constexpr int AllFilesFilter = 106;
} // namespace

frmParameterEntry::frmParameterEntry(AppContext& context, const ParameterDraft& draft,
                                     const QString& configurationFile, const QString& emulatorName,
                                     const QString& caption, QWidget* parent)
    : frmParameterEntry(context, ParameterMode, draft, configurationFile, emulatorName, caption, parent)
{
}

// Option mode starts from a blank new draft, whose Load has already run in the private
// constructor, and then overwrites the fields an option has.
frmParameterEntry::frmParameterEntry(AppContext& context, const ParameterOption& option, quint8 type,
                                     const QString& configurationFile, const QString& emulatorName,
                                     const QString& caption, QWidget* parent)
    : frmParameterEntry(context, OptionMode, ParameterDraft::ForNew(-1), configurationFile, emulatorName, caption,
                        parent)
{
    // The option's fields in the parameter's boxes: its value in "Parameter:".
    ParameterRecord& shown = m_draft.parameter;
    shown.strDescription = option.strDescription;
    shown.strParameter = option.strValue;
    shown.strImportQuestion = option.strImportQuestion;
    shown.booDefault = option.booDefault;
    shown.bytType = type;
    // The key is built from the option's entry length, and Option() reads it back through
    // keyLength(), so an option passes through unchanged.
    m_draft.key = ConfigurationKey(option.intINIEntryLength);
    // Loading again shows the option's values. Each setText fires textChanged, which writes the
    // same value back into the draft.
    Load();
}

// CustomizeWindowHint with only WindowTitleHint gives a title bar with no close or other system
// buttons.
frmParameterEntry::frmParameterEntry(AppContext& context, Mode mode, const ParameterDraft& draft,
                                     const QString& configurationFile, const QString& emulatorName,
                                     const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_mode(mode)
    , m_draft(draft)
    , m_configurationFile(configurationFile)
    , m_emulatorName(emulatorName)
{
    setObjectName(QStringLiteral("frmParameterEntry"));
    Create();
    WindowStart::ApplyInterfaceFont(this, context.settings.gstrFont);
    SetFormText(context.localiser, this);
    setWindowTitle(caption);
    Load();
    setMinimumWidth(460);
    adjustSize();
    WindowStart::CentreWindow(this, false);
}

void frmParameterEntry::Create()
{
    auto* layout = new QVBoxLayout(this);
    fraParameter = new QGroupBox(QStringLiteral("Parameter configuration:"), this);
    fraParameter->setObjectName(QStringLiteral("fraParameter"));
    layout->addWidget(fraParameter);
    auto* grid = new QGridLayout(fraParameter);
    grid->setColumnStretch(1, 1);
    const auto box = [this](const char* name) {
        auto* made = new QLineEdit(fraParameter);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    // The buddy lets the label's & shortcut move focus to its box.
    const auto label = [this, grid](int row, const char* name, const char* caption, QWidget* buddy) {
        auto* made = new QLabel(QString::fromUtf8(caption), fraParameter);
        made->setObjectName(QString::fromLatin1(name));
        made->setBuddy(buddy);
        grid->addWidget(made, row, 0);
    };
    // A box with its "..." button; the box takes the room of a hidden button.
    const auto withButton = [this, grid](int row, QLineEdit* field, const char* buttonName) {
        QPushButton* button = DialogButtons::Browse(fraParameter, QString::fromLatin1(buttonName));
        auto* pair = new QHBoxLayout;
        pair->addWidget(field, 1);
        pair->addWidget(button);
        grid->addLayout(pair, row, 1);
        return button;
    };
    txtDescription = box("txtDescription");
    label(0, "lblDescription", "&Description:", txtDescription);
    grid->addWidget(txtDescription, 0, 1);
    txtParameter = box("txtParameter");
    label(1, "lblParameter", "&Parameter:", txtParameter);
    cmdConfigurationEntries = withButton(1, txtParameter, "cmdConfigurationEntries");
    txtImportQuestion = box("txtImportQuestion");
    label(2, "lblImportQuestion", "Import &Question:", txtImportQuestion);
    grid->addWidget(txtImportQuestion, 2, 1);
    txtOutputFile = box("txtOutputFile");
    label(3, "lblOutputFile", "O&utput file:", txtOutputFile);
    cmdBrowseOutput = withButton(3, txtOutputFile, "cmdBrowseOutput");

    cboType = new QComboBox(fraParameter);
    cboType->setObjectName(QStringLiteral("cboType"));
    // The item data is the index into TypeTexts, which is the type code, so Load's findData finds
    // a type's row. A code outside the table finds -1, which leaves the combo box blank.
    for (int type = 0; type < int(std::size(TypeTexts)); ++type)
        cboType->addItem(m_context.localiser.RuntimeTextItem(TypeTexts[type]), type);
    label(4, "lblType", "&Type", cboType);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(cboType, 1);
    chkDefault = new QCheckBox(QStringLiteral("De&fault"), fraParameter);
    chkDefault->setObjectName(QStringLiteral("chkDefault"));
    typeRow->addWidget(chkDefault);
    cmdAdvanced = new QPushButton(QStringLiteral("Ad&vanced"), fraParameter);
    cmdAdvanced->setObjectName(QStringLiteral("cmdAdvanced"));
    cmdAdvanced->setAutoDefault(false);
    typeRow->addWidget(cmdAdvanced);
    grid->addLayout(typeRow, 4, 1);

    const DialogButtons buttons = DialogButtons::AddTo(layout, this, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;

    // The lambdas hold a reference to the member m_draft.parameter, which stays valid for the life
    // of the window.
    ParameterRecord& edited = m_draft.parameter;
    // Only the description and parameter boxes rerun UpdateOk as they change.
    connect(txtDescription, &QLineEdit::textChanged, this, [this, &edited](const QString& text) {
        edited.strDescription = text;
        UpdateOk();
    });
    connect(txtParameter, &QLineEdit::textChanged, this, [this, &edited](const QString& text) {
        edited.strParameter = text;
        UpdateOk();
    });
    connect(txtImportQuestion, &QLineEdit::textChanged, this,
            [&edited](const QString& text) { edited.strImportQuestion = text; });
    connect(txtOutputFile, &QLineEdit::textChanged, this, [&edited](const QString& text) { edited.strOutputFile = text; });
    connect(chkDefault, &QCheckBox::toggled, this, [&edited](bool on) { edited.booDefault = on; });
    // activated fires only on a user's pick, so Load's setCurrentIndex does not write the type
    // back. Load calls ApplyType itself instead.
    connect(cboType, &QComboBox::activated, this, [this, &edited] {
        edited.bytType = quint8(cboType->currentData().toInt());
        ApplyType();
    });
    connect(cmdConfigurationEntries, &QPushButton::clicked, this, &frmParameterEntry::ChooseConfigurationEntry);
    connect(cmdAdvanced, &QPushButton::clicked, this, &frmParameterEntry::OpenAdvanced);
    connect(cmdBrowseOutput, &QPushButton::clicked, this, &frmParameterEntry::BrowseOutputFile);
    connect(cmdOK, &QPushButton::clicked, this, &frmParameterEntry::Ok);
}

void frmParameterEntry::Load()
{
    // Each setText below fires textChanged, so every box writes its value back into the draft and
    // UpdateOk runs along the way.
    const ParameterRecord shown = m_draft.parameter;
    txtDescription->setText(shown.strDescription);
    txtParameter->setText(shown.strParameter);
    txtImportQuestion->setText(shown.strImportQuestion);
    txtOutputFile->setText(shown.strOutputFile);
    chkDefault->setChecked(shown.booDefault);
    cboType->setCurrentIndex(cboType->findData(int(shown.bytType)));
    // In option mode the type is fixed by the constructor's argument and Advanced is hidden.
    const bool option = m_mode == OptionMode;
    cboType->setEnabled(!option);
    cmdAdvanced->setVisible(!option);
    ApplyType();
    if (option)
        txtDescription->setFocus();
}

ParameterOption frmParameterEntry::Option() const
{
    ParameterOption option;
    option.strDescription = m_draft.parameter.strDescription;
    option.strValue = m_draft.parameter.strParameter;
    option.strImportQuestion = m_draft.parameter.strImportQuestion;
    option.booDefault = m_draft.parameter.booDefault;
    option.intINIEntryLength = qint16(m_draft.key.keyLength());
    return option;
}

void frmParameterEntry::ApplyType()
{
    const quint8 type = m_draft.parameter.bytType;
    // A configuration file name made only of spaces trims to empty and counts as no file.
    const ParameterDraft::Controls controls =
        ParameterDraft::ControlsFor(type, !m_configurationFile.trimmed().isEmpty());
    const bool option = m_mode == OptionMode;
    // An option always has a value of its own to type.
    txtParameter->setEnabled(option || controls.parameterEnabled);
    cmdConfigurationEntries->setVisible(controls.pickerShown);
    cmdConfigurationEntries->setEnabled(controls.pickerEnabled);
    // Option mode keeps Advanced and the output file controls disabled, whatever the type allows.
    cmdAdvanced->setEnabled(!option && controls.advancedEnabled);
    txtOutputFile->setEnabled(!option && controls.outputFileEnabled);
    cmdBrowseOutput->setEnabled(!option && controls.outputFileEnabled);
    // The Default box's caption follows the type, taken as the runtime text item that ControlsFor
    // names.
    SetControlText(m_context.localiser, this, chkDefault, 0, true,
                   m_context.localiser.RuntimeTextItem(controls.defaultCaption));
    UpdateOk();
}

void frmParameterEntry::UpdateOk()
{
    // In option mode the draft is judged as the option that Option() would return.
    cmdOK->setEnabled(m_mode == OptionMode ? AdvancedDraft::CanStoreOption(Option()) : m_draft.CanSave());
}

void frmParameterEntry::ChooseConfigurationEntry()
{
    const std::optional<ConfigurationEntry> entry = frmConfigurationEntries::Choose(m_context, m_configurationFile, this);
    // Nothing changes when the user cancels or the file cannot be read.
    if (!entry)
        return;
    // The draft takes the chosen entry's line and key. The boxes are then set from its result, and
    // their textChanged writes the same values back and reruns UpdateOk.
    m_draft.ChooseConfigurationLine(entry->line, entry->key);
    const ParameterRecord chosen = m_draft.parameter;
    txtParameter->setText(chosen.strParameter);
    txtDescription->setText(chosen.strDescription);
}

void frmParameterEntry::OpenAdvanced()
{
    // The advanced window is given a copy of the draft's advanced part with the current type. Only
    // on OK does its result replace that part, after which the OK state is worked out again.
    frmAdvancedParameter advanced(m_context, m_draft.Advanced(), m_draft.parameter.bytType, m_configurationFile,
                                  m_emulatorName, this);
    if (advanced.exec() != QDialog::Accepted)
        return;
    m_draft.SetAdvanced(advanced.Draft());
    UpdateOk();
}

void frmParameterEntry::BrowseOutputFile()
{
    // StartFolder is given the box's current text and the application path. A chosen file goes
    // into the box, whose textChanged stores it in the draft.
    const std::optional<QString> file = FileDialogs::OutputFile(
        this, m_context.localiser.RuntimeTextItem(OutputFileTitle), m_context.localiser.RuntimeTextItem(AllFilesFilter),
        FileDialogs::StartFolder(txtOutputFile->text(), m_context.gstrAppPath));
    if (file)
        txtOutputFile->setText(*file);
}

void frmParameterEntry::Ok()
{
    // The state is checked again at the moment of pressing, so the window is accepted only with a
    // draft that passes.
    UpdateOk();
    if (cmdOK->isEnabled())
        accept();
}

} // namespace kavra
