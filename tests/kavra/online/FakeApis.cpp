#include "FakeApis.h"

#include "files/FileCrc.h"
#include "online/LibretroThumbnails.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <zlib.h>

namespace kavra::test {

namespace {

using Response = LocalHttpServer::Response;
using Request = LocalHttpServer::Request;

Response Json(const QJsonValue& value, int status = 200)
{
    const QByteArray body = value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                            : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    return Response{status, "application/json", body, {}, Response::Way::Whole, 0};
}

Response Text(int status, const QByteArray& text)
{
    return Response{status, "text/plain; charset=utf-8", text, {}, Response::Way::Whole, 0};
}

Response Picture(const QByteArray& bytes, const QByteArray& type = "image/png")
{
    return Response{200, type, bytes, {}, Response::Way::Whole, 0};
}

QString BaseName(const QString& file)
{
    return QFileInfo(file).completeBaseName();
}

} // namespace

FakeApis::FakeApis(LocalHttpServer& server) : m_server(server), m_base(server.baseUrl())
{
    server.setHandler([this](const Request& request) {
        std::optional<Response> taken = override ? override(request) : std::nullopt;
        Response response = taken ? *taken : Answer(request);
        if (delayMs > 0 && response.way == Response::Way::Whole) {
            response.way = Response::Way::Late;
            response.delayMs = delayMs;
        }
        return response;
    });
}

FakeApis::Game& FakeApis::AddGame(const QString& title, const QByteArray& content)
{
    Game game;
    game.title = title;
    game.file = title + QStringLiteral(" (World).nes");
    game.crc = CrcText(quint32(crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size()))));
    game.id = int(games.size()) + 1000;
    games.append(game);
    return games.last();
}

OnlineSettings FakeApis::Settings() const
{
    OnlineSettings settings;
    settings.setValue(QStringLiteral("libretro.url"), m_base + QStringLiteral("/libretro"));
    settings.setValue(QStringLiteral("arcadedb.url"), m_base + QStringLiteral("/adb"));
    settings.setValue(QStringLiteral("screenscraper.url"), m_base + QStringLiteral("/ss"));
    settings.setValue(QStringLiteral("thegamesdb.url"), m_base + QStringLiteral("/tgdb"));
    settings.setValue(QStringLiteral("igdb.url"), m_base + QStringLiteral("/igdb/v4"));
    settings.setValue(QStringLiteral("igdb.token-url"), m_base + QStringLiteral("/igdb/token"));
    settings.setValue(QStringLiteral("igdb.image-url"), m_base + QStringLiteral("/igdb/img"));
    settings.setValue(QStringLiteral("stall-seconds"), QStringLiteral("1"));
    settings.setValue(QStringLiteral("answer-seconds"), QStringLiteral("3"));
    settings.setValue(QStringLiteral("media-limit-mb"), QStringLiteral("1"));
    settings.setValue(QStringLiteral("longest-retry-wait"), QStringLiteral("2"));
    return settings;
}

void FakeApis::FillCredentials(CredentialStore& store) const
{
    store.Write(QStringLiteral("screenscraper"), QStringLiteral("devid"), QStringLiteral("kavra-dev"));
    store.Write(QStringLiteral("screenscraper"), QStringLiteral("devpassword"), QString::fromLatin1(DevSecret));
    store.Write(QStringLiteral("screenscraper"), QStringLiteral("ssid"), QStringLiteral("player-one"));
    store.Write(QStringLiteral("screenscraper"), QStringLiteral("sspassword"), QString::fromLatin1(Secret));
    store.Write(QStringLiteral("thegamesdb"), QStringLiteral("apikey"), QString::fromLatin1(ApiKey));
    store.Write(QStringLiteral("igdb"), QStringLiteral("client_id"), QStringLiteral("igdb-client"));
    store.Write(QStringLiteral("igdb"), QStringLiteral("client_secret"), QString::fromLatin1(ClientSecret));
}

const FakeApis::Game* FakeApis::GameOf(const Request& request) const
{
    const QString crc = request.query.queryItemValue(QStringLiteral("crc"));
    for (const Game& game : games) {
        if (!crc.isEmpty() && crc.toUInt(nullptr, 16) == game.crc.toUInt(nullptr, 16))
            return &game;
    }
    const QString name = request.query.queryItemValue(QStringLiteral("romnom"), QUrl::FullyDecoded);
    for (const Game& game : games) {
        if (!name.isEmpty() && (name == game.file || name == game.title))
            return &game;
    }
    return nullptr;
}

int FakeApis::CountPath(const QByteArray& prefix) const
{
    int count = 0;
    for (const Request& request : m_server.requests())
        count += request.path.startsWith(prefix) ? 1 : 0;
    return count;
}

