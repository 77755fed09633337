// HttpClient as the library Kavra loads at its first fetch, and as the
// plugin kavra-cli and the tests link in (built with QT_STATICPLUGIN).

#include "online/HttpClient.h"
#include "online/HttpTransport.h"

#include <QObject>

namespace kavra {

class CurlTransport : public QObject, public HttpTransportLibrary {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KAVRA_HTTP_TRANSPORT_LIBRARY_IID)
    Q_INTERFACES(kavra::HttpTransportLibrary)

public:
    std::unique_ptr<HttpTransport> make(const QString& version, const HttpTransport::Limits& limits) override
    {
        return std::make_unique<HttpClient>(HttpClient::UserAgent(version.isEmpty() ? QStringLiteral("0") : version),
                                            limits);
    }
};

} // namespace kavra

#include "CurlTransport.moc"
