#include "windows/main/GamesPane.h"

#include <tallix/InnerList.h>
#include <tallix/Tallix.h>
#include "app/AppContext.h"
#include "catalogue/CatalogueCounts.h"
#include "catalogue/GamesStore.h"
#include "windows/main/PaneTitleBar.h"
#include "windows/shared/FocusMark.h"
#include "windows/shared/ReadableColours.h"
#include "windows/shared/TitleBarMenu.h"

#include <velmar/TitleBar.h>

#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace kavra {

using namespace tallix;

namespace {
constexpr int FilterWidth = 200;
} // namespace

GamesPane::GamesPane(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("GamesPane"));
    tbrGames = PaneTitleBar::Make(this, QStringLiteral("tbrGames"), QStringLiteral("Games"), 6, false, 15.75);
    toolsMenu = new TitleBarMenu(tbrGames);

    // The filter sits in the title bar's strip, on the same navy.
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("header"));
    header->setAutoFillBackground(true);
    QPalette navy = header->palette();
    navy.setColor(QPalette::Window, tbrGames->backColor());
    header->setPalette(navy);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 4, 0);
    headerRow->setSpacing(4);
    headerRow->addWidget(tbrGames, 1);
    txtFilter = new QLineEdit(header);
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    txtFilter->setClearButtonEnabled(true);
    txtFilter->setMaximumWidth(FilterWidth);
    txtFilter->setMinimumWidth(FilterWidth / 3);
    txtFilter->installEventFilter(this);
    headerRow->addWidget(txtFilter, 0, Qt::AlignVCenter);
    connect(txtFilter, &QLineEdit::textChanged, this, &GamesPane::ApplyFilter);
    m_foldTimer = new QTimer(this);
    m_foldTimer->setInterval(0);
    connect(m_foldTimer, &QTimer::timeout, this, &GamesPane::FoldFilterNames);

    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    lstGames = new Tallix(this);
    lstGames->setObjectName(QStringLiteral("lstGames"));
    lstGames->setMultipleSelect(tqamsNone);
    // Rows arrive in the listing's order, which the catalogue sorts.
    lstGames->setSorted(false);
    lstGames->setSizeMode(tqasmFixedHeight);
    lstGames->setGap(2);
    lstGames->setBorderStyle(tqabsThin);
    lstGames->setFont(&tahoma);
    const QPalette palette = lstGames->palette();
    const QColor selectedText = palette.color(QPalette::HighlightedText);
    lstGames->setHighlightForeColor(ColorValueOf(selectedText));
    lstGames->setHighlightBackColor(
        ColorValueOf(ReadableColours::BackgroundFor(palette.color(QPalette::Highlight), selectedText)));
    FocusMark::MarkAsPane(lstGames);
    m_painter.setFont(lstGames->font());

    connect(lstGames, &Tallix::Click, this, &GamesPane::CheckSelection);
    connect(lstGames, &Tallix::OwnerDraw, this, &GamesPane::DrawRow);
    connect(lstGames, &Tallix::RightClick, this, [this](int row) { Q_EMIT ContextMenuRequested(row, QCursor::pos()); });
    connect(lstGames, &Tallix::HScroll, lstGames, &Tallix::Refresh);
    connect(lstGames, &Tallix::DblClick, this, &GamesPane::LaunchRequested);
    connect(lstGames, &Tallix::KeyDown, this, [this](int& key, qint16& shift) {
        constexpr qint16 ShiftKey = 1;
        if (key == Qt::Key_Delete) {
            key = 0;
            Q_EMIT RemoveRequested();
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            Q_EMIT LaunchRequested();
        } else if (key == Qt::Key_Menu || (key == Qt::Key_F10 && shift == ShiftKey)) {
            // The pop-up menu opens below the selected row, as a right click there would.
            key = 0;
            const int row = lstGames->ListIndex();
            const QRect at = row >= 0 ? lstGames->hWnd()->entryRect(row) : QRect();
            const QPoint corner = at.isValid() ? at.bottomLeft() + QPoint(at.height(), 0) : QPoint(0, 0);
            Q_EMIT ContextMenuRequested(row, lstGames->hWnd()->viewport()->mapToGlobal(corner));
        }
    });
    connect(lstGames, &Tallix::MouseMove, this, [this](qint16&, qint16&, float&, float&) { Q_EMIT PointerEntered(); });

    guide = new EmptyListGuide(this);
    m_content = new QStackedWidget(this);
    m_content->addWidget(lstGames);
    m_content->addWidget(guide);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(header);
    column->addWidget(m_content, 1);
    setMinimumWidth(220);
}

