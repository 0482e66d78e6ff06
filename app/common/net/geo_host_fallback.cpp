/*
 * Fetches JSON straight from a geo host and turns to the backend relay when the host is blocked or
 * the attempt throws. The hooks in geoHostServicesPort decide whether a host is blocked and are
 * told how each direct attempt went. Each hook may be empty: without a block test the host is
 * asked directly, and without a relay the fallback gives null.
 */
#include "common/net/geo_host_fallback.h"

#include <QUrl>
#include <exception>
#include <utility>

#include "base/json_parse.h"
#include "common/net/ports.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline net {
namespace {

// Takes its arguments by value so that the coroutine owns them while suspended. The headers and
// time limit in the options are not passed on. A missing relay and a failing one both give null,
// which callers cannot tell apart.
QCoro::Task<nlohmann::json> askRelay(std::string mode, std::string provider, GeoFetchOptions options) {
  const auto relay = geoHostServicesPort.get().relayGeoRequest;
  if (!relay) {
    platform::logLine("[geo] relay not available for " + provider + " " + mode);
    co_return nlohmann::json();
  }
  GeoRelayRequest request{.mode = std::move(mode),
                          .provider = std::move(provider),
                          .key = std::move(options.key),
                          .language = std::move(options.language),
                          .latitude = options.latitude,
                          .longitude = options.longitude,
                          .limit = options.limit,
                          .locations = std::move(options.locations),
                          .query = std::move(options.query),
                          .timestamp = options.timestamp};
  try {
    co_return co_await relay(std::move(request));
  } catch (...) {
    platform::logLine("[geo] relay failed: " + platform::describeError(std::current_exception()));
  }
  co_return nlohmann::json();
}

}  // namespace

QCoro::Task<nlohmann::json> getJsonWithFallback(std::string url, std::string mode, std::string provider,
                                                GeoFetchOptions options) {
  const std::string host = QUrl(QString::fromStdString(url)).host().toStdString();
  // One copy of the hooks serves the whole call, even if the port changes while the request is
  // awaited.
  const GeoHostServices hooks = geoHostServicesPort.get();

  if (hooks.isGeoHostBlocked && hooks.isGeoHostBlocked(host)) {
    if (hooks.probeGeoHost && hooks.isGeoHostDueForProbe && hooks.isGeoHostDueForProbe(host)) {
      // The probe is started but not awaited, so this call still gets its answer from the relay.
      // It must come before the options are moved away below.
      platform::runDetached(hooks.probeGeoHost(url, options.headers, options.timeout));
    }
    co_return co_await askRelay(std::move(mode), std::move(provider), std::move(options));
  }

  try {
    const platform::HttpClient http;
    const platform::HttpResponse response = co_await http.get(url, options.headers, options.timeout);
    // A response counts as a working host before its status or body is examined: a 503 marks the
    // host ok and gives null. A 200 whose body fails to parse is marked ok here and then failed
    // below.
    if (hooks.markGeoHostOk) hooks.markGeoHostOk(host);
    if (response.status != 200) co_return nlohmann::json();
    co_return base::parseJson(response.body);
  } catch (...) {
    platform::logLine("[geo] " + platform::redactedUrl(url) +
                      " failed: " + platform::describeError(std::current_exception()));
  }
  // Reached only after an exception, as the try block otherwise returns. The relay is awaited out
  // here because co_await is not allowed inside a catch handler.
  if (hooks.markGeoHostFailed) hooks.markGeoHostFailed(host);
  co_return co_await askRelay(std::move(mode), std::move(provider), std::move(options));
}

}  // namespace orvane::common::net
