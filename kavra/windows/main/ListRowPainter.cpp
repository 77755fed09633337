#include "windows/main/ListRowPainter.h"

#include "catalogue/EmulatorRecord.h"
#include "catalogue/GameRecord.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTime>
#include <cmath>

namespace kavra {

using namespace tallix;

namespace {
constexpr ColorValue SelectedBand = RgbValue(30, 30, 160);
constexpr ColorValue Band = RgbValue(20, 20, 90);
constexpr ColorValue White = RgbValue(255, 255, 255);
constexpr ColorValue Black = RgbValue(0, 0, 0);
constexpr qint32 WordEllipsis = cdtfSingleLine | cdtfNoPrefix | cdtfWorldEllipsis;
constexpr qint32 EndEllipsis = cdtfSingleLine | cdtfNoPrefix | cdtfEndEllipsis;
constexpr float RowPoints = 8.25f;
constexpr float TitlePoints = 10.0f;
constexpr int StarStep = 13;
constexpr int StarsWidth = 69; // five stars from 69 pixels before the right edge

void Regular(OwnerDrawCanvas& canvas)
{
    canvas.setFontBold(false);
    canvas.setFontSize(RowPoints);
}

void Bold(OwnerDrawCanvas& canvas)
{
    canvas.setFontBold(true);
    canvas.setFontSize(RowPoints);
}

// Measured on an image, the kind of surface the rows are drawn on, whose
// resolution may differ from the screen's.
QFontMetrics MetricsOf(const QFont& family, float points, bool bold)
{
    static const QImage surface(1, 1, QImage::Format_RGB32);
    QFont font = family;
    font.setPointSizeF(points);
    font.setBold(bold);
    return QFontMetrics(font, &surface);
}
} // namespace

ListRowPainter::ListRowPainter()
{
    // Pictures with transparent parts go to the canvas as icons, which keep their alpha.
    for (int kind = StarFull; kind <= StarEmpty; ++kind)
        m_stars[kind] = Picture(QIcon(StarPicture(kind)), QSize(StarSize, StarSize));
    setFont(QApplication::font());
}

void ListRowPainter::setFont(const QFont& listFont)
{
    m_font = listFont;
    m_g = MetricsOf(m_font, RowPoints, false).height();
    m_title = MetricsOf(m_font, TitlePoints, true).height();
    m_systemLabelWidth = MetricsOf(m_font, RowPoints, true).horizontalAdvance(m_systemLabel) + 20;
}

void ListRowPainter::setLabels(const QStringList& texts)
{
    const QFontMetrics bold = MetricsOf(m_font, RowPoints, true);
    const auto label = [&](int i) {
        const QString text = texts.value(i) + QStringLiteral(": ");
        // Two pixels of slack: text drawing rounds glyph positions and would
        // otherwise cut a label that fits exactly into an ellipsis.
        return Label{text, bold.horizontalAdvance(text) + 2};
    };
    m_labels = {label(0), label(1), label(2), label(3), label(4)};
}

void ListRowPainter::setSingleGameTexts(const QString& gameText, const QString& systemLabel)
{
    m_singleGameText = gameText;
    m_systemLabel = systemLabel;
    m_systemLabelWidth = MetricsOf(m_font, RowPoints, true).horizontalAdvance(m_systemLabel) + 20;
}

QPixmap ListRowPainter::StarPicture(int kind)
{
    QPixmap picture(StarSize, StarSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath star;
    for (int k = 0; k < 10; ++k) {
        const double radius = k % 2 ? 2.6 : 6.0;
        const double angle = -M_PI / 2 + k * M_PI / 5;
        const QPointF point(6 + radius * std::cos(angle), 6 + radius * std::sin(angle));
        k ? star.lineTo(point) : star.moveTo(point);
    }
    star.closeSubpath();
    const QColor gold(255, 200, 0);
    if (kind == StarFull)
        painter.fillPath(star, gold);
    if (kind == StarHalf) {
        painter.setClipRect(0, 0, 6, 12);
        painter.fillPath(star, gold);
        painter.setClipping(false);
    }
    painter.setPen(kind == StarEmpty ? QColor(150, 150, 150) : QColor(160, 110, 0));
    painter.drawPath(star);
    return picture;
}

void ListRowPainter::setEmulatorIcons(const QList<QPixmap>& icons)
{
    m_icons.clear();
    for (const QPixmap& icon : icons)
        m_icons.append(icon.isNull() ? Picture() : Picture(QIcon(icon), icon.size()));
}

int ListRowPainter::StarKind(float rating, int k)
{
    const int r = int(std::lround(rating * 2));
    if (r == 0)
        return StarEmpty;
    if (r >= 2 * k)
        return StarFull;
    if (r == 2 * k - 1)
        return StarHalf;
    return StarNone;
}

QString ListRowPainter::PlayTimeText(double days)
{
    const double fraction = days - std::floor(days);
    const QTime time = QTime(0, 0).addSecs(int(std::lround(fraction * 86400.0)) % 86400);
    return time.toString(QStringLiteral("hh")) + QStringLiteral("h ") + time.toString(QStringLiteral("mm"))
        + QStringLiteral("m ") + time.toString(QStringLiteral("ss")) + u's';
}

int ListRowPainter::GameRowHeight(int mode) const
{
    if (mode == 2)
        return qMax(16, m_g + 4);
    if (mode == 1)
        return qMax(32, SecondLineTop() + m_g + 1);
    return qMax(46, ThirdLineTop() + m_g + 1);
}

int ListRowPainter::BandHeight() const
{
    return qMax(19, m_title + 3);
}

int ListRowPainter::EmulatorRowHeight(int type) const
{
    if (type > 1)
        return qMax(12, m_g + 4);
    return qMax(type == 0 ? 42 : 40, 3 + BandHeight() + 2 + m_g + 2);
}

void ListRowPainter::DrawEmulator(OwnerDrawCanvas& canvas, const EmulatorRecord& emulator, int mode) const
{
    const int w = canvas.Width();
    const int h = canvas.Height();
    const int band = BandHeight();
    // Mode 0 boxes the icon column too; mode 1 only the system line under the band.
    const int boxTop = mode == 0 ? 1 : 3 + band - 2;
    canvas.DrawBox(1, boxTop, w - 2, qMax(1, h - boxTop - 1), NoColor,
                   emulator.booSelected ? RgbValue(255, 255, 225) : RgbValue(235, 235, 225));
    const int f = mode == 0 ? 35 : 0;
    canvas.DrawBox(f, 3, w - f + 3, band, NoColor, emulator.booSelected ? SelectedBand : Band);
    if (mode == 0) {
        const Picture icon = m_icons.value(emulator.intIconIndex);
        if (!icon.isNull())
            canvas.PaintPicture(icon, 1, 5, NoColor, true, false);
    }
    canvas.setFontBold(true);
    canvas.setFontSize(TitlePoints);
    canvas.PaintText(emulator.strName + u' ' + emulator.strVersion, f + 1, 4, w - f - 4, band - 1,
                     WordEllipsis | cdtfTop, White);
    Regular(canvas);
    canvas.PaintText(emulator.strSystem, f + 2, 3 + band + 2, w - f - 4, m_g, WordEllipsis, Black);
}

void ListRowPainter::DrawGame(OwnerDrawCanvas& canvas, const GameRecord& game, const EmulatorRecord& emulator,
                              const QString& rowText, int mode, bool selected, bool focus) const
{
    const int w = canvas.Width();
    if (mode == 2) {
        Regular(canvas);
        canvas.PaintText(rowText, 2, 1, w - 6, m_g + 2, WordEllipsis);
    } else {
        canvas.setFontBold(true);
        canvas.setFontSize(TitlePoints);
        canvas.DrawBox(1, 2, w - 4, m_title + 2, NoColor, selected ? SelectedBand : Band);
        // Drawn without prefix handling, so an "&" in a name shows as itself.
        const QString title = emulator.booSingleGameEmulator
            ? m_singleGameText + QStringLiteral(" [") + game.strName + u']'
            : rowText;
        canvas.PaintText(title, 3, 2, w - 7, m_title + 2, WordEllipsis, White);
        canvas.setForeColor(selected ? ColorValueOf(QApplication::palette().color(QPalette::HighlightedText))
                                     : Black);
        canvas.DrawLine(1, m_title + 4, w - 3, m_title + 4);
        if (mode == 0 && !emulator.booSingleGameEmulator)
            DrawRating(canvas, game, w);
        if (emulator.booSingleGameEmulator) {
            const int y = SecondLineTop();
            Bold(canvas);
            canvas.PaintText(m_systemLabel, 2, y, qMin(m_systemLabelWidth, w - 4), m_g, EndEllipsis);
            Regular(canvas);
            canvas.PaintText(emulator.strSystem, m_systemLabelWidth + 2, y, qMax(0, w - m_systemLabelWidth - 4), m_g,
                             EndEllipsis);
        } else {
            DrawColumns(canvas, game, w);
            if (mode == 0)
                DrawStatistics(canvas, game, w);
        }
    }
    if (focus)
        canvas.DrawFocus(0, 0, w, canvas.Height());
}

void ListRowPainter::DrawRating(OwnerDrawCanvas& canvas, const GameRecord& game, int w) const
{
    for (int k = 1; k <= 5; ++k) {
        const int kind = StarKind(game.sngRating, k);
        if (kind != StarNone)
            canvas.PaintPicture(m_stars[kind], w - StarsWidth + StarStep * (k - 1), StarTop());
    }
}

// A bold label and its value between `left` and `right`: the label is cut
// first when even it does not fit, the value ends in an ellipsis on its own.
void ListRowPainter::DrawLabelled(OwnerDrawCanvas& canvas, const Label& label, double labelScale,
                                  const QString& value, int left, int right, int y) const
{
    const int room = right - left;
    if (room <= 0)
        return;
    const int labelWidth = qMin(int(label.width * labelScale), room);
    Bold(canvas);
    canvas.PaintText(label.text, left, y, labelWidth, m_g, EndEllipsis);
    const int valueLeft = left + labelWidth + 2;
    if (right - valueLeft <= 0)
        return;
    Regular(canvas);
    canvas.PaintText(value, valueLeft, y, right - valueLeft, m_g, EndEllipsis);
}

ListRowPainter::Columns ListRowPainter::ColumnsFor(int width) const
{
    const Label* labels[] = {&m_labels.genre, &m_labels.origin, &m_labels.display};
    // Each value keeps room for a few letters before a column goes or the labels are cut.
    const int fewLetters = 3 * m_g;
    const auto roomFor = [width](int count) { return qMax(0, width - 4 - count * 2 - (count - 1) * ColumnGap); };
    const auto labelsWidth = [&](int count) {
        int sum = 0;
        for (int i = 0; i < count; ++i)
            sum += labels[i]->width;
        return sum;
    };
    Columns columns;
    if ((roomFor(3) - labelsWidth(3)) / 3 < fewLetters)
        columns.count = 2;
    const int room = roomFor(columns.count);
    const int labelled = labelsWidth(columns.count);
    int value = (room - labelled) / columns.count;
    if (value < fewLetters && labelled > 0) {
        value = qMin(fewLetters, room / (2 * columns.count));
        columns.labelScale = qBound(0.0, double(room - columns.count * value) / labelled, 1.0);
    }
    const auto labelWidth = [&](int i) { return int(labels[i]->width * columns.labelScale); };
    columns.start[0] = 2;
    columns.start[1] = columns.start[0] + labelWidth(0) + 2 + value + ColumnGap;
    // A column left out starts past the row's end.
    columns.start[2] = columns.count == 3 ? columns.start[1] + labelWidth(1) + 2 + value + ColumnGap : width;
    return columns;
}

void ListRowPainter::DrawColumns(OwnerDrawCanvas& canvas, const GameRecord& game, int w) const
{
    const Columns columns = ColumnsFor(w);
    const std::array<int, 3>& starts = columns.start;
    const double scale = columns.labelScale;
    const int y = SecondLineTop();
    // Each value stops short of the next column, so columns never overlap.
    DrawLabelled(canvas, m_labels.genre, scale, game.strGenre, starts[0], starts[1] - ColumnGap, y);
    if (columns.count < 3) {
        DrawLabelled(canvas, m_labels.origin, scale, game.strOrigin, starts[1], w - 2, y);
        return;
    }
    DrawLabelled(canvas, m_labels.origin, scale, game.strOrigin, starts[1], starts[2] - ColumnGap, y);
    DrawLabelled(canvas, m_labels.display, scale, game.strDisplayType + u'/' + game.strColourType, starts[2], w - 2,
                 y);
}

void ListRowPainter::DrawStatistics(OwnerDrawCanvas& canvas, const GameRecord& game, int w) const
{
    const Columns columns = ColumnsFor(w);
    const std::array<int, 3>& starts = columns.start;
    const int y = ThirdLineTop();
    const int stars = w - StarsWidth - 2;
    DrawLabelled(canvas, m_labels.plays, columns.labelScale, QString::number(game.lngPlayCount), starts[0],
                 qMin(starts[1] - ColumnGap, stars), y);
    DrawLabelled(canvas, m_labels.time, columns.labelScale, PlayTimeText(game.dtePlayTime), starts[1], stars, y);
}

} // namespace kavra
