/*
 * Sends one geo service request through the backend and unwraps the nested reply. relayGeoRequest
 * has geoRelayBody turn the request into JSON, posts it with the backend's auth headers and then
 * checks the reply layer by layer. A null value stands alike for no backend address, a non-200
 * status, a reply of the wrong shape and a thrown error; the log records just the HTTP status and
 * the exceptions.
 */
#include "home/search/geo_relay.h"

#include <exception>
#include <utility>

#include "base/json_parse.h"
#include "common/backend/backend_settings.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::home {

nlohmann::json geoRelayBody(const common::GeoRelayRequest& request) {
  nlohmann::json body = nlohmann::json::object();
  body["provider"] = request.provider;
  body["mode"] = request.mode;
  if (request.query) body["query"] = *request.query;
  if (request.latitude) body["latitude"] = *request.latitude;
  if (request.longitude) body["longitude"] = *request.longitude;
  if (request.locations) body["locations"] = *request.locations;
  if (request.timestamp) body["timestamp"] = *request.timestamp;
  if (request.language) body["language"] = *request.language;
  if (request.limit) body["limit"] = *request.limit;
  // An empty key counts as unset, unlike the other optional members, which are written whenever
  // they hold a value.
  if (request.key && !request.key->empty()) body["key"] = *request.key;
  return body;
}

// The request is taken by value because the coroutine still reads it after co_await, when a
// caller's temporary could be gone.
QCoro::Task<nlohmann::json> relayGeoRequest(common::GeoRelayRequest request) {
  const std::string base = common::backendBaseUrl();
  if (base.empty()) co_return nlohmann::json();
  const std::string url = base + "/functions/orvaneGeoRelay";
  try {
    platform::HttpHeaders headers = common::backendAuthHeaders();
    headers.emplace_back("Content-Type", "application/json");
    const platform::HttpClient http;
    const platform::HttpResponse response =
        co_await http.post(url, geoRelayBody(request).dump(), std::move(headers), kGeoRelayTimeout);
    if (response.status != 200) {
      // Provider, mode and status are logged, but neither the query nor the key.
      platform::logLine("[geo] relay " + request.provider + " " + request.mode + " answered " +
                        std::to_string(response.status));
      co_return nlohmann::json();
    }
    const nlohmann::json reply = base::parseJson(response.body);
    if (!reply.is_object()) co_return nlohmann::json();
    const auto result = reply.find("result");
    if (result == reply.end() || !result->is_object()) co_return nlohmann::json();
    const auto status = result->find("status");
    // This is the geo service's own status, apart from the backend's HTTP status above. It must be
    // a JSON number: the text "200" is refused.
    if (status == result->end() || !status->is_number() || status->get<double>() != 200) co_return nlohmann::json();
    const auto body = result->find("body");
    if (body == result->end()) co_return nlohmann::json();
    // `body` points into `reply`, which ends with this block, so the value is copied out.
    co_return std::as_const(*body);
  } catch (...) {
    platform::logLine("[geo] relay " + request.provider + " " + request.mode +
                      " failed: " + platform::describeError(std::current_exception()));
  }
  co_return nlohmann::json();
}

}  // namespace orvane::home
