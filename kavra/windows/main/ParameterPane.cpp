#include "windows/main/ParameterPane.h"

#include "app/AppContext.h"
#include "launch/CommandComposer.h"
#include "localisation/widgets/FormText.h"
#include "windows/main/PaneTitleBar.h"
#include "windows/main/ctlGameInfoDisplay.h"
#include "windows/shared/CommandButtons.h"
#include "windows/shared/FocusMark.h"
#include "windows/shared/LiteralCaption.h"
#include "windows/shared/TitleBarMenu.h"

#include <velmar/CommandButtonEX.h>
#include <velmar/TitleBar.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavra {

ParameterPane::ParameterPane(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("ParameterPane"));
    tbrParameters =
        PaneTitleBar::Make(this, QStringLiteral("tbrParameters"), QStringLiteral("Parameters"), 3, true, 14.25);
    viewsMenu = new TitleBarMenu(tbrParameters);
    connect(tbrParameters, &velmar::TitleBar::Click, this, [this] {
        const int entry = tbrParameters->listIndex();
        if (entry >= 0)
            Q_EMIT ViewChosen(tbrParameters->ItemData(entry));
    });

    lstEmulatorParameters = new QListWidget(this);
    lstEmulatorParameters->setObjectName(QStringLiteral("lstEmulatorParameters"));
    lstEmulatorParameters->installEventFilter(this);
    connect(lstEmulatorParameters, &QListWidget::itemChanged, this, &ParameterPane::Checked);
    // Scrolling by bar, keys or wheel all move the bar, so the buttons follow the rows.
    connect(lstEmulatorParameters->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ParameterPane::DisplayAdvancedParameterButtons);

    auto* functions = new QWidget(this);
    functions->setObjectName(QStringLiteral("functionsView"));
    lstGlobalFunctions = new QListWidget(functions);
    lstGlobalFunctions->setObjectName(QStringLiteral("lstGlobalFunctions"));
    connect(lstGlobalFunctions, &QListWidget::currentRowChanged, this, &ParameterPane::FunctionChosen);
    const QString optionTexts[] = {QStringLiteral("O&utput to file"), QStringLiteral("O&utput to screen")};
    auto* functionsColumn = new QVBoxLayout(functions);
    functionsColumn->setContentsMargins(0, 0, 0, 0);
    functionsColumn->addWidget(lstGlobalFunctions, 1);
    for (int i = 0; i < 2; ++i) {
        optOutputToFile[i] = new QRadioButton(optionTexts[i], functions);
        optOutputToFile[i]->setObjectName(QStringLiteral("optOutputToFile"));
        optOutputToFile[i]->setProperty(ControlIndexProperty, i);
        functionsColumn->addWidget(optOutputToFile[i]);
    }
    connect(optOutputToFile[1], &QRadioButton::toggled, this, &ParameterPane::OutputOptionChanged);
    cmdExecuteFunction = CommandButtons::Make(functions, QStringLiteral("cmdExecuteFunction"), QStringLiteral(" &Execute"));
    connect(cmdExecuteFunction, &velmar::CommandButtonEX::Click, this, [this] {
        if (ChosenFunction() >= 0)
            Q_EMIT ExecuteRequested(ChosenFunction());
    });
    auto* executeRow = new QHBoxLayout;
    executeRow->addStretch(1);
    executeRow->addWidget(cmdExecuteFunction, 1);
    functionsColumn->addLayout(executeRow);

    gidSelectedGameInfo = new ctlGameInfoDisplay(this);
    gidSelectedGameInfo->setObjectName(QStringLiteral("gidSelectedGameInfo"));

    m_views = new QStackedWidget(this);
    m_views->addWidget(lstEmulatorParameters);
    m_views->addWidget(functions);
    m_views->addWidget(gidSelectedGameInfo);
    m_views->addWidget(new QWidget(m_views));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(tbrParameters);
    column->addWidget(m_views, 1);
    setMinimumSize(180, 120);
}

