#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kavra {

// What was found on this machine for one definition.
struct EmulatorDetection {
    enum class FoundBy { None, Path, FixedPath, Flatpak, AppImage };

    struct Core {
        QString id;   // the definition's core id
        QString path; // empty: not found
    };

    QString definitionId;
    FoundBy foundBy = FoundBy::None;
    QString program;        // empty: not found
    QString version;        // as the program printed it; empty: cannot tell
    QString versionProblem; // why there is no version
    QStringList lookedIn;   // where the program (and cores) were looked for, as people read it
    QList<Core> cores;      // every core of the definition, found or not

    bool found() const { return !program.isEmpty(); }
    // The path of the core with this id, empty when it was not found.
    QString CorePath(const QString& id) const;
    static QString FoundByText(FoundBy foundBy);
};

} // namespace kavra
