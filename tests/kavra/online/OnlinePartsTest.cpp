// The parts of scraping that need no network: names, platforms, media
// checks, settings, the cache, and how each source asks and reads.
#include "LocalHttpServer.h"
#include "online/FileWriter.h"
#include "online/Igdb.h"
#include "online/JsonAnswer.h"
#include "online/LibretroThumbnails.h"
#include "online/MediaCheck.h"
#include "online/OnlineSettings.h"
#include "online/PlatformTable.h"
#include "online/ScrapeCache.h"
#include "online/ScreenScraper.h"
#include "online/TheGamesDb.h"
#include "online/TitleMatch.h"
#include "online/HttpClient.h"
#include "files/TextFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QScopeGuard>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace kavra;
using namespace kavra::test;

namespace {

PlatformTable Platforms()
{
    return PlatformTable::Read(QStringLiteral(KAVRA_DATA_DIR "/online/platforms"));
}

// The client's answer to one request; none when it did not come within `waitMs`.
std::optional<HttpAnswer> Fetch(HttpClient& client, const HttpRequest& request, int waitMs = 10000)
{
    std::optional<HttpAnswer> answer;
    QEventLoop loop;
    client.start(request, [&](const HttpAnswer& got) {
        answer = got;
        loop.quit();
    });
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return answer;
}

} // namespace

TEST(TitleMatchTest, FileNamesAreCleanedOfTheirTags)
{
    const QList<std::pair<QString, QString>> cases{
        {QStringLiteral("Super Mario Bros. (World)"), QStringLiteral("Super Mario Bros.")},
        {QStringLiteral("Zelda II - The Adventure of Link (USA) [!]"), QStringLiteral("Zelda II - The Adventure of Link")},
        {QStringLiteral("sonic_the_hedgehog (Rev 1) {Disc 1}"), QStringLiteral("sonic the hedgehog")},
        {QStringLiteral("Castlevania (Europe) (En,Fr,De)"), QStringLiteral("Castlevania")},
        {QStringLiteral("(Unl) Only Tags"), QStringLiteral("Only Tags")},
        {QStringLiteral("[BIOS]"), QStringLiteral("[BIOS]")}, // nothing left: the name as it was
        {QStringLiteral("Unclosed (tag"), QStringLiteral("Unclosed (tag")},
    };
    for (const auto& [file, clean] : cases)
        EXPECT_EQ(CleanGameName(file), clean) << file.toStdString();
}

TEST(TitleMatchTest, TitlesCompareByTheirWords)
{
    EXPECT_EQ(NormalisedTitle(QStringLiteral("Legend of Zelda, The (USA)")), QStringLiteral("the legend of zelda"));
    EXPECT_EQ(NormalisedTitle(QStringLiteral("Tom & Jerry: Yo-Yo")), QStringLiteral("tom and jerry yo yo"));
    EXPECT_DOUBLE_EQ(TitleSimilarity(QStringLiteral("The Legend of Zelda"), QStringLiteral("Legend of Zelda, The")), 1.0);
    EXPECT_DOUBLE_EQ(TitleSimilarity(QStringLiteral("Super Mario Bros 2"), QStringLiteral("Super Mario Bros 3")), 0.75);
    EXPECT_DOUBLE_EQ(TitleSimilarity(QStringLiteral("Tetris"), QStringLiteral("Pac-Man")), 0.0);
    EXPECT_DOUBLE_EQ(TitleSimilarity(QString(), QStringLiteral("Pac-Man")), 0.0);
}

TEST(PlatformTableTest, AnEmulatorsSystemIsFoundByTheWaysPeopleWriteIt)
{
    const PlatformTable table = Platforms();
    const QList<std::pair<QString, QString>> cases{
        {QStringLiteral("Nintendo NES"), QStringLiteral("nes")},     {QStringLiteral("nes"), QStringLiteral("nes")},
        {QStringLiteral("SUPER NINTENDO"), QStringLiteral("snes")},   {QStringLiteral("Sega Genesis"), QStringLiteral("md")},
        {QStringLiteral("genesis"), QStringLiteral("md")},            {QStringLiteral("Game Boy Advance"), QStringLiteral("gba")},
        {QStringLiteral("game-boy"), QStringLiteral("gb")},           {QStringLiteral("MS-DOS"), QStringLiteral("dos")},
        {QStringLiteral("Arcade"), QStringLiteral("arcade")},         {QStringLiteral("MAME"), QStringLiteral("arcade")},
        {QStringLiteral("Toaster"), QString()},                       {QString(), QString()},
    };
    for (const auto& [text, id] : cases)
        EXPECT_EQ(table.SystemOf(text), id) << text.toStdString();
    EXPECT_EQ(table.PlatformOf(QStringLiteral("nes"), QStringLiteral("screenscraper")), QStringLiteral("3"));
    EXPECT_EQ(table.PlatformOf(QStringLiteral("nes"), QStringLiteral("libretro")), QStringLiteral("Nintendo - Nintendo Entertainment System"));
    EXPECT_EQ(table.PlatformOf(QStringLiteral("arcade"), QStringLiteral("arcadedb")), QStringLiteral("yes"));
    EXPECT_TRUE(table.PlatformOf(QStringLiteral("nes"), QStringLiteral("arcadedb")).isEmpty());
}

