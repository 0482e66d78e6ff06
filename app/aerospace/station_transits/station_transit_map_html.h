#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::common::inline l10n {
class AppLocalizations;
}

namespace orvane::aerospace {

// What the station transit map shows: a station's ground track and ground
// point, the observer, and for a computed pass the transit centre and the
// corridor where the transit can be shot. Degrees.
struct StationTransitMapData {
  std::string stationName;
  common::GeoPoint observer;
  common::GeoPoint subpoint;
  std::vector<common::GeoPoint> track;
  std::vector<common::GeoPoint> corridorCenter;
  std::vector<common::GeoPoint> corridorBorderA;
  std::vector<common::GeoPoint> corridorBorderB;
  std::optional<common::GeoPoint> center;
  std::optional<std::vector<common::GeoPoint>> corridorPolygon;
  // A computed pass is shown; without one the map follows the station live.
  bool hasPass = false;
};

// The area from which all selected satellites transit together: the same
// disc at the same instant (strict), or within a window of minutes.
struct SimultaneousRegion {
  std::vector<common::GeoPoint> polygon;
  bool strict = true;
  int windowMinutes = 0;
};

// The standard OpenStreetMap raster tiles.
inline constexpr const char* kOpenStreetMapTileUrl = "https://{s}.tile.openstreetmap.org/{z}/{x}/{y}.png";
// Where the page's document stands: its map library comes from the app's
// resources under ":/web/leaflet/".
inline constexpr const char* kStationTransitMapBaseUrl = "qrc:/web/station_transit_map.html";

// The embedded data object D of the page, members in page order.
nlohmann::ordered_json stationTransitMapObject(const StationTransitMapData& data,
                                               const common::AppLocalizations& messages,
                                               const std::optional<SimultaneousRegion>& region);

// The complete HTML document of the station transit map: Leaflet from the
// app's resources, tiles from `tileUrlTemplate` (Leaflet's {s}/{z}/{x}/{y}
// form), the layers of the data, the initial view, and the function
// "updateStation" through which the live view moves the station.
std::string buildStationTransitMapHtml(const StationTransitMapData& data, const common::AppLocalizations& messages,
                                       const std::optional<SimultaneousRegion>& region,
                                       const std::string& tileUrlTemplate = kOpenStreetMapTileUrl);

// Reads the page's data from route arguments: {"stationName", "observer",
// "subpoint", "track", "center", "corridorPolygon", "corridorCenter",
// "corridorBorderA", "corridorBorderB", "pass", "simultaneousRegion":
// {"polygon", "strict", "windowMinutes"}}, points as [latitude, longitude].
// Throws std::invalid_argument naming the member that is missing or wrong.
std::pair<StationTransitMapData, std::optional<SimultaneousRegion>> stationTransitMapFromJson(
    const nlohmann::json& arguments);

}  // namespace orvane::aerospace
