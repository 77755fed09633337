#include "files/PathNames.h"

#include <algorithm>

#include <QFileInfo>

namespace kavra {

namespace {

// Index of the last "." when it stands beyond the first character, else -1.
qsizetype ExtensionDot(const QString& text)
{
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? dot : -1;
}

QString TextAfterLastSeparator(const QString& text, PathStyle style)
{
    return text.mid(text.lastIndexOf(PathSeparator(style)) + 1);
}

} // namespace

QString RemoveTrailingSeparator(const QString& path, PathStyle style)
{
    const QChar separator = PathSeparator(style);
    if (!path.endsWith(separator))
        return path;
    if (style == PathStyle::Posix && path.size() == 1)
        return path;
    return path.chopped(1);
}

QString FileName(const QString& path, bool keepExtension, PathStyle style)
{
    const QString name = TextAfterLastSeparator(RemoveTrailingSeparator(path, style), style);
    if (keepExtension)
        return name;
    const qsizetype dot = ExtensionDot(name);
    return dot < 0 ? name : name.left(dot);
}

QString FolderNameFor(const QString& path, PathStyle style)
{
    const auto onlyDots = [](const QString& name) {
        return std::all_of(name.begin(), name.end(), [](QChar c) { return c == u'.'; });
    };
    if (const QString name = FileName(path, false, style); !onlyDots(name))
        return name;
    if (const QString name = FileName(path, true, style); !onlyDots(name))
        return name;
    return QStringLiteral("_");
}

QString Extension(const QString& name)
{
    const qsizetype dot = ExtensionDot(name);
    return dot < 0 ? QString() : name.mid(dot + 1).toUpper();
}

QString WithoutExtension(const QString& name)
{
    const qsizetype dot = ExtensionDot(name);
    return dot < 0 ? QString() : name.left(dot);
}

QString ParentFolder(const QString& path, PathStyle style)
{
    const QString trimmed = RemoveTrailingSeparator(path, style);
    const qsizetype separator = trimmed.lastIndexOf(PathSeparator(style));
    const qsizetype firstCounted = style == PathStyle::Windows ? 2 : 0;
    return separator >= firstCounted ? trimmed.left(separator + 1) : trimmed;
}

QString BaseName(const QString& path, bool lookUpOnDisk, PathStyle style)
{
    QString name = path;
    if (lookUpOnDisk) {
        const QFileInfo info(path);
        name = info.isFile() ? info.fileName() : QString();
    }
    const qsizetype dot = ExtensionDot(name);
    return dot < 0 ? TextAfterLastSeparator(name, style) : name.left(dot);
}

} // namespace kavra
