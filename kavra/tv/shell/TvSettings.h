#pragma once

#include <QMap>
#include <QObject>
#include <QString>

namespace kavra {

// The couch mode's own settings ("Settings" in QML), kept apart from the
// desk's in `<application folder>/CouchMode.ini`: one "Name=value" line
// each, saved whole and atomically at every change. A missing or unreadable
// file gives the defaults; a line that is no setting is passed over.
class TvSettings : public QObject {
    Q_OBJECT
    // "grid" (the default) or "list": how the games screen shows the games.
    Q_PROPERTY(QString gamesView READ gamesView WRITE setGamesView NOTIFY changed)
    // Why the last save failed; empty after one that worked.
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)
public:
    static constexpr auto FileName = "CouchMode.ini";

    // Reads `path`; an empty path keeps the settings for this run only.
    explicit TvSettings(QString path = {}, QObject* parent = nullptr);

    QString gamesView() const;
    void setGamesView(const QString& view);

    // Any setting by name, for themes that keep their own.
    Q_INVOKABLE QString value(const QString& name, const QString& otherwise = {}) const;
    Q_INVOKABLE void setValue(const QString& name, const QString& value);

    const QString& problem() const { return m_problem; }

Q_SIGNALS:
    void changed();
    void problemChanged();

private:
    void save();

    QString m_path;
    QMap<QString, QString> m_values;
    QString m_problem;
};

} // namespace kavra
