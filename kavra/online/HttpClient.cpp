#include "online/HttpClient.h"

#include <QAbstractEventDispatcher>
#include <QProcessEnvironment>
#include <QSocketNotifier>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace kavra {

namespace {

constexpr int kMostRedirects = 5;
// Read in large pieces: a picture of tens of KiB comes in one or two reads.
constexpr long kReceiveBuffer = 128 * 1024;
constexpr size_t kIdleHandles = 16;
// Rounds of libcurl's work done at once in act() before the rest waits for the loop.
constexpr int kMostKicks = 4;

CURLM* Multi(void* multi)
{
    return static_cast<CURLM*>(multi);
}

bool CurlReady()
{
    // Once per process; never undone, as other threads may still use libcurl.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// A failure of the connection in words; never libcurl's own text, which may
// hold the request's address.
std::pair<HttpAnswer::Failure, QString> FaultOf(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_CONNECT:
        return {HttpAnswer::Failure::Refused, QStringLiteral("connection refused")};
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return {HttpAnswer::Failure::HostNotFound, QStringLiteral("host not found")};
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return {HttpAnswer::Failure::Closed, QStringLiteral("the connection closed before the answer was complete")};
    case CURLE_OPERATION_TIMEDOUT:
        return {HttpAnswer::Failure::TimedOut, QStringLiteral("the connection timed out")};
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_CONNECT_ERROR:
        return {HttpAnswer::Failure::Certificate, QStringLiteral("the secure connection failed")};
    default:
        return {HttpAnswer::Failure::Network, QStringLiteral("network error %1").arg(int(code))};
    }
}

bool SameHost(const QUrl& a, const QUrl& b)
{
    return a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(a.scheme() == QLatin1String("https") ? 443 : 80)
        == b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

// What is wanted of an answer's head, of the last answer when one came
// before (a redirect, "100 Continue").
struct Head {
    QByteArray retryAfter;
    QByteArray location; // the first, as libcurl takes it
};

size_t HeaderLine(char* data, size_t size, size_t count, void* userData)
{
    auto* head = static_cast<Head*>(userData);
    const QByteArrayView line(data, qsizetype(size * count));
    if (line.startsWith("HTTP/"))
        *head = Head{};
    else if (line.size() > 12 && qstrnicmp(line.data(), "retry-after:", 12) == 0)
        head->retryAfter = line.sliced(12).toByteArray().trimmed();
    else if (line.size() > 9 && qstrnicmp(line.data(), "location:", 9) == 0 && head->location.isEmpty())
        head->location = line.sliced(9).toByteArray().trimmed();
    return size * count;
}

// Whether the environment may name a proxy, which libcurl then goes
// through; any variable of the kind counts, to be sure.
bool ProxyInEnvironment()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QStringList names = environment.keys();
    return std::any_of(names.cbegin(), names.cend(), [&](const QString& name) {
        return name.endsWith(QLatin1String("_proxy"), Qt::CaseInsensitive) && !environment.value(name).isEmpty();
    });
}

} // namespace

struct HttpClient::Transfer {
    quint64 id = 0;
    HttpClient* client = nullptr;
    HttpRequest request;
    Done done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    qint64 limit = 0;
    qint64 startedMs = 0;  // on the client's clock
    qint64 progressMs = 0; // when the last bytes came
    QByteArray body;
    Head head;
    int redirects = 0;
    char error[CURL_ERROR_SIZE] = {};
    // Set when the transfer was cut off on purpose, before it ends.
    std::optional<std::pair<HttpAnswer::Failure, QString>> cutOff;

