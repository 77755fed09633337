#pragma once

#include <QObject>
#include <QString>
#include <QtPlugin>

namespace kavra {

// The parts of Kavra a program loads the first time they are used, so that
// the desk window starts without them and what they need: the couch mode and
// the online transport. Each is a Qt plugin in the folder of Kavra's own
// libraries, <program folder>/../lib/<arch>/kavra, where the build folder has
// it too. A plugin linked into the program (kavra-cli, the tests) is taken
// before any file.
class ProgramLibraries {
public:
    // Where the program in `programFolder` finds them; an empty folder is the
    // running program's.
    static QString Folder(const QString& programFolder);

    // The plugin's object for `Interface`, linked in or loaded from the file
    // `fileName` of Folder(); null, with why, when there is none.
    template <class Interface>
    static Interface* Find(const QString& programFolder, const QString& fileName, QString& problem)
    {
        return qobject_cast<Interface*>(Instance(programFolder, qobject_interface_iid<Interface*>(), fileName, problem));
    }

private:
    static QObject* Instance(const QString& programFolder, const char* iid, const QString& fileName, QString& problem);
};

} // namespace kavra
