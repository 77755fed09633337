#pragma once

#include <QDialog>
#include <optional>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kavra {

class AppContext;

// "Select the directory to scan": a tree of this computer's folders, with the
// home folder and every mounted volume as roots, read as they are opened. The
// "Options" frame (ZIP files, sub-folders) serves the multi-add wizard; other
// callers hide it and give the window their own caption.
class frmSelectDirectory : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectDirectory(AppContext& context, QWidget* parent = nullptr);

    // Opens the tree down to `folder` and selects it; a folder that is not
    // there selects the nearest one above it that is.
    void SetSelectedFolder(const QString& folder);
    QString SelectedFolder() const; // empty: none
    // False hides the options.
    void AlterSearchWindow(bool includeOptions);
    bool IncludeZips() const;
    bool SearchSubDirectories() const;

    // The folder picker for a folder alone: `caption`, no options; nothing when cancelled.
    static std::optional<QString> ChooseFolder(AppContext& context, QWidget* parent, const QString& caption,
                                               const QString& start);

private:
    void AddRoot(const QString& path, const QString& text);
    void Expand(QTreeWidgetItem* item);
    static QString PathOf(const QTreeWidgetItem* item);

    QTreeWidget* ftvDirectorySelector = nullptr;
    QGroupBox* fraOptions = nullptr;
    QCheckBox* chkIncludeZips = nullptr;
    QCheckBox* chkSearchSubdirectories = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
