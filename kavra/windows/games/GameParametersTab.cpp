#include "windows/games/GameParametersTab.h"

#include "catalogue/EmulatorRecord.h"
#include "games/GameManager.h"
#include "localisation/widgets/FormText.h"
#include "windows/shared/CommandButtons.h"
#include "windows/shared/frmValueSelector.h"

#include <velmar/CommandButtonEX.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kavra {

GameParametersTab::GameParametersTab(GameManager& manager, QWidget* parent)
    : QWidget(parent)
    , m_manager(manager)
{
    auto* layout = new QVBoxLayout(this);
    fraParameters = new QGroupBox(QStringLiteral("Pa&rameters"), this);
    fraParameters->setObjectName(QStringLiteral("fraParameters"));
    auto* row = new QHBoxLayout(fraParameters);
    lstEmulationParameters = new QListWidget(fraParameters);
    lstEmulationParameters->setObjectName(QStringLiteral("lstEmulationParameters"));
    lstEmulationParameters->installEventFilter(this);
    // The buttons sit at the viewport's right edge, which is known only once it has its size.
    lstEmulationParameters->viewport()->installEventFilter(this);
    row->addWidget(lstEmulationParameters, 1);
    auto* buttons = new QVBoxLayout;
    const auto button = [&](const char* name, const char* caption) {
        auto* made = new QPushButton(QString::fromUtf8(caption), fraParameters);
        made->setObjectName(QString::fromLatin1(name));
        made->setAutoDefault(false);
        buttons->addWidget(made);
        return made;
    };
    cmdDefaults = button("cmdDefaults", "Set De&faults");
    cmdToggle = button("cmdToggle", "&Toggle");
    cmdAll = button("cmdAll", "&All");
    cmdNone = button("cmdNone", "&None");
    buttons->addStretch(1);
    row->addLayout(buttons);
    layout->addWidget(fraParameters, 1);

    connect(lstEmulationParameters, &QListWidget::itemChanged, this, &GameParametersTab::Checked);
    connect(lstEmulationParameters->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &GameParametersTab::PlaceValueButtons);
    connect(cmdDefaults, &QPushButton::clicked, this, [this] { Apply(&GameManager::SelectDefaults); });
    connect(cmdToggle, &QPushButton::clicked, this, [this] { Apply(&GameManager::Toggle); });
    connect(cmdAll, &QPushButton::clicked, this, [this] { Apply(&GameManager::CheckAll); });
    connect(cmdNone, &QPushButton::clicked, this, [this] { Apply(&GameManager::CheckNone); });
}

void GameParametersTab::Load()
{
    m_showing = true;
    lstEmulationParameters->clear();
    for (const GameManager::ParameterRow& parameter : m_manager.ParameterRows()) {
        auto* item = new QListWidgetItem(parameter.text, lstEmulationParameters);
        item->setData(Qt::UserRole, parameter.parameter);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }
    m_showing = false;
    ShowChecks();
    lstEmulationParameters->setCurrentIndex(QModelIndex());
    PlaceValueButtons();
}

void GameParametersTab::ShowChecks()
{
    m_showing = true;
    for (int row = 0; row < lstEmulationParameters->count(); ++row) {
        QListWidgetItem* item = lstEmulationParameters->item(row);
        item->setCheckState(m_manager.IsChecked(item->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
    m_showing = false;
}

void GameParametersTab::Checked(QListWidgetItem* item)
{
    if (m_showing)
        return;
    (void)m_manager.SetChecked(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
    // The group rule may have unticked others.
    ShowChecks();
}

void GameParametersTab::Apply(void (GameManager::*operation)())
{
    (m_manager.*operation)();
    ShowChecks();
    lstEmulationParameters->setCurrentIndex(QModelIndex());
}

void GameParametersTab::ChooseValue(int row)
{
    QListWidgetItem* item = lstEmulationParameters->item(row);
    const EmulatorRecord* emulator = m_manager.EmulatorRecordOf();
    if (!item || !emulator || !lstEmulationParameters->isEnabled())
        return;
    const int parameter = item->data(Qt::UserRole).toInt();
    if (!m_manager.ShowsValueButton(parameter))
        return;
    lstEmulationParameters->setCurrentRow(row);
    frmValueSelector selector(emulator->Parameters.value(parameter), m_manager.GetNewGameAdvancedInfo(parameter),
                              window());
    const QRect rect = lstEmulationParameters->visualItemRect(item);
    selector.PlaceBelow(lstEmulationParameters->viewport()->mapToGlobal(rect.bottomRight()));
    selector.exec();
    if (!selector.UseValue())
        return;
    m_manager.UseAdvancedValue(parameter, selector.Value());
    ShowChecks();
}

// One button per visible row, beside the rows whose parameter takes a value.
void GameParametersTab::PlaceValueButtons()
{
    QListWidget* list = lstEmulationParameters;
    QWidget* viewport = list->viewport();
    const int rowHeight = qMax(1, list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height());
    const int visibleRows = viewport->height() / rowHeight + 1;
    while (cmdParameterSelection.size() < visibleRows) {
        const int index = int(cmdParameterSelection.size());
        velmar::CommandButtonEX* button =
            CommandButtons::Make(viewport, QStringLiteral("cmdParameterSelection"), QStringLiteral("..."));
        button->setProperty(ControlIndexProperty, index);
        button->setMaskColor(Qt::black);
        // Reached with Enter or F4 on the row.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumHeight(0);
        button->hide();
        connect(button, &velmar::CommandButtonEX::Click, this,
                [this, index] { ChooseValue(lstEmulationParameters->indexAt(QPoint(1, 1)).row() + index); });
        cmdParameterSelection.append(button);
    }
    const int top = list->count() ? list->indexAt(QPoint(1, 1)).row() : -1;
    const int buttonWidth = rowHeight + 8;
    for (int i = 0; i < cmdParameterSelection.size(); ++i) {
        velmar::CommandButtonEX* button = cmdParameterSelection[i];
        const int row = top + i;
        const bool visible = top >= 0 && list->isEnabled() && row < list->count()
            && m_manager.ShowsValueButton(list->item(row)->data(Qt::UserRole).toInt());
        if (visible) {
            const QRect rect = list->visualItemRect(list->item(row));
            button->setGeometry(viewport->width() - buttonWidth - 2, rect.y() + 1, buttonWidth, qMax(4, rect.height() - 2));
            button->raise();
        }
        button->setVisible(visible);
    }
}

bool GameParametersTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstEmulationParameters) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F4) {
                ChooseValue(lstEmulationParameters->currentRow());
                return true;
            }
        }
        if (event->type() == QEvent::Show || event->type() == QEvent::EnabledChange)
            PlaceValueButtons();
    }
    if (watched == lstEmulationParameters->viewport() && event->type() == QEvent::Resize)
        PlaceValueButtons();
    return QWidget::eventFilter(watched, event);
}

} // namespace kavra