TEST(PlatformTableTest, EverySystemOfTheReadyMadeEmulatorsIsKnown)
{
    const QDir definitions(QStringLiteral(KAVRA_DATA_DIR "/emulators"));
    const QStringList files = definitions.entryList({QStringLiteral("*.emulator")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    const PlatformTable table = Platforms();
    for (const QString& file : files) {
        bool ok = false;
        QString section;
        for (const QString& line : kavra::ReadLines(definitions.filePath(file), &ok)) {
            const QString trimmed = line.trimmed();
            if (trimmed.startsWith(QLatin1String("[system ")))
                section = trimmed.mid(8).chopped(1).trimmed();
            else if (trimmed.startsWith(u'['))
                section.clear();
            else if (!section.isEmpty() && trimmed.startsWith(QLatin1String("name"))) {
                const QString name = trimmed.mid(trimmed.indexOf(u'=') + 1).trimmed();
                EXPECT_FALSE(table.SystemOf(name).isEmpty()) << file.toStdString() << ": " << name.toStdString();
                EXPECT_FALSE(table.SystemOf(section).isEmpty()) << file.toStdString() << ": [system " << section.toStdString() << "]";
            }
        }
    }
}

TEST(PlatformTableTest, ALineThatIsNotUnderstoodIsNamed)
{
    QString problem;
    const PlatformTable table = PlatformTable::Parse(QStringLiteral("orphan = 1\n[system x]\nnames = X; Ex\nigdb = 9\ngarbage\n"), &problem);
    EXPECT_EQ(problem, QStringLiteral("line 1: not \"key = value\" inside a [system ...] section"));
    EXPECT_EQ(table.SystemOf(QStringLiteral("ex")), QStringLiteral("x"));
    EXPECT_EQ(table.PlatformOf(QStringLiteral("x"), QStringLiteral("igdb")), QStringLiteral("9"));
}

TEST(MediaCheckTest, OnlyWholeFilesOfTheRightKindAreTaken)
{
    const QByteArray png = PngBytes(1);
    const QByteArray jpeg = JpegBytes(1);
    struct Case {
        MediaKind kind;
        QByteArray bytes;
        const char* extension;
        const char* problem;
    };
    const QList<Case> cases{
        {MediaKind::Box, png, "png", ""},
        {MediaKind::Snap, png.chopped(5), "", "the PNG picture is cut short"},
        {MediaKind::Title, jpeg, "jpg", ""},
        {MediaKind::Title, jpeg.left(6) + QByteArray(100, 'a'), "", "the JPEG picture is cut short"},
        {MediaKind::Marquee, "GIF89a\x01\x00\x01\x00", "gif", ""},
        {MediaKind::Box, "<!DOCTYPE html><title>404</title>", "", "not a picture"},
        {MediaKind::Box, QByteArray("RIFF\x10\x00\x00\x00WEBPVP8 ", 16), "", "a WebP picture, which Kavra does not show"},
        {MediaKind::Box, {}, "", "an empty file"},
        {MediaKind::Video, QByteArray("\x00\x00\x00\x18" "ftypmp42", 12), "mp4", ""},
        {MediaKind::Video, png, "", "not a video"},
        {MediaKind::Manual, "%PDF-1.4\n", "pdf", ""},
        {MediaKind::Manual, png, "", "not a PDF manual"},
    };
    for (const Case& each : cases) {
        const MediaCheck check = CheckMedia(each.kind, each.bytes);
        EXPECT_EQ(check.extension, QLatin1String(each.extension)) << each.problem;
        EXPECT_EQ(check.problem, QLatin1String(each.problem));
    }
}

TEST(OnlineSettingsTest, DefaultsPrioritiesAndARoundTrip)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Online.INI"));
    OnlineSettings missing = OnlineSettings::Read(path);
    EXPECT_EQ(missing.BaseUrl(QStringLiteral("screenscraper")), QStringLiteral("https://api.screenscraper.fr/api2"));
    EXPECT_EQ(missing.Concurrency(QStringLiteral("screenscraper")), 1);
    EXPECT_EQ(missing.MediaLimit(), qint64(50) << 20);

    OnlineSettings settings;
    settings.setValue(QStringLiteral("priority.box"), QStringLiteral("igdb, nosuch, thegamesdb"));
    settings.setValue(QStringLiteral("igdb.url"), QStringLiteral("http://mirror.example/v4/"));
    ASSERT_TRUE(settings.Write(path));
    const OnlineSettings read = OnlineSettings::Read(path);
    EXPECT_EQ(read.Priority(MediaKind::Box),
              (QStringList{QStringLiteral("igdb"), QStringLiteral("thegamesdb"), QStringLiteral("libretro"), QStringLiteral("arcadedb"),
                           QStringLiteral("screenscraper")}));
    EXPECT_EQ(read.BaseUrl(QStringLiteral("igdb")), QStringLiteral("http://mirror.example/v4"));
    // Details without an order of their own follow the name's.
    EXPECT_EQ(read.Priority(ScrapeField::Year), read.Priority(ScrapeField::Name));
    EXPECT_FALSE(readBytes(path).contains("password"));
}

TEST(ScrapeCacheTest, EntriesComeBackWholeOrNotAtAll)
{
    QTemporaryDir folder;
    ScrapeCache cache(folder.path());
    ScrapeCache::Entry entry;
    entry.key = QStringLiteral("3|1A2B3C4D|Game (World).nes");
    entry.fetched = QDateTime::currentDateTimeUtc();
    entry.answers = {"{\"first\": 1}", "second answer\nend\nmedia - 0 x http://x/sneaked.png"};
    ASSERT_TRUE(cache.Store(QStringLiteral("screenscraper"), entry));
    EXPECT_TRUE(cache.Find(QStringLiteral("screenscraper"), entry.key)->media.isEmpty());
    ASSERT_TRUE(cache.AddMedia(QStringLiteral("screenscraper"), entry, QStringLiteral("http://x/box a.png"), PngBytes(2), QStringLiteral("png")));
    ASSERT_TRUE(cache.AddMedia(QStringLiteral("screenscraper"), entry, QStringLiteral("http://x/none.png"), {}, {}));

    const std::optional<ScrapeCache::Entry> read = cache.Find(QStringLiteral("screenscraper"), entry.key);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->answers, entry.answers) << "an answer's own lines are not read as the entry's";
    EXPECT_TRUE(read->found);
    ASSERT_EQ(read->media.size(), 2);
    EXPECT_TRUE(read->media.value(QStringLiteral("http://x/none.png")).file.isEmpty());
    const ScrapeCache::Media box = read->media.value(QStringLiteral("http://x/box a.png"));
    const QString boxPath = cache.MediaPath(QStringLiteral("screenscraper"), *read, box);
    EXPECT_EQ(readBytes(boxPath), PngBytes(2));
    EXPECT_FALSE(cache.Find(QStringLiteral("thegamesdb"), entry.key));
    const ScrapeCache::Size size = cache.SizeOf(QStringLiteral("screenscraper"));
    EXPECT_EQ(size.games, 1);
    EXPECT_GT(size.bytes, PngBytes(2).size());

    // What a power cut before the disk had it all leaves: an entry that is not
    // whole is a miss; a media line or file that is not whole is left out.
    QString entryPath;
    for (const QString& file : filesUnder(folder.path())) {
        if (file.endsWith(QLatin1String(".entry")))
            entryPath = folder.filePath(file);
    }
    ASSERT_FALSE(entryPath.isEmpty());
    const QByteArray whole = readBytes(entryPath);
    const qsizetype mediaStart = whole.lastIndexOf("\nend\nmedia ") + 5;
    struct Damage {
        const char* what;
        QByteArray entry;
        QByteArray picture;
        bool found;
        QStringList media;
    };
    const QList<Damage> cases{
        {"the last media line cut short", whole.chopped(3), PngBytes(2), true, {QStringLiteral("http://x/box a.png")}},
        {"no media lines yet", whole.left(mediaStart), PngBytes(2), true, {}},
        {"the picture cut short", whole, PngBytes(2).chopped(1), true, {QStringLiteral("http://x/none.png")}},
        {"cut before its end", whole.left(mediaStart - 2), PngBytes(2), false, {}},
        {"cut inside an answer", whole.left(whole.indexOf("second") + 3), PngBytes(2), false, {}},
    };
    for (const Damage& damage : cases) {
        writeBytes(entryPath, damage.entry);
        writeBytes(boxPath, damage.picture);
        const std::optional<ScrapeCache::Entry> damaged = cache.Find(QStringLiteral("screenscraper"), entry.key);
        ASSERT_EQ(damaged.has_value(), damage.found) << damage.what;
        if (!damaged)
            continue;
        QStringList media = damaged->media.keys();
        media.sort();
        EXPECT_EQ(media, damage.media) << damage.what;
    }
    // Stored again, the entry keeps the media it lists.
    writeBytes(boxPath, PngBytes(2));
    ScrapeCache::Entry again = *read;
    ASSERT_TRUE(cache.Store(QStringLiteral("screenscraper"), again));
    EXPECT_EQ(cache.Find(QStringLiteral("screenscraper"), entry.key)->media.size(), 2);
    EXPECT_TRUE(cache.Clear(QStringLiteral("screenscraper")));
    EXPECT_EQ(cache.SizeOf(QStringLiteral("screenscraper")).bytes, 0);
}