    ~Transfer()
    {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

// The event loop's watch over one socket of libcurl's.
struct HttpClient::Sockets {
    std::unique_ptr<QSocketNotifier> read;
    std::unique_ptr<QSocketNotifier> write;
    int wanted = CURL_POLL_REMOVE; // what libcurl last asked for
    bool changed = false;          // `wanted` not yet given to the notifiers
};

HttpClient::HttpClient(const QString& userAgent, Limits limits, QObject* parent)
    : QObject(parent), m_userAgent(userAgent.toUtf8()), m_limits(limits), m_proxied(ProxyInEnvironment())
{
    if (CurlReady())
        m_multi = curl_multi_init();
    if (m_multi) {
        curl_multi_setopt(Multi(m_multi), CURLMOPT_SOCKETFUNCTION, &HttpClient::SocketCallback);
        curl_multi_setopt(Multi(m_multi), CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(Multi(m_multi), CURLMOPT_TIMERFUNCTION, &HttpClient::TimerCallback);
        curl_multi_setopt(Multi(m_multi), CURLMOPT_TIMERDATA, this);
    }
    m_clock.start();
    m_curlTimer.setSingleShot(true);
    connect(&m_curlTimer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    // One watch over every transfer rather than timers of their own: thousands
    // of requests would each make and drop two.
    m_watch.setInterval(std::clamp(std::min(m_limits.stallMilliseconds, m_limits.answerMilliseconds) / 4, 10, 250));
    connect(&m_watch, &QTimer::timeout, this, [this] { watch(); });
    // What libcurl asked inside a callback that runs a loop of its own is
    // given to the notifiers before that loop looks at the sockets.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread())) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { applySockets(); });
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { applySockets(); });
    }
}

HttpClient::~HttpClient()
{
    abortAll();
    for (void* easy : m_idle)
        curl_easy_cleanup(easy);
    if (m_multi)
        curl_multi_cleanup(Multi(m_multi));
}

QString HttpClient::UserAgent(const QString& version)
{
    return QStringLiteral("Kavra/%1 (emulator front end; https://kavra.example.org/)").arg(version);
}

void HttpClient::watch()
{
    const qint64 now = m_clock.elapsed();
    const QList<quint64> ids = m_transfers.keys();
    for (quint64 id : ids) {
        const Transfer* transfer = m_transfers.value(id);
        if (!transfer || transfer->cutOff)
            continue;
        if (now - transfer->startedMs > m_limits.answerMilliseconds)
            fail(id, HttpAnswer::Failure::TimedOut,
                 QStringLiteral("the answer was not complete after %1 s").arg(m_limits.answerMilliseconds / 1000.0));
        else if (now - transfer->progressMs > m_limits.stallMilliseconds)
            fail(id, HttpAnswer::Failure::Stalled,
                 QStringLiteral("nothing arrived for %1 s").arg(m_limits.stallMilliseconds / 1000.0));
    }
    if (m_transfers.isEmpty())
        m_watch.stop();
}

quint64 HttpClient::start(const HttpRequest& request, Done done)
{
    const quint64 id = m_nextId++;
    auto* transfer = new Transfer;
    transfer->id = id;
    transfer->client = this;
    transfer->request = request;
    transfer->done = std::move(done);
    transfer->limit = request.media ? m_limits.mediaBytes : m_limits.answerBytes;
    transfer->startedMs = m_clock.elapsed();
    for (const auto& [name, value] : request.headers)
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).constData());
    m_transfers.insert(id, transfer);
    if (!m_watch.isActive())
        m_watch.start();
    send(*transfer);
    return id;
}

void* HttpClient::NewHandle() const
{
    CURL* easy = curl_easy_init();
    if (!easy)
        return nullptr;
    // The same for every request: set once, as the handle is kept for the next.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, m_userAgent.constData());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Redirects are looked at here, so that none leads to another host.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Never otherwise: a certificate the system does not trust ends the request.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::Received);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HeaderLine);
    return easy;
}

