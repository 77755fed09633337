/*
 * Takes the user through a list of uncertain matches one game at a time. Show fills the heading,
 * file and search box for a game, and ShowCandidates builds one icon row per candidate with a
 * placeholder picture, asking the picture hook for each real one. Choose and Skip send their
 * answer through the answer hook, mark the game answered and let Next move on, wrapping round,
 * until every game is answered and the window is accepted. Search again also goes out through the
 * answer hook, and the window waits until the owner calls SearchedAgain or SearchEnded.
 * m_generation and a guarded pointer make late pictures of an earlier list or a closed window do
 * nothing.
 */
#include "windows/online/frmReviewMatches.h"

#include "app/AppContext.h"
#include "online/OnlineSettings.h"
#include "windows/online/PictureDecoding.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/ToolControls.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavra {

namespace {
constexpr int HeadingText = 391;   // "Game %1 of %2: %3"
constexpr int FileText = 392;      // "File: %1"
constexpr int SourceText = 393;    // "%1, %2% alike"
constexpr int LoadingText = 394;
constexpr int NoPictureText = 395;
constexpr int SearchingText = 396; // "Searching for "%1"..."
constexpr int NotFoundText = 397;  // "Nothing found for "%1"..."

// A candidate's own picture is on its row once this is set.
constexpr int PictureShownRole = Qt::UserRole + 1;
} // namespace

frmReviewMatches::frmReviewMatches(AppContext& context, QList<UncertainMatch> matches, Hooks hooks, QWidget* parent)
    : ToolDialog(context, QStringLiteral("frmReviewMatches"), parent)
    , m_matches(std::move(matches))
    , m_answered(m_matches.size(), false)
    , m_hooks(std::move(hooks))
{
    setWindowTitle(QStringLiteral("Review uncertain matches"));
    lblHeading = ToolControls::Label(this, QStringLiteral("lblHeading"), QString());
    QFont bold = lblHeading->font();
    bold.setBold(true);
    lblHeading->setFont(bold);
    lblHeading->setWordWrap(true);
    lblFile = ToolControls::Label(this, QStringLiteral("lblFile"), QString());
    lblFile->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Box art is taller than wide; the size follows the font, so it grows with the scale.
    const int line = fontMetrics().height();
    // For a line height of 16 pixels this gives 128 by 176; every picture and placeholder is drawn
    // at this logical size.
    m_pictureSize = QSize(line * 8, line * 11);
    lstCandidates = new QListWidget(this);
    lstCandidates->setObjectName(QStringLiteral("lstCandidates"));
    lstCandidates->setViewMode(QListView::IconMode);
    lstCandidates->setFlow(QListView::LeftToRight);
    lstCandidates->setWrapping(false);
    lstCandidates->setMovement(QListView::Static);
    lstCandidates->setResizeMode(QListView::Adjust);
    lstCandidates->setSelectionMode(QAbstractItemView::SingleSelection);
    lstCandidates->setIconSize(m_pictureSize);
    lstCandidates->setWordWrap(true);
    // Each cell is wider and taller than the picture so the text lines fit under it; with a line
    // of 16 pixels the cell is 176 by 272.
    lstCandidates->setGridSize(QSize(m_pictureSize.width() + line * 3, m_pictureSize.height() + line * 6));
    lstCandidates->setMinimumHeight(lstCandidates->gridSize().height() + line * 2);
    lblCandidates = ToolControls::Label(this, QStringLiteral("lblCandidates"), QStringLiteral("Ca&ndidates:"),
                                        lstCandidates);
    lblStatus = ToolControls::Label(this, QStringLiteral("lblStatus"), QString());
    lblStatus->setWordWrap(true);

    cmdChoose = ToolControls::Button(this, QStringLiteral("cmdChoose"), QStringLiteral("&Choose"));
    cmdChoose->setDefault(true);
    cmdSkip = ToolControls::Button(this, QStringLiteral("cmdSkip"), QStringLiteral("S&kip"));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->installEventFilter(this);
    lblSearch = ToolControls::Label(this, QStringLiteral("lblSearch"), QStringLiteral("Search &again for:"), txtSearch);
    cmdSearch = ToolControls::Button(this, QStringLiteral("cmdSearch"), QStringLiteral("&Search"));
    cmdClose = ToolControls::Button(this, QStringLiteral("cmdClose"), QStringLiteral("Cl&ose"));

    auto* search = new QHBoxLayout;
    search->addWidget(lblSearch);
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblHeading);
    column->addWidget(lblFile);
    column->addWidget(lblCandidates);
    column->addWidget(lstCandidates, 1);
    column->addWidget(lblStatus);
    column->addLayout(search);
    column->addLayout(DialogButtons::Row({cmdChoose, cmdSkip, cmdClose}));

    connect(cmdChoose, &QPushButton::clicked, this, &frmReviewMatches::Choose);
    connect(cmdSkip, &QPushButton::clicked, this, &frmReviewMatches::Skip);
    connect(cmdSearch, &QPushButton::clicked, this, &frmReviewMatches::SearchAgain);
    connect(cmdClose, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // Enter is the default button's (Choose); a double click chooses too.
    connect(lstCandidates, &QListWidget::itemDoubleClicked, this, &frmReviewMatches::Choose);
    connect(lstCandidates, &QListWidget::currentRowChanged, this, [this] {
        // Choose is usable only with a row current and no search under way; SetWaiting applies the
        // same rule.
        cmdChoose->setEnabled(!m_waiting && lstCandidates->currentRow() >= 0);
    });

    // Wide enough for three candidates side by side, with room below the list for the status,
    // search row and buttons.
    FinishLoading(QSize(lstCandidates->gridSize().width() * 3 + line * 4, lstCandidates->gridSize().height() + line * 14));
    // With no matches nothing is shown; Choose, Skip and search then do nothing, because m_shown
    // stays -1.
    Show(m_matches.isEmpty() ? -1 : 0);
}

