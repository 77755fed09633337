#include "windows/main/ctlGameInfoDisplay.h"

#include "localisation/widgets/FormText.h"
#include "windows/main/ListRowPainter.h"
#include "windows/shared/ElidedLabel.h"
#include "windows/shared/LiteralCaption.h"

#include <velmar/PowerLabel.h>

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTime>
#include <cmath>

namespace kavra {

namespace {
constexpr int LabelGap = 8; // 120 twips
constexpr int PlayerStep = 14;
constexpr int StarStep = 13;
constexpr int PictureHeight = 14;

velmar::PowerLabel* MakeGradientLabel(QWidget* parent, const QString& name, const QString& caption, int pointSize)
{
    auto* label = new velmar::PowerLabel(parent);
    label->setObjectName(name);
    label->setFont(QFont(QStringLiteral("Arial"), pointSize, QFont::Bold));
    label->setTextStyle(velmar::PowerLabel::textstyleCentreLeft);
    label->setLineStyle(velmar::PowerLabel::linestyleNone);
    label->setForeColor(Qt::white);
    label->setBackColor(QColor(20, 20, 90));
    label->setGradientStyle(velmar::PowerLabel::gradientstyleHorizontalChange);
    label->setEnabledGradientStartColour(QColor(20, 20, 90));
    label->setEnabledGradientEndColour(QColor(60, 60, 170));
    label->setCaption(caption);
    return label;
}

// Dark enough on the panel's light background for text (WCAG AA).
QLabel* MakeMark(QWidget* parent, const QString& name, const QString& caption, const char* colour)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: %1; font-weight: bold").arg(QLatin1String(colour)));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}
} // namespace

ctlGameInfoDisplay::ctlGameInfoDisplay(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    // The rows keep the room they need and scroll when the pane is short,
    // rather than being pressed over each other.
    m_scroller = new QScrollArea(this);
    m_scroller->setObjectName(QStringLiteral("scrGameInfo"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setWidgetResizable(true);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setFocusPolicy(Qt::NoFocus);
    // The language files address the panel's labels under the panel's own name.
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("ctlGameInfoDisplay"));
    m_body->installEventFilter(this);
    auto* grid = new QGridLayout(m_body);
    grid->setContentsMargins(4, 0, 4, 4);
    grid->setHorizontalSpacing(LabelGap);
    grid->setColumnStretch(1, 1);

    m_gameName = MakeGradientLabel(m_body, QStringLiteral("pwlGameName"), QString(), 10);
    m_gameName->setMinimumHeight(QFontMetrics(m_gameName->font()).height() + 8);
    grid->addWidget(m_gameName, 0, 0, 1, 2);
    m_playable = MakeMark(m_body, QStringLiteral("lblPlayable"), QStringLiteral("Game is playable"), "#006e00");
    m_notPlayable =
        MakeMark(m_body, QStringLiteral("lblNotPlayable"), QStringLiteral("Game is NOT playable"), "#aa0000");
    grid->addWidget(m_playable, 1, 0, 1, 2);
    grid->addWidget(m_notPlayable, 1, 0, 1, 2);

    // Room for four players and five stars beside their labels.
    auto* playersRoom = new QWidget(m_body);
    playersRoom->setMinimumSize(4 * PlayerStep, PictureHeight);
    m_players = AddRow(QStringLiteral("lblPlayers"), QStringLiteral("Players:"), 2, playersRoom);
    m_genreValue = new ElidedLabel(m_body);
    m_genre = AddRow(QStringLiteral("lblGenre"), QStringLiteral("Genre:"), 3, m_genreValue);
    m_originValue = new ElidedLabel(m_body);
    m_origin = AddRow(QStringLiteral("lblOrigin"), QStringLiteral("Country of origin:"), 4, m_originValue);
    m_displayValue = new ElidedLabel(m_body);
    m_display = AddRow(QStringLiteral("lblDisplay"), QStringLiteral("Display configuration:"), 5, m_displayValue);
    auto* ratingRoom = new QWidget(m_body);
    ratingRoom->setMinimumSize(5 * StarStep, PictureHeight);
    m_rating = AddRow(QStringLiteral("lblRating"), QStringLiteral("Your rating of this game:"), 6, ratingRoom);

    m_playCount = new QLabel(QStringLiteral("[#GN#] has been played [#PC#] times for a total of [#PT#]"), m_body);
    m_playCount->setObjectName(QStringLiteral("lblPlayCount"));
    m_playCount->setTextFormat(Qt::PlainText);
    m_playCount->setWordWrap(true);
    grid->addWidget(m_playCount, 7, 0, 1, 2);
    grid->setRowStretch(8, 1);
    m_playCountTemplate = m_playCount->text();
    m_scroller->setWidget(m_body);

    m_noGame = MakeGradientLabel(this, QStringLiteral("pwlNoGame"), QStringLiteral("No Game selected"), 14);
    m_blanker = MakeGradientLabel(this, QStringLiteral("pwlBlanker"), QString(), 14);
    for (velmar::PowerLabel* cover : {m_noGame, m_blanker})
        cover->setTextStyle(velmar::PowerLabel::textstyleCentreCentered);
    Clear();
}

QLabel* ctlGameInfoDisplay::AddRow(const QString& name, const QString& caption, int row, QWidget* value)
{
    auto* grid = static_cast<QGridLayout*>(m_body->layout());
    auto* label = new QLabel(caption, m_body);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    // A long label in a narrow pane takes a second line instead of being cut.
    label->setWordWrap(true);
    grid->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(value, row, 1);
    return label;
}

void ctlGameInfoDisplay::ApplyTexts(const clsLocaliser& texts)
{
    for (QObject* control : m_body->children()) {
        if (!control->objectName().isEmpty())
            SetControlText(texts, m_body, control, 0, false);
    }
    SetControlText(texts, m_body, m_noGame, 0, false);
    SetControlText(texts, m_body, m_blanker, 0, false);
    m_playCountTemplate = m_playCount->text();
    if (m_hasGame && !m_singleGame)
        FillTexts();
}

void ctlGameInfoDisplay::Refresh()
{
    update();
    m_body->update();
}

void ctlGameInfoDisplay::setGameInfo(const GameRecord& game, bool singleGameEmulator)
{
    m_game = game;
    m_hasGame = true;
    m_singleGame = singleGameEmulator;
    m_noGame->hide();
    m_scroller->setVisible(!singleGameEmulator);
    m_blanker->setVisible(singleGameEmulator);
    m_gameName->setVisible(!singleGameEmulator);
    if (singleGameEmulator) {
        m_blanker->raise();
        m_playable->hide();
        m_notPlayable->hide();
        update();
        return;
    }
    FillTexts();
    Refresh();
}

void ctlGameInfoDisplay::Clear()
{
    m_game = GameRecord{};
    m_hasGame = false;
    m_singleGame = false;
    m_scroller->hide();
    m_blanker->hide();
    m_noGame->show();
    m_noGame->raise();
    update();
}

void ctlGameInfoDisplay::FillTexts()
{
    // A name is shown as it is, never as an access-key mark.
    m_gameName->setCaption(LiteralCaption(TitleText()));
    m_playable->setVisible(m_game.booPlayable);
    m_notPlayable->setVisible(!m_game.booPlayable);
    m_genreValue->setFullText(m_game.strGenre);
    m_originValue->setFullText(m_game.strOrigin);
    m_displayValue->setFullText(m_game.strDisplayType + QStringLiteral(" / ") + m_game.strColourType);
    m_playCount->setText(PlayCountText());
}

QString ctlGameInfoDisplay::TitleText() const
{
    if ((m_game.strManufacturer + u' ' + m_game.strYear).size() < 2)
        return m_game.strName;
    return m_game.strName + QStringLiteral(" © ") + m_game.strManufacturer + u' ' + m_game.strYear;
}

QString ctlGameInfoDisplay::PlayTimeText(double days)
{
    const double fraction = days - std::floor(days);
    const int seconds = int(std::lround(fraction * 86400.0)) % 86400;
    return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm:ss"));
}

QString ctlGameInfoDisplay::PlayCountText() const
{
    QString text = m_playCountTemplate;
    text.replace(QStringLiteral("[#GN#]"), m_game.strName);
    text.replace(QStringLiteral("[#PC#]"), QString::number(m_game.lngPlayCount));
    text.replace(QStringLiteral("[#PT#]"), PlayTimeText(m_game.dtePlayTime));
    return text;
}

QList<QPoint> ctlGameInfoDisplay::PlayerIconPositions() const
{
    return PlayerIconPositionsIn(this);
}

QList<QPoint> ctlGameInfoDisplay::PlayerIconPositionsIn(const QWidget* surface) const
{
    QList<QPoint> points;
    const QPoint label = m_players->mapTo(surface, QPoint(0, 0));
    const int left = label.x() + m_players->width() + LabelGap;
    const int top = label.y() + (m_players->height() - PictureHeight) / 2;
    for (int player = 1; player <= m_game.lngPlayers; ++player)
        points.append(QPoint(left + PlayerStep * (player - 1), top));
    return points;
}

QList<ctlGameInfoDisplay::Star> ctlGameInfoDisplay::RatingStars() const
{
    return RatingStarsIn(this);
}

QList<ctlGameInfoDisplay::Star> ctlGameInfoDisplay::RatingStarsIn(const QWidget* surface) const
{
    QList<Star> stars;
    const QPoint label = m_rating->mapTo(surface, QPoint(0, 0));
    const int left = label.x() + m_rating->width() + LabelGap;
    const int top = label.y() + (m_rating->height() - ListRowPainter::StarSize) / 2;
    const int whole = int(std::floor(m_game.sngRating));
    for (int point = 1; point <= whole; ++point)
        stars.append(Star{QPoint(left + StarStep * (point - 1), top), false});
    if (m_game.sngRating > float(whole))
        stars.append(Star{QPoint(left + StarStep * whole, top), true});
    return stars;
}

QPixmap ctlGameInfoDisplay::PlayerPicture()
{
    QPixmap picture(12, PictureHeight);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(30, 30, 160));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(3, 0, 6, 6));
    painter.drawRoundedRect(QRectF(1, 7, 10, 7), 3, 3);
    return picture;
}

// The pictures go on the rows themselves, so they scroll with them.
bool ctlGameInfoDisplay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_body && event->type() == QEvent::Paint && m_hasGame && !m_singleGame) {
        QPainter painter(m_body);
        const QPixmap player = PlayerPicture();
        for (const QPoint& at : PlayerIconPositionsIn(m_body))
            painter.drawPixmap(at, player);
        for (const Star& star : RatingStarsIn(m_body))
            painter.drawPixmap(star.at, ListRowPainter::StarPicture(star.half ? ListRowPainter::StarHalf
                                                                         : ListRowPainter::StarFull));
    }
    return QWidget::eventFilter(watched, event);
}

void ctlGameInfoDisplay::resizeEvent(QResizeEvent*)
{
    m_scroller->setGeometry(rect());
    const QRect inner(0, 0, qMax(0, width() - 2), qMax(0, height() - 2));
    m_noGame->setGeometry(inner);
    m_blanker->setGeometry(inner);
}

} // namespace kavra
