#include "velmar/ProgressBar.h"

#include "velmar/CaptionText.h"
#include "velmar/Rounding.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace velmar {

namespace {

// "###.##": up to two decimals, no leading zero.
QString DecimalPercent(float percent)
{
    QString text = QString::number(double(percent), 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

} // namespace

ProgressBar::ProgressBar(QWidget* parent) : PaintedSurface(parent) {}

void ProgressBar::InitNewControl()
{
    m_textAlignment = pmaLeft;
    setUpperLimit(0);
}

void ProgressBar::setPercentageMode(PercentageDisplayMode mode)
{
    m_percentageMode = mode;
    Redraw();
}

void ProgressBar::setForeColour(const QColor& colour)
{
    m_foreColour = OleColour::FromColor(colour);
    Redraw();
}

void ProgressBar::setFloodColour(const QColor& colour)
{
    m_floodColour = OleColour::FromColor(colour);
    Redraw();
}

void ProgressBar::setBackColour(const QColor& colour)
{
    m_backColour = OleColour::FromColor(colour);
    Redraw();
}

void ProgressBar::setMessage(const QString& message)
{
    m_message = message;
}

void ProgressBar::setProgressValue(double value)
{
    m_progressValue = value;
    Redraw();
}

void ProgressBar::setTextAlignment(MessageAlignment alignment)
{
    m_textAlignment = alignment;
}

void ProgressBar::setUpperLimit(double limit)
{
    m_upperLimit = limit;
    Redraw();
}

void ProgressBar::setBorderStyle(ProgressBorderStyle style)
{
    m_borderStyle = style;
    SetWindowBorder(style == ProgressBorderStyle::FixedLine);
}

QString ProgressBar::DisplayText() const
{
    if (m_percentageMode == pdmNoPercentage)
        return m_message;
    const float percent = float(m_progressValue / m_upperLimit * 100);
    const bool whole = percent == std::floor(percent);
    const QString number = whole || m_percentageMode == pdmIntegerPercentage
                               ? QString::number(std::lround(percent))
                               : DecimalPercent(percent);
    return m_message + QLatin1Char(' ') + number + QLatin1Char('%');
}

void ProgressBar::Redraw()
{
    if (m_upperLimit <= 0 || m_progressValue > m_upperLimit)
        return;
    DrawBar(SurfaceImage());
    update();
}

void ProgressBar::DrawBar(QImage& surface)
{
    const int width = surface.width();
    const int height = surface.height();
    QPainter painter(&surface);
    painter.fillRect(surface.rect(), OleColour::Resolve(OleColour::ButtonFace, palette()));
    const int fill = RoundHalfEven(m_progressValue / m_upperLimit * width);
    const QString text = DisplayText();
    const QSize extent = DrawCaptionText(painter, 0, 0, text, font(), 0, true, m_foreColour, true);
    int x = 2;
    if (m_textAlignment == pmaCentre)
        x = (width - extent.width()) / 2;
    else if (m_textAlignment == pmaRight)
        x = width - extent.width() - 3;
    const int y = (height - extent.height()) / 2;
    if (std::floor(m_progressValue) < 0) {
        DrawCaptionText(painter, x, y, text, font(), 0, true, m_foreColour, false);
        return;
    }
    const QRect filled(0, 0, fill, height);
    painter.fillRect(filled, Qt::white);
    DrawCaptionText(painter, x, y, text, font(), 0, true, m_foreColour, false);
    // Not-xor: white under the fill turns to the fill colour, text to its complement.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.fillRect(filled, OleColour::Resolve(m_floodColour, palette()));
}

void ProgressBar::changeEvent(QEvent* event)
{
    PaintedSurface::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Redraw();
}

void ProgressBar::ReadProperties(const PropertyBag& bag)
{
    setFont(bag.ReadFont(QStringLiteral("Font"), HostFont(this)));
    m_percentageMode = PercentageDisplayMode(bag.ReadProperty(QStringLiteral("PercentageMode"), 0).toInt());
    m_foreColour = bag.ReadColour(QStringLiteral("ForeColour"), OleColour::Black);
    m_floodColour = bag.ReadColour(QStringLiteral("FloodColour"), OleColour::White);
    m_backColour = bag.ReadColour(QStringLiteral("BackColour"), OleColour::ButtonFace);
    m_message = bag.ReadProperty(QStringLiteral("Message"), QString()).toString();
    m_progressValue = bag.ReadProperty(QStringLiteral("ProgressValue"), 0.0).toDouble();
    m_textAlignment = MessageAlignment(bag.ReadProperty(QStringLiteral("TextAlignment"), int(pmaCentre)).toInt());
    m_upperLimit = bag.ReadProperty(QStringLiteral("UpperLimit"), 100.0).toDouble();
    setBorderStyle(ProgressBorderStyle(bag.ReadProperty(QStringLiteral("BorderStyle"), 0).toInt()));
    Redraw();
}

void ProgressBar::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("Font"), font(), HostFont(this));
    bag.WriteProperty(QStringLiteral("PercentageMode"), int(m_percentageMode), 0);
    bag.WriteColour(QStringLiteral("ForeColour"), m_foreColour, OleColour::Black);
    bag.WriteColour(QStringLiteral("FloodColour"), m_floodColour, OleColour::White);
    bag.WriteColour(QStringLiteral("BackColour"), m_backColour, OleColour::ButtonFace);
    bag.WriteProperty(QStringLiteral("Message"), m_message, QString());
    bag.WriteProperty(QStringLiteral("ProgressValue"), m_progressValue, 0.0);
    bag.WriteProperty(QStringLiteral("TextAlignment"), int(m_textAlignment), int(pmaCentre));
    bag.WriteProperty(QStringLiteral("UpperLimit"), m_upperLimit, 100.0);
    bag.WriteProperty(QStringLiteral("BorderStyle"), int(m_borderStyle), 0);
}

} // namespace velmar
