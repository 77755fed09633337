#pragma once

#include "LocalHttpServer.h"
#include "online/CredentialStore.h"
#include "online/OnlineSettings.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace kavra::test {

// The online sources as their public documentation describes them, served
// by a LocalHttpServer under one prefix each (/ss, /tgdb, /igdb, /adb,
// /libretro), for a set of made-up games. Answers follow the documented
// shapes: ScreenScraper's jeuInfos.php JSON with its "ssuser" limits and
// media addresses that carry the account, TheGamesDB's ByGameName with
// "include.boxart" and the allowance left, IGDB's token and games list,
// ArcadeDB's "result" list and the thumbnail server's PNGs by name. A test
// can take over any request with `override`.
class FakeApis {
public:
    struct Game {
        QString file;  // "Game 0001 (World).nes"
        QString title; // "Game 0001"
        QString crc;   // as the catalogue writes it
        int id = 0;
    };

    explicit FakeApis(LocalHttpServer& server);

    // Adds a made-up game; its CRC is that of `content`.
    Game& AddGame(const QString& title, const QByteArray& content);
    QList<Game> games;

    // Settings with every source's address at the server and no waiting limits to speak of.
    OnlineSettings Settings() const;
    // Account details of all three account sources (secrets the tests look for in output).
    void FillCredentials(CredentialStore& store) const;
    static constexpr auto Secret = "s3cr3t-pass";
    static constexpr auto DevSecret = "dev-s3cr3t";
    static constexpr auto ApiKey = "tgdb-k3y-123";
    static constexpr auto ClientSecret = "igdb-s3cr3t";

    // Takes a request before the fake does; none: the fake answers.
    std::function<std::optional<LocalHttpServer::Response>(const LocalHttpServer::Request&)> override;
    // ScreenScraper's "maxthreads" in its answers.
    int screenScraperThreads = 4;
    // ScreenScraper's "requeststoday"/"maxrequestsperday" in its answers.
    int requestsToday = 10;
    int requestsPerDay = 20000;
    // Every answer this late, in milliseconds.
    int delayMs = 0;
    // TheGamesDB: titles that find two games alike (an uncertain match).
    QSet<QString> ambiguousTitles;

    // The game a request is about, by CRC or name; null when none.
    const Game* GameOf(const LocalHttpServer::Request& request) const;
    // The requests whose path starts so.
    int CountPath(const QByteArray& prefix) const;

private:
    LocalHttpServer::Response Answer(const LocalHttpServer::Request& request) const;
    LocalHttpServer::Response ScreenScraperGame(const LocalHttpServer::Request& request) const;
    LocalHttpServer::Response TheGamesDbGames(const LocalHttpServer::Request& request) const;
    LocalHttpServer::Response IgdbGames(const LocalHttpServer::Request& request) const;
    LocalHttpServer::Response ArcadeDbGame(const LocalHttpServer::Request& request) const;
    LocalHttpServer::Response Media(const LocalHttpServer::Request& request) const;

    LocalHttpServer& m_server;
    QString m_base;
};

} // namespace kavra::test
