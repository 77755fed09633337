#pragma once

#include "catalogue/GameRecord.h"

#include <QPixmap>
#include <QWidget>

class QLabel;
class QScrollArea;
namespace velmar {
class PowerLabel;
}

namespace kavra {

class clsLocaliser;
class ElidedLabel;

// The catalogue facts of one game: title, playable mark, genre, origin,
// display, players and rating pictures, and its play statistics.
class ctlGameInfoDisplay : public QWidget {
    Q_OBJECT
public:
    explicit ctlGameInfoDisplay(QWidget* parent = nullptr);

    // The panel's texts from the language files, under its own name; the
    // play count line is kept as the template for every game.
    void ApplyTexts(const clsLocaliser& texts);

    // `singleGameEmulator`: the game belongs to a single-game emulator, which
    // shows only the covering label.
    void setGameInfo(const GameRecord& game, bool singleGameEmulator);
    // No game selected any more: the panel says so again.
    void Clear();
    void Refresh();

    QString TitleText() const;
    QString PlayCountText() const;
    bool HasGame() const { return m_hasGame; }

    // "hh:nn:ss" of the time-of-day part of a play time in days.
    static QString PlayTimeText(double days);
    // Where the player icons and the rating stars (full, then an optional half) go.
    QList<QPoint> PlayerIconPositions() const;
    struct Star {
        QPoint at;
        bool half;
    };
    QList<Star> RatingStars() const;

    static QPixmap PlayerPicture();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* AddRow(const QString& name, const QString& caption, int row, QWidget* value);
    void FillTexts();
    QList<QPoint> PlayerIconPositionsIn(const QWidget* surface) const;
    QList<Star> RatingStarsIn(const QWidget* surface) const;

    QScrollArea* m_scroller = nullptr;
    QWidget* m_body = nullptr;
    GameRecord m_game;
    bool m_hasGame = false;
    bool m_singleGame = false;
    QString m_playCountTemplate;
    velmar::PowerLabel* m_noGame = nullptr;
    velmar::PowerLabel* m_blanker = nullptr;
    velmar::PowerLabel* m_gameName = nullptr;
    QLabel* m_playable = nullptr;
    QLabel* m_notPlayable = nullptr;
    QLabel* m_players = nullptr;
    QLabel* m_genre = nullptr;
    ElidedLabel* m_genreValue = nullptr;
    QLabel* m_origin = nullptr;
    ElidedLabel* m_originValue = nullptr;
    QLabel* m_display = nullptr;
    ElidedLabel* m_displayValue = nullptr;
    QLabel* m_rating = nullptr;
    QLabel* m_playCount = nullptr;
};

} // namespace kavra
