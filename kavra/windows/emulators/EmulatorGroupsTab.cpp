#include "windows/emulators/EmulatorGroupsTab.h"

#include "emulators/EmulatorEditor.h"
#include "windows/shared/ctlMediaLocationManager.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavra {

EmulatorGroupsTab::EmulatorGroupsTab(AppContext& context, EmulatorEditor& editor, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
{
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Emulator groups"), this);
    frame->setObjectName(QStringLiteral("fraGroups"));
    auto* row = new QHBoxLayout(frame);
    lstGroups = new QListWidget(frame);
    lstGroups->setObjectName(QStringLiteral("lstGroups"));
    lstGroups->setSelectionMode(QAbstractItemView::MultiSelection);
    row->addWidget(lstGroups, 1);
    auto* buttons = new QVBoxLayout;
    const auto button = [&](const char* name, const char* caption) {
        auto* made = new QPushButton(QString::fromUtf8(caption), frame);
        made->setObjectName(QString::fromLatin1(name));
        made->setAutoDefault(false);
        buttons->addWidget(made);
        return made;
    };
    cmdAll = button("cmdAll", "A&ll");
    cmdNone = button("cmdNone", "&None");
    cmdReset = button("cmdReset", "&Reset");
    buttons->addStretch(1);
    row->addLayout(buttons);
    layout->addWidget(frame, 1);
    mlmMediaLocations = new ctlMediaLocationManager(context, this);
    mlmMediaLocations->setObjectName(QStringLiteral("mlmMediaLocations"));
    mlmMediaLocations->setSearchForFolder(true);
    layout->addWidget(mlmMediaLocations, 1);

    connect(lstGroups, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_loading)
            return;
        for (int i = 0; i < lstGroups->count(); ++i) {
            const QListWidgetItem* item = lstGroups->item(i);
            m_editor.SetInGroup(item->data(Qt::UserRole).toInt(), item->isSelected());
        }
    });
    connect(cmdAll, &QPushButton::clicked, this, [this] {
        m_editor.SelectAllGroups();
        ShowMemberships();
    });
    connect(cmdNone, &QPushButton::clicked, this, [this] {
        m_editor.SelectNoGroups();
        ShowMemberships();
    });
    connect(cmdReset, &QPushButton::clicked, this, [this] {
        m_editor.ResetGroups();
        ShowMemberships();
    });
    connect(mlmMediaLocations, &ctlMediaLocationManager::MediaLocationsChanged, this,
            [this] { m_editor.SetMediaLocations(mlmMediaLocations->MediaLocations()); });
}

void EmulatorGroupsTab::Load(bool mediaLocationsEnabled)
{
    m_loading = true;
    lstGroups->clear();
    const QStringList names = m_editor.GroupNames();
    for (int i = 0; i < names.size(); ++i) {
        auto* item = new QListWidgetItem(names[i], lstGroups);
        item->setData(Qt::UserRole, i + 1);
    }
    m_loading = false;
    ShowMemberships();
    mlmMediaLocations->setMediaLocations(m_editor.MediaLocations());
    mlmMediaLocations->setEnabled(mediaLocationsEnabled);
}

void EmulatorGroupsTab::ShowMemberships()
{
    m_loading = true;
    for (int row = 0; row < lstGroups->count(); ++row) {
        QListWidgetItem* item = lstGroups->item(row);
        item->setSelected(m_editor.IsInGroup(item->data(Qt::UserRole).toInt()));
    }
    m_loading = false;
}

} // namespace kavra
