#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "common/net/fetch_outcome.h"
#include "common/net/fetched.h"
#include "common/net/source_result.h"
#include "base/date_time.h"
#include "base/duration.h"
#include "base/json_parse.h"
#include "platform/core/http_client.h"

namespace orvane::common::inline net {

// Members carry `{}` so that designated initialisers may leave any out.
struct CachedFetchOptions {
  platform::HttpHeaders headers{};
  // A cache entry younger than this is used without a request; zero never
  // uses one (the entry still stands in for a failed request).
  base::Duration maxAge{};
  std::chrono::milliseconds timeout{20000};  // for the whole request
  // When set, a 200 body (an empty one too) is kept and returned only when
  // this answers true for it, so that an answer the caller cannot read (cut
  // short, an error page served with 200) never replaces the last good one.
  // A refused body is a bad reply: the entry stands in as for a failed
  // request. It runs on the calling thread and should not throw; a check that
  // throws counts as a failed request.
  std::function<bool(const std::string&)> accepts{};
  // Carried by the request; a cancelled request fails as any other.
  platform::HttpCancelToken cancelToken{};
};

struct CachedTextResult {
  // Absent when the fetch failed and no cache entry stood in.
  std::optional<std::string> body{};
  // Now for a body from the network, the entry's time for a cached one.
  std::optional<base::DateTime> fetchedAt{};
  // True for an older entry given in place of a failed request, and for a
  // fresh entry used while the device is offline.
  bool fromCache = false;
  // Set when the server answered with a status that gave no usable body and
  // no cache entry was used.
  std::optional<int> statusCode{};
  // The failure (time-out, network error) when the request failed and no
  // cache entry was used; an HttpError of kind badData for a 200 body that
  // CachedFetchOptions::accepts refused.
  std::exception_ptr error{};
  // True when the server answered 200 with a body that
  // CachedFetchOptions::accepts refused: a bad reply. The body, if any, is
  // then the entry's, marked fromCache.
  bool badReply = false;
};

// GET of a text resource whose last good body per URL is kept in the card
// response cache under `kind` ("tides"). A fresh entry (younger than maxAge)
// is used without a request; a 200 answer with a body (that options.accepts
// takes, when set) replaces the entry; on status 429 or 5xx, a time-out, a
// network error, a 200 body that options.accepts refused or a body longer
// than kMaxCardCacheEntryBytes (its download is aborted; HttpError badData)
// the entry (of any age) is returned instead, marked fromCache. Every request
// and cache use is recorded in networkLog() under `kind`. Never throws.
QCoro::Task<CachedTextResult> fetchCachedText(std::string url, std::string kind, CachedFetchOptions options = {});

// The result of fetchCachedRead: the fetch and what the reader made of it.
template <typename T>
struct CachedReadResult {
  CachedTextResult fetched{};
  // The reader's value of the body, absent without a body or when the reader
  // refused it (an entry kept before it was checked can be refused too).
  std::optional<T> value{};
  // What the reader threw for the last body it refused; empty when it
  // refused by giving none.
  std::exception_ptr readFailure{};
};

// fetchCachedText with `reader` (const std::string& -> std::optional<T>) as
// options.accepts: a body it gives none for or throws on is never kept, and
// the entry stands in for it as for a failed request (fetched.badReply). The
// value it made of a network body is used as it is; an entry's body (a fresh
// one, or one standing in) is read when it is used. Never throws.
template <typename Reader>
auto fetchCachedRead(std::string url, std::string kind, CachedFetchOptions options, Reader reader)
    -> QCoro::Task<CachedReadResult<typename std::invoke_result_t<Reader&, const std::string&>::value_type>> {
  using T = typename std::invoke_result_t<Reader&, const std::string&>::value_type;
  CachedReadResult<T> result;
  auto reads = [&](const std::string& body) {
    result.value.reset();
    result.readFailure = nullptr;
    try {
      result.value = reader(body);
    } catch (...) {
      // Kept for the caller, which names the fault in its own terms.
      result.readFailure = std::current_exception();
    }
    return result.value.has_value();
  };
  options.accepts = reads;
  result.fetched = co_await fetchCachedText(std::move(url), std::move(kind), std::move(options));
  // An empty body the reader took is still no body.
  if (!result.fetched.body) {
    result.value.reset();
    co_return result;
  }
  // An entry (a fresh one, or one standing in for a failure) was not read by
  // the check.
  if (result.fetched.fromCache || !result.value) reads(*result.fetched.body);
  co_return result;
}

// Why a fetch gave no body, as the error of `source`: a status without a
// usable body is an httpStatus error (a 200 without a body a bad reply), a
// failed request keeps its kind (sourceErrorOf).
SourceError sourceErrorOfFetch(std::string source, const CachedTextResult& fetched);

// fetchCachedText as a source's answer: the body (possibly from the cache),
// or the error of `source` saying why there is none; an empty body is a bad
// reply; a body that options.accepts refused and no entry stood in for is a
// bad reply too. Never throws.
QCoro::Task<SourceResult<std::string>> fetchSourceText(std::string source, std::string url, std::string kind,
                                                       CachedFetchOptions options = {});
// The text of a source's answer read as a JSON map: a failed fetch keeps its
// error; an answer that is no JSON map is a badReply of `source`.
SourceResult<nlohmann::json> sourceJsonMap(const SourceResult<std::string>& text, const std::string& source);
// fetchSourceText of an answer that must be a JSON map, read with
// sourceJsonMap. Only a map is kept in the cache: an answer that is no map is
// a badReply of `source`, for which the entry stands in when there is one.
// Never throws.
QCoro::Task<SourceResult<nlohmann::json>> fetchSourceJsonMap(std::string source, std::string url, std::string kind,
                                                            CachedFetchOptions options = {});

struct JsonFetchOptions {
  base::Duration maxAge{};
  std::chrono::milliseconds timeout{15000};
};

namespace detail {

// Logs a body that did not decode or parse ("sunFetchJson parse failed (...)").
void logJsonParseFailure(const std::string& url, const std::exception_ptr& error);
// The error of `source` for a fetch that gave no body: a status without a
// usable body is an httpStatus error; a failed request is logged and keeps its
// kind, except that an offline machine counts as unreachable.
SourceError sourceErrorOfFailedFetch(const std::string& source, const std::string& url,
                                     const CachedTextResult& fetched);
// The text of a parse failure, for a bad reply's detail.
std::string describeParseFailure(const std::exception_ptr& error);

}  // namespace detail

// fetchCachedText, then the body decoded as JSON and handed to `parser`
// (const nlohmann::json& -> T): the value with its fetch time and cache flag,
// or the error of `source`. A body that does not decode or that the parser
// rejects (throws) is a bad reply, also when it came from the cache; such an
// answer from the network never replaces the cache entry, which stands in for
// it as for a failed request. A status without a usable body is an httpStatus
// error, a failed request keeps its kind except that an offline machine counts
// as unreachable. Never throws.
template <typename Parser>
auto sunFetchJson(std::string source, std::string url, Parser parser, std::string kind, JsonFetchOptions options = {})
    -> QCoro::Task<SourceResult<Fetched<std::decay_t<std::invoke_result_t<Parser&, const nlohmann::json&>>>>> {
  using T = std::decay_t<std::invoke_result_t<Parser&, const nlohmann::json&>>;
  std::optional<T> value;
  std::string parseFailure;
  auto readsWith = [&](const std::string& body) {
    value.reset();
    try {
      value.emplace(parser(base::parseJson(body)));
    } catch (...) {
      parseFailure = detail::describeParseFailure(std::current_exception());
      detail::logJsonParseFailure(url, std::current_exception());
    }
    return value.has_value();
  };
  CachedFetchOptions fetchOptions{.maxAge = options.maxAge, .timeout = options.timeout, .accepts = readsWith};
  CachedTextResult fetched = co_await fetchCachedText(url, std::move(kind), std::move(fetchOptions));
  auto badReply = [&] {
    return SourceError{.kind = SourceErrorKind::badReply,
                       .source = source,
                       .detail = parseFailure.empty() ? std::string("the answer did not read") : parseFailure};
  };
  if (!fetched.body && fetched.badReply) co_return badReply();
  if (!fetched.body) co_return detail::sourceErrorOfFailedFetch(source, url, fetched);
  if (fetched.fromCache || !value) readsWith(*fetched.body);
  if (!value) co_return badReply();
  co_return Fetched<T>{.value = std::move(*value), .fetchedAt = fetched.fetchedAt, .fromCache = fetched.fromCache};
}

}  // namespace orvane::common::net
