#include "platform/PosixPlatform.h"

#include "files/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStringList>

#include <algorithm>

#include <pwd.h>
#include <unistd.h>

namespace kavra {

namespace {

QString UserName()
{
    const passwd* entry = getpwuid(getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : qEnvironmentVariable("USER");
}

// The mount folder of removable media that `parts` (a clean absolute path
// split at "/") lies under, or empty when the path is not on removable media.
QString RemovableRoot(const QStringList& parts)
{
    const auto rootOf = [&](qsizetype count) { return QLatin1Char('/') + parts.first(count).join(QLatin1Char('/')); };
    if (parts.size() >= 4 && parts[0] == QLatin1String("run") && parts[1] == QLatin1String("media"))
        return rootOf(4);
    if (parts.size() < 2 || parts[0] != QLatin1String("media"))
        return {};
    if (parts[1] != UserName())
        return rootOf(2);
    return parts.size() >= 3 ? rootOf(3) : QString();
}

QStorageInfo StorageHolding(const QString& cleanPath)
{
    QFileInfo existing(cleanPath);
    while (!existing.exists() && !existing.isRoot())
        existing.setFile(existing.absolutePath());
    return QStorageInfo(existing.absoluteFilePath());
}

// A value of the string kinds of a desktop entry, with its escapes.
QString DesktopString(const QString& value)
{
    QString escaped;
    for (const QChar c : value) {
        if (c == u'\\')
            escaped += QLatin1String("\\\\");
        else if (c == u'\n')
            escaped += QLatin1String("\\n");
        else if (c == u'\t')
            escaped += QLatin1String("\\t");
        else if (c == u'\r')
            escaped += QLatin1String("\\r");
        else
            escaped += c;
    }
    return escaped;
}

// One Exec argument of a desktop entry: quoted when it holds a reserved
// character, "%" doubled, and the whole value escaped as an entry string.
QString DesktopExecArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString quoted = argument;
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    const bool needsQuotes = argument.isEmpty()
        || std::any_of(argument.begin(), argument.end(), [](QChar c) { return reserved.contains(c); });
    if (needsQuotes) {
        QString inner;
        for (const QChar c : std::as_const(quoted)) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                inner += QLatin1Char('\\');
            inner += c;
        }
        quoted = QLatin1Char('"') + inner + QLatin1Char('"');
    }
    return DesktopString(quoted);
}

// A name usable as one file name.
QString FileNameOf(QString name)
{
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name == QLatin1String(".") || name == QLatin1String("..") ? QStringLiteral("_") : name;
}

bool WriteWhole(const QString& path, const QString& text)
{
    return QDir().mkpath(QFileInfo(path).path()) && WriteFileAtomically(path, text.toUtf8());
}

// Makes `folder` a submenu of the applications menu holding the entries of
// `category`, the way desktop menus merge per-user additions.
bool WriteMenuFolder(const QString& folder, const QString& category)
{
    const QString directoryId = QStringLiteral("kavra-") + category + QStringLiteral(".directory");
    const QString directoryEntry = QStringLiteral("[Desktop Entry]\nType=Directory\nName=%1\n").arg(DesktopString(folder));
    const QString menu = QStringLiteral(
        "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
        "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>%1</Name>\n"
        "    <Directory>%2</Directory>\n    <Include><Category>%3</Category></Include>\n  </Menu>\n</Menu>\n")
        .arg(folder.toHtmlEscaped(), directoryId, category);
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return WriteWhole(dataHome + QStringLiteral("/desktop-directories/") + directoryId, directoryEntry)
        && WriteWhole(configHome + QStringLiteral("/menus/applications-merged/kavra-") + category + QStringLiteral(".menu"), menu);
}

} // namespace

PosixPlatform::PosixPlatform(QString opener)
    : m_opener(std::move(opener))
{
}

DriveInfo PosixPlatform::driveOf(const QString& path) const
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return {};
    const QString clean = QDir::cleanPath(path);
    const QString removable = RemovableRoot(clean.split(QLatin1Char('/'), Qt::SkipEmptyParts));
    if (!removable.isEmpty())
        return {DriveInfo::Kind::Removable, removable, removable};
    const QStorageInfo storage = StorageHolding(clean);
    if (!storage.isValid())
        return {};
    return {DriveInfo::Kind::Fixed, storage.rootPath(), storage.rootPath()};
}

bool PosixPlatform::isVolumeReadable(const QString& root) const
{
    // A media folder that is not itself a mount point has no disk mounted in it.
    const QStorageInfo storage(root);
    return storage.isValid() && storage.isReady() && storage.rootPath() == QDir::cleanPath(root);
}

QString PosixPlatform::volumeLabel(const QString& root) const
{
    const QStorageInfo storage(root);
    return storage.isValid() && storage.isReady() ? storage.name() : QString();
}

QString PosixPlatform::shortPath(const QString& path) const
{
    return path.trimmed();
}

int PosixPlatform::openWithDefaultProgram(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return openresult::FileNotFound;
    return QProcess::startDetached(m_opener, {path}) ? openresult::Started : openresult::NoAssociation;
}

QString PosixPlatform::createMenuShortcut(const MenuShortcut& shortcut)
{
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    if (applications.isEmpty() || shortcut.name.isEmpty())
        return {};
    QString category = QStringLiteral("X-");
    for (const QChar c : shortcut.folder) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            category += c;
    }
    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2 %3\n")
                        .arg(DesktopString(shortcut.name), DesktopExecArgument(shortcut.target),
                             DesktopExecArgument(shortcut.arguments));
    if (!shortcut.workingFolder.isEmpty())
        entry += QStringLiteral("Path=%1\n").arg(DesktopString(shortcut.workingFolder));
    if (!shortcut.iconFile.isEmpty())
        entry += QStringLiteral("Icon=%1\n").arg(DesktopString(shortcut.iconFile));
    entry += QStringLiteral("Categories=%1;\n").arg(category);
    const QString path = applications + QLatin1Char('/') + FileNameOf(shortcut.folder) + QLatin1Char('/')
                         + FileNameOf(shortcut.name) + QStringLiteral(".desktop");
    if (!WriteWhole(path, entry) || !WriteMenuFolder(shortcut.folder, category))
        return {};
    return path;
}

} // namespace kavra
