#pragma once

#include "catalogue/GameNameFilter.h"
#include "catalogue/GamesListing.h"
#include "windows/main/EmptyListGuide.h"
#include "windows/main/ListRowPainter.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QTimer;
class QStackedWidget;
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

// The middle column of the main window: the games title bar with its tools
// drop-down and the quick filter, and the list of the selected emulators'
// games. It shows the listing it is given, narrowed by the filter, and tells
// its owner what the user did; it changes nothing in the catalogue itself.
class GamesPane : public QWidget {
    Q_OBJECT
public:
    explicit GamesPane(AppContext& context, QWidget* parent = nullptr);

    // The list mode (0 full, 1 two lines, 2 plain): row height from the
    // font. Set before filling, so a long fill never measures its rows.
    // Owner-drawn rows make their texts as they are drawn; only the plain
    // mode, drawn by the list itself, gives the list every row's text.
    void SetMode(int mode);
    int Mode() const { return m_mode; }

    // Called now and then while a long listing is shown, with the rows shown so far.
    using ProgressStep = std::function<void(qsizetype shown, qsizetype total)>;

    // Shows a new listing, narrowed by the filter as typed; no game stays selected.
    void Fill(QList<int> games, const ProgressStep& step = {});
    // One game joins or leaves the listing (a favourite mark changed, a game was removed).
    void AddGame(int gameIndex);
    void RemoveGame(int gameIndex);
    // The games a search found, in place of the listing or added to it; the
    // quick filter is cleared so that every one of them shows.
    void ShowFound(const QList<int>& found, bool replaceListing);
    // The same games again, with their texts and order as their records now
    // give them (names changed); the selected game stays selected.
    void Relist();
    // Names of listed games changed in the catalogue: the filter reads them again.
    void NamesChanged();

    // The game on the selected row, or -1; selecting -1 clears the selection.
    int SelectedGame() const;
    void SelectGame(int gameIndex);
    // The games of the listing, in row order, and the rows shown now.
    QList<int> Listing() const;
    int ShownCount() const;

    QString FilterText() const;
    void SetFilterText(const QString& text);
    // The filter field takes the keyboard focus, its text selected.
    void FocusFilter();
    // The names of the listing are folded for the filter (done in slices
    // while the filter has the focus, or at the first letter typed).
    bool FilterReady() const;

    void SetLabels(const QStringList& texts, const QString& singleGameText, const QString& systemLabel);
    // The count in the title bar, when the settings ask for it.
    void UpdateCount();
    const ListRowPainter& Painter() const { return m_painter; }

    // In place of the list while the catalogue has nothing to list: what to do next.
    void ShowGuide(const QString& heading, const QList<EmptyListGuide::Entry>& entries);
    void HideGuide();
    bool GuideShown() const;
    // The keys go to the list, or to the guide's first entry while it shows.
    void FocusContent();

    // The title bar's drop-down: the game tools by name, item i for tool i.
    void SetToolNames(const QStringList& names);
    TitleBarMenu& ToolsMenu() const { return *toolsMenu; }

Q_SIGNALS:
    // The list's real selection changed: another game, or none.
    void SelectionChanged(int gameIndex);
    void LaunchRequested();
    void RemoveRequested();
    // A right click, the Menu key or Shift+F10: the menu goes to `at` (global).
    void ContextMenuRequested(int row, const QPoint& at);
    void PointerEntered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyFilter();
    void SetListing(QList<int> games, const ProgressStep& step = {});
    void AddRows(const QList<int>& games);
    void ShowRows(const ProgressStep& step = {});
    void ResetFilterNames();
    void FoldFilterNames();
    void CheckSelection();
    int RowOfGame(int gameIndex) const;
    void DrawRow(int row, tallix::OwnerDrawCanvas& canvas, bool selected, bool focus, bool& cancel);

    AppContext& m_context;
    QStackedWidget* m_content = nullptr;
    ListRowPainter m_painter;
    // The whole listing, in row order, whether or not the filter hides part of it.
    QList<int> m_rows;
    GameNameFilter m_filter;
    // The filter's names no longer follow m_rows.
    bool m_namesStale = true;
    // Folds the names a slice at a time once the filter has the focus, so
    // that the first letter typed finds them ready.
    QTimer* m_foldTimer = nullptr;
    int m_mode = 0;
    int m_selectedGame = -1;

    // The main window wires the pane's controls into its own: tab order, texts, timers.
    friend class frmMain;
    velmar::TitleBar* tbrGames = nullptr;
    TitleBarMenu* toolsMenu = nullptr;
    QLineEdit* txtFilter = nullptr;
    tallix::Tallix* lstGames = nullptr;
    EmptyListGuide* guide = nullptr;
};

} // namespace kavra