TEST(FileWriterTest, WritesAreMadeAndToldInTheOrderGiven)
{
    std::vector<int> made; // touched by the writer's thread only, until finish()
    QList<int> told;
    QStringList failures;
    {
        FileWriter writer;
        for (int i = 0; i < 200; ++i) {
            writer.post(
                [&made, i] {
                    made.push_back(i);
                    return i % 50 == 49 ? FileWrite::Failed(QStringLiteral("/x/%1").arg(i), QStringLiteral("disk full")) : FileWrite();
                },
                [&told, &failures, i](const FileWrite& written) {
                    told.append(i);
                    if (!written)
                        failures.append(written.text());
                });
        }
        writer.finish();
        EXPECT_EQ(told.size(), 200) << "finish() tells what followed every write";
        writer.post([&made] {
            made.push_back(-1);
            return FileWrite();
        }, [&told](const FileWrite&) { told.append(-1); });
    } // gone before telling: the last write is made all the same, and not told
    ASSERT_EQ(made.size(), 201u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(made[size_t(i)], i);
        EXPECT_EQ(told.value(i), i);
    }
    EXPECT_EQ(made.back(), -1);
    EXPECT_EQ(told.size(), 200);
    EXPECT_EQ(failures, (QStringList{QStringLiteral("/x/49 could not be saved: disk full"), QStringLiteral("/x/99 could not be saved: disk full"),
                                     QStringLiteral("/x/149 could not be saved: disk full"), QStringLiteral("/x/199 could not be saved: disk full")}));
}

