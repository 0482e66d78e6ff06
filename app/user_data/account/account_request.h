#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/http_client.h"

namespace orvane::user_data {

// One request of the account features to the cloud backend. Only the
// password sign-in sends the device values as headers; the other callers set
// at most the session token.
struct AccountRequest {
  std::string method{};  // "GET", "POST" or "PUT"
  std::string path{};    // below the backend endpoint, starting with "/"
  // Replaces the address's query parameters when given.
  std::optional<std::vector<std::pair<std::string, std::string>>> query{};
  std::optional<nlohmann::json> body{};  // POST and PUT send {} without one
  std::optional<std::string> sessionToken{};
  std::optional<std::string> installationId{};
  std::optional<std::string> hardwareId{};
  std::optional<std::string> platform{};
  std::optional<std::string> deviceName{};
};

// The headers of an account request, in this order: application id, REST
// key, "Content-Type", then the session token (when not empty), installation id, hardware id
// (when not empty), platform and device name (when not empty; sent trimmed,
// as deviceNameHeaderValue writes it) as far as the request gives them.
platform::HttpHeaders accountRequestHeaders(const AccountRequest& request);

// The request's address: the endpoint without one trailing "/", the path,
// and the query (percent-encoded) in place of any the two held.
std::string accountRequestUrl(const std::string& endpoint, const AccountRequest& request);

}  // namespace orvane::user_data