void GamesPane::ShowGuide(const QString& heading, const QList<EmptyListGuide::Entry>& entries)
{
    const bool hadFocus = lstGames->hWnd()->hasFocus();
    guide->Show(heading, entries);
    m_content->setCurrentWidget(guide);
    // The ways on follow the filter in the keys' order, where the list would be.
    QWidget* before = txtFilter;
    for (QPushButton* button : guide->Buttons()) {
        setTabOrder(before, button);
        before = button;
    }
    setTabOrder(before, lstGames);
    if (hadFocus)
        FocusContent();
}

void GamesPane::HideGuide()
{
    if (m_content->currentWidget() == lstGames)
        return;
    const bool hadFocus = guide->isAncestorOf(QApplication::focusWidget());
    m_content->setCurrentWidget(lstGames);
    if (hadFocus)
        lstGames->setFocus(Qt::OtherFocusReason);
}

bool GamesPane::GuideShown() const
{
    return m_content->currentWidget() == guide;
}

void GamesPane::FocusContent()
{
    if (GuideShown() && !guide->Buttons().isEmpty())
        guide->Buttons().first()->setFocus(Qt::OtherFocusReason);
    else
        lstGames->setFocus(Qt::OtherFocusReason);
}

void GamesPane::SetToolNames(const QStringList& names)
{
    const QSignalBlocker blocker(tbrGames);
    tbrGames->Clear();
    for (int i = 0; i < names.size(); ++i) {
        tbrGames->AddItem(names[i]);
        tbrGames->setItemData(tbrGames->newIndex(), i);
    }
}

void GamesPane::SetLabels(const QStringList& texts, const QString& singleGameText, const QString& systemLabel)
{
    m_painter.setLabels(texts);
    m_painter.setSingleGameTexts(singleGameText, systemLabel);
    lstGames->Refresh();
}

void GamesPane::SetMode(int mode)
{
    const int before = m_mode;
    m_mode = qBound(0, mode, 2);
    const bool ownerDrawn = m_mode != 2;
    lstGames->setOwnerdrawMode(ownerDrawn ? tqaodItem : tqaodNone);
    // Owner-drawn rows fit the list's width and elide what does not fit, so
    // they need no horizontal scrolling and their widths are never measured.
    lstGames->setWordWrap(ownerDrawn);
    lstGames->setFixedHeight(m_painter.GameRowHeight(m_mode));
    // Plain rows need their texts in the list; owner-drawn rows do without.
    if ((before == 2) != (m_mode == 2) && lstGames->ListCount() > 0) {
        const int kept = SelectedGame();
        SetListing(Listing());
        if (kept >= 0)
            SelectGame(kept);
    }
    lstGames->Refresh();
}

void GamesPane::Fill(QList<int> games, const ProgressStep& step)
{
    lstGames->Clear();
    m_selectedGame = -1;
    SetListing(std::move(games), step);
}

QList<int> GamesPane::Listing() const
{
    return m_rows;
}

void GamesPane::SetListing(QList<int> games, const ProgressStep& step)
{
    m_rows = std::move(games);
    m_namesStale = true;
    ShowRows(step);
    if (txtFilter->hasFocus())
        m_foldTimer->start();
}

void GamesPane::ResetFilterNames()
{
    m_filter.Begin(m_context.catalogue, m_rows);
    m_namesStale = false;
}

void GamesPane::FoldFilterNames()
{
    // A slice takes about a millisecond, so typing is never kept waiting.
    constexpr qsizetype Slice = 8192;
    if (m_namesStale)
        ResetFilterNames();
    m_filter.FoldSome(m_context.catalogue, Slice);
    if (m_filter.Ready())
        m_foldTimer->stop();
}

void GamesPane::NamesChanged()
{
    m_namesStale = true;
    if (txtFilter->hasFocus())
        m_foldTimer->start();
}

bool GamesPane::FilterReady() const
{
    return !m_namesStale && m_filter.Ready();
}

void GamesPane::ApplyFilter()
{
    ShowRows();
}

void GamesPane::ShowRows(const ProgressStep& step)
{
    const int kept = SelectedGame();
    lstGames->Clear();
    const QString query = txtFilter->text();
    // The filter's words are split at blanks: without a word every row shows.
    const bool all = std::all_of(query.cbegin(), query.cend(), [](QChar c) { return c == u' '; });
    QList<int> games;
    if (all) {
        games = m_rows;
    } else {
        if (m_namesStale)
            ResetFilterNames();
        if (!m_filter.Ready()) {
            m_foldTimer->stop();
            m_filter.FoldSome(m_context.catalogue, m_rows.size());
        }
        const QList<int> matching = m_filter.Matching(query);
        games.resize(matching.size());
        std::transform(matching.cbegin(), matching.cend(), games.begin(), [this](int row) { return m_rows.at(row); });
    }
    AddRows(games);
    if (all && step && !m_rows.isEmpty())
        step(m_rows.size(), m_rows.size());
    // The rows are the games just added: the kept game is looked for among them.
    const qsizetype row = kept >= 0 ? games.indexOf(kept) : -1;
    if (row >= 0)
        lstGames->setListIndex(int(row));
    UpdateCount();
    CheckSelection();
}

