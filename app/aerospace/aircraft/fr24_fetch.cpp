/*
 * Asks the data-feed host for the aircraft around a point and parses the body, asking again after
 * a pause while the body holds counts only. A run of three such answers ends in an empty result,
 * not an error.
 */
#include "aerospace/aircraft/fr24_fetch.h"

#include "aerospace/aircraft/core/fr24_reply.h"
#include "base/date_time.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/preferences.h"

namespace orvane::aerospace {

std::string fr24FeedHost() {
  // An empty stored string counts as unset and gives the default host.
  std::string host = platform::Preferences::instance().getString(kFr24FeedHostKey).value_or("");
  return host.empty() ? kDefaultFr24FeedHost : host;
}

QCoro::Task<Fr24FetchResult> fetchFr24(double latitude, double longitude, double radiusNm,
                                       Fr24FetchOptions options) {
  constexpr int kAttempts = 3;
  const std::string url = fr24FeedUrl(fr24FeedHost(), latitude, longitude, radiusNm);
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    // Stands outside the try, so a failed request or bad status ends the fetch at once and is not
    // retried.
    const platform::HttpResponse response = (co_await platform::HttpClient().get(url)).ensureSuccess();
    const double nowSec = static_cast<double>(base::DateTime::now().millisecondsSinceEpoch()) / 1000;
    try {
      co_return Fr24FetchResult{.aircraft = parseFr24Feed(response.body, nowSec),
                                .via = attempt == 1 ? "direct" : "direct retry " + std::to_string(attempt)};
    } catch (const Fr24SummaryOnlyError&) {
      // The feed answers with its counts only now and then under load; a
      // moment later it usually answers in full.
    }
    // A handler cannot co_await, so the wait comes after it.
    if (attempt < kAttempts) co_await platform::delay(options.retryWait);
  }
  if (options.onSummaryOnly) options.onSummaryOnly();
  co_return Fr24FetchResult{.via = "summary-only"};
}

}  // namespace orvane::aerospace
