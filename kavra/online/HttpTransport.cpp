#include "online/HttpTransport.h"

#include "app/ProgramLibraries.h"

namespace kavra {

std::unique_ptr<HttpTransport> HttpTransport::Make(const QString& programFolder, const QString& version,
                                                   const Limits& limits, QString& problem)
{
    HttpTransportLibrary* library = ProgramLibraries::Find<HttpTransportLibrary>(
        programFolder, QStringLiteral(KAVRA_HTTP_TRANSPORT_FILE), problem);
    return library ? library->make(version, limits) : nullptr;
}

} // namespace kavra
