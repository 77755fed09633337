#pragma once

namespace kavra {

class AppContext;

// The play sessions of stand-alone launches ("runstats.kav"), which the
// launcher appends and every program that opens the catalogue takes in. The
// file keeps its sessions until a games file that holds them is saved, so a
// program that is killed in between loses none and counts none twice.
class RunStatistics {
public:
    // Adds the sessions of the file that are not taken in yet to every
    // matching game and remembers them; Message::ShortcutStatisticsUnreadable when the file is
    // malformed, which then adds nothing.
    static void TakeIn(AppContext& context);
    // To be called each time the games file is saved whole: the sessions
    // taken in leave the file, the ones the launcher added since stay.
    // Message::ShortcutStatisticsUnreadable when the file cannot be rewritten.
    static void GamesSaved(AppContext& context);
};

} // namespace kavra
