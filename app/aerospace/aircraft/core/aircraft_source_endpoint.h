#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvane::aerospace {

// The reply format of a URL-based source: ADS-B JSON of the readsb family or
// an AeroAPI flight search.
enum class AircraftFeedFormat { adsb, aeroapi };

// The format of an exact member name; none for anything else.
std::optional<AircraftFeedFormat> parseAircraftFeedFormat(std::optional<std::string_view> name);
std::string_view aircraftFeedFormatName(AircraftFeedFormat format);

// How to query one URL-based source. The template's placeholders ({lat},
// {lon}, {lng}, {radius}, {radiusKm}, {latMin}, {latMax}, {lonMin}, {lonMax},
// {key}) and {key} in header values are expanded by the fetcher.
struct AircraftSourceEndpoint {
  std::string urlTemplate;  // trimmed, never empty
  std::map<std::string, std::string> headers;
  AircraftFeedFormat format = AircraftFeedFormat::adsb;
  std::string apiKey;
  bool globalDump = false;  // the reply is not limited to the query area
  bool viaWebview = false;  // readable only through the web-view fetcher
  std::optional<int> minPollSeconds{};

  bool operator==(const AircraftSourceEndpoint&) const = default;
};

// A stored endpoint whose "format" or "apiKey" is not a text; the readers of
// stored values treat the whole endpoint as missing.
class AircraftSourceEndpointTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The endpoint of its stored JSON form; none without an object or a
// non-blank "urlTemplate". Throws AircraftSourceEndpointTypeError (see above).
std::optional<AircraftSourceEndpoint> aircraftSourceEndpointFromJson(const nlohmann::json& value);
nlohmann::json aircraftSourceEndpointToJson(const AircraftSourceEndpoint& endpoint);

}  // namespace orvane::aerospace
