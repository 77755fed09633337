#include "windows/shared/frmSelectDirectory.h"

#include "app/AppContext.h"
#include "localisation/widgets/FormText.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/WindowStart.h"

#include <QCheckBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kavra {

namespace {
constexpr int PathRole = Qt::UserRole;
constexpr int ReadRole = Qt::UserRole + 1; // the item's sub-folders are listed

bool Contains(const QString& folder, const QString& path)
{
    if (folder == QLatin1String("/"))
        return path.startsWith(folder);
    return path == folder || path.startsWith(folder + u'/');
}
} // namespace

frmSelectDirectory::frmSelectDirectory(AppContext& context, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectDirectory"));
    setWindowTitle(QStringLiteral("Select the directory to scan"));
    auto* layout = new QVBoxLayout(this);
    ftvDirectorySelector = new QTreeWidget(this);
    ftvDirectorySelector->setObjectName(QStringLiteral("ftvDirectorySelector"));
    ftvDirectorySelector->setHeaderHidden(true);
    ftvDirectorySelector->setColumnCount(1);
    ftvDirectorySelector->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(ftvDirectorySelector, 1);

    fraOptions = new QGroupBox(QStringLiteral("Options"), this);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    auto* options = new QHBoxLayout(fraOptions);
    chkIncludeZips = new QCheckBox(QStringLiteral("Include ZIPfiles"), fraOptions);
    chkIncludeZips->setObjectName(QStringLiteral("chkIncludeZips"));
    chkSearchSubdirectories = new QCheckBox(QStringLiteral("Search subdirectories"), fraOptions);
    chkSearchSubdirectories->setObjectName(QStringLiteral("chkSearchSubdirectories"));
    for (QCheckBox* box : {chkIncludeZips, chkSearchSubdirectories}) {
        box->setChecked(true);
        options->addWidget(box);
    }
    options->addStretch(1);
    layout->addWidget(fraOptions);

    const DialogButtons buttons = DialogButtons::AddTo(layout, this, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ftvDirectorySelector, &QTreeWidget::itemExpanded, this, &frmSelectDirectory::Expand);
    connect(ftvDirectorySelector, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { cmdOK->setEnabled(item != nullptr); });
    connect(ftvDirectorySelector, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // Enter on a folder chooses it, as the default button would.
        if (item)
            accept();
    });

    AddRoot(QDir::homePath(), QDir::homePath());
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = volume.rootPath();
        const QString name = volume.displayName() == root ? root : volume.displayName() + QStringLiteral(" (") + root + u')';
        AddRoot(root, name);
    }
    cmdOK->setEnabled(false);

    WindowStart::ApplyInterfaceFont(this, context.settings.gstrFont);
    SetFormText(context.localiser, this);
    setMinimumSize(360, 360);
    WindowStart::SizeWithinScreen(this, QSize(440, 460));
    WindowStart::CentreWindow(this, false);
    ftvDirectorySelector->setFocus();
}

void frmSelectDirectory::AddRoot(const QString& path, const QString& text)
{
    for (int i = 0; i < ftvDirectorySelector->topLevelItemCount(); ++i) {
        if (PathOf(ftvDirectorySelector->topLevelItem(i)) == path)
            return;
    }
    auto* item = new QTreeWidgetItem(ftvDirectorySelector, {text});
    item->setData(0, PathRole, path);
    item->setIcon(0, QFileIconProvider().icon(QFileIconProvider::Drive));
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

QString frmSelectDirectory::PathOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, PathRole).toString() : QString();
}

// Sub-folders are read when a folder is first opened, so the tree never
// walks the disk ahead of the user (and a looping link costs one level).
void frmSelectDirectory::Expand(QTreeWidgetItem* item)
{
    if (item->data(0, ReadRole).toBool())
        return;
    item->setData(0, ReadRole, true);
    const QString path = PathOf(item);
    const QStringList names =
        QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    const QIcon icon = QFileIconProvider().icon(QFileIconProvider::Folder);
    for (const QString& name : names) {
        auto* child = new QTreeWidgetItem(item, {name});
        child->setData(0, PathRole, QDir(path).filePath(name));
        child->setIcon(0, icon);
        child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    if (names.isEmpty())
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

void frmSelectDirectory::SetSelectedFolder(const QString& folder)
{
    QString path = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    while (!path.isEmpty() && !QFileInfo(path).isDir()) {
        const QString up = QFileInfo(path).path();
        path = up == path ? QString() : up;
    }
    if (path.isEmpty())
        return;
    // The root that holds the folder most closely.
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < ftvDirectorySelector->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = ftvDirectorySelector->topLevelItem(i);
        if (Contains(PathOf(root), path) && (!item || PathOf(root).size() > PathOf(item).size()))
            item = root;
    }
    while (item && PathOf(item) != path) {
        item->setExpanded(true);
        Expand(item);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i) {
            if (Contains(PathOf(item->child(i)), path))
                next = item->child(i);
        }
        if (!next)
            break;
        item = next;
    }
    if (item) {
        ftvDirectorySelector->setCurrentItem(item);
        ftvDirectorySelector->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    }
}

QString frmSelectDirectory::SelectedFolder() const
{
    return QDir::toNativeSeparators(PathOf(ftvDirectorySelector->currentItem()));
}

void frmSelectDirectory::AlterSearchWindow(bool includeOptions)
{
    fraOptions->setVisible(includeOptions);
    WindowStart::CentreWindow(this, false);
}

bool frmSelectDirectory::IncludeZips() const
{
    return chkIncludeZips->isChecked();
}

bool frmSelectDirectory::SearchSubDirectories() const
{
    return chkSearchSubdirectories->isChecked();
}

std::optional<QString> frmSelectDirectory::ChooseFolder(AppContext& context, QWidget* parent, const QString& caption,
                                                        const QString& start)
{
    frmSelectDirectory picker(context, parent);
    picker.setWindowTitle(caption);
    picker.AlterSearchWindow(false);
    picker.SetSelectedFolder(start);
    if (picker.exec() != QDialog::Accepted || picker.SelectedFolder().isEmpty())
        return std::nullopt;
    return picker.SelectedFolder();
}

} // namespace kavra