Response FakeApis::Answer(const Request& request) const
{
    const QByteArray& path = request.path;
    if (path == "/ss/jeuInfos.php")
        return ScreenScraperGame(request);
    if (path.startsWith("/tgdb/v1/Games/ByGameName"))
        return TheGamesDbGames(request);
    if (path == "/tgdb/v1/Genres" || path == "/tgdb/v1/Publishers") {
        if (request.query.queryItemValue(QStringLiteral("apikey")) != QLatin1String(ApiKey))
            return Json(QJsonObject{{QStringLiteral("code"), 403}, {QStringLiteral("status"), QStringLiteral("This API Key is invalid")}}, 403);
        const bool genres = path.endsWith("Genres");
        const QString key = genres ? QStringLiteral("genres") : QStringLiteral("publishers");
        QJsonObject list{{QStringLiteral("1"), QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("name"), genres ? QStringLiteral("Platform") : QStringLiteral("Fake Soft")}}}};
        return Json(QJsonObject{{QStringLiteral("code"), 200}, {QStringLiteral("status"), QStringLiteral("Success")},
                                {QStringLiteral("data"), QJsonObject{{QStringLiteral("count"), 1}, {key, list}}}});
    }
    if (path == "/igdb/token") {
        if (request.method != "POST" || request.query.queryItemValue(QStringLiteral("client_secret")) != QLatin1String(ClientSecret))
            return Json(QJsonObject{{QStringLiteral("status"), 403}, {QStringLiteral("message"), QStringLiteral("invalid client secret")}}, 403);
        return Json(QJsonObject{{QStringLiteral("access_token"), QStringLiteral("t0ken-abcdef")}, {QStringLiteral("expires_in"), 5587808},
                                {QStringLiteral("token_type"), QStringLiteral("bearer")}});
    }
    if (path == "/igdb/v4/games")
        return IgdbGames(request);
    if (path == "/adb/service_scraper.php")
        return ArcadeDbGame(request);
    return Media(request);
}

Response FakeApis::ScreenScraperGame(const Request& request) const
{
    if (request.query.queryItemValue(QStringLiteral("devpassword")) != QLatin1String(DevSecret))
        return Text(403, "Erreur de login : Vérifier vos identifiants développeur !");
    const Game* game = GameOf(request);
    if (!game)
        return Text(404, "Erreur : Rom/Iso/Dossier non trouvée !  ");
    const QString account = QStringLiteral("devid=kavra-dev&devpassword=%1&softname=Kavra&ssid=player-one&sspassword=%2")
                                .arg(QLatin1String(DevSecret), QLatin1String(Secret));
    const auto media = [&](const char* type, const char* region) {
        return QJsonObject{{QStringLiteral("type"), QLatin1String(type)},
                           {QStringLiteral("parent"), QStringLiteral("jeu")},
                           {QStringLiteral("url"), QStringLiteral("%1/ss/media/%2/%3?%4&systemeid=3&jeuid=%2&media=%3(%5)")
                                                      .arg(m_base).arg(game->id).arg(QLatin1String(type), account, QLatin1String(region))},
                           {QStringLiteral("region"), QLatin1String(region)},
                           {QStringLiteral("format"), QStringLiteral("png")}};
    };
    const QJsonObject jeu{
        {QStringLiteral("id"), QString::number(game->id)},
        {QStringLiteral("notgame"), QStringLiteral("false")},
        {QStringLiteral("noms"), QJsonArray{QJsonObject{{QStringLiteral("region"), QStringLiteral("ss")}, {QStringLiteral("text"), game->title + QStringLiteral(" (ss)")}},
                                            QJsonObject{{QStringLiteral("region"), QStringLiteral("wor")}, {QStringLiteral("text"), game->title}}}},
        {QStringLiteral("systeme"), QJsonObject{{QStringLiteral("id"), QStringLiteral("3")}, {QStringLiteral("text"), QStringLiteral("NES")}}},
        {QStringLiteral("editeur"), QJsonObject{{QStringLiteral("id"), QStringLiteral("7")}, {QStringLiteral("text"), QStringLiteral("Fake Soft")}}},
        {QStringLiteral("developpeur"), QJsonObject{{QStringLiteral("id"), QStringLiteral("8")}, {QStringLiteral("text"), QStringLiteral("Fake Studio")}}},
        {QStringLiteral("joueurs"), QJsonObject{{QStringLiteral("text"), QStringLiteral("1-2")}}},
        {QStringLiteral("note"), QJsonObject{{QStringLiteral("text"), QStringLiteral("16")}}},
        {QStringLiteral("synopsis"), QJsonArray{QJsonObject{{QStringLiteral("langue"), QStringLiteral("fr")}, {QStringLiteral("text"), QStringLiteral("Un jeu.")}},
                                                QJsonObject{{QStringLiteral("langue"), QStringLiteral("en")}, {QStringLiteral("text"), QStringLiteral("The story of ") + game->title + u'.'}}}},
        {QStringLiteral("dates"), QJsonArray{QJsonObject{{QStringLiteral("region"), QStringLiteral("wor")}, {QStringLiteral("text"), QStringLiteral("1987-09-01")}}}},
        {QStringLiteral("genres"), QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("7")}, {QStringLiteral("principale"), QStringLiteral("1")},
                                                          {QStringLiteral("noms"), QJsonArray{QJsonObject{{QStringLiteral("langue"), QStringLiteral("fr")}, {QStringLiteral("text"), QStringLiteral("Plateforme")}},
                                                                                              QJsonObject{{QStringLiteral("langue"), QStringLiteral("en")}, {QStringLiteral("text"), QStringLiteral("Platform")}}}}}}},
        {QStringLiteral("rom"), QJsonObject{{QStringLiteral("romfilename"), game->file}, {QStringLiteral("romcrc"), game->crc.rightJustified(8, u'0')}}},
        {QStringLiteral("medias"), QJsonArray{media("box-2D", "us"), media("box-2D", "wor"), media("ss", "wor"), media("sstitle", "wor")}},
    };
    const QJsonObject user{{QStringLiteral("id"), QStringLiteral("player-one")},
                           {QStringLiteral("niveau"), QStringLiteral("1")},
                           {QStringLiteral("maxthreads"), QString::number(screenScraperThreads)},
                           {QStringLiteral("requeststoday"), QString::number(requestsToday)},
                           {QStringLiteral("maxrequestsperday"), QString::number(requestsPerDay)}};
    return Json(QJsonObject{
        {QStringLiteral("header"), QJsonObject{{QStringLiteral("APIversion"), QStringLiteral("2.0")}, {QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("error"), QString()}}},
        {QStringLiteral("response"), QJsonObject{{QStringLiteral("serveurs"), QJsonObject{}}, {QStringLiteral("ssuser"), user}, {QStringLiteral("jeu"), jeu}}}});
}

