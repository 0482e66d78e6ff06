#include "platform/core/http_client.h"

#include <qcoro/qcoronetworkreply.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QList>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QThreadStorage>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <iterator>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/http_requests_in_flight.h"
#include "platform/core/log.h"
#include "platform/core/repeated_log.h"

namespace orvane::platform {
namespace {

using Error = QNetworkReply::NetworkError;

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// RFC 9110 token characters: what a method name may consist of.
bool isToken(std::string_view text) {
  static constexpr std::string_view kExtra = "!#$%&'*+-.^_`|~";
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || kExtra.find(c) != std::string_view::npos;
  });
}

bool hasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

QByteArray toBytes(std::string_view text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Never destroyed: the main thread's manager goes when the application object
// does, which may be after the function statics (an application object that
// is itself a static), and the storage must still be there then.
QThreadStorage<QNetworkAccessManager*>& managers() {
  static auto* storage = new QThreadStorage<QNetworkAccessManager*>;
  return *storage;
}

// One manager (and so one connection pool) per thread that sends requests.
// A worker thread's manager goes when the thread ends. The main thread's goes
// in a post routine, at the start of the application object's destruction:
// left to the thread storage it would go later, after parts of Qt's event
// machinery, and the network thread's last messages would then be lost.
QNetworkAccessManager& threadManager() {
  auto& storage = managers();
  if (!storage.hasLocalData() || storage.localData() == nullptr) {
    auto* manager = new QNetworkAccessManager;
    // Redirects are followed by perform(), which decides what headers go on.
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    storage.setLocalData(manager);
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
      qAddPostRoutine([] { managers().setLocalData(nullptr); });
    }
  }
  return *storage.localData();
}

// The requests of this thread that have not ended, oldest first.
thread_local std::list<HttpRequestInFlight> requestsInFlight;
thread_local std::uint64_t lastSerial = 0;

// Lists a request from its first exchange until its coroutine ends.
class InFlight {
 public:
  InFlight(const std::string& method, const std::string& url)
      : entry_(requestsInFlight.insert(requestsInFlight.end(), {++lastSerial, method, url})) {}
  ~InFlight() { requestsInFlight.erase(entry_); }
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;

  std::uint64_t serial() const { return entry_->serial; }

 private:
  std::list<HttpRequestInFlight>::iterator entry_;
};

// Set on a reply that cancelHttpRequests aborts, to tell that abort from the
// request's own ones (its time limit, an answer over the size limit).
constexpr const char* kCancelledProperty = "orvaneCancelled";
// The serial of the request a reply belongs to, for cancelling by serial.
constexpr const char* kSerialProperty = "orvaneRequestSerial";

// Whether the system says the machine has no network at all. Without a
// reachability backend nothing is known and the answer is no. The backend is
// loaded on the main thread, on the first failure that asks.
bool machineReportsNoNetwork() {
  static bool loadAttempted = false;  // touched on the main thread only
  if (!loadAttempted && QThread::currentThread() == QCoreApplication::instance()->thread()) {
    loadAttempted = true;
    if (!QNetworkInformation::loadDefaultBackend()) {
      QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    }
  }
  const QNetworkInformation* info = QNetworkInformation::instance();
  return info && info->reachability() == QNetworkInformation::Reachability::Disconnected;
}

bool isLoopbackHost(const QUrl& url) {
  const QString host = url.host();
  return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
         QHostAddress(host).isLoopback();
}

// Qt turns a 4xx/5xx status into a content (2xx codes) or server (4xx
// codes) error, a 400 into an invalid protocol operation and a 407 into a
// proxy login request; with such a status the answer is a response, not a
// failure.
bool isStatusError(Error error, int status) {
  const int code = static_cast<int>(error);
  const bool derivedFromStatus = (code >= 201 && code <= 299) || (code >= 401 && code <= 499) ||
                                 error == Error::ProtocolInvalidOperationError ||
                                 error == Error::ProxyAuthenticationRequiredError;
  return derivedFromStatus && (status < 200 || status >= 300);
}

