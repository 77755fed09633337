#pragma once

#include "online/HttpExchange.h"

#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

namespace kavra {

// How a scrape sends its requests: HttpClient (libcurl), in a library of its
// own that Kavra loads at its first fetch, so that the desk window starts
// without libcurl and what it needs; kavra-cli and the tests link it in.
class HttpTransport {
public:
    struct Limits {
        qint64 answerBytes = 8 << 20;
        qint64 mediaBytes = 50 << 20;
        int stallMilliseconds = 30000;
        int answerMilliseconds = 180000;
    };
    using Done = std::function<void(const HttpAnswer&)>;

    virtual ~HttpTransport() = default;

    // Starts the request; `done` is called once, later, from the event loop.
    // The number identifies it for abort().
    virtual quint64 start(const HttpRequest& request, Done done) = 0;
    // Ends a request under way; its `done` gets a Stopped failure.
    virtual void abort(quint64 id) = 0;
    virtual void abortAll() = 0;

    // The transport of the program in `programFolder` (ProgramLibraries),
    // its requests naming Kavra at `version`; null, with why, when its
    // library cannot be loaded.
    static std::unique_ptr<HttpTransport> Make(const QString& programFolder, const QString& version,
                                               const Limits& limits, QString& problem);
};

// What the transport's library offers.
class HttpTransportLibrary {
public:
    virtual ~HttpTransportLibrary() = default;
    virtual std::unique_ptr<HttpTransport> make(const QString& version, const HttpTransport::Limits& limits) = 0;
};

} // namespace kavra

#define KAVRA_HTTP_TRANSPORT_LIBRARY_IID "org.kavra.Kavra.HttpTransportLibrary/1"
Q_DECLARE_INTERFACE(kavra::HttpTransportLibrary, KAVRA_HTTP_TRANSPORT_LIBRARY_IID)