Response FakeApis::TheGamesDbGames(const Request& request) const
{
    if (request.query.queryItemValue(QStringLiteral("apikey")) != QLatin1String(ApiKey))
        return Json(QJsonObject{{QStringLiteral("code"), 403}, {QStringLiteral("status"), QStringLiteral("This API Key is invalid")}}, 403);
    const QString name = request.query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded);
    QJsonArray found;
    QJsonObject boxes;
    const auto add = [&](int id, const QString& title) {
        found.append(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("game_title"), title},
                                 {QStringLiteral("release_date"), QStringLiteral("1988-03-04")}, {QStringLiteral("platform"), 7},
                                 {QStringLiteral("players"), 2}, {QStringLiteral("overview"), QStringLiteral("Overview of ") + title},
                                 {QStringLiteral("rating"), QStringLiteral("E - Everyone")},
                                 {QStringLiteral("genres"), QJsonArray{1}}, {QStringLiteral("publishers"), QJsonArray{1}}});
        boxes.insert(QString::number(id), QJsonArray{QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("type"), QStringLiteral("boxart")},
                                                                  {QStringLiteral("side"), QStringLiteral("back")}, {QStringLiteral("filename"), QStringLiteral("boxart/back/%1-1.png").arg(id)}},
                                                      QJsonObject{{QStringLiteral("id"), id + 1}, {QStringLiteral("type"), QStringLiteral("boxart")},
                                                                  {QStringLiteral("side"), QStringLiteral("front")}, {QStringLiteral("filename"), QStringLiteral("boxart/front/%1-1.png").arg(id)}}});
    };
    for (const Game& game : games) {
        if (ambiguousTitles.contains(game.title) && name.startsWith(game.title, Qt::CaseInsensitive)) {
            add(game.id, game.title + QStringLiteral(" II"));
            add(game.id + 50000, game.title + QStringLiteral(": The Return"));
        } else if (game.title.compare(name, Qt::CaseInsensitive) == 0) {
            add(game.id, game.title);
        }
    }
    return Json(QJsonObject{
        {QStringLiteral("code"), 200}, {QStringLiteral("status"), QStringLiteral("Success")},
        {QStringLiteral("data"), QJsonObject{{QStringLiteral("count"), found.size()}, {QStringLiteral("games"), found}}},
        {QStringLiteral("include"), QJsonObject{{QStringLiteral("boxart"), QJsonObject{
            {QStringLiteral("base_url"), QJsonObject{{QStringLiteral("original"), m_base + QStringLiteral("/tgdb/img/original/")},
                                                     {QStringLiteral("thumb"), m_base + QStringLiteral("/tgdb/img/thumb/")}}},
            {QStringLiteral("data"), boxes}}}}},
        {QStringLiteral("remaining_monthly_allowance"), 2990}, {QStringLiteral("extra_allowance"), 0}});
}

