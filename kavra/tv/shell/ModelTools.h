#pragma once

#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <QVariant>

class QAbstractItemModel;

namespace kavra {

// What screens ask of a list model beyond what a view does by itself: the
// row of the next or previous first letter, a role's value by name, a random
// row for the screen saver. QML sees it as `Models`; roles are named as the
// model's roleNames() give them ("title", "picture").
class ModelTools : public QObject {
    Q_OBJECT
public:
    explicit ModelTools(QObject* parent = nullptr) : QObject(parent) {}

    // "A" for "Ärger", "#" for "1942" and "'88 Games"; the group a title is
    // jumped by.
    Q_INVOKABLE static QString letterOf(const QString& text);
    Q_INVOKABLE static QString letterAt(QAbstractItemModel* model, int row, const QString& role);
    // Forward: the first row after `row` whose letter differs. Backward: the
    // first row of the current letter's run, or of the run before when
    // `row` is the first of its run. `row` itself at either end. The model
    // need not be sorted: runs are what the rows show.
    Q_INVOKABLE static int letterJump(QAbstractItemModel* model, int row, const QString& role, int direction);
    Q_INVOKABLE static QVariant value(QAbstractItemModel* model, int row, const QString& role);
    // A random row whose role is not empty; -1 when a few tries find none.
    Q_INVOKABLE int randomRow(QAbstractItemModel* model, const QString& role);

    void seed(quint32 seed) { m_random.seed(seed); }

private:
    QRandomGenerator m_random{QRandomGenerator::securelySeeded()};
};

} // namespace kavra
