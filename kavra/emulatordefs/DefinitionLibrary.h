#pragma once

#include "catalogue/ReadResult.h"
#include "emulatordefs/EmulatorDefinition.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kavra {

class AppContext;

// The ready-made emulators: the definitions shipped with Kavra and the
// user's own, in the "emulators" folder of the application folder, which add
// to them or replace the shipped one of the same file name. A damaged file is
// reported with its line and left out; the others still load.
class DefinitionLibrary {
public:
    // The folder, below the shared data and the application folder alike.
    static constexpr auto FolderName = "emulators";

    // Reads the definition files of `folders`, a later folder's file replacing
    // an earlier one's of the same name (case ignored).
    static DefinitionLibrary Load(const QStringList& folders);
    // The shipped folder, then the application folder's.
    static QStringList Folders(const AppContext& context);
    static QStringList Folders(const QString& sharedDataFolder, const QString& appFolder);

    // In the order of their names.
    const QList<EmulatorDefinition>& definitions() const { return m_definitions; }
    // The files left out, with where and why.
    const QList<ReadError>& errors() const { return m_errors; }

    // The definition with this id or name (case ignored), or null.
    const EmulatorDefinition* Find(const QString& idOrName) const;

private:
    QList<EmulatorDefinition> m_definitions;
    QList<ReadError> m_errors;
};

} // namespace kavra
