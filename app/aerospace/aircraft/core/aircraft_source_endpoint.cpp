#include "aerospace/aircraft/core/aircraft_source_endpoint.h"

#include <algorithm>
#include <cmath>

#include "base/text_trim.h"

namespace orvane::aerospace {

std::optional<AircraftFeedFormat> parseAircraftFeedFormat(std::optional<std::string_view> name) {
  if (name == "adsb") return AircraftFeedFormat::adsb;
  if (name == "aeroapi") return AircraftFeedFormat::aeroapi;
  return std::nullopt;
}

std::string_view aircraftFeedFormatName(AircraftFeedFormat format) {
  return format == AircraftFeedFormat::aeroapi ? "aeroapi" : "adsb";
}

std::optional<AircraftSourceEndpoint> aircraftSourceEndpointFromJson(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  const auto url = value.find("urlTemplate");
  if (url == value.end() || !url->is_string()) return std::nullopt;
  AircraftSourceEndpoint endpoint;
  endpoint.urlTemplate = std::string(base::trimmedText(url->get_ref<const std::string&>()));
  if (endpoint.urlTemplate.empty()) return std::nullopt;

  if (const auto headers = value.find("headers"); headers != value.end() && headers->is_object()) {
    for (const auto& [name, header] : headers->items()) {
      if (header.is_string()) endpoint.headers[name] = header.get<std::string>();
    }
  }
  if (const auto format = value.find("format"); format != value.end() && !format->is_null()) {
    if (!format->is_string()) throw AircraftSourceEndpointTypeError("aircraft endpoint: \"format\" is not a text");
    endpoint.format = parseAircraftFeedFormat(format->get_ref<const std::string&>()).value_or(AircraftFeedFormat::adsb);
  }
  if (const auto key = value.find("apiKey"); key != value.end() && !key->is_null()) {
    if (!key->is_string()) throw AircraftSourceEndpointTypeError("aircraft endpoint: \"apiKey\" is not a text");
    endpoint.apiKey = key->get<std::string>();
  }
  endpoint.globalDump = value.value("globalDump", nlohmann::json()) == true;
  endpoint.viaWebview = value.value("viaWebview", nlohmann::json()) == true;
  if (const auto poll = value.find("minPollSeconds"); poll != value.end() && poll->is_number()) {
    const double seconds = poll->get<double>();
    // Any positive minimum is at least a second: 0.26 must not round to none at all.
    if (seconds > 0 && seconds < 1e9) endpoint.minPollSeconds = std::max(1, static_cast<int>(std::lround(seconds)));
  }
  return endpoint;
}

nlohmann::json aircraftSourceEndpointToJson(const AircraftSourceEndpoint& endpoint) {
  nlohmann::json json = {
      {"urlTemplate", endpoint.urlTemplate},
      {"headers", endpoint.headers},
      {"format", aircraftFeedFormatName(endpoint.format)},
      {"apiKey", endpoint.apiKey},
      {"globalDump", endpoint.globalDump},
      {"viaWebview", endpoint.viaWebview},
  };
  if (endpoint.minPollSeconds) json["minPollSeconds"] = *endpoint.minPollSeconds;
  return json;
}

}  // namespace orvane::aerospace