void ParameterPane::FillViews(const QStringList& captions)
{
    const QSignalBlocker blocker(tbrParameters);
    tbrParameters->Clear();
    for (int i = 0; i < captions.size(); ++i) {
        tbrParameters->AddItem(LiteralCaption(captions[i]));
        tbrParameters->setItemData(tbrParameters->newIndex(), i);
    }
}

void ParameterPane::ShowView(int view)
{
    m_view = qBound(0, view, int(NoView));
    m_views->setCurrentIndex(m_view);
    if (m_view < NoView && tbrParameters->listIndex() != m_view && m_view < tbrParameters->listCount()) {
        const QSignalBlocker blocker(tbrParameters);
        tbrParameters->setListIndex(m_view);
    }
    if (m_view == Information)
        gidSelectedGameInfo->Refresh();
    DisplayAdvancedParameterButtons();
}

void ParameterPane::ShowEmulator(int emulatorIndex)
{
    m_emulator = emulatorIndex;
    m_settingChecks = true;
    lstEmulatorParameters->clear();
    lstGlobalFunctions->clear();
    if (const EmulatorRecord* emulator = m_context.catalogue.findEmulator(EmulatorId(emulatorIndex))) {
        const auto& parameters = emulator->Parameters;
        for (int i = 0; i < parameters.size(); ++i) {
            const ParameterRecord& parameter = parameters[i];
            if (parameter.bytType == ptFilenamePrefix || parameter.bytType == ptGameFileConfigEntry)
                continue;
            const QString text = parameter.ShownName();
            if (text.isEmpty())
                continue;
            auto* item = new QListWidgetItem(text);
            item->setData(Qt::UserRole, i);
            if (parameter.bytType == ptGlobalFunction) {
                lstGlobalFunctions->addItem(item);
            } else {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
                lstEmulatorParameters->addItem(item);
            }
        }
    }
    m_settingChecks = false;
    DisplayAdvancedParameterButtons();
}

