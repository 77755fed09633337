/*
 * Finds a game's media in a folder that keeps one sub-folder per kind, turning each kind folder
 * into a media kind and a caption. Each kind's tree is walked the first time it is looked up and
 * then cached in m_files, so later calls to MediaOf cost one hash lookup per kind. Several folders
 * give Picture, so one game can get several Picture items, told apart by their captions.
 */
#include "import/ImportMediaFolder.h"

#include <QDir>
#include <QDirIterator>

#include <iterator>

namespace kavra {

namespace {

// ES-DE's kind folders, by the media item each gives.
const struct {
    // A row's index in kKinds is both its key in m_files and its place in MediaOf's result order.
    const char* folder;
    ImportMediaKind kind;
    const char* caption;
} kKinds[] = {
    {"screenshots", ImportMediaKind::Gameplay, "Screenshot"},
    {"covers", ImportMediaKind::Box, "Cover"},
    {"marquees", ImportMediaKind::Marquee, "Marquee"},
    {"titlescreens", ImportMediaKind::Title, "Title screen"},
    {"videos", ImportMediaKind::Video, "Video"},
    {"3dboxes", ImportMediaKind::Picture, "3D box"},
    {"backcovers", ImportMediaKind::Picture, "Back cover"},
    {"physicalmedia", ImportMediaKind::Picture, "Physical media"},
    {"fanart", ImportMediaKind::Picture, "Fan art"},
    {"miximages", ImportMediaKind::Picture, "Mix image"},
};

} // namespace

const QHash<QString, QString>& ImportMediaFolder::filesOf(qsizetype kind)
{
    const auto found = m_files.constFind(kind);
    if (found != m_files.constEnd())
        return *found;
    QHash<QString, QString> files;
    const QString root = m_folder + u'/' + QLatin1String(kKinds[kind].folder);
    const QDir rootDir(root);
    // A kind folder that does not exist yields no files; its empty map is cached as well, so the
    // folder is not listed again.
    for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        QString base = rootDir.relativeFilePath(path);
        // The extension is cut only when the dot comes after the first character of the file name:
        // "Game.png" becomes "Game", while "sub/.hidden" and ".png" stay whole.
        const qsizetype dot = base.lastIndexOf(u'.');
        if (dot > base.lastIndexOf(u'/') + 1)
            base.truncate(dot);
        // Of "Game.png" and "Game.jpg" the first by name, whatever order the folder lists them in.
        const auto taken = files.find(base);
        if (taken == files.end())
            files.insert(base, path);
        else if (path < *taken)
            *taken = path;
    }
    return *m_files.insert(kind, files);
}

QList<ImportedMedia> ImportMediaFolder::MediaOf(const QString& relativeBase)
{
    QList<ImportedMedia> media;
    for (qsizetype kind = 0; kind < qsizetype(std::size(kKinds)); ++kind) {
        // The key must match exactly, letter case and "/" separators included, the relative path
        // found under the kind's folder.
        const QString file = filesOf(kind).value(relativeBase);
        if (!file.isEmpty())
            media.append({kKinds[kind].kind, file, QString::fromLatin1(kKinds[kind].caption)});
    }
    return media;
}

} // namespace kavra
