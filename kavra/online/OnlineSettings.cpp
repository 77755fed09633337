#include "online/OnlineSettings.h"

#include "files/TextFile.h"

#include <QFileInfo>

#include <algorithm>

namespace kavra {

namespace {

struct Default {
    const char* key;
    const char* value;
};

// Each source's address as its documentation gives it, and the manners it asks for.
constexpr Default kDefaults[] = {
    {"libretro.url", "https://thumbnails.libretro.com"},
    {"libretro.concurrency", "4"},
    {"arcadedb.url", "https://adb.arcadeitalia.net"},
    {"arcadedb.concurrency", "2"},
    {"thegamesdb.url", "https://api.thegamesdb.net"},
    {"thegamesdb.concurrency", "2"},
    {"screenscraper.url", "https://api.screenscraper.fr/api2"},
    // One until the answer tells the account's own thread count.
    {"screenscraper.concurrency", "1"},
    {"igdb.url", "https://api.igdb.com/v4"},
    {"igdb.token-url", "https://id.twitch.tv/oauth2/token"},
    {"igdb.image-url", "https://images.igdb.com/igdb/image/upload"},
    {"igdb.concurrency", "4"},
    {"igdb.requests-per-second", "4"},
    {"priority.name", "screenscraper, arcadedb, thegamesdb, igdb"},
    {"priority.description", "screenscraper, arcadedb, igdb, thegamesdb"},
    {"priority.box", "libretro, screenscraper, thegamesdb, igdb, arcadedb"},
    {"priority.title", "libretro, screenscraper, arcadedb, thegamesdb, igdb"},
    {"priority.snap", "libretro, screenscraper, arcadedb, thegamesdb, igdb"},
    {"priority.marquee", "arcadedb, screenscraper, thegamesdb"},
    {"priority.video", "screenscraper, arcadedb"},
    {"priority.manual", "screenscraper"},
    {"media-limit-mb", "50"},
    {"answer-limit-mb", "8"},
    {"stall-seconds", "30"},
    {"answer-seconds", "180"},
    {"longest-retry-wait", "300"},
};

int PositiveNumber(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

const QStringList& OnlineSettings::SourceIds()
{
    static const QStringList ids{QStringLiteral("libretro"), QStringLiteral("arcadedb"), QStringLiteral("screenscraper"),
                                 QStringLiteral("thegamesdb"), QStringLiteral("igdb")};
    return ids;
}

QString OnlineSettings::SourceTitle(const QString& sourceId)
{
    if (sourceId == QLatin1String("libretro"))
        return QStringLiteral("libretro thumbnails");
    if (sourceId == QLatin1String("arcadedb"))
        return QStringLiteral("ArcadeDB");
    if (sourceId == QLatin1String("thegamesdb"))
        return QStringLiteral("TheGamesDB");
    if (sourceId == QLatin1String("screenscraper"))
        return QStringLiteral("ScreenScraper");
    if (sourceId == QLatin1String("igdb"))
        return QStringLiteral("IGDB");
    return sourceId;
}

OnlineSettings OnlineSettings::Read(const QString& path, QString* problem)
{
    OnlineSettings settings;
    if (!QFileInfo::exists(path))
        return settings;
    bool ok = false;
    const QStringList lines = ReadLines(path, &ok);
    if (!ok && problem)
        *problem = path + QStringLiteral(" cannot be read");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0) {
            if (problem && problem->isEmpty())
                *problem = QStringLiteral("%1, line %2: not \"key = value\"").arg(path).arg(i + 1);
            continue;
        }
        settings.m_values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return settings;
}

FileWrite OnlineSettings::Write(const QString& path) const
{
    QStringList lines{QStringLiteral("# Kavra: online sources. Account details are kept in the system keyring.")};
    QMap<QString, QString> all;
    for (const Default& entry : kDefaults)
        all.insert(QString::fromLatin1(entry.key), value(QString::fromLatin1(entry.key)));
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        all.insert(it.key(), it.value());
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        lines.append(it.key() + QStringLiteral(" = ") + it.value());
    return WriteLines(path, lines);
}

QString OnlineSettings::value(const QString& key) const
{
    if (const auto own = m_values.constFind(key); own != m_values.cend())
        return *own;
    for (const Default& entry : kDefaults) {
        if (key == QLatin1String(entry.key))
            return QString::fromLatin1(entry.value);
    }
    return {};
}

QString OnlineSettings::BaseUrl(const QString& sourceId) const
{
    return Address(sourceId, QStringLiteral("url"));
}

QString OnlineSettings::Address(const QString& sourceId, const QString& name) const
{
    QString address = value(sourceId + u'.' + name);
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}

int OnlineSettings::Concurrency(const QString& sourceId) const
{
    return PositiveNumber(value(sourceId + QStringLiteral(".concurrency")), 1);
}

double OnlineSettings::RequestsPerSecond(const QString& sourceId) const
{
    bool ok = false;
    const double rate = value(sourceId + QStringLiteral(".requests-per-second")).toDouble(&ok);
    return ok && rate > 0 ? rate : 0;
}

QStringList OnlineSettings::PriorityList(const QString& name) const
{
    QStringList order;
    for (const QString& id : value(QStringLiteral("priority.") + name).split(u',', Qt::SkipEmptyParts)) {
        const QString trimmed = id.trimmed();
        if (SourceIds().contains(trimmed) && !order.contains(trimmed))
            order.append(trimmed);
    }
    for (const QString& id : SourceIds()) {
        if (!order.contains(id))
            order.append(id);
    }
    return order;
}

QStringList OnlineSettings::Priority(ScrapeField field) const
{
    // Every detail but the description follows the name's order unless given its own.
    const QString name = ScrapeFieldName(field);
    if (field != ScrapeField::Description && value(QStringLiteral("priority.") + name).isEmpty())
        return PriorityList(QStringLiteral("name"));
    return PriorityList(name);
}

QStringList OnlineSettings::Priority(MediaKind kind) const
{
    return PriorityList(MediaKindName(kind));
}

qint64 OnlineSettings::MediaLimit() const
{
    return qint64(PositiveNumber(value(QStringLiteral("media-limit-mb")), 50)) << 20;
}

qint64 OnlineSettings::AnswerLimit() const
{
    return qint64(PositiveNumber(value(QStringLiteral("answer-limit-mb")), 8)) << 20;
}

int OnlineSettings::StallSeconds() const
{
    return PositiveNumber(value(QStringLiteral("stall-seconds")), 30);
}

int OnlineSettings::AnswerSeconds() const
{
    return PositiveNumber(value(QStringLiteral("answer-seconds")), 180);
}

int OnlineSettings::LongestRetryWait() const
{
    return PositiveNumber(value(QStringLiteral("longest-retry-wait")), 300);
}

} // namespace kavra
