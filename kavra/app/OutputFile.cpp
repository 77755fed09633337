#include "app/OutputFile.h"

#include "app/AppContext.h"
#include "app/CatalogueLock.h"
#include "app/CatalogueSnapshot.h"
#include "catalogue/GamesStore.h"

#include <QDir>
#include <QFileInfo>

namespace kavra {

namespace {

// The path with every link on the way resolved, also for a file not made yet.
QString Resolved(const QString& path)
{
    const QFileInfo file(path);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return QDir::cleanPath((folder.isEmpty() ? file.absolutePath() : folder) + u'/' + file.fileName());
}

} // namespace

QString OutputFile::Problem(const AppContext& context, const QString& path)
{
    if (QFileInfo(path).isSymLink())
        return path + QStringLiteral(" is a link; name the file itself");
    QStringList own;
    for (CatalogueFile file : CatalogueSnapshot::SaveOrder)
        own << CatalogueSnapshot::Path(context, file);
    own << context.AppFile(QString::fromLatin1(CatalogueLock::FileName))
        << CatalogueSnapshot::JournalPath(context.gstrAppPath)
        << context.AppFile(QString::fromLatin1(GamesStore::RunStatsFileName));
    const QString target = Resolved(path);
    for (const QString& file : std::as_const(own)) {
        if (Resolved(file).compare(target, Qt::CaseInsensitive) == 0)
            return path + QStringLiteral(" is one of the catalogue's own files");
    }
    return {};
}

} // namespace kavra