void HttpClient::send(Transfer& transfer)
{
    transfer.body.clear();
    transfer.head = Head{};
    transfer.progressMs = m_clock.elapsed();
    if (!transfer.easy && !m_idle.empty()) {
        transfer.easy = m_idle.back();
        m_idle.pop_back();
    }
    if (!m_multi || !(transfer.easy || (transfer.easy = NewHandle()))) {
        // Told from the event loop, as every answer is.
        const quint64 id = transfer.id;
        QTimer::singleShot(0, this, [this, id] { fail(id, HttpAnswer::Failure::Network, QStringLiteral("the network library cannot start")); });
        return;
    }
    CURL* easy = transfer.easy;
    // What differs between requests; the rest was set when the handle was made.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(quintptr(transfer.id)));
    // libcurl is given the scheme and host alone, and the path and query as
    // the request's target: it would format the whole address character by
    // character twice for each request, which for an interface's long
    // addresses costs more than the rest of the request. It is given the
    // whole address for a proxy, and to take "." and ".." out of the path.
    // The address is encoded once and cut after its authority (the first
    // "/", "?" or "#" after "//", which an encoded user or host never holds).
    QByteArray address = transfer.request.url;
    if (const qsizetype fragment = address.indexOf('#'); fragment >= 0)
        address.truncate(fragment);
    const qsizetype scheme = address.indexOf("://");
    qsizetype authorityEnd = -1;
    if (scheme > 0) {
        authorityEnd = scheme + 3;
        while (authorityEnd < address.size() && address[authorityEnd] != '/' && address[authorityEnd] != '?' && address[authorityEnd] != '#')
            ++authorityEnd;
    }
    const QByteArrayView rest = authorityEnd < 0 ? QByteArrayView() : QByteArrayView(address).sliced(authorityEnd);
    const qsizetype query = rest.indexOf('?');
    if (m_proxied || authorityEnd < 0 || rest.first(query < 0 ? rest.size() : query).contains("/.")) {
        curl_easy_setopt(easy, CURLOPT_URL, address.constData());
        curl_easy_setopt(easy, CURLOPT_REQUEST_TARGET, nullptr);
    } else {
        QByteArray target = rest.startsWith('/') ? rest.toByteArray() : '/' + rest.toByteArray();
        address.truncate(authorityEnd);
        curl_easy_setopt(easy, CURLOPT_URL, address.constData());
        curl_easy_setopt(easy, CURLOPT_REQUEST_TARGET, target.constData());
    }
    // Answers may come compressed; pictures, videos and manuals are
    // compressed already, and asking costs a header and a decoder each.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, transfer.request.media ? nullptr : "");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer.head);
    if (transfer.request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(transfer.request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.request.body.constData());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    transfer.error[0] = '\0';
    curl_multi_add_handle(Multi(m_multi), easy);
}

size_t HttpClient::Received(char* data, size_t size, size_t count, void* userData)
{
    auto& transfer = *static_cast<Transfer*>(userData);
    const size_t bytes = size * count;
    if (transfer.cutOff)
        return 0;
    if (transfer.body.isEmpty()) {
        // An answer that says at once that it is too large is not read at all.
        curl_off_t length = -1;
        if (curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > transfer.limit) {
            transfer.cutOff = std::make_pair(HttpAnswer::Failure::TooLarge,
                                             QStringLiteral("the answer is %1 bytes, over the limit of %2").arg(qint64(length)).arg(transfer.limit));
            return 0;
        }
        if (length > 0)
            transfer.body.reserve(qsizetype(length));
    }
    if (transfer.body.size() + qint64(bytes) > transfer.limit) {
        transfer.body.clear();
        transfer.cutOff = std::make_pair(HttpAnswer::Failure::TooLarge,
                                         QStringLiteral("the answer is over the limit of %1 bytes").arg(transfer.limit));
        return 0;
    }
    transfer.body.append(data, qsizetype(bytes));
    transfer.progressMs = transfer.client->m_clock.elapsed();
    return bytes;
}

int HttpClient::SocketCallback(void*, int socket, int what, void* client, void*)
{
    static_cast<HttpClient*>(client)->watchSocket(socket, what);
    return 0;
}

int HttpClient::TimerCallback(void*, long milliseconds, void* client)
{
    auto* self = static_cast<HttpClient*>(client);
    if (milliseconds < 0) {
        self->m_curlTimer.stop();
    } else if (milliseconds == 0 && self->m_acting) {
        // Asked while answers are taken (a request started from one):
        // done before act() returns rather than on another turn of the loop.
        self->m_curlTimer.stop();
        self->m_kick = true;
    } else {
        self->m_curlTimer.start(int(std::min<long>(milliseconds, 1 << 30)));
    }
    return 0;
}

void HttpClient::watchSocket(int socket, int what)
{
    // Inside act(), kept until it is done: a request that ends and the next
    // on the same connection turn the watch off and on again, and each
    // switch wakes the event loop once more.
    std::shared_ptr<Sockets>& sockets = m_sockets[socket];
    if (!sockets)
        sockets = std::make_shared<Sockets>();
    sockets->wanted = what;
    if (!std::exchange(sockets->changed, true))
        m_changedSockets.push_back(socket);
    if (!m_acting)
        applySockets();
}

void HttpClient::applySockets()
{
    // Notifiers are kept per socket and only switched: libcurl switches them
    // for every request, and this runs inside their own signals.
    for (const int socket : m_changedSockets) {
        const std::shared_ptr<Sockets> sockets = m_sockets.value(socket);
        sockets->changed = false;
        const bool reading = sockets->wanted == CURL_POLL_IN || sockets->wanted == CURL_POLL_INOUT;
        const bool writing = sockets->wanted == CURL_POLL_OUT || sockets->wanted == CURL_POLL_INOUT;
        const auto set = [this, socket](std::unique_ptr<QSocketNotifier>& notifier, QSocketNotifier::Type type, int event, bool on) {
            if (!notifier) {
                if (!on)
                    return;
                notifier = std::make_unique<QSocketNotifier>(qintptr(socket), type);
                connect(notifier.get(), &QSocketNotifier::activated, this, [this, socket, event] { act(socket, event); });
            }
            notifier->setEnabled(on);
        };
        set(sockets->read, QSocketNotifier::Read, CURL_CSELECT_IN, reading);
        set(sockets->write, QSocketNotifier::Write, CURL_CSELECT_OUT, writing);
    }
    m_changedSockets.clear();
}

void HttpClient::act(int socket, int events)
{
    // A callback may run a loop of its own, which may act in turn.
    const bool outer = std::exchange(m_acting, true);
    int running = 0;
    curl_multi_socket_action(Multi(m_multi), curl_socket_t(socket), events, &running);
    takeFinished();
    for (int turn = 0; m_kick && turn < kMostKicks; ++turn) {
        m_kick = false;
        curl_multi_socket_action(Multi(m_multi), CURL_SOCKET_TIMEOUT, 0, &running);
        takeFinished();
    }
    m_acting = outer;
    if (!outer) {
        applySockets();
        if (std::exchange(m_kick, false))
            m_curlTimer.start(0);
    }
}

void HttpClient::takeFinished()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(m_multi), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        void* id = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &id);
        finish(quint64(quintptr(id)), message->data.result);
    }
}

