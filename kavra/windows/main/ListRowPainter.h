#pragma once

#include <tallix/OwnerDrawCanvas.h>

#include <QFont>
#include <array>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace kavra {

struct EmulatorRecord;
struct GameRecord;

// Draws the rows of the emulator and games lists on the list's canvas. Every
// line is placed by the real height of the lists' font, so rows grow with
// larger fonts instead of cutting their text, and a value that does not fit
// its column ends in an ellipsis instead of running into the next one.
class ListRowPainter {
public:
    // Labels of the games list: genre, origin, display, play count, play time.
    struct Label {
        QString text;
        int width = 0;
    };
    struct GameLabels {
        Label genre, origin, display, plays, time;
    };

    ListRowPainter();

    // The font the lists draw in; measures the lines and the labels.
    void setFont(const QFont& listFont);
    // The five label texts (": " is added), measured in the bold row font.
    void setLabels(const QStringList& texts);
    const GameLabels& labels() const { return m_labels; }
    void setSingleGameTexts(const QString& gameText, const QString& systemLabel);
    // Emulator icon pictures by icon index.
    void setEmulatorIcons(const QList<QPixmap>& icons);

    // Height of a regular line and of the bold title line, in pixels.
    int LineHeight() const { return m_g; }
    int TitleHeight() const { return m_title; }
    // Row heights for the games list modes (0 full, 1 two lines, 2 plain) and
    // the emulator list types (0 icon, 1 names and systems, 2 plain): never
    // less than the classic 46, 32, 16 and 42, 40, 12 pixels.
    int GameRowHeight(int mode) const;
    int EmulatorRowHeight(int type) const;
    // Top of the second and third line of a game row.
    int SecondLineTop() const { return m_title + 5; }
    int ThirdLineTop() const { return SecondLineTop() + m_g; }
    // The labelled columns of a row `width` wide: their left edges and the
    // widths their labels get. The values share what the labels leave
    // equally. A row too narrow for three whole labels and a few letters of
    // each value leaves the display column out; only a row too narrow even
    // for two has its labels give up room (and be cut).
    struct Columns {
        std::array<int, 3> start;
        double labelScale = 1;
        int count = 3; // the columns shown: genre, origin and display, or the first two
    };
    Columns ColumnsFor(int width) const;
    std::array<int, 3> ColumnStarts(int width) const { return ColumnsFor(width).start; }
    static constexpr int ColumnGap = 4;
    // Top of the rating stars, centred on the third line.
    int StarTop() const { return ThirdLineTop() + (m_g - StarSize) / 2; }

    void DrawEmulator(tallix::OwnerDrawCanvas& canvas, const EmulatorRecord& emulator, int mode) const;
    void DrawGame(tallix::OwnerDrawCanvas& canvas, const GameRecord& game, const EmulatorRecord& emulator,
                  const QString& rowText, int mode, bool selected, bool focus) const;

    // Star k (1 to 5) for a 0-to-5 rating: 0 none, 1 full, 2 half, 3 empty.
    static int StarKind(float rating, int k);
    // "hhh mmm sss" of the time-of-day part of a play time in days.
    static QString PlayTimeText(double days);

    enum StarImage { StarNone = 0, StarFull = 1, StarHalf = 2, StarEmpty = 3 };
    static QPixmap StarPicture(int kind);
    static constexpr int StarSize = 12;

private:
    void DrawColumns(tallix::OwnerDrawCanvas& canvas, const GameRecord& game, int width) const;
    void DrawStatistics(tallix::OwnerDrawCanvas& canvas, const GameRecord& game, int width) const;
    void DrawRating(tallix::OwnerDrawCanvas& canvas, const GameRecord& game, int width) const;
    void DrawLabelled(tallix::OwnerDrawCanvas& canvas, const Label& label, double labelScale, const QString& value,
                      int left, int right, int y) const;
    int BandHeight() const;

    QFont m_font;
    GameLabels m_labels;
    int m_g = 14;
    int m_title = 16;
    QString m_singleGameText;
    QString m_systemLabel;
    int m_systemLabelWidth = 0;
    QList<tallix::Picture> m_icons;
    tallix::Picture m_stars[4];
};

} // namespace kavra