void frmReviewMatches::Show(int item)
{
    m_shown = item;
    m_waiting = false;
    if (item < 0) {
        lstCandidates->clear();
        return;
    }
    const UncertainMatch& match = m_matches[item];
    lblHeading->setText(Text(HeadingText).arg(item + 1).arg(m_matches.size()).arg(match.game));
    // The ROM name is shown before the file name; when both are empty the line is hidden.
    const QString file = match.identity.romName.isEmpty() ? match.identity.fileName : match.identity.romName;
    lblFile->setText(Text(FileText).arg(file));
    lblFile->setVisible(!file.isEmpty());
    txtSearch->setText(match.identity.BestName());
    lblStatus->clear();
    ShowCandidates();
    SetWaiting(false);
    lstCandidates->setFocus();
}

void frmReviewMatches::ShowCandidates()
{
    // Counting up before clearing means any picture still on its way for the list that was shown
    // is dropped in PictureArrived.
    ++m_generation;
    lstCandidates->clear();
    const UncertainMatch& match = m_matches[m_shown];
    const QPixmap loading = Placeholder(Text(LoadingText));
    for (int row = 0; row < match.candidates.size(); ++row) {
        const SourceCandidate& candidate = match.candidates[row];
        QStringList lines{candidate.title};
        // Year and maker share one line, only the parts that are not blank; a year of 1991 and no
        // maker gives just "1991".
        const QStringList when{candidate.year, candidate.details.value(ScrapeField::Maker)};
        QStringList known;
        for (const QString& part : when) {
            if (!part.trimmed().isEmpty())
                known.append(part.trimmed());
        }
        if (!known.isEmpty())
            lines.append(known.join(QStringLiteral(" \u00b7 ")));
        if (!candidate.platform.isEmpty())
            lines.append(candidate.platform);
        lines.append(Text(SourceText)
                         .arg(OnlineSettings::SourceTitle(candidate.sourceId))
                         .arg(qRound(candidate.confidence * 100)));
        auto* item = new QListWidgetItem(QIcon(loading), lines.join(u'\n'), lstCandidates);
        item->setToolTip(lines.join(u'\n'));
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Without a picture hook the row gets the no-picture placeholder at once and nothing is
        // fetched.
        if (!m_hooks.picture) {
            item->setIcon(QIcon(Placeholder(Text(NoPictureText))));
            continue;
        }
        // The hook may answer after the window is gone; the guarded pointer makes that answer do
        // nothing, and the captured generation and row tie it to this list.
        const QPointer<frmReviewMatches> alive(this);
        const int generation = m_generation;
        m_hooks.picture(m_shown, candidate, [alive, generation, row](const QString& path) {
            if (alive)
                alive->PictureArrived(generation, row, path);
        });
    }
    // Making the first row current triggers currentRowChanged, which enables Choose.
    if (lstCandidates->count() > 0)
        lstCandidates->setCurrentRow(0);
}