TEST(SourceRequestTest, EachSourceAsksAsItsDocumentationSays)
{
    const PlatformTable platforms = Platforms();
    GameIdentity game;
    game.system = QStringLiteral("nes");
    game.fileName = QStringLiteral("Tom & Jerry (USA)");
    game.cleanName = QStringLiteral("Tom & Jerry");
    game.romName = QStringLiteral("Tom & Jerry (USA).nes");
    game.crc = QStringLiteral("ABCD12");
    game.size = 40976;

    ScreenScraper screenScraper(QStringLiteral("https://ss.example/api2"), platforms);
    screenScraper.setCredentials({{QStringLiteral("devid"), QStringLiteral("dev")}, {QStringLiteral("devpassword"), QStringLiteral("dp&x=1")},
                                  {QStringLiteral("ssid"), QStringLiteral("me")}, {QStringLiteral("sspassword"), QStringLiteral("p+w#d")}});
    const QUrl ss = QUrl::fromEncoded(screenScraper.LookupRequest(game, {})->url);
    const QUrlQuery query(ss);
    EXPECT_EQ(ss.path(), QStringLiteral("/api2/jeuInfos.php"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("crc")), QStringLiteral("00ABCD12"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("systemeid")), QStringLiteral("3"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("romnom"), QUrl::FullyDecoded), game.romName);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("sspassword"), QUrl::FullyDecoded), QStringLiteral("p+w#d"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("devpassword"), QUrl::FullyDecoded), QStringLiteral("dp&x=1"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("output")), QStringLiteral("json"));
    // Kept answers lose the account that media addresses carry.
    const QByteArray kept = screenScraper.Keepable("\"url\":\"https://ss.example/m?devid=dev&devpassword=dp%26x%3D1&ssid=me&sspassword=p%2Bw%23d&media=box\"");
    EXPECT_EQ(kept, QByteArray("\"url\":\"https://ss.example/m?devid=&devpassword=&ssid=&sspassword=&media=box\""));
    const QUrlQuery media(QUrl::fromEncoded(screenScraper.MediaRequest(QUrl(QStringLiteral("https://ss.example/m?devid=&media=box"))).url));
    EXPECT_EQ(media.queryItemValue(QStringLiteral("sspassword"), QUrl::FullyDecoded), QStringLiteral("p+w#d"));
    EXPECT_EQ(media.queryItemValue(QStringLiteral("media")), QStringLiteral("box"));
    const auto verdict = [&](int status) { return screenScraper.Judge(HttpAnswer{status, {}, {}, {}, HttpAnswer::Failure::None, {}}).kind; };
    EXPECT_EQ(verdict(430), AnswerVerdict::Kind::Quota);
    EXPECT_EQ(verdict(431), AnswerVerdict::Kind::Quota);
    EXPECT_EQ(verdict(403), AnswerVerdict::Kind::Credentials);
    EXPECT_EQ(verdict(423), AnswerVerdict::Kind::SourceDown);
    EXPECT_EQ(verdict(404), AnswerVerdict::Kind::NotFound);
    EXPECT_EQ(verdict(502), AnswerVerdict::Kind::Bad);

    TheGamesDb gamesDb(QStringLiteral("https://tgdb.example"), platforms);
    gamesDb.setCredentials({{QStringLiteral("apikey"), QStringLiteral("k")}});
    const QUrlQuery tgdb(QUrl::fromEncoded(gamesDb.LookupRequest(game, {})->url));
    EXPECT_EQ(tgdb.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded), QStringLiteral("Tom & Jerry"));
    // Brackets are written encoded, as servers decode keys before reading them.
    EXPECT_TRUE(gamesDb.LookupRequest(game, {})->url.contains("filter%5Bplatform%5D=7"));
    EXPECT_EQ(tgdb.queryItemValue(QStringLiteral("include")), QStringLiteral("boxart"));

    Igdb igdb(QStringLiteral("https://igdb.example/v4"), QStringLiteral("https://id.example/token"), QStringLiteral("https://img.example"), platforms);
    GameIdentity sneaky = game;
    sneaky.searchName = QStringLiteral("x\"; fields *; where id = 1; \\");
    const QByteArray body = igdb.LookupRequest(sneaky, {})->body;
    EXPECT_TRUE(body.startsWith("search \"x; fields *; where id = 1;\"; fields ")) << body.toStdString();
    EXPECT_TRUE(body.contains("where platforms = (18); limit 10;"));

    LibretroThumbnails thumbnails(QStringLiteral("https://thumbs.example"), platforms);
    game.fileName = QStringLiteral("Q*bert: Tom & Jerry? (USA)");
    const SourceLookup lookup = thumbnails.Parse(game, {});
    ASSERT_EQ(lookup.candidates.size(), 1);
    EXPECT_EQ(lookup.candidates[0].media.value(MediaKind::Box).value(0),
              QStringLiteral("https://thumbs.example/Nintendo%20-%20Nintendo%20Entertainment%20System/Named_Boxarts/Q_bert_%20Tom%20_%20Jerry_%20%28USA%29.png"));
}

