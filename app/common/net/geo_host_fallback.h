#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/http_client.h"

namespace orvane::common::inline net {

// What the backend relay is asked for a geo service request.
struct GeoRelayRequest {
  std::string mode{};      // the kind of request ("timezone")
  std::string provider{};  // the service ("google")
  std::optional<std::string> key{};
  std::optional<std::string> language{};
  std::optional<double> latitude{};
  std::optional<double> longitude{};
  std::optional<int> limit{};
  std::optional<std::string> locations{};
  std::optional<std::string> query{};
  std::optional<std::int64_t> timestamp{};
};

// The block list of failing geo hosts and the backend relay, which belong to
// the place-search and provider-credential services; start-up fills them in.
// Where one is empty, getJsonWithFallback treats every host as healthy,
// records nothing, and a relay request answers null ("not available").
struct GeoHostServices {
  std::function<bool(const std::string& host)> isGeoHostBlocked{};
  // The host's recorded failure is at least 24 hours old and no probe runs.
  std::function<bool(const std::string& host)> isGeoHostDueForProbe{};
  std::function<void(const std::string& host)> markGeoHostOk{};
  std::function<void(const std::string& host)> markGeoHostFailed{};
  // One GET of the URL that clears or renews the host's block.
  std::function<QCoro::Task<>(std::string url, platform::HttpHeaders headers, std::chrono::milliseconds timeout)>
      probeGeoHost{};
  // The service's body from the backend relay, or null.
  std::function<QCoro::Task<nlohmann::json>(GeoRelayRequest request)> relayGeoRequest{};
};

// Installs the services and returns the previous ones.
GeoHostServices setGeoHostServices(GeoHostServices services);

struct GeoFetchOptions {
  platform::HttpHeaders headers{};
  std::chrono::milliseconds timeout{8000};
  // Passed on to the relay.
  std::optional<std::string> key{};
  std::optional<std::string> language{};
  std::optional<double> latitude{};
  std::optional<double> longitude{};
  std::optional<int> limit{};
  std::optional<std::string> locations{};
  std::optional<std::string> query{};
  std::optional<std::int64_t> timestamp{};
};

// GET of a JSON resource of a geo service that avoids hosts which recently
// failed: a blocked host is not asked (a probe starts when one is due) and the
// backend relay answers in its place; a request, decoding or parse failure
// blocks the host and asks the relay; a reply other than 200 gives null
// without the relay. Answers the decoded value, or null. Never throws.
QCoro::Task<nlohmann::json> getJsonWithFallback(std::string url, std::string mode, std::string provider,
                                                GeoFetchOptions options = {});

}  // namespace orvane::common::net
