#pragma once

#include "velmar/OleColour.h"
#include "velmar/PaintedSurface.h"
#include "velmar/PropertyBag.h"

namespace velmar {

// A bar filled from the left in proportion to ProgressValue / UpperLimit, with a message
// and percentage across it that stays readable on both sides of the fill edge.
class VELMAR_EXPORT ProgressBar : public PaintedSurface
{
    Q_OBJECT
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(PercentageDisplayMode PercentageMode READ percentageMode WRITE setPercentageMode)
    Q_PROPERTY(QColor ForeColour READ foreColour WRITE setForeColour)
    Q_PROPERTY(QColor FloodColour READ floodColour WRITE setFloodColour)
    Q_PROPERTY(QColor BackColour READ backColour WRITE setBackColour)
    Q_PROPERTY(QString Message READ message WRITE setMessage)
    Q_PROPERTY(double ProgressValue READ progressValue WRITE setProgressValue)
    Q_PROPERTY(MessageAlignment TextAlignment READ textAlignment WRITE setTextAlignment)
    Q_PROPERTY(double UpperLimit READ upperLimit WRITE setUpperLimit)
    Q_PROPERTY(ProgressBorderStyle BorderStyle READ borderStyle WRITE setBorderStyle)

public:
    enum MessageAlignment { pmaLeft = 0, pmaCentre = 1, pmaRight = 2 };
    Q_ENUM(MessageAlignment)
    enum PercentageDisplayMode { pdmIntegerPercentage = 0, pdmDecimalPercentage = 1, pdmNoPercentage = 2 };
    Q_ENUM(PercentageDisplayMode)
    enum class ProgressBorderStyle { None = 0, FixedLine = 1 };
    Q_ENUM(ProgressBorderStyle)

    explicit ProgressBar(QWidget* parent = nullptr);

    // The values of a control newly placed on a window (text on the left, no limit yet).
    void InitNewControl();

    PercentageDisplayMode percentageMode() const { return m_percentageMode; }
    void setPercentageMode(PercentageDisplayMode mode);
    QColor foreColour() const { return OleColour::Resolve(m_foreColour, palette()); }
    void setForeColour(const QColor& colour);
    QColor floodColour() const { return OleColour::Resolve(m_floodColour, palette()); }
    void setFloodColour(const QColor& colour);
    QColor backColour() const { return OleColour::Resolve(m_backColour, palette()); }
    void setBackColour(const QColor& colour);
    QString message() const { return m_message; }
    void setMessage(const QString& message);
    double progressValue() const { return m_progressValue; }
    void setProgressValue(double value);
    MessageAlignment textAlignment() const { return m_textAlignment; }
    void setTextAlignment(MessageAlignment alignment);
    double upperLimit() const { return m_upperLimit; }
    void setUpperLimit(double limit);
    ProgressBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(ProgressBorderStyle style);

    // The text the bar shows for the present value.
    QString DisplayText() const;

    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

protected:
    void Redraw() override;
    void changeEvent(QEvent* event) override;

private:
    void DrawBar(QImage& surface);

    PercentageDisplayMode m_percentageMode = pdmIntegerPercentage;
    quint32 m_foreColour = OleColour::Black;
    quint32 m_floodColour = OleColour::White;
    quint32 m_backColour = OleColour::ButtonFace;
    QString m_message;
    double m_progressValue = 0;
    MessageAlignment m_textAlignment = pmaCentre;
    double m_upperLimit = 100;
    ProgressBorderStyle m_borderStyle = ProgressBorderStyle::None;
};

} // namespace velmar
