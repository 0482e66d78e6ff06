#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "common/net/geo_host_fallback.h"

namespace orvane::home {

inline constexpr std::chrono::milliseconds kGeoRelayTimeout{20000};

// Asks the backend's cloud function "orvaneGeoRelay" to make a geo service
// request for us (for hosts the user's network blocks): answers the service's
// body (the "body" of the reply's "result" when both the HTTP status and the
// result's "status" are 200), else null. Never throws; null without a backend
// address.
QCoro::Task<nlohmann::json> relayGeoRequest(common::GeoRelayRequest request);

// The relay's request body: "provider" and "mode" always, the other members
// when given ("key" only when not empty).
nlohmann::json geoRelayBody(const common::GeoRelayRequest& request);

}  // namespace orvane::home
