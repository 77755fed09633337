#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kavra {

// The systems Kavra knows and the platform each online source files their
// games under, read from the platforms data file. An emulator's system is
// found by its "Emulated system" text, so hand-made emulators find theirs
// as ready-made ones do.
class PlatformTable {
public:
    struct System {
        QString id;        // "nes"
        QStringList names; // as users and definitions write the system
        QHash<QString, QString> platforms; // by source id: "thegamesdb" -> "7"
    };

    // Reads the file's text; `problem` names the first line that is not
    // understood (that line is skipped, the rest read).
    static PlatformTable Parse(const QString& text, QString* problem = nullptr);
    // The file at `path`; an empty table when it cannot be read.
    static PlatformTable Read(const QString& path, QString* problem = nullptr);

    // The id of the system an emulator's system text names, by the system's
    // id or any of its names, letter case, blanks and punctuation aside;
    // empty when none does.
    QString SystemOf(const QString& systemText) const;
    // The source's platform for the system; empty when it has none.
    QString PlatformOf(const QString& systemId, const QString& sourceId) const;

    const QList<System>& systems() const { return m_systems; }

    // A name as the lookup compares it: lower-case letters and digits.
    static QString Folded(const QString& text);

private:
    QList<System> m_systems;
    QHash<QString, qsizetype> m_byFoldedName;
};

} // namespace kavra
