#pragma once

#include "windows/main/ListRowPainter.h"

#include <QWidget>

namespace tallix {
class Tallix;
class OwnerDrawCanvas;
}
namespace velmar {
class TitleBar;
}

namespace kavra {

class AppContext;
class TitleBarMenu;

// The left column of the main window: the emulator groups drop-down and the
// list of the group's emulators. It shows the emulators and the selection the
// catalogue holds and tells its owner what the user chose.
class EmulatorsPane : public QWidget {
    Q_OBJECT
public:
    explicit EmulatorsPane(AppContext& context, QWidget* parent = nullptr);

    // The drop-down: "<all emulators>" (item data -1), then the groups from 1 on.
    void FillGroups(const QString& allEmulators, const QStringList& groups);
    // Shows the drop-down entry whose item data is `group` (the first when none is).
    void ShowGroup(int group);
    int ShownGroup() const;

    // Rows for these emulators, selected as the catalogue's flags say.
    void ShowEmulators(const QList<int>& emulators);
    // The rows' selection from the catalogue's flags again.
    void ShowSelection();
    QList<int> SelectedEmulators() const;
    int EmulatorOfRow(int row) const;

    // The list type (0 icons, 1 names and systems, 2 names only).
    void SetListType(int type);
    // Pictures of the emulator icons not loaded yet, by icon file.
    void LoadIconPictures(const QStringList& iconFiles);

Q_SIGNALS:
    void GroupChosen(int group);
    // The user changed the selection; `acted` is the emulator on the row acted on.
    void SelectionChanged(const QList<int>& selected, int acted);
    void ContextMenuRequested(int row);
    void GamesWanted();

private:
    void Clicked();
    void DrawRow(int row, tallix::OwnerDrawCanvas& canvas, bool selected, bool focus, bool& cancel);

    AppContext& m_context;
    ListRowPainter m_painter;
    QList<QPixmap> m_iconPictures;
    QStringList m_iconKeys;
    int m_type = 0;
    bool m_settingSelection = false;

    // The main window wires the pane's controls into its own: tab order, texts, timers.
    friend class frmMain;
    velmar::TitleBar* tbrEmulatorGroups = nullptr;
    TitleBarMenu* groupsMenu = nullptr;
    tallix::Tallix* lstEmulators = nullptr;
};

} // namespace kavra
