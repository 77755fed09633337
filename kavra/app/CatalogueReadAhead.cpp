#include "app/CatalogueReadAhead.h"

#include "app/AppContext.h"
#include "app/CatalogueStorage.h"
#include "catalogue/CatalogueFiles.h"
#include "catalogue/GamesStore.h"

#include <chrono>

namespace kavra {

CatalogueReadAhead::CatalogueReadAhead(const AppContext& context)
    : m_emulatorsFile(context.AppFile(QString::fromLatin1(EmulatorsStore::FileName))),
      m_gamesFile(context.AppFile(QString::fromLatin1(GamesStore::FileName))),
      m_blockTexts(CatalogueStorage::EmulatorBlockTexts(context)),
      m_favourites(context.FavouritesEmulator()),
      // The games name their country, genre and display by the lists' indices.
      m_catalogue(context.catalogue),
      m_thread([this] { Run(); })
{
}

CatalogueReadAhead::~CatalogueReadAhead()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CatalogueReadAhead::Run()
{
    m_read.emulators = CatalogueStorage::ReadEmulators(m_emulatorsFile, m_blockTexts, m_favourites, m_catalogue);
    if (m_read.emulators) {
        m_read.games = CatalogueStorage::ReadGames(m_gamesFile, m_blockTexts.legacyNames, m_catalogue,
                                                   [this](qsizetype read, qsizetype announced) {
                                                       m_gamesAnnounced = announced;
                                                       m_gamesRead = read;
                                                   });
    }
    const std::lock_guard lock(m_mutex);
    m_done = true;
    m_finished.notify_all();
}

CatalogueReadAhead::Read CatalogueReadAhead::TakeInto(Catalogue& catalogue,
                                                      const std::function<void(qsizetype, qsizetype)>& waiting)
{
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            if (m_finished.wait_for(lock, std::chrono::milliseconds(30), [this] { return m_done; }))
                break;
        }
        if (waiting)
            waiting(m_gamesRead, m_gamesAnnounced);
    }
    m_thread.join();
    CatalogueFiles::Emulators(catalogue) = std::move(CatalogueFiles::Emulators(m_catalogue));
    CatalogueFiles::Games(catalogue) = std::move(CatalogueFiles::Games(m_catalogue));
    return std::move(m_read);
}

} // namespace kavra
