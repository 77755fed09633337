#pragma once

#include "files/FileWrite.h"
#include "online/ScrapeKinds.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace kavra {

// The settings of scraping, kept in "Online.INI" in the application folder
// as "key = value" lines: each source's address (so that tests and mirrors
// can point a source elsewhere), how many requests it may have open at once
// and per second, which source wins each field and kind of media, and the
// limits on answers. Account details are never kept here: they live in the
// system keyring. A key missing from the file reads as its default.
class OnlineSettings {
public:
    static constexpr auto FileName = "Online.INI";

    // The sources in their default order.
    static const QStringList& SourceIds();
    static QString SourceTitle(const QString& sourceId);

    // Reads the file; a missing file leaves the defaults. `problem` names a
    // line that is not "key = value" (it is skipped).
    static OnlineSettings Read(const QString& path, QString* problem = nullptr);
    FileWrite Write(const QString& path) const;

    QString value(const QString& key) const;
    void setValue(const QString& key, const QString& value) { m_values.insert(key, value); }

    // "<source>.url": the address requests go to, without a final "/".
    QString BaseUrl(const QString& sourceId) const;
    // Further addresses of a source ("igdb.token-url", "igdb.image-url").
    QString Address(const QString& sourceId, const QString& name) const;
    // Requests a source may have open at once (at least 1).
    int Concurrency(const QString& sourceId) const;
    // Requests a source may start per second; 0: no limit.
    double RequestsPerSecond(const QString& sourceId) const;

    // The sources in the order that wins the field or kind: its
    // "priority.<name>" list, then every other source in the default order.
    QStringList Priority(ScrapeField field) const;
    QStringList Priority(MediaKind kind) const;

    // Largest picture, video or manual accepted, in bytes.
    qint64 MediaLimit() const;
    // Largest answer of an interface (JSON or XML), in bytes.
    qint64 AnswerLimit() const;
    // Seconds an answer may stall before it counts as timed out.
    int StallSeconds() const;
    // Seconds a whole answer may take.
    int AnswerSeconds() const;
    // The longest wait a "Retry-After" is honoured for, in seconds; a longer
    // one counts as a failure of the game.
    int LongestRetryWait() const;

private:
    QStringList PriorityList(const QString& name) const;

    QMap<QString, QString> m_values;
};

} // namespace kavra
