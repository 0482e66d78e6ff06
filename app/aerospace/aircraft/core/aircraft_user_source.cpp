/*
 * Turns a user's configured aircraft source into what a fetch needs: its source kind, the
 * receiver's position and, for a catalogue source, an endpoint. The catalogue path runs from the
 * config's id through a row lookup to an endpoint that carries the row's settings and the user's
 * key. Nothing is stored here; a value that cannot be worked out comes back as none.
 */
#include "aerospace/aircraft/core/aircraft_user_source.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/text_trim.h"

namespace orvane::aerospace {

AircraftSourceKind aircraftSourceKindOf(const AircraftSourceConfig& config) {
  switch (config.type) {
    case AirplaneUserSourceType::receiver: return AircraftSourceKind::receiver;
    case AirplaneUserSourceType::tcpSbs: return AircraftSourceKind::tcpSbs;
    case AirplaneUserSourceType::usbRtlSdr: return AircraftSourceKind::rtlSdr;
    // Both kinds share the return after the switch, which also catches a value outside the enum.
    case AirplaneUserSourceType::custom:
    case AirplaneUserSourceType::catalog: break;
  }
  return AircraftSourceKind::custom;
}

std::optional<common::GeoPoint> userSourceReceiverPosition(const AircraftSourceConfig& config) {
  const bool receiver =
      config.type == AirplaneUserSourceType::receiver || config.type == AirplaneUserSourceType::usbRtlSdr;
  // Tests whether the coordinates are set, not their value, so latitude 0 or longitude 0 still
  // counts as a position.
  if (!receiver || !config.latitude || !config.longitude) return std::nullopt;
  return common::GeoPoint{*config.latitude, *config.longitude};
}

std::optional<user_data::AircraftSourceCatalogEntry> catalogueSourceById(
    const std::vector<user_data::AircraftSourceCatalogEntry>& catalogue, std::optional<std::string_view> sourceId) {
  if (!sourceId) return std::nullopt;
  const auto found = std::ranges::find(catalogue, *sourceId, &user_data::AircraftSourceCatalogEntry::sourceId);
  if (found == catalogue.end()) return std::nullopt;
  // Returns a copy, so the result stays valid when the catalogue changes.
  return *found;
}

AircraftSourceEndpoint endpointOfCatalogueSource(const user_data::AircraftSourceCatalogEntry& row, std::string apiKey) {
  return {
      .urlTemplate = row.urlTemplate,
      .headers = row.headers,
      // The catalogue reader accepts only known format names.
      .format = parseAircraftFeedFormat(row.format).value_or(AircraftFeedFormat::adsb),
      .apiKey = std::move(apiKey),
      .globalDump = row.globalDump,
      .viaWebview = row.viaWebview,
      .minPollSeconds = row.minPollSeconds ? std::optional<int>(static_cast<int>(std::min<std::int64_t>(
                                                 *row.minPollSeconds, std::numeric_limits<int>::max())))
                                           : std::nullopt,
  };
}

std::optional<AircraftSourceEndpoint> catalogEndpointFor(
    const AircraftSourceConfig& config, const std::vector<user_data::AircraftSourceCatalogEntry>& catalogue) {
  if (config.type != AirplaneUserSourceType::catalog) return std::nullopt;
  const auto row = catalogueSourceById(catalogue, config.catalogId);
  if (!row) return std::nullopt;
  // A missing key becomes the empty text, not a failure.
  return endpointOfCatalogueSource(*row, std::string(base::trimmedText(config.apiKey.value_or(""))));
}

}  // namespace orvane::aerospace
