#include "app/CouchModeStart.h"

#include "app/AppContext.h"
#include "files/NamedValues.h"

namespace kavra::CouchModeStart {

bool Read(const AppContext& context)
{
    return NamedValues::Read(context.AppFile(QLatin1String(FileName))).value(QLatin1String(Name)) == QLatin1String("1");
}

FileWrite Write(const AppContext& context, bool start)
{
    return NamedValues::Set(context.AppFile(QLatin1String(FileName)), QLatin1String(Name),
                            start ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace kavra::CouchModeStart
