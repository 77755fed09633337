#include "resources/NativeResourceEntry.h"

#include "resources/ResourceFormat.h"

#include <QStringList>

namespace kavra {

namespace {

QString CleanField(QString field)
{
    field.remove(kResourceFieldSeparator);
    field.remove(QLatin1Char('\r'));
    field.remove(QLatin1Char('\n'));
    return field;
}

} // namespace

QString NativeResourceEntry::toLine() const
{
    QStringList fields{key, name, manufacturer, year, genre, origin, displayType, colourType, players,
                       playable ? QStringLiteral("1") : QStringLiteral("0")};
    for (QString& field : fields)
        field = CleanField(field);
    return fields.join(kResourceFieldSeparator);
}

} // namespace kavra
