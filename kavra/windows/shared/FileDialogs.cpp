#include "windows/shared/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStringList>

namespace kavra {

namespace {
// The description usually shows its patterns itself; Qt adds them again.
QString WithoutShownPatterns(QString description)
{
    static const QRegularExpression shownPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    return description.remove(shownPatterns).trimmed();
}
} // namespace

QString FileDialogs::QtFilter(const QString& classic)
{
    const QStringList parts = classic.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = WithoutShownPatterns(parts[i]);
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

namespace {

// Hides the files one may not execute while the dialog's first filter is chosen.
class ExecutableFiles : public QSortFilterProxyModel {
public:
    ExecutableFiles(QFileDialog* dialog, QString programsFilter)
        : QSortFilterProxyModel(dialog), m_dialog(dialog), m_programsFilter(std::move(programsFilter))
    {
        connect(dialog, &QFileDialog::filterSelected, this, [this] { invalidateRowsFilter(); });
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        if (m_dialog->selectedNameFilter() != m_programsFilter)
            return true;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable();
    }

private:
    QFileDialog* m_dialog;
    QString m_programsFilter;
};

// The descriptions of a classic filter, without the patterns they show.
QStringList Descriptions(const QString& classic)
{
    const QStringList parts = classic.split(u'|');
    QStringList descriptions;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        descriptions << WithoutShownPatterns(parts[i]);
    return descriptions;
}

} // namespace

std::optional<QString> FileDialogs::OpenProgram(QWidget* parent, const QString& title, const QString& classicFilter,
                                                const QString& folder)
{
#ifdef Q_OS_WIN
    return OpenFile(parent, title, classicFilter, folder);
#else
    const QStringList descriptions = Descriptions(classicFilter);
    const QString programs = descriptions.value(0, QStringLiteral("Programs")) + QStringLiteral(" (*)");
    const QString all =
        (descriptions.size() > 1 ? descriptions.last() : QStringLiteral("All files")) + QStringLiteral(" (*)");
    // The system's own dialog would not keep the executables apart.
    QFileDialog dialog(parent, title, folder);
    dialog.setObjectName(QStringLiteral("ProgramDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({programs, all});
    dialog.setProxyModel(new ExecutableFiles(&dialog, programs));
    dialog.selectNameFilter(programs);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().first());
#endif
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
