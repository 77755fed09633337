#include "app/CatalogueSnapshot.h"

#include "app/AppContext.h"
#include "catalogue/CatalogueFiles.h"
#include "catalogue/EmulatorsStore.h"
#include "catalogue/GamesStore.h"
#include "catalogue/GroupsStore.h"
#include "catalogue/ResourceRegistry.h"
#include "catalogue/StandingDataStore.h"
#include "catalogue/TSRStore.h"
#include "files/FileTransaction.h"

#include <QHash>

#include <atomic>
#include <mutex>

namespace kavra {

namespace {

// A list of its own, record by record, whose records share only texts.
template <typename T>
QList<T> RecordByRecord(const QList<T>& list)
{
    return QList<T>(list.cbegin(), list.cend());
}

std::atomic<quint64> g_copies{0};
// Held while a copy is saved; guards the generation each file was last written from.
std::mutex g_saving;
QHash<QString, quint64> g_written;

} // namespace

const std::array<CatalogueFile, 8> CatalogueSnapshot::SaveOrder = {
    CatalogueFile::Emulators, CatalogueFile::Games,  CatalogueFile::TSRs,      CatalogueFile::Groups,
    CatalogueFile::Settings,  CatalogueFile::Genres, CatalogueFile::Countries, CatalogueFile::Resources,
};

QString CatalogueSnapshot::Name(CatalogueFile file)
{
    switch (file) {
    case CatalogueFile::Emulators: return QString::fromLatin1(EmulatorsStore::FileName);
    case CatalogueFile::Games: return QString::fromLatin1(GamesStore::FileName);
    case CatalogueFile::TSRs: return QString::fromLatin1(TSRStore::FileName);
    case CatalogueFile::Groups: return QString::fromLatin1(GroupsStore::FileName);
    case CatalogueFile::Settings: return QString::fromLatin1(Settings::FileName);
    case CatalogueFile::Genres: return QString::fromLatin1(StandingDataStore::GenresFileName);
    case CatalogueFile::Countries: return QString::fromLatin1(StandingDataStore::CountriesFileName);
    case CatalogueFile::Resources: return QString::fromLatin1(ResourceRegistry::FileName);
    }
    return {};
}

QString CatalogueSnapshot::Path(const AppContext& context, CatalogueFile file)
{
    if (file == CatalogueFile::Genres || file == CatalogueFile::Countries)
        return context.LanguageFolder() + u'/' + Name(file);
    return context.AppFile(Name(file));
}

QString CatalogueSnapshot::JournalPath(const QString& appFolder)
{
    return appFolder + QStringLiteral("/Kavra.journal");
}

CatalogueSnapshot::CatalogueSnapshot(const AppContext& context, CatalogueFileSet files)
    : m_journal(JournalPath(context.gstrAppPath)), m_generation(++g_copies)
{
    for (CatalogueFile file : SaveOrder) {
        if (!files.testFlag(file) || context.damagedFiles.contains(Path(context, file)))
            continue;
        m_files |= file;
        m_paths.insert(file, Path(context, file));
    }
    const Catalogue& live = context.catalogue;
    // Only what the files are written from.
    if (m_files & (CatalogueFile::Emulators | CatalogueFile::Games | CatalogueFile::Resources))
        CatalogueFiles::Emulators(m_catalogue) = RecordByRecord(CatalogueFiles::Emulators(live));
    if (m_files & CatalogueFile::Games)
        CatalogueFiles::Games(m_catalogue) = RecordByRecord(CatalogueFiles::Games(live));
    if (m_files & CatalogueFile::TSRs)
        m_catalogue.gudtTSRs = RecordByRecord(live.gudtTSRs);
    if (m_files & CatalogueFile::Groups)
        m_catalogue.gstrGroups = RecordByRecord(live.gstrGroups);
    if (m_files & CatalogueFile::Genres)
        m_catalogue.gstrGenres = RecordByRecord(live.gstrGenres);
    if (m_files & CatalogueFile::Countries)
        m_catalogue.gstrOrigins = RecordByRecord(live.gstrOrigins);
    if (m_files & CatalogueFile::Resources)
        m_catalogue.gcolResources = RecordByRecord(live.gcolResources);
    if (m_files & CatalogueFile::Settings)
        m_settings = context.settings;
}

FileContent CatalogueSnapshot::Content(CatalogueFile file) const
{
    switch (file) {
    case CatalogueFile::Emulators: return EmulatorsStore::Content(m_catalogue);
    case CatalogueFile::Games: return GamesStore::Content(m_catalogue);
    case CatalogueFile::TSRs: return TSRStore::Content(m_catalogue);
    case CatalogueFile::Groups: return GroupsStore::Content(m_catalogue, m_paths.value(file));
    case CatalogueFile::Settings: return m_settings.Content();
    case CatalogueFile::Genres: return StandingDataStore::Content(m_catalogue, StandingDataStore::Genres);
    case CatalogueFile::Countries: return StandingDataStore::Content(m_catalogue, StandingDataStore::Countries);
    case CatalogueFile::Resources: return ResourceRegistry::Content(m_catalogue);
    }
    return {};
}

FileWrite CatalogueSnapshot::Save() const
{
    return Save(m_files);
}

CatalogueFileSet CatalogueSnapshot::SaveEach(QList<FileWrite>& failures) const
{
    const CatalogueFileSet together = CatalogueFile::Games | CatalogueFile::Genres | CatalogueFile::Countries;
    QList<CatalogueFileSet> changes{m_files & together};
    for (CatalogueFile file : SaveOrder) {
        if (!together.testFlag(file))
            changes.append(m_files & file);
    }
    CatalogueFileSet failed;
    for (const CatalogueFileSet change : std::as_const(changes)) {
        if (!change)
            continue;
        if (FileWrite saved = Save(change); !saved) {
            failed |= change;
            failures.append(std::move(saved));
        }
    }
    return failed;
}

FileWrite CatalogueSnapshot::Save(CatalogueFileSet files) const
{
    files &= m_files;
    const std::lock_guard lock(g_saving);
    FileTransaction transaction(m_journal);
    QStringList written;
    for (CatalogueFile file : SaveOrder) {
        const QString& path = m_paths.value(file);
        if (!files.testFlag(file) || g_written.value(path) > m_generation)
            continue;
        written.append(path);
        if (FileContent content = Content(file))
            transaction.Add(path, std::move(content));
    }
    FileWrite result = transaction.Commit();
    if (result) {
        for (const QString& path : std::as_const(written))
            g_written.insert(path, m_generation);
    }
    return result;
}

} // namespace kavra
