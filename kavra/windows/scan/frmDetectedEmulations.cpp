/*
 * Lists the games a scan found, one tree row per found-game index held in DetectedGames, and lets
 * them be edited, duplicated or removed before they are added. Each row stores its index on column
 * 0, and every action reads it back from there, so rows stay tied to their entries as the list
 * changes. Row texts always come from DetectedGames.RowTexts, both when a row is added and after
 * an edit. After each change, Recount asks DetectedGames whether OK may be enabled. The Delete key
 * reaches Remove through the list's event filter.
 */
#include "windows/scan/frmDetectedEmulations.h"

#include "app/AppContext.h"
#include "scan/DetectedGames.h"
#include "localisation/widgets/FormText.h"
#include "windows/games/frmEmulationManager.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/WindowStart.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kavra {

namespace {
// SelectedGame, ShowRow, Edit and Remove all read a row's found-game index from this role on
// column 0, and no other copy of it is kept.
constexpr int FoundRole = Qt::UserRole;
// DetectedGames gives column widths in twips, and dividing by this gives pixels, so a width of
// 1500 twips becomes 100 pixels.
constexpr int TwipsPerPixel = 15;
} // namespace

frmDetectedEmulations::frmDetectedEmulations(AppContext& context, DetectedGames& detected, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_detected(detected)
{
    setObjectName(QStringLiteral("frmDetectedEmulations"));
    setWindowTitle(QStringLiteral("Detected Emulations"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    fraDetected = new QGroupBox(QStringLiteral("Detected Emulators"), this);
    fraDetected->setObjectName(QStringLiteral("fraDetected"));
    auto* frame = new QHBoxLayout(fraDetected);
    lvwDetectedEmulators = new QTreeWidget(fraDetected);
    lvwDetectedEmulators->setObjectName(QStringLiteral("lvwDetectedEmulators"));
    lvwDetectedEmulators->setRootIsDecorated(false);
    lvwDetectedEmulators->setUniformRowHeights(true);
    // The gbooSelectByRow setting decides whether a click selects the whole row or a single cell.
    lvwDetectedEmulators->setSelectionBehavior(context.settings.gbooSelectByRow ? QAbstractItemView::SelectRows
                                                                                : QAbstractItemView::SelectItems);
    // This routes the list's key presses through eventFilter, which turns Delete into Remove.
    lvwDetectedEmulators->installEventFilter(this);
    const QList<DetectedGames::Column> columns = detected.Columns();
    QStringList headers;
    for (const DetectedGames::Column& column : columns)
        headers << context.localiser.RuntimeTextItem(column.textNumber);
    lvwDetectedEmulators->setHeaderLabels(headers);
    for (int i = 0; i < columns.size(); ++i)
        lvwDetectedEmulators->setColumnWidth(i, columns[i].widthTwips / TwipsPerPixel);
    frame->addWidget(lvwDetectedEmulators, 1);
    auto* buttons = new QVBoxLayout;
    const auto button = [&](const char* name, const char* caption) {
        auto* made = new QPushButton(QString::fromUtf8(caption), fraDetected);
        made->setObjectName(QString::fromLatin1(name));
        // The side buttons are not auto-default, so giving one of them focus does not make it take
        // the Enter key.
        made->setAutoDefault(false);
        buttons->addWidget(made);
        return made;
    };
    cmdEdit = button("cmdEdit", "&Edit");
    cmdDuplicate = button("cmdDuplicate", "&Duplicate");
    cmdRemove = button("cmdRemove", "&Remove");
    buttons->addStretch(1);
    frame->addLayout(buttons);
    layout->addWidget(fraDetected, 1);
    const DialogButtons dialog = DialogButtons::AddTo(layout, this, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
    cmdOK = dialog.ok;
    cmdCancel = dialog.cancel;

    // Rows follow the order of the found indexes that Rows returns.
    for (int found : detected.Rows())
        AddRow(found);
    // The names are what the review is about: their column is at least as wide as they are.
    const int nameWidth = lvwDetectedEmulators->columnWidth(0);
    lvwDetectedEmulators->resizeColumnToContents(0);
    // The width is clamped between the starting width and 300: with a starting width of 100,
    // contents 420 wide give 300 and contents 60 wide give 100.
    lvwDetectedEmulators->setColumnWidth(0, qBound(nameWidth, lvwDetectedEmulators->columnWidth(0), 300));
    if (lvwDetectedEmulators->topLevelItemCount())
        lvwDetectedEmulators->setCurrentItem(lvwDetectedEmulators->topLevelItem(0));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdEdit, &QPushButton::clicked, this, &frmDetectedEmulations::Edit);
    connect(cmdDuplicate, &QPushButton::clicked, this, &frmDetectedEmulations::Duplicate);
    connect(cmdRemove, &QPushButton::clicked, this, &frmDetectedEmulations::Remove);
    connect(lvwDetectedEmulators, &QTreeWidget::itemDoubleClicked, this, &frmDetectedEmulations::Edit);
    // This keeps the buttons in step with the selection, including when Remove deletes the current
    // row.
    connect(lvwDetectedEmulators, &QTreeWidget::currentItemChanged, this, &frmDetectedEmulations::UpdateButtons);

    WindowStart::ApplyInterfaceFont(this, context.settings.gstrFont);
    SetFormText(context.localiser, this);
    setMinimumSize(520, 320);
    WindowStart::SizeWithinScreen(this, QSize(860, 480));
    WindowStart::CentreWindow(this, false);
    // This runs once the widgets exist, so the buttons and OK start out matching the first
    // selection and the current count.
    UpdateButtons();
    lvwDetectedEmulators->setFocus();
}

QTreeWidgetItem* frmDetectedEmulations::AddRow(int foundIndex)
{
    auto* item = new QTreeWidgetItem(lvwDetectedEmulators);
    // The index is stored before ShowRow, because ShowRow reads it back from the item.
    item->setData(0, FoundRole, foundIndex);
    ShowRow(item);
    return item;
}

void frmDetectedEmulations::ShowRow(QTreeWidgetItem* item)
{
    // Only as many columns as RowTexts returns are written, and any further columns keep their old
    // text.
    const QStringList texts = m_detected.RowTexts(item->data(0, FoundRole).toInt());
    for (int column = 0; column < texts.size(); ++column)
        item->setText(column, texts[column]);
}

int frmDetectedEmulations::SelectedGame() const
{
    const QTreeWidgetItem* item = lvwDetectedEmulators->currentItem();
    // A result of -1 means nothing is selected, and both UpdateButtons and Duplicate test for it.
    return item ? item->data(0, FoundRole).toInt() : -1;
}

void frmDetectedEmulations::Recount()
{
    // OK follows okEnabled from the count of unresolved single-image ZIP files, so any edit,
    // duplicate or removal can change it.
    cmdOK->setEnabled(m_detected.CountUnresolvedSingleImageZipFiles(false).okEnabled);
}

void frmDetectedEmulations::UpdateButtons()
{
    const bool selected = SelectedGame() >= 0;
    cmdEdit->setEnabled(selected);
    cmdDuplicate->setEnabled(selected);
    cmdRemove->setEnabled(selected);
    Recount();
}

void frmDetectedEmulations::Edit()
{
    QTreeWidgetItem* item = lvwDetectedEmulators->currentItem();
    if (!item)
        return;
    {
        // The inner block destroys the manager before the row is redrawn from the found game it
        // may have changed.
        frmEmulationManager manager(m_context, this);
        manager.LoadFoundGame(m_detected, item->data(0, FoundRole).toInt());
        manager.exec();
    }
    ShowRow(item);
    Recount();
    lvwDetectedEmulators->setFocus();
}

void frmDetectedEmulations::Duplicate()
{
    const int found = SelectedGame();
    if (found < 0)
        return;
    // Duplicate returns the index of the copy, which gets a new row at the end and becomes
    // current, so the next Edit applies to the copy.
    QTreeWidgetItem* item = AddRow(m_detected.Duplicate(found));
    lvwDetectedEmulators->setCurrentItem(item);
    lvwDetectedEmulators->scrollToItem(item);
    Recount();
}

void frmDetectedEmulations::Remove()
{
    QTreeWidgetItem* item = lvwDetectedEmulators->currentItem();
    // The row is deleted only when DetectedGames reports the entry removed, and otherwise the list
    // stays as it was.
    if (!item || !m_detected.Remove(item->data(0, FoundRole).toInt()))
        return;
    delete item;
    // This also covers the list becoming empty, where no row is current and all three buttons turn
    // off.
    UpdateButtons();
}

bool frmDetectedEmulations::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvwDetectedEmulators && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        Remove();
        // Returning true consumes the key, so the tree does not also handle Delete.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kavra
