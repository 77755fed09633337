#pragma once

// The generated catalogue the games-file and start-up benchmarks share:
// `games` games (10 parameters and 3 media items each) over 50 emulators.
#include "app/AppContext.h"
#include "catalogue/Catalogue.h"

namespace kavra::bench {

constexpr int kBenchEmulators = 50;
constexpr int kBenchParameters = 10;

inline void FillBenchCatalogue(AppContext& context, int gameCount)
{
    auto& catalogue = context.catalogue;
    catalogue.gstrDisplayTypes = {QStringLiteral("Raster"), QStringLiteral("Vector"), QStringLiteral("LCD")};
    catalogue.gstrColourTypes = {QStringLiteral("Colour"), QStringLiteral("Mono"), QStringLiteral("B&W")};
    for (int e = 0; e < kBenchEmulators; ++e) {
        EmulatorRecord emulator;
        emulator.strName = QStringLiteral("Emulator %1").arg(e, 2, 10, QLatin1Char('0'));
        emulator.strEXE = QStringLiteral("/opt/emulators/emu%1/run").arg(e);
        emulator.Parameters.clear();
        for (int p = 0; p < kBenchParameters; ++p) {
            ParameterRecord parameter;
            parameter.strParameter = QStringLiteral("-option%1").arg(p);
            parameter.strDescription = QStringLiteral("Option %1").arg(p);
            emulator.Parameters.append(parameter);
        }
        catalogue.AddEmulator(emulator);
    }
    catalogue.ClearGames();
    catalogue.ReserveGames(gameCount);
    for (int g = 0; g < gameCount; ++g) {
        GameRecord game;
        game.strName = QStringLiteral("Game number %1 (World)").arg(g);
        game.strYear = QString::number(1978 + g % 30);
        game.strManufacturer = QStringLiteral("Maker %1").arg(g % 300);
        game.strFile = QStringLiteral("/srv/roms/set%1/game%2.zip").arg(g % 50).arg(g);
        game.intEmulator = 1 + g % kBenchEmulators;
        game.lngPlayers = 1 + g % 4;
        game.lngPlayCount = g % 17;
        game.sngRating = float(g % 11) / 2;
        game.dtePlayTime = (g % 5000) / 86400.0;
        game.ParameterOn = QList<bool>(kBenchParameters, false);
        game.ParameterValues = QList<QString>(kBenchParameters);
        for (int p = 0; p < kBenchParameters; p += 3)
            game.ParameterOn[p] = true;
        game.MediaLocations.clear();
        for (const char* kind : {"snap", "flyer", "history"}) {
            game.MediaLocations.append({QString::fromLatin1(kind), QString::fromLatin1(kind),
                                        QStringLiteral("/srv/media/%1/game%2.png").arg(QLatin1String(kind)).arg(g),
                                        mediatypePicture, false});
        }
        catalogue.AppendGame(std::move(game));
    }
}

} // namespace kavra::bench
