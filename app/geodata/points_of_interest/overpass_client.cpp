/*
 * Sends a query to the Overpass endpoint as a form post and gives back the raw reply text. Request
 * failures and non-success statuses are both logged and become an empty result, so callers need
 * not catch them.
 */
#include "geodata/points_of_interest/overpass_client.h"

#include <QByteArray>
#include <chrono>
#include <utility>

#include "platform/core/http_client.h"
#include "platform/core/log.h"

namespace orvane::geodata {

// Returned by reference: assigning to it redirects later queries.
std::string& overpassEndpoint() {
  static std::string endpoint = "https://overpass-api.de/api/interpreter";
  return endpoint;
}

QCoro::Task<std::optional<std::string>> postOverpassQuery(std::string query) {
  const std::string settings = "[out:json][timeout:25];";
  // Percent-encoding keeps characters such as "&" and "+" in the query from being read as form
  // syntax; "[" becomes "%5B".
  const std::string body =
      "data=" + QByteArray::fromStdString(settings + query).toPercentEncoding().toStdString();
  // Copied so that the log names the address really used, even if it changes during the wait.
  const std::string endpoint = overpassEndpoint();
  try {
    const platform::HttpResponse response =
        co_await platform::HttpClient().post(endpoint, body, {{"Content-Type", "application/x-www-form-urlencoded"}},
                                             std::chrono::seconds(30));
    if (!response.ok()) {
      platform::logLine("[osm poi] Overpass " + endpoint + " answered " + std::to_string(response.status));
      co_return std::nullopt;
    }
    co_return std::as_const(response.body);
  } catch (const std::exception& error) {
    platform::logLine("[osm poi] Overpass " + endpoint + " failed: " + error.what());
    co_return std::nullopt;
  }
}

}  // namespace orvane::geodata