TEST(SourceRequestTest, QueryValuesAreEncodedWholeAsUtf8)
{
    // Qt's own encoder is the measure: every byte but the unreserved ones
    // written as %XX of its UTF-8, a lone surrogate as the replacement character.
    const QString values[] = {QStringLiteral("plain-Name_1.2~"), QStringLiteral("Tom & Jerry (USA) #1 + 50%=/?"),
                              QStringLiteral("Pok\u00e9mon \u20ac"), QString::fromUtf16(u"\U0001F600 smile"),
                              QString(QChar(0xD800)) + QStringLiteral("x"), QString(QChar(0xDC00)), QString()};
    for (const QString& value : values) {
        QByteArray url("http://x.example/a?");
        AppendQueryItem(url, u"k", value);
        AppendQueryItem(url, u"n", u"1");
        EXPECT_EQ(url, "http://x.example/a?k=" + QUrl::toPercentEncoding(value) + "&n=1") << value.toStdString();
    }
}

TEST(JsonAnswerTest, DamagedAnswersNameTheirProblem)
{
    const QByteArray deep(100000, '[');
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* problem; // empty: read
    };
    const QList<Case> cases{
        {"cut short", "{\"response\": {\"jeu\": ", "invalid value at byte 21"},
        {"garbage after the value", "{} x", "the document root must not be followed by other values at byte 3"},
        {"a zero byte after the value", QByteArray("{}\0x", 4), "the document root must not be followed by other values at byte 2"},
        {"no JSON", "<html>", "invalid value at byte 0"},
        {"nothing", "", "the document is empty at byte 0"},
        {"only room", " \r\n", "the document is empty at byte 3"},
        {"a bare number", "\xEF\xBB\xBF 3", "neither an object nor an array at byte 4"},
        {"a bare string", "\"x\"", "neither an object nor an array at byte 0"},
        {"no UTF-8", "[\"\xFF\"]", "invalid encoding in string at byte 2"},
        {"no UTF-8 after the value", "[\"ok\"] \xFF", "the document root must not be followed by other values at byte 7"},
        {"a lone surrogate", "[\"\\ud800\"]", "the surrogate pair in string is invalid at byte 2"},
        {"a number too big", "[1e400]", "number too big to be stored in double at byte 1"},
        {"deeply nested, cut short", deep, "invalid value at byte 100000"},
        {"deeply nested", deep + QByteArray(deep.size(), ']'), ""},
        {"a byte order mark and room", "\xEF\xBB\xBF {} \n", ""},
    };
    for (const Case& each : cases) {
        const JsonAnswer answer(each.bytes);
        const QString problem = QLatin1String(each.problem);
        EXPECT_EQ(bool(answer), problem.isEmpty()) << each.what;
        EXPECT_EQ(answer.top().isUndefined(), !problem.isEmpty()) << each.what;
        EXPECT_EQ(answer.problem(), problem.isEmpty() ? QString() : QStringLiteral("damaged JSON answer (%1)").arg(problem)) << each.what;
    }
}

