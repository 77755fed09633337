#include "windows/shared/ctlMediaLocationManager.h"

#include "app/AppContext.h"
#include "emulators/MediaLocationList.h"
#include "localisation/widgets/FormText.h"
#include "windows/shared/CommandButtons.h"
#include "windows/shared/frmMediaLocations.h"

#include <velmar/CommandButtonEX.h>
#include <velmar/PowerLabel.h>

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavra {

namespace {
constexpr int FileModeCaption = 246;
constexpr int CaptionRoom = 18; // 240 twips: the panel's caption above the list

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setMinimumWidth(89); // 1335 twips
    return button;
}
} // namespace

ctlMediaLocationManager::ctlMediaLocationManager(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    // The language files address the control's parts under the control's own
    // name, whatever window holds it.
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("ctlMediaLocationManager"));
    m_body->installEventFilter(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_body);

    pwlSearchLocations = new velmar::PowerLabel(m_body);
    pwlSearchLocations->setObjectName(QStringLiteral("pwlSearchLocations"));
    pwlSearchLocations->setTextStyle(velmar::PowerLabel::textstyleTopLeft);
    pwlSearchLocations->setLineStyle(velmar::PowerLabel::linestyleCenteredAroundText);
    QFont bold = pwlSearchLocations->font();
    bold.setBold(true);
    pwlSearchLocations->setFont(bold);
    pwlSearchLocations->setCaption(QStringLiteral("Media search locations"));
    pwlSearchLocations->lower();

    lstMediaSearchPaths = new QListWidget(m_body);
    lstMediaSearchPaths->setObjectName(QStringLiteral("lstMediaSearchPaths"));
    lstMediaSearchPaths->setMinimumHeight(60);
    cmdUp = CommandButtons::Make(m_body, QStringLiteral("cmdUp"), QStringLiteral("Up"));
    cmdDown = CommandButtons::Make(m_body, QStringLiteral("cmdDown"), QStringLiteral("Down"));
    for (velmar::CommandButtonEX* arrow : {cmdUp, cmdDown}) {
        arrow->setAlignment(velmar::CommandButtonEX::buttonalignCentre);
        arrow->setMinimumWidth(QFontMetrics(arrow->font()).horizontalAdvance(QStringLiteral("Down")) + 24);
    }
    cmdMediaPathAdd = MakeButton(m_body, "cmdMediaPathAdd", "&Add");
    cmdMediaPathEdit = MakeButton(m_body, "cmdMediaPathEdit", "&Edit");
    cmdMediaPathDelete = MakeButton(m_body, "cmdMediaPathDelete", "&Delete");

    auto* grid = new QGridLayout(m_body);
    grid->setContentsMargins(0, CaptionRoom, 0, 0);
    auto* arrows = new QVBoxLayout;
    arrows->addWidget(cmdUp);
    arrows->addWidget(cmdDown);
    arrows->addStretch(1);
    grid->addWidget(lstMediaSearchPaths, 0, 0);
    grid->addLayout(arrows, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdMediaPathAdd);
    buttons->addWidget(cmdMediaPathEdit);
    buttons->addWidget(cmdMediaPathDelete);
    grid->addLayout(buttons, 1, 0, 1, 2);
    grid->setRowStretch(0, 1);
    setTabOrder(lstMediaSearchPaths, cmdUp);
    setTabOrder(cmdUp, cmdDown);
    setTabOrder(cmdDown, cmdMediaPathAdd);
    setTabOrder(cmdMediaPathAdd, cmdMediaPathEdit);
    setTabOrder(cmdMediaPathEdit, cmdMediaPathDelete);

    connect(lstMediaSearchPaths, &QListWidget::itemSelectionChanged, this, &ctlMediaLocationManager::UpdateButtons);
    connect(lstMediaSearchPaths, &QListWidget::itemDoubleClicked, this, &ctlMediaLocationManager::Edit);
    connect(cmdMediaPathAdd, &QPushButton::clicked, this, &ctlMediaLocationManager::Add);
    connect(cmdMediaPathEdit, &QPushButton::clicked, this, &ctlMediaLocationManager::Edit);
    connect(cmdMediaPathDelete, &QPushButton::clicked, this, &ctlMediaLocationManager::Delete);
    connect(cmdUp, &velmar::CommandButtonEX::Click, this, [this] { Move(-1); });
    connect(cmdDown, &velmar::CommandButtonEX::Click, this, [this] { Move(1); });
    ApplyTexts();
    UpdateButtons();
}

