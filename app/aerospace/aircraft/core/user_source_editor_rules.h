#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "aerospace/aircraft/core/aircraft_source_config.h"
#include "common/geo/geo_point.h"

namespace orvane::aerospace {

// The four texts of the user-source editor.
struct UserSourceEditorFields {
  std::string name;
  std::string url;
  std::string latitude;
  std::string longitude;
};

// Whether the editor shows the URL field for a type (all but usbRtlSdr).
bool userSourceShowsUrl(AirplaneUserSourceType type);
// Whether the editor shows the position fields (receiver and usbRtlSdr).
bool userSourceShowsLocation(AirplaneUserSourceType type);

// The source the editor saves, or none when the tap must do nothing: a blank
// name, a blank URL where the URL is shown, or position texts that do not
// both read as numbers within −90..90 and −180..180 where the position is shown. The id is the edited
// source's, else `nowMicroseconds` (since 1970-01-01T00:00:00Z) in decimal;
// name and URL are trimmed; other types drop the position; no catalogue id
// and no key.
std::optional<AircraftSourceConfig> editedAircraftSource(const UserSourceEditorFields& fields,
                                                         AirplaneUserSourceType type,
                                                         const std::optional<AircraftSourceConfig>& editing,
                                                         std::int64_t nowMicroseconds);

// The editor's position field text of a coordinate: 6 decimals; empty for none.
std::string sourceCoordinateText(std::optional<double> degrees);

// Where "use current location" puts the source: the device position unless
// both its coordinates are exactly 0 (no fix yet), then the map centre; none
// when neither is known.
std::optional<common::GeoPoint> sourceLocationFrom(const common::GeoPoint& device,
                                                   const std::optional<common::GeoPoint>& mapCentre);

// What the catalogue key dialog's Save closes with: the trimmed key, or none
// (the tap does nothing) when it is empty and the entry requires a key.
std::optional<std::string> confirmedCatalogueKey(std::string_view text, bool requiresKey);

}  // namespace orvane::aerospace
