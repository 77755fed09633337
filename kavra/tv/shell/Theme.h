#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlError>
#include <QString>
#include <QStringList>

class QQmlEngine;

namespace kavra {

// The couch mode's look: QML files shipped in Kavra's shared data, each of
// which a file of the same name in the user's theme folder replaces. A
// user's file that does not compile (or whose object cannot be made) is
// passed over for the shipped one, and what was wrong with it is listed in
// `problems` for the screen to show. Theme files use each other through
// `Theme.component("Tile")` (or `ThemedLoader { name: "GridScreen" }`), never
// by type name, so that each is found in whichever folder holds it.
class Theme : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList problems READ problems NOTIFY problemsChanged)
    Q_PROPERTY(QString problemHeading READ problemHeading WRITE setProblemHeading NOTIFY problemHeadingChanged)
    Q_PROPERTY(QString userFolder READ userFolder CONSTANT)
public:
    Theme(QQmlEngine& engine, QString shippedFolder, QString userFolder, QObject* parent = nullptr);

    // "Tile": Tile.qml, the user's when it compiles, else the shipped one;
    // compiled once. Null when neither can be used (the problem is listed).
    Q_INVOKABLE QQmlComponent* component(const QString& name);
    // The shipped one alone, for a user's component that compiled but whose
    // object could not be made; `problem` (may be empty) is listed.
    Q_INVOKABLE QQmlComponent* shippedComponent(const QString& name, const QString& problem = {});
    // Whether the user's file of that name is in use.
    Q_INVOKABLE bool isReplaced(const QString& name) const;

    QStringList problems() const { return m_problems; }
    QString problemHeading() const { return m_problemHeading; }
    void setProblemHeading(const QString& heading);
    QString userFolder() const { return m_userFolder; }
    QString shippedFolder() const { return m_shippedFolder; }

Q_SIGNALS:
    void problemsChanged();
    void problemHeadingChanged();

private:
    QQmlComponent* compile(const QString& path);
    void addProblem(const QString& problem);
    void warnings(const QList<QQmlError>& warnings);
    QString fileOf(const QString& folder, const QString& name) const;

    QQmlEngine& m_engine;
    QString m_shippedFolder;
    QString m_userFolder;
    QString m_problemHeading;
    QHash<QString, QPointer<QQmlComponent>> m_components;
    QHash<QString, QPointer<QQmlComponent>> m_shipped;
    QStringList m_problems;
};

} // namespace kavra