TEST(JsonAnswerTest, ValuesReadAsTheSourcesWroteThem)
{
    const JsonAnswer answer(R"({"int": 42, "negative": -7, "fraction": 2.5, "whole": 2.0, "exponent": 1e3,
        "beyond doubles": 9007199254740993, "unsigned": 18446744073709551615, "beyond integers": 1e20,
        "yes": true, "no": false, "null": null, "empty": "", "escapes": "a\"b\\c\/d\ne",
        "utf8": "Pok)" "\xC3\xA9" R"(mon", "escaped": "Pok\u00e9mon", "pair": "\ud83c\udfae", "zero": "a\u0000b", "marks": "\ufeff\ufeffx",
        "object": {"key": "v"}, "array": [1, "two", {"key": "three"}], "twice": 1, "twice": 2})");
    ASSERT_TRUE(answer) << answer.problem().toStdString();
    const JsonValue top = answer.top();
    struct Case {
        std::initializer_list<QByteArrayView> path;
        QString text;
        bool defined;
    };
    // An array, not a list: each path's keys live as long as the array.
    const Case cases[] = {
        {{"int"}, QStringLiteral("42"), true},
        {{"negative"}, QStringLiteral("-7"), true},
        {{"fraction"}, QStringLiteral("2.5"), true},
        {{"whole"}, QStringLiteral("2"), true},
        {{"exponent"}, QStringLiteral("1000"), true},
        {{"beyond doubles"}, QStringLiteral("9007199254740993"), true},
        {{"unsigned"}, QStringLiteral("18446744073709551615"), true},
        {{"beyond integers"}, QStringLiteral("1e+20"), true},
        {{"yes"}, QStringLiteral("true"), true},
        {{"no"}, QStringLiteral("false"), true},
        {{"null"}, QString(), true},
        {{"empty"}, QString(), true},
        {{"escapes"}, QStringLiteral("a\"b\\c/d\ne"), true},
        {{"utf8"}, QString::fromUtf8("Pok\xC3\xA9mon"), true},
        {{"escaped"}, QString::fromUtf8("Pok\xC3\xA9mon"), true},
        {{"pair"}, QString::fromUtf8("\xF0\x9F\x8E\xAE"), true},
        {{"zero"}, QString::fromUtf8("a\0b", 3), true},
        {{"marks"}, QStringLiteral("\uFEFF\uFEFFx"), true},
        {{"object"}, QString(), true},
        {{"object", "key"}, QStringLiteral("v"), true},
        {{"twice"}, QStringLiteral("2"), true},
        {{"missing"}, QString(), false},
        {{"object", "missing", "key"}, QString(), false},
        {{"int", "key"}, QString(), false},
        {{"array", "key"}, QString(), false},
        {{"escapes", "a"}, QString(), false},
    };
    for (const Case& each : cases) {
        const JsonValue value = top.at(each.path);
        const std::string where = QByteArrayView(*each.path.begin()).toByteArray().toStdString();
        EXPECT_EQ(value.text(), each.text) << where;
        EXPECT_EQ(value.hasText(), !each.text.isEmpty()) << where;
        EXPECT_EQ(value.isUndefined(), !each.defined) << where;
    }
    EXPECT_DOUBLE_EQ(top["fraction"].number(), 2.5);
    EXPECT_DOUBLE_EQ(top["unsigned"].number(), 18446744073709551615.0);
    EXPECT_DOUBLE_EQ(top["utf8"].number(), 0);
    EXPECT_TRUE(top["yes"].isTrue());
    EXPECT_FALSE(top["int"].isTrue());

    // Strings compare with Latin-1 literals byte for byte, without a QString.
    struct Comparison {
        const char* key;
        const char* literal;
        bool equal;
    };
    const QList<Comparison> comparisons{
        {"escaped", "Pok\xE9mon", true}, {"utf8", "Pok\xE9mon", true}, {"utf8", "Pokemon", false},
        {"utf8", "Pok", false},          {"escapes", "a\"b\\c/d\ne", true}, {"int", "42", false},
        {"empty", "", true},             {"missing", "", false},           {"null", "null", false},
    };
    for (const Comparison& each : comparisons)
        EXPECT_EQ(top[each.key].equals(QLatin1String(each.literal)), each.equal) << each.key << " = " << each.literal;

    // Arrays are walked by index or in order; any other value has no elements.
    const JsonValue array = top["array"];
    ASSERT_EQ(array.size(), 3);
    EXPECT_EQ(array.element(2)["key"].text(), QStringLiteral("three"));
    EXPECT_TRUE(array.element(3).isUndefined());
    EXPECT_TRUE(array.element(-1).isUndefined());
    QStringList texts;
    for (const JsonValue element : array)
        texts.append(element.text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("1"), QStringLiteral("two"), QString()}));
    for (const char* notArray : {"object", "escapes", "missing"}) {
        EXPECT_EQ(top[notArray].size(), 0) << notArray;
        EXPECT_FALSE(top[notArray].begin() != top[notArray].end()) << notArray;
    }
    texts.clear();
    for (const JsonValue member : top["object"].memberValues())
        texts.append(member.text());
    EXPECT_EQ(texts, QStringList{QStringLiteral("v")});
    EXPECT_FALSE(array.memberValues().begin() != array.memberValues().end());
}

TEST(SourceParseTest, ScreenScrapersAccountIsReadFromItsOwnPartOfTheAnswer)
{
    const PlatformTable platforms = Platforms();
    ScreenScraper screenScraper(QStringLiteral("https://ss.example/api2"), platforms);
    struct Case {
        const char* what;
        QByteArray body;
        int concurrency;
        bool quotaUsedUp;
    };
    const QList<Case> cases{
        {"plain", R"({"response": {"ssuser": {"maxthreads": "4", "requeststoday": "10", "maxrequestsperday": "10"}}})", 4, true},
        {"numbers and room", "{\"response\":{\"ssuser\" :\n {\"maxthreads\": 3, \"requeststoday\": 1, \"maxrequestsperday\": 10}}}", 3, false},
        {"the key inside a text before it",
         R"({"response": {"jeu": {"synopsis": "a \"ssuser\": {\"maxthreads\": \"99\"} and a } too"}, "ssuser": {"maxthreads": "2"}}})", 2, false},
        {"braces and quotes inside its own texts", R"({"response": {"ssuser": {"id": "a}b\"{", "maxthreads": "5"}}})", 5, false},
        {"none", R"({"response": {"jeu": {}}})", -1, false},
        {"damaged", R"({"response": {"ssuser": {"maxthreads": "4")", -1, false},
    };
    for (const Case& each : cases) {
        const OnlineSource::AccountNews news = screenScraper.Account(each.body);
        EXPECT_EQ(news.concurrency, each.concurrency) << each.what;
        EXPECT_EQ(news.quotaUsedUp, each.quotaUsedUp) << each.what;
    }
}