std::string errorName(Error error) {
  const char* key = QMetaEnum::fromType<Error>().valueToKey(error);
  return key ? key : "error " + std::to_string(static_cast<int>(error));
}

QNetworkRequest buildRequest(const QUrl& url, const HttpRequest& request) {
  QNetworkRequest networkRequest(url);
  // Nothing is read from or saved into the manager's cookie jar; a caller
  // that needs a cookie sends the header itself.
  networkRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  networkRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  for (const auto& [name, value] : request.headers) {
    const QByteArray key = toBytes(name);
    // Qt keeps one value per name; repeated fields join as a list (RFC 9110 5.3).
    const QByteArray previous = networkRequest.rawHeader(key);
    networkRequest.setRawHeader(key, previous.isEmpty() ? toBytes(value) : previous + ", " + toBytes(value));
  }
  return networkRequest;
}

QNetworkReply* start(QNetworkAccessManager& manager, const QNetworkRequest& networkRequest,
                     const HttpRequest& request) {
  const QByteArray body = toBytes(request.body);
  const std::string& method = request.method;
  if (method == "GET" && body.isEmpty()) return manager.get(networkRequest);
  if (method == "HEAD" && body.isEmpty()) return manager.head(networkRequest);
  if (method == "DELETE" && body.isEmpty()) return manager.deleteResource(networkRequest);
  if (method == "POST") return manager.post(networkRequest, body);
  if (method == "PUT") return manager.put(networkRequest, body);
  return manager.sendCustomRequest(networkRequest, toBytes(method), body);
}

// Takes a reply's body as it arrives, so that a body over the limit is
// dropped and its download aborted instead of being held whole (the reply
// would otherwise buffer all of it, and a copy would double it).
class BodyReader {
 public:
  BodyReader(QNetworkReply* reply, std::size_t limit) : reply_(reply), limit_(limit) {
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &context_, [this] {
      const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
      if (length.isValid() && length.toULongLong() > limit_) refuse();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &context_, [this] { take(); });
  }
  BodyReader(const BodyReader&) = delete;
  BodyReader& operator=(const BodyReader&) = delete;

  bool tooLarge() const { return tooLarge_; }
  // The whole body, once the reply has finished.
  std::string finish() {
    take();
    return std::move(body_);
  }

 private:
  void take() {
    // A reply that failed before its body is closed: there is nothing to read.
    if (!reply_->isOpen()) return;
    const QByteArray chunk = reply_->readAll();
    if (tooLarge_) return;
    if (body_.size() + static_cast<std::size_t>(chunk.size()) > limit_) {
      refuse();
      return;
    }
    body_.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
  }
  // Queued, as the time limit's abort: the reply finishes outside its own signal.
  void refuse() {
    if (tooLarge_) return;
    tooLarge_ = true;
    body_ = std::string();
    QMetaObject::invokeMethod(reply_, &QNetworkReply::abort, Qt::QueuedConnection);
  }

  QObject context_;  // ends the connections with the reader
  QNetworkReply* reply_;
  std::size_t limit_;
  std::string body_;
  bool tooLarge_ = false;
};

HttpResponse readResponse(QNetworkReply& reply, int status, std::string body) {
  HttpResponse response;
  response.status = status;
  for (const auto& [name, value] : reply.rawHeaderPairs()) {
    response.headers.emplace_back(name.toStdString(), value.toStdString());
  }
  response.body = std::move(body);
  response.url = reply.url().toString(QUrl::FullyEncoded).toStdString();
  return response;
}

constexpr int kMaxRedirects = 50;

bool isRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
  const QString scheme = a.scheme().toLower();
  const int defaultPort = scheme == "https" ? 443 : 80;
  return scheme == b.scheme().toLower() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
         a.port(defaultPort) == b.port(defaultPort);
}

bool carriesNoCredential(std::string_view field) {
  static constexpr std::string_view kPlainFields[] = {"Accept",        "Accept-Encoding",  "Accept-Language",
                                                      "Cache-Control", "Content-Language", "Content-Type",
                                                      "Pragma",        "User-Agent"};
  return std::any_of(std::begin(kPlainFields), std::end(kPlainFields),
                     [field](std::string_view plain) { return equalsIgnoringCase(field, plain); });
}

