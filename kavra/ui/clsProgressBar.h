#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace kavra {

// Paints a percentage bar with a message into a widget. The bar is combined
// with exclusive-or, so the part of the text under the bar shows inverted.
class clsProgressBar : public QObject {
    Q_OBJECT
public:
    enum Justify : quint8 { JustifyCentre = 0, JustifyRight = 1, JustifyLeft = 2 };

    explicit clsProgressBar(QObject* parent = nullptr);
    ~clsProgressBar() override;

    QWidget* DestinationObject() const { return m_destination; }
    void setDestinationObject(QWidget* destination);
    double UpperLimit() const { return m_upperLimit; }
    void setUpperLimit(double limit);
    double ProgressValue() const { return m_value; }
    void setProgressValue(double value);
    QString Message() const { return m_message; }
    void setMessage(const QString& message) { m_message = message; }
    QColor FloodColour() const;
    void setFloodColour(const QColor& colour);
    // A system colour, resolved from the destination's palette when drawing.
    void setFloodColour(QPalette::ColorRole role);
    bool DisplayPercentage() const { return m_displayPercentage; }
    void setDisplayPercentage(bool display) { m_displayPercentage = display; }
    quint8 Justification() const { return m_justification; }
    void setJustification(quint8 justification) { m_justification = justification; }

    // What the destination shows: the last drawing and its text.
    const QImage& picture() const { return m_picture; }
    QString displayedText() const { return m_text; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void draw();
    QString composeText(double value) const;
    int textLeft(int textWidthPixels, int widthPixels) const;

    QPointer<QWidget> m_destination;
    double m_upperLimit = 0;
    double m_value = 0;
    QString m_message;
    QColor m_flood;
    std::optional<QPalette::ColorRole> m_floodRole = QPalette::Highlight;
    bool m_displayPercentage = true;
    quint8 m_justification = JustifyCentre;
    QImage m_picture;
    QString m_text;
};

} // namespace kavra
