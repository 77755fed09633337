#include "online/ScrapeKinds.h"

namespace kavra {

namespace {

struct FieldName {
    ScrapeField field;
    const char* name;
};
constexpr FieldName kFieldNames[] = {
    {ScrapeField::Name, "name"},       {ScrapeField::Year, "year"},     {ScrapeField::Maker, "maker"},
    {ScrapeField::Genre, "genre"},     {ScrapeField::Players, "players"}, {ScrapeField::Rating, "rating"},
    {ScrapeField::Description, "description"},
};

struct KindName {
    MediaKind kind;
    const char* name;
};
constexpr KindName kKindNames[] = {
    {MediaKind::Box, "box"},         {MediaKind::Title, "title"}, {MediaKind::Snap, "snap"},
    {MediaKind::Marquee, "marquee"}, {MediaKind::Video, "video"}, {MediaKind::Manual, "manual"},
};

} // namespace

QString ScrapeFieldName(ScrapeField field)
{
    for (const FieldName& known : kFieldNames) {
        if (known.field == field)
            return QString::fromLatin1(known.name);
    }
    return {};
}

QString MediaKindName(MediaKind kind)
{
    for (const KindName& known : kKindNames) {
        if (known.kind == kind)
            return QString::fromLatin1(known.name);
    }
    return {};
}

std::optional<ScrapeField> ScrapeFieldNamed(const QString& name)
{
    for (const FieldName& known : kFieldNames) {
        if (name.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0)
            return known.field;
    }
    return std::nullopt;
}

std::optional<MediaKind> MediaKindNamed(const QString& name)
{
    for (const KindName& known : kKindNames) {
        if (name.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0)
            return known.kind;
    }
    return std::nullopt;
}

MediaKindLocation LocationOfKind(MediaKind kind)
{
    // The long names are those other front ends' imports give their items,
    // so one game never gets two locations for one kind.
    switch (kind) {
    case MediaKind::Box:
        return {QStringLiteral("Box image"), QStringLiteral("Box"), mediatypePicture, QStringLiteral("box")};
    case MediaKind::Title:
        return {QStringLiteral("Title image"), QStringLiteral("Title"), mediatypePicture, QStringLiteral("title")};
    case MediaKind::Snap:
        return {QStringLiteral("Gameplay image"), QStringLiteral("Preview"), mediatypePicture, QStringLiteral("snap")};
    case MediaKind::Marquee:
        return {QStringLiteral("Marquee image"), QStringLiteral("Marquee"), mediatypePicture,
                QStringLiteral("marquee")};
    case MediaKind::Video:
        return {QStringLiteral("Video"), QStringLiteral("Video"), mediatypeVideo, QStringLiteral("video")};
    case MediaKind::Manual:
        break;
    }
    return {QStringLiteral("Manual"), QStringLiteral("Manual"), mediatypeHTML, QStringLiteral("manual")};
}

MediaKindLocation DescriptionLocation()
{
    return {QStringLiteral("Game information"), QStringLiteral("Information"), mediatypeText,
            QStringLiteral("information")};
}

} // namespace kavra
