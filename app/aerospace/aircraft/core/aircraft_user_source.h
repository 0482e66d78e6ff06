#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "aerospace/aircraft/core/aircraft_source_config.h"
#include "aerospace/aircraft/core/aircraft_source_endpoint.h"
#include "aerospace/aircraft/core/aircraft_source_kind.h"
#include "common/geo/geo_point.h"
#include "user_data/aircraft_catalogue/core/aircraft_source_catalog_entry.h"

namespace orvane::aerospace {

// The source kind that fetches a user's source: receivers by their own kind,
// a USB dongle as rtlSdr, custom and catalogue sources as custom.
AircraftSourceKind aircraftSourceKindOf(const AircraftSourceConfig& config);

// The receiver's position of a receiver or USB dongle source with both
// coordinates; none otherwise.
std::optional<common::GeoPoint> userSourceReceiverPosition(const AircraftSourceConfig& config);

// The first row of the catalogue with that id; none for none or an unknown id.
std::optional<user_data::AircraftSourceCatalogEntry> catalogueSourceById(
    const std::vector<user_data::AircraftSourceCatalogEntry>& catalogue, std::optional<std::string_view> sourceId);

// How to query a catalogue row with the user's key.
AircraftSourceEndpoint endpointOfCatalogueSource(const user_data::AircraftSourceCatalogEntry& row, std::string apiKey);

// The endpoint of a catalogue source with its trimmed key; none for other
// kinds or a row that is not in the catalogue.
std::optional<AircraftSourceEndpoint> catalogEndpointFor(
    const AircraftSourceConfig& config, const std::vector<user_data::AircraftSourceCatalogEntry>& catalogue);

}  // namespace orvane::aerospace