void GamesPane::AddRows(const QList<int>& games)
{
    // Plain rows need their texts in the list; owner-drawn rows do without.
    if (m_mode != 2) {
        lstGames->AddItems(games);
        return;
    }
    lstGames->AddItems(games, [&](qsizetype i) {
        return GamesStore::GameListText(m_context.catalogue, GameId(games[i]));
    });
}

void GamesPane::AddGame(int gameIndex)
{
    QList<int> games = Listing();
    games.insert(GamesListing::InsertPosition(m_context.catalogue, games, GameId(gameIndex)), gameIndex);
    SetListing(std::move(games));
}

void GamesPane::RemoveGame(int gameIndex)
{
    const auto listed = std::find(m_rows.begin(), m_rows.end(), gameIndex);
    if (listed == m_rows.end())
        return;
    m_rows.erase(listed);
    m_namesStale = true;
    if (txtFilter->hasFocus())
        m_foldTimer->start();
    const int row = RowOfGame(gameIndex);
    if (row >= 0) {
        const bool wasSelected = row == lstGames->ListIndex();
        lstGames->RemoveItem(row);
        // The row below does not take over the selection: the user did not choose it.
        if (wasSelected)
            lstGames->setListIndex(-1);
    }
    UpdateCount();
    CheckSelection();
}

void GamesPane::ShowFound(const QList<int>& found, bool replaceListing)
{
    QList<int> games = replaceListing ? QList<int>() : Listing();
    games.append(found);
    GamesListing::Sort(m_context.catalogue, games);
    {
        const QSignalBlocker quiet(txtFilter);
        txtFilter->clear();
    }
    Fill(std::move(games));
}

void GamesPane::Relist()
{
    const int selected = SelectedGame();
    QList<int> games = Listing();
    GamesListing::Sort(m_context.catalogue, games);
    Fill(std::move(games));
    if (selected >= 0)
        SelectGame(selected);
}

int GamesPane::RowOfGame(int gameIndex) const
{
    if (gameIndex < 0)
        return -1;
    for (int row = 0; row < lstGames->ListCount(); ++row) {
        if (lstGames->ItemData(row).toInt() == gameIndex)
            return row;
    }
    return -1;
}

int GamesPane::SelectedGame() const
{
    const int row = lstGames->ListIndex();
    if (row < 0 || row >= lstGames->ListCount() || !lstGames->Selected(row))
        return -1;
    return lstGames->ItemData(row).toInt();
}

void GamesPane::SelectGame(int gameIndex)
{
    lstGames->setListIndex(RowOfGame(gameIndex));
    CheckSelection();
}

int GamesPane::ShownCount() const
{
    return lstGames->ListCount();
}

void GamesPane::CheckSelection()
{
    const int game = SelectedGame();
    if (game == m_selectedGame)
        return;
    m_selectedGame = game;
    Q_EMIT SelectionChanged(game);
}

QString GamesPane::FilterText() const
{
    return txtFilter->text();
}

void GamesPane::SetFilterText(const QString& text)
{
    txtFilter->setText(text);
}

void GamesPane::FocusFilter()
{
    txtFilter->setFocus(Qt::ShortcutFocusReason);
    txtFilter->selectAll();
}

void GamesPane::UpdateCount()
{
    tbrGames->setInfoCaption(m_context.settings.gbooShowListCount
                                 ? CatalogueCounts::ListCount(lstGames->ListCount(), m_context.localiser)
                                 : QString());
}

bool GamesPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtFilter && event->type() == QEvent::FocusIn && !FilterReady())
        m_foldTimer->start();
    if (watched == txtFilter && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && !txtFilter->text().isEmpty()) {
            txtFilter->clear();
            return true;
        }
        const bool toList = key->key() == Qt::Key_Down || key->key() == Qt::Key_Return
            || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape;
        if (toList && lstGames->ListCount() > 0) {
            lstGames->setFocus(Qt::OtherFocusReason);
            if (SelectedGame() < 0)
                lstGames->setListIndex(0);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GamesPane::DrawRow(int row, OwnerDrawCanvas& canvas, bool selected, bool focus, bool& cancel)
{
    if (row < 0 || row >= lstGames->ListCount()) {
        cancel = true;
        return;
    }
    const Catalogue& catalogue = m_context.catalogue;
    const GameId gameId(lstGames->ItemData(row).toInt());
    const GameRecord& game = catalogue.game(gameId);
    m_painter.DrawGame(canvas, game, catalogue.emulatorOf(game), GamesStore::GameListText(catalogue, gameId), m_mode,
                       selected, focus);
}

} // namespace kavra