void ctlMediaLocationManager::ApplyTexts()
{
    const clsLocaliser& texts = m_context.localiser;
    for (QObject* control : m_body->children()) {
        if (!control->objectName().isEmpty())
            SetControlText(texts, m_body, control, 0, false);
    }
    if (!m_searchForFolder)
        pwlSearchLocations->setCaption(texts.RuntimeTextItem(FileModeCaption));
}

void ctlMediaLocationManager::setSearchForFolder(bool folder)
{
    m_searchForFolder = folder;
    ApplyTexts();
}

void ctlMediaLocationManager::setMediaLocations(const QList<MediaSearchPath>& locations)
{
    m_locations = locations;
    FillList(-1);
}

void ctlMediaLocationManager::FillList(int selected)
{
    lstMediaSearchPaths->clear();
    for (const MediaSearchPath& location : std::as_const(m_locations))
        lstMediaSearchPaths->addItem(MediaLocationList::LineText(location));
    if (selected >= 0 && selected < lstMediaSearchPaths->count())
        lstMediaSearchPaths->setCurrentRow(selected);
    UpdateButtons();
}

int ctlMediaLocationManager::Selected() const
{
    const QList<QListWidgetItem*> selected = lstMediaSearchPaths->selectedItems();
    return selected.isEmpty() ? -1 : lstMediaSearchPaths->row(selected.first());
}

void ctlMediaLocationManager::UpdateButtons()
{
    const int selected = Selected();
    cmdMediaPathEdit->setEnabled(selected >= 0);
    cmdMediaPathDelete->setEnabled(selected >= 0);
    const MediaLocationList::Arrows arrows = MediaLocationList::ArrowsFor(selected, int(m_locations.size()));
    cmdUp->setEnabled(arrows.up);
    cmdDown->setEnabled(arrows.down);
}

void ctlMediaLocationManager::Add()
{
    frmMediaLocations dialog(m_context, this);
    dialog.setSearchForFolder(m_searchForFolder);
    dialog.exec();
    if (dialog.Cancelled())
        return;
    m_locations.append(dialog.MediaLocation());
    FillList(Selected());
    Q_EMIT MediaLocationsChanged();
}

void ctlMediaLocationManager::Edit()
{
    const int selected = Selected();
    if (selected < 0)
        return;
    frmMediaLocations dialog(m_context, this);
    dialog.setSearchForFolder(m_searchForFolder);
    dialog.setMediaLocation(m_locations[selected]);
    dialog.exec();
    if (dialog.Cancelled())
        return;
    m_locations[selected] = dialog.MediaLocation();
    FillList(selected);
    Q_EMIT MediaLocationsChanged();
}

void ctlMediaLocationManager::Delete()
{
    const int selected = Selected();
    if (selected < 0)
        return;
    m_locations.removeAt(selected);
    FillList(-1);
    Q_EMIT MediaLocationsChanged();
}

void ctlMediaLocationManager::Move(int delta)
{
    const int selected = Selected();
    const int moved = MediaLocationList::Move(m_locations, selected, delta);
    if (moved == selected)
        return;
    FillList(moved);
    Q_EMIT MediaLocationsChanged();
}

// The panel's caption and line frame the whole control.
bool ctlMediaLocationManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_body && event->type() == QEvent::Resize)
        pwlSearchLocations->setGeometry(m_body->rect());
    return QWidget::eventFilter(watched, event);
}

} // namespace kavra
