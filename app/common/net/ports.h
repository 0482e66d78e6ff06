#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "common/net/geo_host_fallback.h"
#include "common/state/core/port_registry.h"
#include "platform/core/http_client.h"

namespace orvane::common::inline net {

// The block list of failing geo hosts and the backend relay, which belong to
// the place-search and provider-credential services. Where one is empty,
// getJsonWithFallback treats every host as healthy, records nothing, and a
// relay request answers null ("not available").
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
inline Port<GeoHostServices> geoHostServicesPort{"common/net/GeoHostServices", PortNeed::optional};

}  // namespace orvane::common::net