void HttpClient::finish(quint64 id, int code)
{
    Transfer* transfer = m_transfers.value(id);
    if (!transfer)
        return;
    curl_multi_remove_handle(Multi(m_multi), transfer->easy);
    HttpAnswer answer;
    if (transfer->cutOff) {
        std::tie(answer.failure, answer.reason) = *transfer->cutOff;
    } else if (code != CURLE_OK) {
        std::tie(answer.failure, answer.reason) = FaultOf(CURLcode(code));
        if (answer.failure == HttpAnswer::Failure::Certificate && code != CURLE_SSL_CONNECT_ERROR)
            answer.reason = QStringLiteral("certificate not trusted: ") + QString::fromUtf8(transfer->error).trimmed();
    } else {
        long status = 0;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        answer.status = int(status);
        if (answer.status >= 300 && answer.status < 400 && !transfer->head.location.isEmpty()) {
            const QUrl from = QUrl::fromEncoded(transfer->request.url);
            const QUrl target = from.resolved(QUrl::fromEncoded(transfer->head.location));
            if (!SameHost(target, from)) {
                answer.failure = HttpAnswer::Failure::Redirected;
                answer.reason = QStringLiteral("redirected to another host (%1)").arg(target.host());
            } else if (++transfer->redirects > kMostRedirects) {
                answer.failure = HttpAnswer::Failure::Redirected;
                answer.reason = QStringLiteral("more than %1 redirects").arg(kMostRedirects);
            } else {
                transfer->request.url = target.toEncoded();
                send(*transfer);
                return;
            }
        }
        if (answer.ok()) {
            answer.body = std::move(transfer->body);
            const char* type = nullptr;
            if (curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
                answer.contentType = QByteArray(type);
            answer.retryAfter = RetryAfterSeconds(transfer->head.retryAfter);
        }
    }
    // A handle is kept for the next request rather than made anew for each;
    // the next sets all that differs between requests, so it is not reset.
    if (transfer->easy && m_idle.size() < kIdleHandles)
        m_idle.push_back(std::exchange(transfer->easy, nullptr));
    const Done done = std::move(transfer->done);
    m_transfers.remove(id);
    delete transfer;
    done(answer);
}

void HttpClient::fail(quint64 id, HttpAnswer::Failure failure, const QString& reason)
{
    Transfer* transfer = m_transfers.value(id);
    if (!transfer || transfer->cutOff)
        return;
    transfer->cutOff = std::make_pair(failure, reason);
    transfer->body.clear();
    finish(id, CURLE_ABORTED_BY_CALLBACK);
}

void HttpClient::abort(quint64 id)
{
    fail(id, HttpAnswer::Failure::Stopped, QStringLiteral("stopped"));
}

void HttpClient::abortAll()
{
    const QList<quint64> ids = m_transfers.keys();
    for (quint64 id : ids)
        abort(id);
}

} // namespace kavra