Response FakeApis::IgdbGames(const Request& request) const
{
    if (request.headers.value("authorization") != "Bearer t0ken-abcdef" || request.headers.value("client-id") != "igdb-client")
        return Json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Authorization Failure. Have you tried:")}}, 401);
    static const QRegularExpression search(QStringLiteral("search \"([^\"]*)\";"));
    const QString name = search.match(QString::fromUtf8(request.body)).captured(1);
    QJsonArray found;
    for (const Game& game : games) {
        if (game.title.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        found.append(QJsonObject{
            {QStringLiteral("id"), game.id}, {QStringLiteral("name"), game.title},
            {QStringLiteral("first_release_date"), 557452800}, {QStringLiteral("summary"), QStringLiteral("IGDB summary.")},
            {QStringLiteral("total_rating"), 70.0},
            {QStringLiteral("genres"), QJsonArray{QJsonObject{{QStringLiteral("id"), 8}, {QStringLiteral("name"), QStringLiteral("Platform")}}}},
            {QStringLiteral("involved_companies"), QJsonArray{QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("company"), QJsonObject{{QStringLiteral("id"), 9}, {QStringLiteral("name"), QStringLiteral("IGDB Soft")}}},
                                                                          {QStringLiteral("publisher"), true}, {QStringLiteral("developer"), false}}}},
            {QStringLiteral("cover"), QJsonObject{{QStringLiteral("id"), 5}, {QStringLiteral("image_id"), QStringLiteral("co%1").arg(game.id)}}},
            {QStringLiteral("multiplayer_modes"), QJsonArray{QJsonObject{{QStringLiteral("id"), 3}, {QStringLiteral("offlinemax"), 4}}}},
            {QStringLiteral("platforms"), QJsonArray{QJsonObject{{QStringLiteral("id"), 18}, {QStringLiteral("name"), QStringLiteral("Nintendo Entertainment System")}}}}});
    }
    return Json(found);
}

Response FakeApis::ArcadeDbGame(const Request& request) const
{
    const QString set = request.query.queryItemValue(QStringLiteral("game_name"), QUrl::FullyDecoded);
    QJsonArray result;
    for (const Game& game : games) {
        if (BaseName(game.file).compare(set, Qt::CaseInsensitive) != 0)
            continue;
        result.append(QJsonObject{{QStringLiteral("game_name"), set}, {QStringLiteral("title"), game.title},
                                  {QStringLiteral("year"), QStringLiteral("1981")}, {QStringLiteral("manufacturer"), QStringLiteral("Arcade Co.")},
                                  {QStringLiteral("genre"), QStringLiteral("Maze")}, {QStringLiteral("players"), 2},
                                  {QStringLiteral("history"), QStringLiteral("History of ") + game.title},
                                  {QStringLiteral("url_image_ingame"), QStringLiteral("%1/adb/img/ingame/%2.png").arg(m_base, set)},
                                  {QStringLiteral("url_image_title"), QStringLiteral("%1/adb/img/title/%2.png").arg(m_base, set)},
                                  {QStringLiteral("url_image_marquee"), QStringLiteral("%1/adb/img/marquee/%2.png").arg(m_base, set)},
                                  {QStringLiteral("url_image_flyer"), QStringLiteral("%1/adb/img/flyer/%2.png").arg(m_base, set)}});
    }
    return Json(QJsonObject{{QStringLiteral("release"), 1}, {QStringLiteral("result"), result}});
}

Response FakeApis::Media(const Request& request) const
{
    const QByteArray& path = request.path;
    if (path.startsWith("/ss/media/")) {
        // ScreenScraper's media addresses want the account, as its answers give them.
        if (request.query.queryItemValue(QStringLiteral("sspassword")) != QLatin1String(Secret)
            || request.query.queryItemValue(QStringLiteral("devpassword")) != QLatin1String(DevSecret))
            return Text(403, "Erreur de login");
        return Picture(PngBytes(path.split('/').value(3).toInt()));
    }
    if (path.startsWith("/libretro/")) {
        const QString name = QFileInfo(QString::fromUtf8(path)).completeBaseName();
        for (const Game& game : games) {
            if (LibretroThumbnails::ThumbnailName(BaseName(game.file)) == name)
                return Picture(PngBytes(game.id));
        }
        return Text(404, "Not Found");
    }
    if (path.startsWith("/tgdb/img/") || path.startsWith("/adb/img/"))
        return Picture(PngBytes(int(path.size())));
    if (path.startsWith("/igdb/img/"))
        return Picture(JpegBytes(int(path.size())), "image/jpeg");
    return Text(404, "Not Found");
}

} // namespace kavra::test
