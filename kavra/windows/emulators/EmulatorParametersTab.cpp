#include "windows/emulators/EmulatorParametersTab.h"

#include "app/AppContext.h"
#include "emulators/EmulatorEditor.h"
#include "windows/emulators/frmParameterEntry.h"
#include "windows/preferences/frmGroupSelector.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

namespace kavra {

namespace {
constexpr int ColumnTexts[] = {11, 12, 13, 14, 15};
// 2380, 890, 2100, 660 and 800 twips.
constexpr int ColumnWidths[] = {159, 59, 140, 44, 53};
constexpr int AddCaption = 21;
constexpr int EditCaption = 6;
} // namespace

EmulatorParametersTab::EmulatorParametersTab(AppContext& context, EmulatorEditor& editor, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_editor(editor)
{
    auto* grid = new QGridLayout(this);
    lvwParameters = new QTreeWidget(this);
    lvwParameters->setObjectName(QStringLiteral("lvwParameters"));
    lvwParameters->setRootIsDecorated(false);
    lvwParameters->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvwParameters->setAllColumnsShowFocus(true);
    QStringList captions;
    for (int text : ColumnTexts)
        captions.append(context.localiser.RuntimeTextItem(text));
    lvwParameters->setHeaderLabels(captions);
    // The description takes the room left over; the other columns fit their texts (FitColumns).
    lvwParameters->header()->setStretchLastSection(false);
    lvwParameters->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvwParameters->header()->setMinimumSectionSize(ColumnWidths[3]);
    lvwParameters->installEventFilter(this);
    grid->addWidget(lvwParameters, 0, 0, 1, 2);

    const auto button = [this](const char* name, const char* caption) {
        auto* made = new QPushButton(QString::fromUtf8(caption), this);
        made->setObjectName(QString::fromLatin1(name));
        made->setAutoDefault(false);
        return made;
    };
    cmdParameterUp = button("cmdParameterUp", "");
    cmdParameterDown = button("cmdParameterDown", "");
    cmdParameterUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    cmdParameterDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    auto* arrows = new QVBoxLayout;
    arrows->addWidget(cmdParameterUp);
    arrows->addWidget(cmdParameterDown);
    arrows->addStretch(1);
    grid->addLayout(arrows, 0, 2);

    auto* buttons = new QGridLayout;
    cmdAddParameter = button("cmdAddParameter", "&Add parameter");
    cmdEditParameter = button("cmdEditParameter", "Edit para&meter");
    cmdDeleteParameter = button("cmdDeleteParameter", "&Delete");
    cmdCopyParameter = button("cmdCopyParameter", "Cop&y parameter");
    cmdApplyAll = button("cmdApplyAll", "App&ly to ALL");
    cmdUnApply = button("cmdUnApply", "&Un-apply");
    cmdSetGroup = button("cmdSetGroup", "&Set Group");
    cmdAddToGroup = button("cmdAddToGroup", "Add To &Group");
    cmdRemoveFromGroup = button("cmdRemoveFromGroup", "Remo&ve");
    cmdClearAll = button("cmdClearAll", "Clea&r All");
    QPushButton* const order[] = {cmdAddParameter, cmdEditParameter, cmdDeleteParameter, cmdCopyParameter,
                                  cmdApplyAll,     cmdUnApply,       cmdSetGroup,        cmdAddToGroup,
                                  cmdRemoveFromGroup, cmdClearAll};
    for (int i = 0; i < 10; ++i)
        buttons->addWidget(order[i], i / 4, i % 4);
    grid->addLayout(buttons, 1, 0, 1, 3);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);

    connect(lvwParameters, &QTreeWidget::itemSelectionChanged, this, &EmulatorParametersTab::UpdateButtons);
    connect(lvwParameters, &QTreeWidget::itemDoubleClicked, this, &EmulatorParametersTab::EditParameter);
    connect(cmdAddParameter, &QPushButton::clicked, this, &EmulatorParametersTab::AddParameter);
    connect(cmdEditParameter, &QPushButton::clicked, this, &EmulatorParametersTab::EditParameter);
    connect(cmdDeleteParameter, &QPushButton::clicked, this, &EmulatorParametersTab::DeleteParameter);
    connect(cmdCopyParameter, &QPushButton::clicked, this, [this] {
        const QList<int> selected = SelectedParameters();
        if (selected.size() == 1)
            Load({m_editor.CopyParameter(selected.first())});
    });
    connect(cmdParameterUp, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(cmdParameterDown, &QPushButton::clicked, this, [this] { Move(1); });
    connect(cmdApplyAll, &QPushButton::clicked, this, [this] { (void)m_editor.ApplyToAll(SelectedParameters(), true); });
    connect(cmdUnApply, &QPushButton::clicked, this, [this] { (void)m_editor.ApplyToAll(SelectedParameters(), false); });
    connect(cmdSetGroup, &QPushButton::clicked, this, [this] {
        const QList<int> selected = SelectedParameters();
        m_editor.SetGroup(selected);
        Load(selected);
    });
    connect(cmdAddToGroup, &QPushButton::clicked, this, &EmulatorParametersTab::AddToGroup);
    connect(cmdRemoveFromGroup, &QPushButton::clicked, this, [this] {
        const QList<int> selected = SelectedParameters();
        if (m_editor.RemoveFromGroup(selected))
            Load(selected);
    });
    connect(cmdClearAll, &QPushButton::clicked, this, [this] {
        const QList<int> selected = SelectedParameters();
        if (m_editor.ClearGroups())
            Load(selected);
    });
    UpdateButtons();
}

void EmulatorParametersTab::Load(const QList<int>& selected)
{
    const QSignalBlocker blocker(lvwParameters);
    lvwParameters->clear();
    QTreeWidgetItem* current = nullptr;
    for (int index : m_editor.ParameterIndices()) {
        auto* row = new QTreeWidgetItem(lvwParameters, m_editor.ParameterRow(index));
        row->setData(0, Qt::UserRole, index);
        if (selected.contains(index)) {
            row->setSelected(true);
            current = current ? current : row;
        }
    }
    if (current)
        lvwParameters->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    FitColumns();
    UpdateButtons();
}

void EmulatorParametersTab::FitColumns()
{
    // Their texts and headings, at least the designed width and at most about 30
    // characters, so one long parameter text does not push the description out of sight.
    const int widest = 30 * QFontMetrics(lvwParameters->font()).averageCharWidth();
    for (int column = 1; column < 5; ++column) {
        lvwParameters->resizeColumnToContents(column);
        lvwParameters->setColumnWidth(column,
                                      std::clamp(lvwParameters->columnWidth(column), ColumnWidths[column],
                                                 std::max(widest, ColumnWidths[column])));
    }
}

QList<int> EmulatorParametersTab::SelectedParameters() const
{
    QList<int> selected;
    for (const QTreeWidgetItem* row : lvwParameters->selectedItems())
        selected.append(row->data(0, Qt::UserRole).toInt());
    std::sort(selected.begin(), selected.end());
    return selected;
}

void EmulatorParametersTab::UpdateButtons()
{
    const EditorStates::ParameterButtons buttons = m_editor.ParameterButtons(SelectedParameters());
    cmdAddParameter->setEnabled(buttons.add);
    cmdEditParameter->setEnabled(buttons.edit);
    cmdDeleteParameter->setEnabled(buttons.remove);
    cmdCopyParameter->setEnabled(buttons.copy);
    cmdParameterUp->setEnabled(buttons.up);
    cmdParameterDown->setEnabled(buttons.down);
    cmdApplyAll->setEnabled(buttons.applyToAll);
    cmdUnApply->setEnabled(buttons.unApply);
    cmdSetGroup->setEnabled(buttons.setGroup);
    cmdAddToGroup->setEnabled(buttons.addToGroup);
    cmdRemoveFromGroup->setEnabled(buttons.removeFromGroup);
    cmdClearAll->setEnabled(buttons.clearAll);
}

void EmulatorParametersTab::AddParameter()
{
    const EmulatorRecord& details = m_editor.Details();
    const QString caption = m_context.localiser.RuntimeTextItem(AddCaption) + u' ' + details.strName;
    frmParameterEntry entry(m_context, m_editor.NewParameter(), details.strConfigurationFile, details.strName, caption,
                            this);
    if (entry.exec() == QDialog::Accepted)
        Load({m_editor.SaveParameter(entry.Draft())});
}

void EmulatorParametersTab::EditParameter()
{
    const QList<int> selected = SelectedParameters();
    if (selected.size() != 1)
        return;
    const EmulatorRecord& details = m_editor.Details();
    const QString caption = m_context.localiser.RuntimeTextItem(EditCaption) + details.strName;
    frmParameterEntry entry(m_context, m_editor.EditParameter(selected.first()), details.strConfigurationFile,
                            details.strName, caption, this);
    if (entry.exec() == QDialog::Accepted)
        Load({m_editor.SaveParameter(entry.Draft())});
}

void EmulatorParametersTab::DeleteParameter()
{
    const QList<int> selected = SelectedParameters();
    if (selected.size() != 1)
        return;
    if (const std::optional<int> next = m_editor.DeleteParameter(selected.first()))
        Load({*next});
}

void EmulatorParametersTab::Move(int delta)
{
    const QList<int> selected = SelectedParameters();
    if (selected.size() == 1)
        Load({m_editor.MoveParameter(selected.first(), delta)});
}

void EmulatorParametersTab::AddToGroup()
{
    const QList<int> selected = SelectedParameters();
    if (selected.isEmpty())
        return;
    if (const std::optional<int> group = frmGroupSelector::Choose(m_context, m_editor.GroupChoices(selected), this)) {
        m_editor.AddToGroup(selected, *group);
        Load(selected);
    }
}

bool EmulatorParametersTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvwParameters && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (cmdDeleteParameter->isEnabled())
            DeleteParameter();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kavra
