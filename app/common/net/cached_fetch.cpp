/*
 * Gets text over HTTP with a disk cache behind it, and turns the outcome into a body or a source
 * error. fetchCachedText does the work: it finds the entry's file, may answer from a fresh entry,
 * otherwise sends the request, stores a good answer and falls back on the old entry after a
 * failure. The file work goes through runInBackground. fetchSourceText and fetchSourceJsonMap wrap
 * it for callers that want a SourceResult, and the detail functions serve the header's templates.
 */
#include "common/net/cached_fetch.h"

#include <cxxabi.h>

#include <QElapsedTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <typeinfo>

#include "common/net/card_response_cache.h"
#include "common/net/connectivity.h"
#include "common/net/network_log.h"
#include "platform/core/async.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"

namespace orvane::common::inline net {
namespace {

using base::DateTime;
using std::filesystem::path;

// The tasks here take their lambdas and records from locals: GCC 12 destroys
// lambda and aggregate temporaries of a co_await expression twice.
QCoro::Task<std::optional<path>> locateCacheFile(std::string url, std::string kind) {
  auto locate = [url = std::move(url), kind = std::move(kind)]() -> std::optional<path> {
    const auto folder = cardCacheDirectory(kind);
    // Without a folder the fetch still runs: a path of none makes readEntry give none and skips
    // the write.
    if (!folder) return std::nullopt;
    return *folder / cardCacheFileName(url);
  };
  co_return co_await platform::runInBackground(std::move(locate));
}

QCoro::Task<std::optional<CardCacheEntry>> readEntry(std::optional<path> file) {
  if (!file) co_return std::nullopt;
  auto read = [file = std::move(*file)] { return readCardCacheEntry(file); };
  co_return co_await platform::runInBackground(std::move(read));
}

// A failed write is only logged (by the writer): the next fetch tries again.
QCoro::Task<> writeEntry(path file, CardCacheEntry entry) {
  auto write = [file = std::move(file), entry = std::move(entry)] { writeCardCacheEntry(file, entry); };
  co_await platform::runInBackground(std::move(write));
}

std::string demangled(const char* name) {
  int status = 0;
  // __cxa_demangle returns a buffer from malloc, so it is released with std::free; when it fails,
  // the raw type name is used.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

// The name of the failure's type for the log note; a request failure names
// its kind as well ("HttpError(timeout)").
std::string errorTypeName(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const platform::HttpError& httpError) {
    return "HttpError(" + std::string(platform::httpErrorKindName(httpError.kind())) + ")";
  } catch (...) {
    // Reads the type of the exception being handled, so types not derived from std::exception get
    // a name too. It works only inside a handler, which is why the error is rethrown first.
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type ? demangled(type->name()) : "unknown error";
  }
}

}  // namespace

QCoro::Task<CachedTextResult> fetchCachedText(std::string url, std::string kind, CachedFetchOptions options) {
  NetworkLog& log = networkLog();
  const std::optional<path> file = co_await locateCacheFile(url, kind);

  if (options.maxAge > base::Duration() && file) {
    const auto entry = co_await readEntry(file);
    // The comparison is strict: with a maxAge of 10 minutes an entry 9 minutes old is used, and
    // one exactly 10 minutes old leads to a request.
    if (entry && DateTime::now().difference(entry->fetchedAt) < options.maxAge) {
      log.recordCacheHit(kind, "fresh cache");
      co_return CachedTextResult{.body = entry->body, .fetchedAt = entry->fetchedAt, .fromCache = isDeviceOffline()};
    }
  }

  // Started after the cache lookup, so the logged times leave that out; for a stored answer they
  // include writing the entry.
  QElapsedTimer stopwatch;
  stopwatch.start();
  // Carries the exception out of the handler, because co_await is not allowed inside a catch block
  // and the fallback below has to await the entry.
  std::exception_ptr failure;
  bool refused = false;
  try {
    const platform::HttpClient http;
    // No longer body than the cache keeps: a card never needs more.
    platform::HttpRequest request{.url = url,
                                  .headers = options.headers,
                                  .timeout = options.timeout,
                                  .maxResponseBytes = kMaxCardCacheEntryBytes,
                                  .cancelToken = options.cancelToken};
    platform::HttpResponse response = co_await http.send(std::move(request));
    // Runs before the test for an empty body, so an empty 200 answer that accepts refuses also
    // counts as a bad reply. The flag is set before the throw because the handler below treats
    // every exception alike and could not tell a refusal from a network error.
    if (response.status == 200 && options.accepts && !options.accepts(response.body)) {
      refused = true;
      throw platform::HttpError(platform::HttpErrorKind::badData, url, 200, "the answer does not read");
    }
    if (response.status == 200 && !response.body.empty()) {
      const DateTime now = DateTime::now();
      if (file) {
        // The body is copied here since the result below moves it out; both carry the same time,
        // so the entry and the answer agree on when it was fetched.
        CardCacheEntry fresh{now, response.body};
        co_await writeEntry(*file, std::move(fresh));
      }
      log.recordNetworkFetch(kind, true, stopwatch.elapsed(), "HTTP 200");
      co_return CachedTextResult{.body = std::move(response.body), .fetchedAt = now};
    }
    const std::string note = "HTTP " + std::to_string(response.status);
    // Only these statuses bring in the old entry: a 503 with an entry returns its body and logs
    // "HTTP 503; stale", while a 404 returns just the status. A 200 with an empty body that was
    // not refused also ends as a bare status.
    if (response.status == 429 || response.status >= 500) {
      if (const auto entry = co_await readEntry(file)) {
        log.recordNetworkFetch(kind, false, stopwatch.elapsed(), note + "; stale");
        co_return CachedTextResult{.body = entry->body, .fetchedAt = entry->fetchedAt, .fromCache = true};
      }
    }
    log.recordNetworkFetch(kind, false, stopwatch.elapsed(), note);
    co_return CachedTextResult{.statusCode = response.status};
  } catch (...) {
    failure = std::current_exception();
  }

  const std::string note = errorTypeName(failure);
  // Reached by every exception from the block above, a refused body and a cancelled request
  // included. The entry is used whatever its age.
  if (const auto entry = co_await readEntry(file)) {
    log.recordNetworkFetch(kind, false, stopwatch.elapsed(), note + "; stale");
    co_return CachedTextResult{
        .body = entry->body, .fetchedAt = entry->fetchedAt, .fromCache = true, .badReply = refused};
  }
  log.recordNetworkFetch(kind, false, stopwatch.elapsed(), note);
  co_return CachedTextResult{.error = failure, .badReply = refused};
}

SourceError sourceErrorOfFetch(std::string source, const CachedTextResult& fetched) {
  // A status of 200 can only mean an empty body here: a refused body arrives as an error without a
  // status.
  if (fetched.statusCode == 200) {
    return {.kind = SourceErrorKind::badReply, .source = std::move(source), .detail = "the answer is empty"};
  }
  if (fetched.statusCode) return sourceErrorOfStatus(std::move(source), *fetched.statusCode);
  // A result with neither body nor status always has its error set by fetchCachedText.
  return sourceErrorOf(std::move(source), fetched.error);
}

SourceResult<nlohmann::json> sourceJsonMap(const SourceResult<std::string>& text, const std::string& source) {
  if (!text) return text.error();
  try {
    // A parse error is turned into the source's error by the handler below, so no exception leaves
    // for malformed text.
    nlohmann::json json = base::parseJson(*text);
    if (!json.is_object()) {
      return SourceError{.kind = SourceErrorKind::badReply, .source = source, .detail = "the answer is no JSON map"};
    }
    return json;
  } catch (...) {
    return sourceErrorOf(source, std::current_exception());
  }
}

QCoro::Task<SourceResult<std::string>> fetchSourceText(std::string source, std::string url, std::string kind,
                                                       CachedFetchOptions options) {
  CachedTextResult fetched = co_await fetchCachedText(std::move(url), std::move(kind), std::move(options));
  if (!fetched.body) co_return sourceErrorOfFetch(std::move(source), fetched);
  // fetchCachedText never returns an empty body from the network, but a stored entry may hold one.
  if (fetched.body->empty()) {
    co_return SourceError{
        .kind = SourceErrorKind::badReply, .source = std::move(source), .detail = "the answer is empty"};
  }
  co_return std::move(*fetched.body);
}

QCoro::Task<SourceResult<nlohmann::json>> fetchSourceJsonMap(std::string source, std::string url, std::string kind,
                                                            CachedFetchOptions options) {
  // Replaces any check the caller put in options. It parses without throwing, because a check that
  // throws would count as a failed request rather than a bad reply.
  options.accepts = [](const std::string& body) {
    const nlohmann::json json = base::parseJsonOrDiscarded(body);
    return !json.is_discarded() && json.is_object();
  };
  CachedTextResult fetched = co_await fetchCachedText(std::move(url), std::move(kind), std::move(options));
  // Tested before the general mapping, which would work from the HttpError of the refusal and lose
  // this detail.
  if (!fetched.body && fetched.badReply) {
    co_return SourceError{
        .kind = SourceErrorKind::badReply, .source = std::move(source), .detail = "the answer is no JSON map"};
  }
  if (!fetched.body) co_return sourceErrorOfFetch(std::move(source), fetched);
  // Parses the body a second time, which matters for entries: accepts is not run on them, so one
  // stored through another function may be no map.
  co_return sourceJsonMap(std::move(*fetched.body), source);
}

namespace detail {

void logJsonParseFailure(const std::string& url, const std::exception_ptr& error) {
  // Only the URL without its query: queries can carry service keys.
  platform::logLine("sunFetchJson parse failed (" + platform::redactedUrl(url) +
                    "): " + platform::describeError(error));
}

SourceError sourceErrorOfFailedFetch(const std::string& source, const std::string& url,
                                     const CachedTextResult& fetched) {
  // An answer with a status is returned without a log line; only failed requests, which carry an
  // exception, are logged below.
  if (fetched.statusCode) return sourceErrorOfStatus(source, *fetched.statusCode);
  platform::logLine("sunFetchJson failed (" + platform::redactedUrl(url) +
                    "): " + platform::describeError(fetched.error));
  SourceError error = sourceErrorOf(source, fetched.error);
  // A fetch never reports offline: the cards say so from the online flag.
  if (error.kind == SourceErrorKind::offline) error.kind = SourceErrorKind::unreachable;
  return error;
}

std::string describeParseFailure(const std::exception_ptr& error) { return platform::describeError(error); }

}  // namespace detail
}  // namespace orvane::common::net
