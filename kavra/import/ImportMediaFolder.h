#pragma once

#include "import/ImportedGame.h"

#include <QHash>
#include <QList>
#include <QString>

namespace kavra {

// A folder of media kept in one folder per kind, as ES-DE keeps a system's
// (downloaded_media/<system>/covers/Game.png, .../videos/Game.mp4): a game's
// files are the ones named after its game file, down the same sub-folders.
// Each kind's folder is listed once, when it is first asked for.
class ImportMediaFolder {
public:
    explicit ImportMediaFolder(QString folder) : m_folder(std::move(folder)) {}

    // The media of the game whose file is `relativeBase` under the ROM
    // folder, without its extension ("Driver 2/Driver 2 (Disc 1)").
    QList<ImportedMedia> MediaOf(const QString& relativeBase);

private:
    const QHash<QString, QString>& filesOf(qsizetype kind);

    QString m_folder;
    // Per kind: the file's path under the kind's folder without extension, to the file.
    QHash<qsizetype, QHash<QString, QString>> m_files;
};

} // namespace kavra
