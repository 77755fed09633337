/*
 * Edits an advanced parameter's settings on an AdvancedDraft that the dialog owns. The settings
 * are either a range of values or a distinct set of options. Every edit writes straight into
 * m_draft and the widgets are then redrawn from it. The draft stores, moves and removes options,
 * rescales values, builds the slider and checks the limits; the dialog only shows the results. The
 * constructor builds the kind, options, ranges and preview frames, and only then does Load copy
 * the draft into them. That order matters because the box handlers that Load fires call
 * SetUpSlider, which needs sldPreview. OK accepts only when the draft reports no problem, and the
 * caller then reads the edited copy through Draft().
 */
#include "windows/emulators/frmAdvancedParameter.h"

#include "app/AppContext.h"
#include "catalogue/ParameterType.h"
#include "emulators/EditorMessages.h"
#include "localisation/widgets/FormText.h"
#include "windows/emulators/frmConfigurationEntries.h"
#include "windows/emulators/frmParameterEntry.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/NumericTextBox.h"
#include "windows/shared/WindowStart.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kavra {

namespace {
// Item numbers of the localiser's runtime texts: the option list's column headers, the yes and no
// shown in its default column, the new and edit captions and the two value-type choices.
constexpr int DescriptionColumnText = 11;
constexpr int ValueColumnText = 12;
constexpr int DefaultColumnText = 15;
constexpr int YesText = 7;
constexpr int NoText = 8;
constexpr int NewOptionCaption = 100;
constexpr int EditOptionCaption = 101;
constexpr int IntegerText = 270;
constexpr int FloatingPointText = 271;
constexpr int ValueColumnWidth = 160; // 2400 twips

// Auto-default is turned off, so a focused button here does not take over Enter from the dialog's
// default button.
QPushButton* Button(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QLineEdit* Box(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The buddy lets the caption's & shortcut move the focus into the box.
QLabel* Label(QWidget* parent, const char* name, const char* caption, QWidget* buddy)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    return label;
}
} // namespace

frmAdvancedParameter::frmAdvancedParameter(AppContext& context, const AdvancedDraft& draft, quint8 type,
                                           const QString& configurationFile, const QString& emulatorName,
                                           QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_draft(draft)
    , m_type(type)
    , m_configurationFile(configurationFile)
    , m_emulatorName(emulatorName)
{
    setObjectName(QStringLiteral("frmAdvancedParameter"));
    setWindowTitle(QStringLiteral("Advanced parameter control"));
    auto* layout = new QVBoxLayout(this);
    CreateKindFrame(layout);
    CreateOptionsFrame(layout);
    CreateRangesFrame(layout);
    CreatePreviewFrame(layout);
    layout->addStretch(1);
    const DialogButtons buttons = DialogButtons::AddTo(layout, this, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    connect(cmdOK, &QPushButton::clicked, this, &frmAdvancedParameter::Ok);
    // Leaving a limit that does not fit the other keeps the focus in it; going
    // to Cancel (or away from the window) does not count as leaving.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // m_checking is set while BoxLeft shows its warning and puts the focus back. The focus
        // moves that this causes are therefore not taken as leaving a box a second time. A move to
        // any other window, such as the message box itself, is ignored.
        if (m_checking || !now || now->window() != this || now == cmdCancel)
            return;
        // MinimumLeft and MaximumLeft give a message only when the limit does not fit, so BoxLeft
        // does nothing otherwise.
        if (old == txtMinimum)
            BoxLeft(txtMinimum, m_draft.boxes.MinimumLeft());
        else if (old == txtMaximum)
            BoxLeft(txtMaximum, m_draft.boxes.MaximumLeft());
    });

    // Load runs after the font and the localised texts are set. adjustSize follows it so the
    // window fits whichever frames ShowKind left visible.
    WindowStart::ApplyInterfaceFont(this, context.settings.gstrFont);
    SetFormText(context.localiser, this);
    Load();
    setMinimumWidth(520);
    adjustSize();
    WindowStart::CentreWindow(this, false);
}

void frmAdvancedParameter::CreateKindFrame(QLayout* layout)
{
    fraParameterType = new QGroupBox(QStringLiteral("Parameter type"), this);
    fraParameterType->setObjectName(QStringLiteral("fraParameterType"));
    auto* row = new QHBoxLayout(fraParameterType);
    optRange = new QRadioButton(QStringLiteral("Ran&ge"), fraParameterType);
    optRange->setObjectName(QStringLiteral("optRange"));
    optDistinct = new QRadioButton(QStringLiteral("&Distinct set"), fraParameterType);
    optDistinct->setObjectName(QStringLiteral("optDistinct"));
    row->addWidget(optRange);
    row->addWidget(optDistinct);
    row->addStretch(1);
    layout->addWidget(fraParameterType);
    // The two radio buttons share a parent and so exclude each other. Checking Distinct unchecks
    // Range, which emits toggled(false), so this one handler covers both choices.
    connect(optRange, &QRadioButton::toggled, this, [this](bool range) {
        m_draft.range = range;
        ShowKind();
    });
}

void frmAdvancedParameter::CreateOptionsFrame(QLayout* layout)
{
    fraOptions = new QGroupBox(QStringLiteral("Distinct list of options"), this);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    auto* row = new QHBoxLayout(fraOptions);
    lvwOptions = new QTreeWidget(fraOptions);
    lvwOptions->setObjectName(QStringLiteral("lvwOptions"));
    lvwOptions->setRootIsDecorated(false);
    const clsLocaliser& texts = m_context.localiser;
    lvwOptions->setHeaderLabels({texts.RuntimeTextItem(DescriptionColumnText), texts.RuntimeTextItem(ValueColumnText),
                                 texts.RuntimeTextItem(DefaultColumnText)});
    // Only the value column gets a fixed width; the other two are sized by the header modes below.
    lvwOptions->setColumnWidth(1, ValueColumnWidth);
    // The yes-or-no column keeps to its texts; the description takes what is left.
    lvwOptions->header()->setStretchLastSection(false);
    lvwOptions->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvwOptions->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    lvwOptions->setMinimumHeight(160);
    row->addWidget(lvwOptions, 1);
    auto* buttons = new QVBoxLayout;
    // Up and Down have no caption and show the style's arrow icons instead.
    cmdUp = Button(fraOptions, "cmdUp", "");
    cmdDown = Button(fraOptions, "cmdDown", "");
    cmdUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    cmdDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    cmdNew = Button(fraOptions, "cmdNew", "&New");
    cmdEdit = Button(fraOptions, "cmdEdit", "&Edit");
    cmdRemove = Button(fraOptions, "cmdRemove", "&Remove");
    for (QPushButton* button : {cmdUp, cmdDown, cmdNew, cmdEdit, cmdRemove})
        buttons->addWidget(button);
    buttons->addStretch(1);
    row->addLayout(buttons);
    layout->addWidget(fraOptions);

    connect(lvwOptions, &QTreeWidget::itemSelectionChanged, this, &frmAdvancedParameter::UpdateOptionButtons);
    connect(lvwOptions, &QTreeWidget::itemDoubleClicked, this, [this] { EditOption(SelectedOption()); });
    // -1 tells EditOption to add a new option; Edit and a double-click pass the selected row
    // instead.
    connect(cmdNew, &QPushButton::clicked, this, [this] { EditOption(-1); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { EditOption(SelectedOption()); });
    connect(cmdRemove, &QPushButton::clicked, this, &frmAdvancedParameter::RemoveOption);
    connect(cmdUp, &QPushButton::clicked, this, [this] { MoveOption(-1); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { MoveOption(1); });
}

void frmAdvancedParameter::CreateRangesFrame(QLayout* layout)
{
    fraRanges = new QGroupBox(QStringLiteral("Ranges"), this);
    fraRanges->setObjectName(QStringLiteral("fraRanges"));
    auto* grid = new QGridLayout(fraRanges);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    txtRangeParameter = Box(fraRanges, "txtRangeParameter");
    cmdConfigurationEntries = DialogButtons::Browse(fraRanges, QStringLiteral("cmdConfigurationEntries"));
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(txtRangeParameter, 1);
    textRow->addWidget(cmdConfigurationEntries);
    grid->addWidget(Label(fraRanges, "lblRangeParameter", "&Parameter:", txtRangeParameter), 0, 0);
    grid->addLayout(textRow, 0, 1, 1, 3);
    cboValueType = new QComboBox(fraRanges);
    cboValueType->setObjectName(QStringLiteral("cboValueType"));
    cboValueType->addItem(m_context.localiser.RuntimeTextItem(IntegerText), int(valuekindInteger));
    cboValueType->addItem(m_context.localiser.RuntimeTextItem(FloatingPointText), int(valuekindFloatingPoint));
    grid->addWidget(Label(fraRanges, "lblValueType", "Value type:", cboValueType), 1, 0);
    grid->addWidget(cboValueType, 1, 1);
    txtMinimum = Box(fraRanges, "txtMinimum");
    txtMaximum = Box(fraRanges, "txtMaximum");
    txtSmallIncrement = Box(fraRanges, "txtSmallIncrement");
    txtLargeIncrement = Box(fraRanges, "txtLargeIncrement");
    txtDefault = Box(fraRanges, "txtDefault");
    txtDefault->setReadOnly(true);
    grid->addWidget(Label(fraRanges, "lblMinimum", "Minimum value:", txtMinimum), 2, 0);
    grid->addWidget(txtMinimum, 2, 1);
    grid->addWidget(Label(fraRanges, "lblMaximum", "Maximum value:", txtMaximum), 2, 2);
    grid->addWidget(txtMaximum, 2, 3);
    grid->addWidget(Label(fraRanges, "lblSmallIncrement", "Small increment:", txtSmallIncrement), 3, 0);
    grid->addWidget(txtSmallIncrement, 3, 1);
    grid->addWidget(Label(fraRanges, "lblLargeIncrement", "Large increment:", txtLargeIncrement), 3, 2);
    grid->addWidget(txtLargeIncrement, 3, 3);
    grid->addWidget(Label(fraRanges, "lblDefault", "Default value:", txtDefault), 4, 0);
    grid->addWidget(txtDefault, 4, 1);
    layout->addWidget(fraRanges);

    // Each number box writes its text into its field of the draft and then rebuilds the slider,
    // keeping the slider's current position.
    RangeBoxes& boxes = m_draft.boxes;
    const auto floating = [this] { return m_draft.boxes.IsFloatingPoint(); };
    const std::pair<QLineEdit*, QString*> numbers[] = {{txtMinimum, &boxes.minimum},
                                                       {txtMaximum, &boxes.maximum},
                                                       {txtSmallIncrement, &boxes.smallIncrement},
                                                       {txtLargeIncrement, &boxes.largeIncrement}};
    // The pointer to the field is captured by copy, because a structured binding cannot be
    // captured by name. It points into m_draft, which lives as long as the dialog and therefore as
    // long as these connections.
    for (const auto& [box, field] : numbers) {
        // The callback reads the draft's current value kind each time it is called. A box
        // therefore follows a later change between integer and floating point.
        NumericTextBox::Attach(box, floating);
        connect(box, &QLineEdit::textChanged, this, [this, field = field](const QString& text) {
            *field = text;
            SetUpSlider(sldPreview->value());
        });
    }
    // The parameter text changes only the preview text, not the slider.
    connect(txtRangeParameter, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_draft.rangeText = text;
        ShowPreviewValue();
    });
    // activated is emitted only for a choice the user makes, so Load's setCurrentIndex does not
    // trigger a rescale.
    connect(cboValueType, &QComboBox::activated, this, &frmAdvancedParameter::ValueTypeChosen);
    connect(cmdConfigurationEntries, &QPushButton::clicked, this, &frmAdvancedParameter::ChooseConfigurationEntry);
}

void frmAdvancedParameter::CreatePreviewFrame(QLayout* layout)
{
    fraPreview = new QGroupBox(QStringLiteral("Preview"), this);
    fraPreview->setObjectName(QStringLiteral("fraPreview"));
    auto* row = new QHBoxLayout(fraPreview);
    sldPreview = new QSlider(Qt::Horizontal, fraPreview);
    sldPreview->setObjectName(QStringLiteral("sldPreview"));
    txtPreview = Box(fraPreview, "txtPreview");
    txtPreview->setReadOnly(true);
    cmdSetDefault = Button(fraPreview, "cmdSetDefault", "&Set Default");
    row->addWidget(sldPreview, 2);
    row->addWidget(txtPreview, 1);
    row->addWidget(cmdSetDefault);
    layout->addWidget(fraPreview);
    connect(sldPreview, &QSlider::valueChanged, this, &frmAdvancedParameter::ShowPreviewValue);
    // The draft turns the slider position into the default value, and its formatted text is shown.
    connect(cmdSetDefault, &QPushButton::clicked, this, [this] {
        m_draft.boxes.SetDefaultFromSlider(sldPreview->value());
        txtDefault->setText(m_draft.boxes.defaultValue);
    });
}

void frmAdvancedParameter::Load()
{
    // This is a copy, because each setText below fires a handler that writes into m_draft.boxes.
    // The values still to be loaded then cannot be changed by those handlers.
    const RangeBoxes boxes = m_draft.boxes;
    txtRangeParameter->setText(m_draft.rangeText);
    // If the kind is not among the combo's data, findData gives -1 and the combo is left with
    // nothing selected.
    cboValueType->setCurrentIndex(cboValueType->findData(int(boxes.valueKind)));
    txtMinimum->setText(boxes.minimum);
    txtMaximum->setText(boxes.maximum);
    txtSmallIncrement->setText(boxes.smallIncrement);
    txtLargeIncrement->setText(boxes.largeIncrement);
    txtDefault->setText(boxes.defaultValue);
    // The slider is set from the stored default only after every box holds its value.
    SetUpSlider(m_draft.boxes.SliderValueOfDefault());
    // The browse button for configuration entries exists only for ptAdvancedConfigEntry. It is
    // usable only when a configuration file name that is not blank was given.
    const bool configurationEntry = m_type == ptAdvancedConfigEntry;
    cmdConfigurationEntries->setVisible(configurationEntry);
    cmdConfigurationEntries->setEnabled(configurationEntry && !m_configurationFile.trimmed().isEmpty());
    FillOptions(-1);
    (m_draft.range ? optRange : optDistinct)->setChecked(true);
    // If the draft is a distinct set, checking optDistinct leaves optRange unchecked and its
    // handler never runs. ShowKind is called here so that case still hides the range frames.
    ShowKind();
}

// Only the frames of the chosen kind are shown.
void frmAdvancedParameter::ShowKind()
{
    fraOptions->setVisible(!m_draft.range);
    fraRanges->setVisible(m_draft.range);
    fraPreview->setVisible(m_draft.range);
}

// Rebuilds the rows from the draft's options in order, so row i is option i. A selected index of
// -1, or one past the end, leaves no row current.
void frmAdvancedParameter::FillOptions(int selected)
{
    lvwOptions->clear();
    const clsLocaliser& texts = m_context.localiser;
    const QList<ParameterOption>& options = m_draft.Options();
    for (int i = 0; i < options.size(); ++i) {
        auto* row = new QTreeWidgetItem(lvwOptions, {options[i].strDescription, options[i].strValue,
                                                     texts.RuntimeTextItem(options[i].booDefault ? YesText : NoText)});
        if (i == selected)
            lvwOptions->setCurrentItem(row);
    }
    // Called directly, so the buttons match the new rows whatever selection signals clear() and
    // setCurrentItem emitted.
    UpdateOptionButtons();
}

int frmAdvancedParameter::SelectedOption() const
{
    const QList<QTreeWidgetItem*> rows = lvwOptions->selectedItems();
    // Gives the index of the first selected row, or -1 when nothing is selected.
    return rows.isEmpty() ? -1 : lvwOptions->indexOfTopLevelItem(rows.first());
}

// For example, with 3 rows and row 2 selected, Edit, Remove and Up are enabled and Down is not,
// since 2 + 1 < 3 is false.
void frmAdvancedParameter::UpdateOptionButtons()
{
    const int selected = SelectedOption();
    const int count = lvwOptions->topLevelItemCount();
    cmdEdit->setEnabled(selected >= 0);
    cmdRemove->setEnabled(selected >= 0);
    cmdUp->setEnabled(selected > 0);
    cmdDown->setEnabled(selected >= 0 && selected + 1 < count);
}

void frmAdvancedParameter::EditOption(int index)
{
    const bool isNew = index < 0;
    // A new option starts from a default ParameterOption. value() also gives a default option for
    // an index the draft does not hold.
    const ParameterOption option = isNew ? ParameterOption{} : m_draft.Options().value(index);
    const QString caption =
        m_context.localiser.RuntimeTextItem(isNew ? NewOptionCaption : EditOptionCaption) + u' ' + m_emulatorName;
    frmParameterEntry entry(m_context, option, m_type, m_configurationFile, m_emulatorName, caption, this);
    if (entry.exec() != QDialog::Accepted)
        return;
    // StoreOption gives back the index at which the option ended up, and that row is selected
    // after the refill.
    FillOptions(m_draft.StoreOption(index, entry.Option(), entry.OptionKey(), m_type));
}

void frmAdvancedParameter::RemoveOption()
{
    const int selected = SelectedOption();
    if (selected < 0
        || m_context.localiser.DisplayMessage(Message::DeleteParameterEntry, QString(), editormessages::QuestionNoStyle)
            != msgbox::AnswerYes)
        return;
    m_draft.RemoveOption(selected);
    // The same position stays selected, or the last row if the removed row was the last. For
    // example, removing row 2 of 3 selects row 1, and removing the only row gives -1, so nothing
    // is selected.
    FillOptions(qMin(selected, int(m_draft.Options().size()) - 1));
}

void frmAdvancedParameter::MoveOption(int delta)
{
    // The draft reports the option's new index, and that row is selected. The focus goes back to
    // the list, as the pressed button may now be disabled, for example Up at the top.
    FillOptions(m_draft.MoveOption(SelectedOption(), delta));
    lvwOptions->setFocus();
}

void frmAdvancedParameter::SetUpSlider(int value)
{
    // Signals are blocked so that setRange and setValue do not redraw the preview from a half-set
    // slider. ShowPreviewValue is then called once at the end. Both steps are kept at least 1, so
    // the arrow keys and page clicks always move the slider.
    const RangeBoxes::Slider slider = m_draft.boxes.SliderFor(value);
    const QSignalBlocker blocker(sldPreview);
    sldPreview->setRange(slider.minimum, slider.maximum);
    sldPreview->setValue(slider.value);
    sldPreview->setSingleStep(qMax(1, slider.smallStep));
    sldPreview->setPageStep(qMax(1, slider.largeStep));
    ShowPreviewValue();
}

void frmAdvancedParameter::ShowPreviewValue()
{
    txtPreview->setText(m_draft.boxes.PreviewText(m_draft.rangeText, sldPreview->value()));
}

void frmAdvancedParameter::ValueTypeChosen()
{
    const quint8 from = m_draft.boxes.valueKind;
    const quint8 to = quint8(cboValueType->currentData().toInt());
    if (from == to)
        return;
    // The slider position is converted by RangeBoxes::Rescaled before the kind changes, so the
    // slider is rebuilt from the converted position.
    const int value = RangeBoxes::Rescaled(sldPreview->value(), from, to);
    m_draft.boxes.valueKind = to;
    SetUpSlider(value);
}

void frmAdvancedParameter::BoxLeft(QLineEdit* box, std::optional<Message> message)
{
    if (!message)
        return;
    // The flag stays set for the whole warning, including the setFocus that follows it. The focus
    // handler in the constructor ignores every focus change during that time.
    m_checking = true;
    m_context.localiser.DisplayMessage(*message, QString(), editormessages::WarningStyle);
    // The focus returns to the box with its text selected, ready to be typed over.
    box->setFocus();
    box->selectAll();
    m_checking = false;
}

void frmAdvancedParameter::ChooseConfigurationEntry()
{
    const std::optional<ConfigurationEntry> entry = frmConfigurationEntries::Choose(m_context, m_configurationFile, this);
    if (!entry)
        return;
    // The line is recorded in the draft's range key. setText then fires the text handler, which
    // also stores it as the range text and updates the preview.
    m_draft.rangeKey.Choose(entry->line);
    txtRangeParameter->setText(entry->line);
}

void frmAdvancedParameter::Ok()
{
    // Any problem the draft finds is reported against the minimum box, and the dialog stays open.
    if (const std::optional<Message> problem = m_draft.Problem()) {
        BoxLeft(txtMinimum, problem);
        return;
    }
    accept();
}

} // namespace kavra
