#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kavra {

// Stands in for a list that has nothing to show yet: a line that says why,
// and below it the ways on, each one click (or Tab and Enter) away.
class EmptyListGuide : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        QString name; // the button's object name
        QString text;
        std::function<void()> act;
    };

    explicit EmptyListGuide(QWidget* parent = nullptr);

    void Show(const QString& heading, const QList<Entry>& entries);
    QString Heading() const;
    // The entries' buttons, in order.
    QList<QPushButton*> Buttons() const { return m_buttons; }

private:
    QLabel* m_heading = nullptr;
    QVBoxLayout* m_column = nullptr;
    QList<QPushButton*> m_buttons;
};

} // namespace kavra
