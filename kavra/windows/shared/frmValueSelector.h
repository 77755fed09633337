#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

namespace kavra {

class AppContext;
struct ParameterRecord;

// The small pop-up that picks the value of an advanced parameter for one
// game: a slider for a range, a list for a distinct set.
class frmValueSelector : public QDialog {
    Q_OBJECT
public:
    // `valueText` is the game's current value text for the parameter.
    frmValueSelector(const ParameterRecord& parameter, const QString& valueText, QWidget* parent = nullptr);

    // True once closed with a value; Value() is then the game's new value text.
    bool UseValue() const { return m_useValue; }
    QString Value() const;
    QString ValueCaption() const;

    bool IsRange() const { return m_range; }
    QSlider* sldValue() const { return m_slider; }
    QListWidget* lstValues() const { return m_list; }

    // The selector's right edge and top at the given screen position.
    void PlaceBelow(const QPoint& screenRightBottom);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpRange(const ParameterRecord& parameter, const QString& valueText);
    void SetUpDistinctSet(const ParameterRecord& parameter, const QString& valueText);
    void SetValueCaption();
    void ResizeForm();
    void Accept();

    bool m_range = false;
    bool m_floatingPoint = false;
    bool m_useValue = false;
    QString m_rangeText;
    QSlider* m_slider = nullptr;
    QLineEdit* m_value = nullptr;
    QPushButton* m_ok = nullptr;
    QListWidget* m_list = nullptr;
};

} // namespace kavra