// The request that follows a redirect answer with `status`, to the same
// origin or (crossesOrigin) to another one.
HttpRequest redirected(const HttpRequest& previous, int status, bool crossesOrigin) {
  HttpRequest next = previous;
  if (crossesOrigin) std::erase_if(next.headers, [](const auto& field) { return !carriesNoCredential(field.first); });
  const bool becomesGet = (status == 303 && previous.method != "HEAD") ||
                          ((status == 301 || status == 302) && previous.method == "POST");
  if (becomesGet) {
    next.method = "GET";
    next.body.clear();
    std::erase_if(next.headers, [](const auto& field) {
      return equalsIgnoringCase(field.first, "Content-Type") || equalsIgnoringCase(field.first, "Content-Language");
    });
  }
  return next;
}

// The scheme and host of a URL, or the URL when it has none.
std::string hostOf(const std::string& url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  return url.substr(0, url.find('/', scheme + 3));
}

// The request's method for log lines and error texts; a rejected method is
// not echoed, since it may hold line breaks.
std::string methodText(const HttpRequest& request) {
  return isToken(request.method) ? request.method : "(invalid method)";
}

// Logs the failure (method, URL without query, kind) and throws it.
template <class Error>
[[noreturn]] void throwLogged(const HttpRequest& request, const Error& error, const std::string& detail) {
  const std::string method = methodText(request);
  const std::string failed = " failed (" + std::string(httpErrorKindName(error.kind())) + ")";
  // One line per host and kind of failure, then a count: offline, every tile
  // and every source fails the same way.
  logRepeated("[http] " + method + " " + hostOf(error.url()) + failed,
              "[http] " + method + " " + error.url() + failed + ": " + detail);
  throw error;
}

[[noreturn]] void fail(const HttpRequest& request, HttpErrorKind kind, std::optional<int> status,
                       const std::string& detail) {
  throwLogged(request, HttpError(kind, request.url, status, methodText(request) + " " + detail), detail);
}

std::string timedOutDetail(const HttpRequest& request) {
  return "timed out after " + std::to_string(request.timeout.count()) + " ms";
}

[[noreturn]] void throwCancelled(const HttpRequest& request) {
  HttpCancelledError cancelled(request.url);
  logLine("[http] " + request.method + " " + cancelled.url() + " cancelled");
  throw cancelled;
}

// Ends a reply as cancelled: the awaiting request reads the mark and fails
// with HttpCancelledError.
void abortAsCancelled(QNetworkReply& reply) {
  reply.setProperty(kCancelledProperty, true);
  reply.abort();
}

