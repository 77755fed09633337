#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/EmulatorsStore.h"
#include "catalogue/ReadResult.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace kavra {

class AppContext;

// The emulators and games files read on a thread of their own while the
// program builds its windows, so that a large catalogue's read and the
// windows' making overlap. The thread takes everything it needs from the
// run when it starts and shares nothing with the window thread after.
class CatalogueReadAhead {
public:
    // Starts reading; the settings, texts and standing-data lists must be loaded.
    explicit CatalogueReadAhead(const AppContext& context);
    // Waits for the thread.
    ~CatalogueReadAhead();
    CatalogueReadAhead(const CatalogueReadAhead&) = delete;
    CatalogueReadAhead& operator=(const CatalogueReadAhead&) = delete;

    struct Read {
        ReadResult emulators;
        ReadResult games; // not read when the emulators could not be
    };
    // Waits for the read, calling `waiting` with the games read so far and
    // the number announced (-1 before the games file's head) every few
    // hundredths of a second meanwhile, then moves the emulators and games
    // read into `catalogue`. Once only.
    Read TakeInto(Catalogue& catalogue, const std::function<void(qsizetype, qsizetype)>& waiting);

private:
    void Run();

    QString m_emulatorsFile;
    QString m_gamesFile;
    EmulatorsStore::BlockTexts m_blockTexts;
    EmulatorRecord m_favourites;
    Catalogue m_catalogue;
    Read m_read;
    std::atomic<qsizetype> m_gamesRead{0};
    std::atomic<qsizetype> m_gamesAnnounced{-1};
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    std::thread m_thread;
};

} // namespace kavra