void frmReviewMatches::PictureArrived(int generation, int row, const QString& path)
{
    // A picture for an earlier list, or for a row that no longer exists, is ignored.
    if (generation != m_generation || row >= lstCandidates->count())
        return;
    if (path.isEmpty()) {
        lstCandidates->item(row)->setIcon(QIcon(Placeholder(Text(NoPictureText))));
        return;
    }
    // Decoded at device pixels, so at a ratio of 2 a 128 by 176 frame asks for 256 by 352.
    const qreal ratio = devicePixelRatioF();
    DecodePicture(path, m_pictureSize * ratio, this, [this, generation, row, ratio](const QImage& image) {
        // Decoding ends later, so the list may have been rebuilt since PictureArrived checked it;
        // the same check is repeated.
        if (generation != m_generation || row >= lstCandidates->count())
            return;
        QListWidgetItem* item = lstCandidates->item(row);
        if (image.isNull()) {
            item->setIcon(QIcon(Placeholder(Text(NoPictureText))));
            return;
        }
        // Drawn in the middle of a frame of the full size, so that every candidate's text lines up.
        QPixmap framed(m_pictureSize * ratio);
        framed.setDevicePixelRatio(ratio);
        framed.fill(Qt::transparent);
        QPainter painter(&framed);
        QImage shown = image;
        shown.setDevicePixelRatio(ratio);
        const QSizeF size = shown.deviceIndependentSize();
        // Centred in logical units: an image of 128 by 100 in a 128 by 176 frame is drawn 38 down
        // from the top.
        painter.drawImage(QPointF((m_pictureSize.width() - size.width()) / 2, (m_pictureSize.height() - size.height()) / 2),
                          shown);
        painter.end();
        item->setIcon(QIcon(framed));
        // Marks the row as showing the candidate's own picture, which PicturesShown counts.
        item->setData(PictureShownRole, true);
    });
}

