#include "windows/shared/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace kavra {

QString FileDialogs::QtFilter(const QString& classic)
{
    const QStringList parts = classic.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The description usually shows its patterns itself; Qt adds them again.
        static const QRegularExpression shownPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
        QString description = parts[i];
        description.remove(shownPatterns);
        QStringList patterns;
        for (QString pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            pattern = pattern.trimmed();
            patterns.append(pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
            // Files copied from other systems often have upper-case names.
            if (patterns.last().toUpper() != patterns.last())
                patterns.append(patterns.last().toUpper());
        }
        patterns.removeDuplicates();
        if (!patterns.isEmpty())
            filters.append(description.trimmed() + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString FileDialogs::StartFolder(const QString& file, const QString& fallback)
{
    if (!file.trimmed().isEmpty()) {
        const QFileInfo info(file.trimmed());
        if (info.isDir())
            return info.absoluteFilePath();
        if (info.absoluteDir().exists())
            return info.absolutePath();
    }
    return fallback;
}

std::optional<QString> FileDialogs::OpenFile(QWidget* parent, const QString& title, const QString& classicFilter,
                                             const QString& folder)
{
    const QString file = QFileDialog::getOpenFileName(parent, title, folder, QtFilter(classicFilter));
    if (file.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(file);
}

std::optional<QString> FileDialogs::OutputFile(QWidget* parent, const QString& title, const QString& classicFilter,
                                               const QString& folder)
{
    const QString file = QFileDialog::getSaveFileName(parent, title, folder, QtFilter(classicFilter), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(file);
}

std::optional<QString> FileDialogs::ChooseFolder(QWidget* parent, const QString& title, const QString& start)
{
    const QString folder = QFileDialog::getExistingDirectory(parent, title, start);
    if (folder.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(folder);
}

} // namespace kavra
