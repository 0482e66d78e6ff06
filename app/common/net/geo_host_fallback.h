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