TEST(SourceParseTest, AnswersOfTheWrongShapeAreNamed)
{
    const PlatformTable platforms = Platforms();
    GameIdentity game;
    game.system = QStringLiteral("nes");
    game.cleanName = QStringLiteral("Anything");
    TheGamesDb gamesDb(QStringLiteral("https://tgdb.example"), platforms);
    Igdb igdb(QStringLiteral("https://igdb.example"), {}, {}, platforms);
    struct Case {
        const OnlineSource* source;
        QByteArray answer;
        const char* problem;
    };
    const QList<Case> cases{
        {&gamesDb, "{\"data\": {\"games\": 7}}", "the answer has no \"data\".\"games\" list"},
        {&gamesDb, "<html>", "damaged JSON answer (invalid value at byte 0)"},
        {&igdb, "{\"message\": \"no\"}", "the answer is no list of games"},
    };
    for (const Case& each : cases) {
        const SourceLookup lookup = each.source->Parse(game, {each.answer});
        EXPECT_EQ(lookup.outcome, SourceLookup::Outcome::Bad);
        EXPECT_EQ(lookup.problem, QLatin1String(each.problem));
    }
    // An empty list is no damage: the source does not know the game.
    EXPECT_EQ(gamesDb.Parse(game, {"{\"data\": {\"count\": 0, \"games\": []}}"}).outcome, SourceLookup::Outcome::NotFound);
}

TEST(HttpClientTest, RetryAfterReadsSecondsAndDates)
{
    EXPECT_EQ(RetryAfterSeconds("120"), 120);
    EXPECT_EQ(RetryAfterSeconds(" 0 "), 0);
    EXPECT_FALSE(RetryAfterSeconds("soon"));
    EXPECT_FALSE(RetryAfterSeconds("-5"));
    const QByteArray inAMinute = QLocale::c()
                                     .toString(QDateTime::currentDateTimeUtc().addSecs(61), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"))
                                     .toLatin1();
    const std::optional<int> seconds = RetryAfterSeconds(inAMinute);
    ASSERT_TRUE(seconds);
    EXPECT_NEAR(*seconds, 60, 2);
    EXPECT_EQ(ShownAddress(QUrl(QStringLiteral("https://u:p@ss.example/api2/jeuInfos.php?sspassword=x#f"))),
              QStringLiteral("https://ss.example/api2/jeuInfos.php"));
}

TEST(HttpClientTest, RequestsGoAsAskedAndAnswersComeBackWhole)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.start());
    const QByteArray json = "{\"games\": [" + QByteArray("{\"name\": \"x\"}, ").repeated(200) + "{}]}";
    QByteArray deflated(int(compressBound(uLong(json.size()))), '\0');
    uLongf deflatedSize = uLongf(deflated.size());
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(deflated.data()), &deflatedSize, reinterpret_cast<const Bytef*>(json.constData()),
                       uLong(json.size())),
              Z_OK);
    deflated.resize(qsizetype(deflatedSize));
    using Response = LocalHttpServer::Response;
    server.setHandler([&](const LocalHttpServer::Request& request) {
        if (request.path == "/packed")
            return Response{200, "application/json", deflated, {{"Content-Encoding", "deflate"}}, Response::Way::Whole, 0};
        if (request.path == "/busy")
            return Response{503, "text/plain", "later", {{"Retry-After", "7"}}, Response::Way::Whole, 0};
        if (request.path == "/gone")
            return Response{404, "text/plain", "no such game", {}, Response::Way::Whole, 0};
        return Response{200, "text/plain", request.method + ' ' + request.body, {}, Response::Way::Whole, 0};
    });
    struct Case {
        const char* what;
        HttpRequest request;
        int status;
        QByteArray body;
        std::optional<int> retryAfter;
    };
    HttpRequest post;
    post.method = HttpRequest::Method::Post;
    post.url = QUrl(server.baseUrl() + QStringLiteral("/token?a=1")).toEncoded();
    post.body = "fields name; search \"Tom & Jerry\";";
    post.headers = {{"Client-ID", "someone"}};
    HttpRequest get;
    get.url = QUrl(server.baseUrl() + QStringLiteral("/plain")).toEncoded();
    HttpRequest packed;
    packed.url = QUrl(server.baseUrl() + QStringLiteral("/packed")).toEncoded();
    HttpRequest busy;
    busy.url = QUrl(server.baseUrl() + QStringLiteral("/busy")).toEncoded();
    HttpRequest gone;
    gone.url = QUrl(server.baseUrl() + QStringLiteral("/gone")).toEncoded();
    const QList<Case> cases{
        {"a POST with its body and headers", post, 200, "POST " + post.body, std::nullopt},
        {"a GET", get, 200, "GET ", std::nullopt},
        {"a packed answer comes back unpacked", packed, 200, json, std::nullopt},
        {"a busy server says when to come back", busy, 503, "later", 7},
        {"a missing page is an answer", gone, 404, "no such game", std::nullopt},
    };
    HttpClient client(HttpClient::UserAgent(QStringLiteral("test")), HttpClient::Limits{});
    for (const Case& each : cases) {
        const std::optional<HttpAnswer> answer = Fetch(client, each.request);
        ASSERT_TRUE(answer) << each.what;
        EXPECT_TRUE(answer->ok()) << each.what << ": " << answer->reason.toStdString();
        EXPECT_EQ(answer->status, each.status) << each.what;
        EXPECT_EQ(answer->body, each.body) << each.what;
        EXPECT_EQ(answer->retryAfter, each.retryAfter) << each.what;
    }
    const QList<LocalHttpServer::Request> asked = server.requests();
    ASSERT_EQ(asked.size(), cases.size());
    EXPECT_EQ(asked[0].headers.value("client-id"), QByteArray("someone"));
    EXPECT_EQ(asked[0].query.queryItemValue(QStringLiteral("a")), QStringLiteral("1"));
    for (const LocalHttpServer::Request& request : asked)
        EXPECT_EQ(request.headers.value("user-agent"), HttpClient::UserAgent(QStringLiteral("test")).toUtf8());
}

