#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace kavra {

// Where programs are looked for: the PATH's folders, the home folder that
// "~/" stands for, the folders flatpak exports its applications' commands
// to and the usual folders of AppImages. Tests set up their own.
struct DetectionEnvironment {
    QStringList pathFolders;
    QString home;
    QStringList flatpakExportFolders;
    QStringList appImageFolders;

    // This machine's, from the environment.
    static DetectionEnvironment FromSystem();
    static DetectionEnvironment FromEnvironment(const QProcessEnvironment& environment);

    // `path` with a leading "~/" made the home folder.
    QString Expanded(const QString& path) const;
};

} // namespace kavra