QCoro::Task<HttpResponse> perform(HttpRequest request) {
  QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) {
    fail(request, HttpErrorKind::unknown, std::nullopt, "not a valid http(s) URL");
  }
  if (!isToken(request.method)) fail(request, HttpErrorKind::unknown, std::nullopt, "invalid method");
  for (const auto& [name, value] : request.headers) {
    if (!isToken(name) || hasLineBreak(value)) {
      fail(request, HttpErrorKind::unknown, std::nullopt, "invalid header field");
    }
  }

  const InFlight inFlight(request.method, request.url);
  // One limit for the request and every redirect it follows.
  bool timedOut = false;
  QPointer<QNetworkReply> current;
  QTimer limit;
  limit.setSingleShot(true);
  // The abort is queued so that the reply finishes (and this coroutine, with
  // the timer, may end) outside the timer's own signal.
  QObject::connect(&limit, &QTimer::timeout, &limit, [&current, &timedOut] {
    timedOut = true;
    if (current) QMetaObject::invokeMethod(current, &QNetworkReply::abort, Qt::QueuedConnection);
  });
  limit.start(request.timeout);

  // The method, headers and body of the next exchange.
  HttpRequest hop{.method = request.method, .headers = request.headers, .body = std::move(request.body)};
  for (int redirects = 0;; ++redirects) {
    if (request.cancelToken.cancelled()) throwCancelled(request);
    QNetworkReply* reply = start(threadManager(), buildRequest(url, hop), hop);
    reply->setProperty(kSerialProperty, QVariant::fromValue(inFlight.serial()));
    request.cancelToken.attach(reply);
    current = reply;
    BodyReader reader(reply, request.maxResponseBytes);
    co_await reply;
    reply->deleteLater();
    if (reply->property(kCancelledProperty).toBool()) throwCancelled(request);
    std::string body = reader.finish();

    const Error error = reply->error();
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const std::optional<int> status =
        statusAttribute.isValid() ? std::optional(statusAttribute.toInt()) : std::nullopt;
    if (reader.tooLarge()) {
      const std::string detail =
          "answer longer than the limit of " + std::to_string(request.maxResponseBytes) + " bytes";
      throwLogged(request, HttpResponseTooLargeError(request.url, status, methodText(request) + " " + detail), detail);
    }
    if (status && error == Error::NoError && isRedirectStatus(*status)) {
      if (timedOut) fail(request, HttpErrorKind::timeout, status, timedOutDetail(request));
      const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
      const QUrl target = url.resolved(location);
      const QString targetScheme = target.scheme().toLower();
      std::string refusal;
      if (location.isEmpty() || !target.isValid() || target.host().isEmpty()) {
        refusal = "no usable Location";
      } else if (targetScheme != "http" && targetScheme != "https") {
        refusal = "to a scheme other than http(s)";
      } else if (url.scheme().toLower() == "https" && targetScheme == "http") {
        refusal = "from https down to http";
      } else if (redirects == kMaxRedirects) {
        refusal = "more than " + std::to_string(kMaxRedirects) + " redirects";
      }
      if (!refusal.empty()) fail(request, HttpErrorKind::unknown, status, "redirect not followed: " + refusal);
      hop = redirected(hop, *status, !sameOrigin(url, target));
      url = target;
      continue;
    }
    if (status && (error == Error::NoError || isStatusError(error, *status))) {
      co_return readResponse(*reply, *status, std::move(body));
    }
    if (error == Error::NoError) {
      fail(request, HttpErrorKind::badData, std::nullopt, "answer without an HTTP status");
    }
    // A status with any other error means the answer began and then broke: a
    // body shorter than its Content-Length, a body that does not decode. The
    // server was reached but said nothing usable.
    if (status && !timedOut) {
      fail(request, HttpErrorKind::badData, status, "broken answer (" + errorName(error) + ")");
    }
    const bool offline = !isLoopbackHost(url) && machineReportsNoNetwork();
    const HttpErrorKind kind = classifyNetworkFailure(error, timedOut, offline);
    if (kind == HttpErrorKind::timeout && timedOut) fail(request, kind, status, timedOutDetail(request));
    fail(request, kind, status, errorName(error));
  }
}

}  // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (equalsIgnoringCase(key, name)) return value;
  }
  return std::nullopt;
}

const HttpResponse& HttpResponse::ensureSuccess() const& {
  if (ok()) return *this;
  const HttpErrorKind kind = status == 404 ? HttpErrorKind::notFound : HttpErrorKind::server;
  throw HttpError(kind, url, status, "HTTP " + std::to_string(status));
}

HttpResponse HttpResponse::ensureSuccess() && {
  static_cast<const HttpResponse&>(*this).ensureSuccess();
  return std::move(*this);
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request) const { return perform(std::move(request)); }

QCoro::Task<HttpResponse> HttpClient::get(std::string url, HttpHeaders headers,
                                          std::chrono::milliseconds timeout) const {
  return perform({.method = "GET", .url = std::move(url), .headers = std::move(headers), .timeout = timeout});
}

QCoro::Task<HttpResponse> HttpClient::post(std::string url, std::string body, HttpHeaders headers,
                                           std::chrono::milliseconds timeout) const {
  return perform({.method = "POST",
                  .url = std::move(url),
                  .headers = std::move(headers),
                  .body = std::move(body),
                  .timeout = timeout});
}