TEST(HttpClientTest, TheServerIsAskedForThePathAndQueryAsTheAddressHasThem)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.start());
    using Response = LocalHttpServer::Response;
    server.setHandler([](const LocalHttpServer::Request& request) {
        if (request.path == "/dir/from")
            return Response{302, "text/plain", {}, {{"Location", "to?moved=1"}}, Response::Way::Whole, 0};
        return Response{200, "text/plain", request.target, {}, Response::Way::Whole, 0};
    });
    const auto fetch = [](HttpClient& client, const QString& address) {
        HttpRequest request;
        request.url = QUrl(address).toEncoded();
        return Fetch(client, request).value_or(HttpAnswer{});
    };
    struct Case {
        const char* what;
        QString path; // after the server's address
        QByteArray target;
    };
    const QList<Case> cases{
        {"a path and an encoded query", QStringLiteral("/dir/page?q=a%20b&x=%28y%29"), "/dir/page?q=a%20b&x=%28y%29"},
        {"no path", QStringLiteral("?x=1"), "/?x=1"},
        {"dots in the path", QStringLiteral("/a/./b/../c?x=1"), "/a/c?x=1"},
        {"a redirect to a relative address", QStringLiteral("/dir/from?x=1"), "/dir/to?moved=1"},
    };
    HttpClient client(HttpClient::UserAgent(QStringLiteral("test")), HttpClient::Limits{});
    for (const Case& each : cases) {
        const HttpAnswer answer = fetch(client, server.baseUrl() + each.path);
        EXPECT_TRUE(answer.ok()) << each.what << ": " << answer.reason.toStdString();
        EXPECT_EQ(answer.body, each.target) << each.what;
    }

    // A proxy the environment names is asked with the whole address.
    qputenv("http_proxy", server.baseUrl().toUtf8());
    const auto unset = qScopeGuard([] { qunsetenv("http_proxy"); });
    HttpClient proxied(HttpClient::UserAgent(QStringLiteral("test")), HttpClient::Limits{});
    const HttpAnswer answer = fetch(proxied, QStringLiteral("http://games.example/dir/page?x=1"));
    EXPECT_TRUE(answer.ok()) << answer.reason.toStdString();
    EXPECT_EQ(answer.body, QByteArray("http://games.example/dir/page?x=1"));
}

TEST(HttpClientTest, ACertificateTheSystemDoesNotTrustFailsTheRequest)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        GTEST_SKIP() << "no openssl program to make a certificate";
    QTemporaryDir folder;
    QProcess make;
    make.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                         QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                         QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"), folder.filePath(QStringLiteral("key.pem")),
                         QStringLiteral("-out"), folder.filePath(QStringLiteral("cert.pem"))});
    ASSERT_TRUE(make.waitForFinished(30000) && make.exitCode() == 0);
    // A TLS server with a self-signed certificate.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QFile certificate(folder.filePath(QStringLiteral("cert.pem")));
    QFile key(folder.filePath(QStringLiteral("key.pem")));
    ASSERT_TRUE(certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
    configuration.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
    configuration.setPrivateKey(QSslKey(&key, QSsl::Rsa, QSsl::Pem));
    QSslServer server;
    server.setSslConfiguration(configuration);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server, &QSslServer::pendingConnectionAvailable, &server, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}");
            });
        }
    });
    HttpClient client(HttpClient::UserAgent(QStringLiteral("test")), HttpClient::Limits{});
    HttpRequest request;
    request.url = QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(server.serverPort())).toEncoded();
    const std::optional<HttpAnswer> answer = Fetch(client, request, 20000);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->failure, HttpAnswer::Failure::Certificate);
    EXPECT_TRUE(answer->reason.startsWith(QLatin1String("certificate not trusted: "))) << answer->reason.toStdString();
    EXPECT_TRUE(answer->body.isEmpty());
}