QPixmap frmReviewMatches::Placeholder(const QString& text) const
{
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap(m_pictureSize * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The half-pixel inset puts the one-pixel border on whole pixels inside the frame.
    const QRectF frame(QPointF(0.5, 0.5), QSizeF(m_pictureSize) - QSizeF(1, 1));
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(palette().color(QPalette::AlternateBase));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.setFont(font());
    // The text keeps four units away from the border and wraps when it is long.
    painter.drawText(frame.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, text);
    return pixmap;
}

int frmReviewMatches::PicturesShown() const
{
    int shown = 0;
    for (int row = 0; row < lstCandidates->count(); ++row)
        shown += lstCandidates->item(row)->data(PictureShownRole).toBool() ? 1 : 0;
    return shown;
}

void frmReviewMatches::SetWaiting(bool waiting)
{
    m_waiting = waiting;
    // The list, Skip and the search row are off while a search is under way, so no second answer
    // can be sent.
    for (QWidget* widget : {static_cast<QWidget*>(lstCandidates), static_cast<QWidget*>(cmdSkip),
                            static_cast<QWidget*>(txtSearch), static_cast<QWidget*>(cmdSearch)})
        widget->setEnabled(!waiting);
    // Choose depends on the current row as well, so it is set apart from the others.
    cmdChoose->setEnabled(!waiting && lstCandidates->currentRow() >= 0);
    setCursor(waiting ? Qt::BusyCursor : Qt::ArrowCursor);
}

void frmReviewMatches::Choose()
{
    const int candidate = lstCandidates->currentRow();
    // Nothing happens while waiting, with no game shown, or with no candidate current.
    if (m_waiting || m_shown < 0 || candidate < 0)
        return;
    m_hooks.answer(m_shown, ReviewAnswer{ReviewAnswer::Kind::Choose, candidate, {}});
    // Marked answered after the hook has its answer, then Next looks for another game.
    m_answered[m_shown] = true;
    Next();
}

void frmReviewMatches::Skip()
{
    if (m_waiting || m_shown < 0)
        return;
    m_hooks.answer(m_shown, ReviewAnswer{ReviewAnswer::Kind::Skip, -1, {}});
    m_answered[m_shown] = true;
    Next();
}

void frmReviewMatches::SearchAgain()
{
    const QString name = txtSearch->text().trimmed();
    if (m_waiting || m_shown < 0 || name.isEmpty())
        return;
    lblStatus->setText(Text(SearchingText).arg(name));
    SetWaiting(true);
    // The game is not marked answered; the window waits for the owner to call SearchedAgain or
    // SearchEnded.
    m_hooks.answer(m_shown, ReviewAnswer{ReviewAnswer::Kind::SearchAgain, -1, name});
}

void frmReviewMatches::SearchedAgain(int item, const UncertainMatch& match)
{
    // An item outside the list is ignored.
    if (item < 0 || item >= m_matches.size())
        return;
    // The new candidates; the name the user typed stays in the box.
    m_matches[item] = match;
    // The new candidates are kept even when another game is on show, and they appear when Next
    // comes back to it.
    if (item != m_shown)
        return;
    lblStatus->clear();
    ShowCandidates();
    SetWaiting(false);
    lstCandidates->setFocus();
}

void frmReviewMatches::SearchEnded(int item, bool taken)
{
    // The answer for a game that is no longer shown changes nothing.
    if (item != m_shown)
        return;
    // The search gave the game a match by itself, so it counts as answered.
    if (taken) {
        m_answered[item] = true;
        Next();
        return;
    }
    // Nothing found: the same game stays, and the name is selected so it can be typed over.
    lblStatus->setText(Text(NotFoundText).arg(txtSearch->text().trimmed()));
    SetWaiting(false);
    txtSearch->setFocus();
    txtSearch->selectAll();
}

void frmReviewMatches::Next()
{
    // Looks forward from the game shown and wraps round; with four games, the third shown and the
    // fourth and first answered, it tries the fourth, then the first, then shows the second.
    for (int step = 1; step <= m_matches.size(); ++step) {
        const int item = (m_shown + step) % int(m_matches.size());
        if (!m_answered[item]) {
            Show(item);
            return;
        }
    }
    // Every game is answered: the list is cleared and the window is accepted.
    Show(-1);
    done(QDialog::Accepted);
}

void frmReviewMatches::reject()
{
    // While a search is under way or nothing is shown, Escape closes the window instead of
    // skipping.
    if (m_waiting || m_shown < 0) {
        ToolDialog::reject();
        return;
    }
    Skip();
}

void frmReviewMatches::closeEvent(QCloseEvent* event)
{
    // The title bar's close leaves the rest for later, as Close does.
    done(QDialog::Rejected);
    event->accept();
}

bool frmReviewMatches::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the name box searches rather than choosing.
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SearchAgain();
            // Taking the key keeps Enter from reaching the default Choose button.
            return true;
        }
    }
    return ToolDialog::eventFilter(watched, event);
}

} // namespace kavra
