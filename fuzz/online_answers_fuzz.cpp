// Any bytes as the answer of each online source: every reader takes them
// without crashing, a bad answer always says what is wrong with it, and a
// found game is in the list. The bytes are also walked as JSON, every value
// read each way the sources read values.
#include "online/ArcadeDatabase.h"
#include "online/HttpExchange.h"
#include "online/Igdb.h"
#include "online/JsonAnswer.h"
#include "online/PlatformTable.h"
#include "online/ScreenScraper.h"
#include "online/TheGamesDb.h"

#include <QList>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace kavra;

const PlatformTable& Platforms()
{
    static const PlatformTable table = PlatformTable::Parse(QStringLiteral(
        "[system nes]\nnames = Nintendo NES\nthegamesdb = 7\nscreenscraper = 3\nigdb = 18\n"
        "[system arcade]\nnames = Arcade\narcadedb = yes\n"));
    return table;
}

void CheckLookup(const SourceLookup& lookup)
{
    if (lookup.outcome == SourceLookup::Outcome::Bad && lookup.problem.isEmpty())
        std::abort();
    if (lookup.outcome == SourceLookup::Outcome::Found && lookup.candidates.isEmpty())
        std::abort();
}

// Every value, depth first without recursion (the answer may nest deeply).
void Walk(JsonValue top)
{
    QList<JsonValue> pending{top};
    while (!pending.isEmpty()) {
        const JsonValue value = pending.takeLast();
        if (value.hasText() == value.text().isEmpty())
            std::abort();
        // A string that Latin-1 can hold equals its own text, and nothing longer.
        if (const QString text = value.text(); value.isString()
            && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x100; })) {
            const QByteArray latin = text.toLatin1();
            if (!value.equals(QLatin1String(latin)) || value.equals(QLatin1String(latin + 'x')))
                std::abort();
        }
        (void)value.number();
        (void)value.isTrue();
        (void)value["text"];
        (void)value.element(0);
        for (const JsonValue element : value)
            pending.append(element);
        for (const JsonValue member : value.memberValues())
            pending.append(member);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const JsonAnswer answer(body);
    if (bool(answer) != answer.problem().isEmpty())
        std::abort();
    Walk(answer.top());

    GameIdentity game;
    game.system = QStringLiteral("nes");
    game.fileName = QStringLiteral("smb");
    game.cleanName = QStringLiteral("Super Mario Bros.");
    game.romName = QStringLiteral("smb.nes");
    game.crc = QStringLiteral("3337EC46");
    game.size = 40976;
    const HttpAnswer http{200, body, "application/json", std::nullopt, HttpAnswer::Failure::None, {}};

    ScreenScraper screenScraper(QStringLiteral("https://ss.example/api2"), Platforms());
    CheckLookup(screenScraper.Parse(game, {body}));
    (void)screenScraper.Account(body);

    TheGamesDb gamesDb(QStringLiteral("https://tgdb.example"), Platforms());
    (void)gamesDb.TakeSessionAnswer(0, http);
    (void)gamesDb.TakeSessionAnswer(1, http);
    CheckLookup(gamesDb.Parse(game, {body}));
    (void)gamesDb.Account(body);

    Igdb igdb(QStringLiteral("https://igdb.example/v4"), QStringLiteral("https://id.example/token"), QStringLiteral("https://img.example"),
              Platforms());
    (void)igdb.TakeSessionAnswer(0, http);
    CheckLookup(igdb.Parse(game, {body}));
    (void)igdb.Account(body);

    ArcadeDatabase arcade(QStringLiteral("https://adb.example"), Platforms());
    game.system = QStringLiteral("arcade");
    CheckLookup(arcade.Parse(game, {body}));
    (void)arcade.Account(body);
    return 0;
}