void ParameterPane::ShowChoices(const QList<bool>& flags, bool enabled)
{
    m_settingChecks = true;
    for (int row = 0; row < lstEmulatorParameters->count(); ++row) {
        QListWidgetItem* item = lstEmulatorParameters->item(row);
        item->setCheckState(flags.value(item->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
    m_settingChecks = false;
    lstEmulatorParameters->setEnabled(enabled);
    lstGlobalFunctions->setEnabled(m_emulator >= 0);
    DisplayAdvancedParameterButtons();
}

QList<bool> ParameterPane::Ticks() const
{
    QList<bool> ticks(m_context.catalogue.emulatorValue(EmulatorId(m_emulator)).Parameters.size(), false);
    for (int row = 0; row < lstEmulatorParameters->count(); ++row) {
        const QListWidgetItem* item = lstEmulatorParameters->item(row);
        const int index = item->data(Qt::UserRole).toInt();
        if (index < ticks.size())
            ticks[index] = item->checkState() == Qt::Checked;
    }
    return ticks;
}

int ParameterPane::RowOfParameter(int parameterIndex) const
{
    for (int row = 0; row < lstEmulatorParameters->count(); ++row) {
        if (lstEmulatorParameters->item(row)->data(Qt::UserRole).toInt() == parameterIndex)
            return row;
    }
    return -1;
}

int ParameterPane::ParameterOfRow(int row) const
{
    const QListWidgetItem* item = lstEmulatorParameters->item(row);
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void ParameterPane::Checked(QListWidgetItem* item)
{
    if (m_settingChecks)
        return;
    Q_EMIT ParameterToggled(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
}

int ParameterPane::ChosenFunction() const
{
    const QListWidgetItem* item = lstGlobalFunctions->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void ParameterPane::SetExecuteEnabled(bool enabled)
{
    cmdExecuteFunction->setEnabled(enabled);
}

bool ParameterPane::OutputToScreen() const
{
    return optOutputToFile[1]->isChecked();
}

void ParameterPane::SetOutputToScreen(bool toScreen)
{
    optOutputToFile[toScreen ? 1 : 0]->setChecked(true);
}

int ParameterPane::TopParameterRow() const
{
    const QModelIndex top = lstEmulatorParameters->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

bool ParameterPane::IsAdvancedRow(int row) const
{
    const QListWidgetItem* item = lstEmulatorParameters->item(row);
    const EmulatorRecord* emulator = m_context.catalogue.findEmulator(EmulatorId(m_emulator));
    if (!item || !emulator)
        return false;
    const ParameterRecord parameter = emulator->Parameters.value(item->data(Qt::UserRole).toInt());
    return (parameter.bytType == ptAdvancedSwitch || parameter.bytType == ptAdvancedConfigEntry)
        && CommandComposer::IsConfigured(parameter);
}

void ParameterPane::DisplayAdvancedParameterButtons()
{
    QListWidget* list = lstEmulatorParameters;
    QWidget* viewport = list->viewport();
    const int rowHeight = qMax(1, list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height());
    const int visibleRows = qMax(0, viewport->height() / rowHeight + 1);
    while (cmdParameterSelection.size() < visibleRows) {
        const int index = int(cmdParameterSelection.size());
        velmar::CommandButtonEX* button =
            CommandButtons::Make(viewport, QStringLiteral("cmdParameterSelection"), QStringLiteral("..."));
        button->setProperty(ControlIndexProperty, index);
        button->setMaskColor(Qt::black);
        // Reached with Enter or F4 on the row; Tab goes through the panes, not every row.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumHeight(0);
        button->hide();
        connect(button, &velmar::CommandButtonEX::Click, this, [this, index] { ParameterSelectionClick(index); });
        cmdParameterSelection.append(button);
    }
    // Buttons beyond the visible rows are only hidden: they may be in use
    // (a click being handled, texts being set) while the list is resized.

    const bool shown = m_emulator >= 0 && isVisible() && m_view == Parameters && list->isEnabled();
    const int top = TopParameterRow();
    const int buttonWidth = rowHeight + 8;
    for (int i = 0; i < cmdParameterSelection.size(); ++i) {
        velmar::CommandButtonEX* button = cmdParameterSelection[i];
        const int row = top + i;
        const bool visible = shown && i < visibleRows && row < list->count() && IsAdvancedRow(row);
        if (visible) {
            const QRect rect = list->visualItemRect(list->item(row));
            button->setGeometry(viewport->width() - buttonWidth - 2, rect.y() + 1, buttonWidth,
                                qMax(4, rect.height() - 2));
            button->raise();
        }
        button->setVisible(visible);
    }
}

void ParameterPane::ParameterSelectionClick(int buttonIndex)
{
    if (buttonIndex < 0 || buttonIndex >= cmdParameterSelection.size())
        return;
    const velmar::CommandButtonEX* button = cmdParameterSelection[buttonIndex];
    RequestValue(TopParameterRow() + buttonIndex, button->mapToGlobal(QPoint(button->width(), button->height())));
}

void ParameterPane::RequestValue(int row, const QPoint& screenPoint)
{
    if (!lstEmulatorParameters->isEnabled() || !IsAdvancedRow(row))
        return;
    lstEmulatorParameters->setCurrentRow(row);
    Q_EMIT ValueRequested(ParameterOfRow(row), screenPoint);
}

void ParameterPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    DisplayAdvancedParameterButtons();
}

bool ParameterPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstEmulatorParameters && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_F4) {
            const int row = lstEmulatorParameters->currentRow();
            const QRect rect = lstEmulatorParameters->visualItemRect(lstEmulatorParameters->item(row));
            RequestValue(row, lstEmulatorParameters->viewport()->mapToGlobal(rect.bottomRight()));
            return true;
        }
    }
    if (watched == lstEmulatorParameters && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        DisplayAdvancedParameterButtons();
    return QWidget::eventFilter(watched, event);
}

} // namespace kavra
