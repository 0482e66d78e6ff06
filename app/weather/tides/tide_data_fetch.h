#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "base/duration.h"
#include "common/net/cached_fetch.h"
#include "weather/tides/tide_services.h"

namespace orvane::weather {

using common::net::FetchOutcome;

namespace detail {
// The outcome of a text fetch without a body: a body the reader rejected
// badData, 404 notFound, another status server, no reply at all offline.
FetchOutcome tideTextOutcome(const common::net::CachedTextResult& fetched);
// Logs "tide text parse failed (<url>): <exception>".
void logTideTextParseFailure(const std::string& url, const std::exception_ptr& error);
}  // namespace detail

// One GET of a tide service's text answer through the card cache (kind
// "tides"), then `reader` (const std::string& body -> T, may throw) on the
// body. A cached body younger than `maxAge` is used without a request (zero
// always asks). A reader that throws gives a bad reply; the body it rejected
// never replaces the cache entry, which stands in for it as for a failed
// request. Errors are those of `source`, with the outcomes of
// detail::tideTextOutcome. Never throws.
template <typename Reader>
auto fetchTideData(std::string source, std::string url, Reader reader, base::Duration maxAge,
                   std::chrono::milliseconds timeout = std::chrono::seconds(20))
    -> QCoro::Task<
        common::SourceResult<common::Fetched<std::decay_t<std::invoke_result_t<Reader&, const std::string&>>>>> {
  using T = std::decay_t<std::invoke_result_t<Reader&, const std::string&>>;
  std::optional<T> value;
  // The reader is the acceptance check, so that a body it rejects is never
  // kept; the value it made of the network body is used as it is.
  auto readsWith = [&](const std::string& body) {
    value.reset();
    try {
      value.emplace(reader(body));
    } catch (...) {
      detail::logTideTextParseFailure(url, std::current_exception());
    }
    return value.has_value();
  };
  // A local, not a braced temporary: GCC 12 destroys aggregate temporaries of
  // a co_await expression twice.
  common::net::CachedFetchOptions options{.maxAge = maxAge, .timeout = timeout, .accepts = readsWith};
  common::net::CachedTextResult fetched = co_await common::net::fetchCachedText(url, kTideCacheKind, std::move(options));
  if (!fetched.body) co_return common::sourceErrorOfOutcome(std::move(source), detail::tideTextOutcome(fetched));
  // An entry (a fresh one, or one standing in for a failure) was not read by
  // the check.
  if (fetched.fromCache || !value) readsWith(*fetched.body);
  if (!value) co_return common::sourceErrorOfOutcome(std::move(source), FetchOutcome::badData);
  co_return common::Fetched<T>{
      .value = std::move(*value), .fetchedAt = fetched.fetchedAt, .fromCache = fetched.fromCache};
}

}  // namespace orvane::weather
