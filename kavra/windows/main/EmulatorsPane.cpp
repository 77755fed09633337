#include "windows/main/EmulatorsPane.h"

#include <tallix/Tallix.h>
#include "app/AppContext.h"
#include "windows/main/PaneTitleBar.h"
#include "windows/shared/FocusMark.h"
#include "windows/shared/LiteralCaption.h"
#include "windows/shared/TitleBarMenu.h"

#include <velmar/TitleBar.h>

#include <QFontMetrics>
#include <QIcon>
#include <QVBoxLayout>

namespace kavra {

using namespace tallix;

namespace {
constexpr int MinimumWidth = 120;
} // namespace

EmulatorsPane::EmulatorsPane(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("EmulatorsPane"));
    tbrEmulatorGroups =
        PaneTitleBar::Make(this, QStringLiteral("tbrEmulatorGroups"), QStringLiteral("Emulators"), 10, true, 14.25);
    groupsMenu = new TitleBarMenu(tbrEmulatorGroups);
    connect(tbrEmulatorGroups, &velmar::TitleBar::Click, this,
            [this] { Q_EMIT GroupChosen(ShownGroup()); });

    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    lstEmulators = new Tallix(this);
    lstEmulators->setObjectName(QStringLiteral("lstEmulators"));
    lstEmulators->setMultipleSelect(tqamsExtended);
    lstEmulators->setSorted(true);
    lstEmulators->setSizeMode(tqasmFixedHeight);
    lstEmulators->setGap(2);
    lstEmulators->setFont(&tahoma);
    FocusMark::MarkAsPane(lstEmulators);
    m_painter.setFont(lstEmulators->font());
    connect(lstEmulators, &Tallix::Click, this, &EmulatorsPane::Clicked);
    connect(lstEmulators, &Tallix::OwnerDraw, this, &EmulatorsPane::DrawRow);
    connect(lstEmulators, &Tallix::RightClick, this, &EmulatorsPane::ContextMenuRequested);
    connect(lstEmulators, &Tallix::KeyDown, this, [this](int& key, qint16& shift) {
        if (shift == 0 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            key = 0;
            Q_EMIT GamesWanted();
        }
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(tbrEmulatorGroups);
    column->addWidget(lstEmulators, 1);
    setMinimumWidth(MinimumWidth);
}

void EmulatorsPane::FillGroups(const QString& allEmulators, const QStringList& groups)
{
    const QSignalBlocker blocker(tbrEmulatorGroups);
    tbrEmulatorGroups->Clear();
    const QString all = u'<' + LiteralCaption(allEmulators) + u'>';
    // Narrower than its usual caption and its arrow, the bar would cut the caption's start.
    const int captionWidth = QFontMetrics(tbrEmulatorGroups->font()).horizontalAdvance(all) + 36;
    setMinimumWidth(qBound(MinimumWidth, captionWidth, 2 * MinimumWidth));
    tbrEmulatorGroups->AddItem(all);
    tbrEmulatorGroups->setItemData(tbrEmulatorGroups->newIndex(), -1);
    for (int i = 1; i < groups.size(); ++i) {
        tbrEmulatorGroups->AddItem(LiteralCaption(groups[i]));
        tbrEmulatorGroups->setItemData(tbrEmulatorGroups->newIndex(), i);
    }
}

void EmulatorsPane::ShowGroup(int group)
{
    int entry = 0;
    for (int i = 0; i < tbrEmulatorGroups->listCount(); ++i) {
        if (tbrEmulatorGroups->ItemData(i) == group)
            entry = i;
    }
    const QSignalBlocker blocker(tbrEmulatorGroups);
    if (entry < tbrEmulatorGroups->listCount())
        tbrEmulatorGroups->setListIndex(entry);
}

int EmulatorsPane::ShownGroup() const
{
    const int entry = tbrEmulatorGroups->listIndex();
    return entry < 0 ? -1 : tbrEmulatorGroups->ItemData(entry);
}

void EmulatorsPane::ShowEmulators(const QList<int>& emulators)
{
    m_settingSelection = true;
    lstEmulators->Clear();
    for (int index : emulators)
        lstEmulators->AddItem(m_context.catalogue.emulator(EmulatorId(index)).strName, -1, 0, index);
    m_settingSelection = false;
    ShowSelection();
}

void EmulatorsPane::ShowSelection()
{
    m_settingSelection = true;
    const Catalogue& catalogue = m_context.catalogue;
    for (int row = 0; row < lstEmulators->ListCount(); ++row)
        lstEmulators->setSelected(row, catalogue.emulatorValue(EmulatorId(EmulatorOfRow(row))).booSelected);
    m_settingSelection = false;
    lstEmulators->Refresh();
}

QList<int> EmulatorsPane::SelectedEmulators() const
{
    QList<int> selected;
    for (int row = 0; row < lstEmulators->ListCount(); ++row) {
        if (lstEmulators->Selected(row))
            selected.append(EmulatorOfRow(row));
    }
    return selected;
}

int EmulatorsPane::EmulatorOfRow(int row) const
{
    return row < 0 || row >= lstEmulators->ListCount() ? -1 : lstEmulators->ItemData(row).toInt();
}

void EmulatorsPane::Clicked()
{
    if (m_settingSelection || lstEmulators->ListCount() == 0)
        return;
    Q_EMIT SelectionChanged(SelectedEmulators(), EmulatorOfRow(lstEmulators->ListIndex()));
}

void EmulatorsPane::SetListType(int type)
{
    m_type = qBound(0, type, 2);
    const bool ownerDrawn = m_type < 2;
    lstEmulators->setOwnerdrawMode(ownerDrawn ? tqaodItem : tqaodNone);
    lstEmulators->setWordWrap(ownerDrawn);
    // Owner-drawn rows mark the selection themselves; the names-only rows need
    // a selection colour that stands out from the list and keeps names readable.
    lstEmulators->setHighlightBackColor(ownerDrawn ? RgbValue(255, 255, 255) : RgbValue(30, 30, 160));
    lstEmulators->setHighlightForeColor(ownerDrawn ? RgbValue(0, 0, 0) : RgbValue(255, 255, 255));
    lstEmulators->setFixedHeight(m_painter.EmulatorRowHeight(m_type));
    lstEmulators->Refresh();
}

void EmulatorsPane::LoadIconPictures(const QStringList& iconFiles)
{
    for (const QString& path : iconFiles) {
        const QString key = QStringLiteral("Image:") + path;
        if (m_iconKeys.contains(key, Qt::CaseInsensitive))
            continue;
        m_iconKeys.append(key);
        m_iconPictures.append(QIcon(path).pixmap(32, 32));
    }
    m_painter.setEmulatorIcons(m_iconPictures);
}

void EmulatorsPane::DrawRow(int row, OwnerDrawCanvas& canvas, bool, bool, bool& cancel)
{
    const int emulator = EmulatorOfRow(row);
    if (emulator < 0 || m_type > 1) {
        cancel = true;
        return;
    }
    m_painter.DrawEmulator(canvas, m_context.catalogue.emulator(EmulatorId(emulator)), m_type);
}

} // namespace kavra
