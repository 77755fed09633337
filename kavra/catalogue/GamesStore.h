#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kavra {

class AppContext;
struct GameRecord;

// "Games.KAV", the play statistics of stand-alone launches ("runstats.kav"),
// and the texts under which games are listed.
class GamesStore {
public:
    static constexpr int CurrentVersion = 14;
    static constexpr auto FileName = "Games.KAV";
    static constexpr auto RunStatsFileName = "runstats.kav";

    // Called about ten times over a long file so a loader can show progress.
    using ProgressStep = std::function<void()>;

    // Replaces the games with the file's; false when the file is missing or
    // unreadable (a standing-data index beyond its list, more records than announced).
    static bool ReadGamesFile(AppContext& context, const ProgressStep& step = {});
    static bool WriteGamesFile(const AppContext& context);

    // Adds the sessions of stand-alone launches and deletes the file; message 60
    // when it is malformed or cannot be deleted.
    static void ImportRunStatistics(AppContext& context);

    // "Name © Maker 1981 [Emulator]".
    static QString GameListText(const AppContext& context, int gameIndex);
    // Games whose emulator is `emulatorIndex`; a negative index gives the upper bound - 1.
    static qsizetype CountGames(const AppContext& context, int emulatorIndex);
};

} // namespace kavra
