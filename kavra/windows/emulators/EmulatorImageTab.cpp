#include "windows/emulators/EmulatorImageTab.h"

#include "app/AppContext.h"
#include "emulators/EmulatorEditor.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/FileDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kavra {

namespace {
constexpr int IconFilter = 259;
constexpr int IconTitle = 18;
constexpr int IconSize = 32;
} // namespace

EmulatorImageTab::EmulatorImageTab(AppContext& context, EmulatorEditor& editor, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_editor(editor)
{
    auto* grid = new QGridLayout(this);
    txtIconFile = new QLineEdit(this);
    txtIconFile->setObjectName(QStringLiteral("txtIconFile"));
    txtIconFile->setReadOnly(true);
    cmdBrowseIcon = DialogButtons::Browse(this, QStringLiteral("cmdBrowseIcon"));
    auto* label = new QLabel(QStringLiteral("&Icon file:"), this);
    label->setObjectName(QStringLiteral("lblIconFile"));
    label->setBuddy(cmdBrowseIcon);
    lstIcons = new QListWidget(this);
    lstIcons->setObjectName(QStringLiteral("lstIcons"));
    lstIcons->setViewMode(QListView::IconMode);
    lstIcons->setIconSize(QSize(IconSize, IconSize));
    lstIcons->setResizeMode(QListView::Adjust);
    lstIcons->setMovement(QListView::Static);
    lstIcons->setGridSize(QSize(IconSize * 3, IconSize * 2 + 8));
    lstIcons->setWordWrap(true);
    grid->addWidget(label, 0, 0);
    grid->addWidget(txtIconFile, 0, 1);
    grid->addWidget(cmdBrowseIcon, 0, 2);
    grid->addWidget(lstIcons, 1, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    connect(lstIcons, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_loading || row < 0)
            return;
        m_editor.SelectIcon(row);
        txtIconFile->setText(m_editor.Details().strIconFile);
    });
    connect(cmdBrowseIcon, &QPushButton::clicked, this, &EmulatorImageTab::BrowseIcon);
}

void EmulatorImageTab::FillIcons()
{
    const QStringList& icons = m_context.catalogue.gstrEmulatorIcons;
    if (lstIcons->count() == icons.size())
        return;
    lstIcons->clear();
    for (const QString& file : icons)
        new QListWidgetItem(QIcon(file), QFileInfo(file).completeBaseName(), lstIcons);
}

void EmulatorImageTab::Load()
{
    m_loading = true;
    FillIcons();
    const EmulatorRecord& details = m_editor.Details();
    txtIconFile->setText(details.strIconFile);
    lstIcons->setCurrentRow(details.intIconIndex >= 0 && details.intIconIndex < lstIcons->count() ? details.intIconIndex : -1);
    m_loading = false;
}

void EmulatorImageTab::BrowseIcon()
{
    const clsLocaliser& texts = m_context.localiser;
    const QString icons = m_context.AppFile(QStringLiteral("Emulator Icons"));
    const std::optional<QString> file = FileDialogs::OpenFile(this, texts.RuntimeTextItem(IconTitle),
                                                              texts.RuntimeTextItem(IconFilter), icons);
    if (!file)
        return;
    m_editor.AddIcon(*file);
    Load();
}

} // namespace kavra