QCoro::Task<HttpResponse> HttpClient::put(std::string url, std::string body, HttpHeaders headers,
                                          std::chrono::milliseconds timeout) const {
  return perform({.method = "PUT",
                  .url = std::move(url),
                  .headers = std::move(headers),
                  .body = std::move(body),
                  .timeout = timeout});
}

QCoro::Task<HttpResponse> HttpClient::del(std::string url, HttpHeaders headers,
                                          std::chrono::milliseconds timeout) const {
  return perform(
      {.method = "DELETE", .url = std::move(url), .headers = std::move(headers), .timeout = timeout});
}

std::size_t httpRequestsInFlight() { return requestsInFlight.size(); }

std::vector<HttpRequestInFlight> httpRequestsInFlightList() {
  return {requestsInFlight.begin(), requestsInFlight.end()};
}

std::uint64_t lastHttpRequestSerial() { return lastSerial; }

void releaseHttpManager() {
  auto& storage = managers();
  if (storage.hasLocalData()) storage.setLocalData(nullptr);
}

void cancelHttpRequests() { cancelHttpRequestsSentAfter(0); }

void cancelHttpRequestsSentAfter(std::uint64_t serial) {
  auto& storage = managers();
  if (!storage.hasLocalData() || storage.localData() == nullptr) return;
  // Taken first: an ended request's awaiting task runs on inside abort() and
  // may send another or drop a finished reply.
  QList<QPointer<QNetworkReply>> replies;
  for (QNetworkReply* reply : storage.localData()->findChildren<QNetworkReply*>()) replies.append(reply);
  for (const QPointer<QNetworkReply>& reply : replies) {
    if (!reply || reply->isFinished()) continue;
    if (reply->property(kSerialProperty).toULongLong() <= serial) continue;
    abortAsCancelled(*reply);
  }
}

struct HttpCancelToken::State {
  bool cancelled = false;
  std::vector<QPointer<QNetworkReply>> replies{};
};

HttpCancelToken::HttpCancelToken() : state_(std::make_shared<State>()) {}

void HttpCancelToken::cancel() const {
  state_->cancelled = true;
  // Taken first: an ended request's awaiting task runs on inside abort() and
  // may attach another reply.
  const std::vector<QPointer<QNetworkReply>> replies = std::exchange(state_->replies, {});
  for (const QPointer<QNetworkReply>& reply : replies) {
    if (reply && !reply->isFinished()) abortAsCancelled(*reply);
  }
}

bool HttpCancelToken::cancelled() const { return state_->cancelled; }

void HttpCancelToken::attach(QNetworkReply* reply) const {
  std::erase_if(state_->replies, [](const QPointer<QNetworkReply>& kept) { return !kept || kept->isFinished(); });
  state_->replies.emplace_back(reply);
}

HttpErrorKind classifyNetworkFailure(QNetworkReply::NetworkError error, bool ownTimeoutFired,
                                     bool machineOffline) {
  switch (error) {
    case Error::OperationCanceledError:
      return ownTimeoutFired ? HttpErrorKind::timeout : HttpErrorKind::unknown;
    case Error::TimeoutError: return HttpErrorKind::timeout;
    case Error::ConnectionRefusedError:
    case Error::RemoteHostClosedError:
    case Error::HostNotFoundError:
    case Error::TemporaryNetworkFailureError:
    case Error::NetworkSessionFailedError:
    case Error::UnknownNetworkError:
    case Error::ProxyConnectionRefusedError:
    case Error::ProxyConnectionClosedError:
    case Error::ProxyNotFoundError:
    case Error::ProxyTimeoutError:
    case Error::UnknownProxyError:
      return machineOffline ? HttpErrorKind::offline : HttpErrorKind::unreachable;
    case Error::ProtocolFailure:
    case Error::UnknownContentError: return HttpErrorKind::badData;
    default: return HttpErrorKind::unknown;
  }
}

}  // namespace orvane::platform
