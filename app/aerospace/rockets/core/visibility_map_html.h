#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "aerospace/rockets/core/rocket_transit_map.h"

namespace orvane::aerospace {

// Where the visibility map page loads its map library and tiles from, and
// the palette colours it draws with ("#rrggbb").
struct VisibilityMapHtmlOptions {
  // The folder of leaflet.js and leaflet.css, ending in "/".
  std::string libraryBaseUrl = "qrc:/web/leaflet/";
  // Leaflet's {s}/{z}/{x}/{y} form.
  std::string tileUrlTemplate = "https://{s}.tile.openstreetmap.org/{z}/{x}/{y}.png";
  std::string darkSkyColour = "#4cd964";    // statusGood
  std::string sunlitTrackColour = "#ffd60a";  // rocketSunlit
  std::string sunColour = "#ffc107";
  std::string moonColour = "#b0bec5";
};

// The fixed colour of the brighter-sky cells.
inline constexpr const char* kBrighterSkyCellColour = "#bf5af2";

// Whether the page has a region to show: in plume mode any cell or transit
// point, in passivation mode any cell; never without a map.
bool hasVisibleRegion(bool passivationMode, const std::optional<RocketTransitMap>& map);

// The page's embedded data D: pad, apex, cells, track, step, sun and moon
// transit rows, in that order.
nlohmann::ordered_json visibilityMapJson(const RocketTransitMap& map);

// The self-contained HTML5 page of the map: Leaflet 1.9.4, the tile layer
// (maximum zoom 11), the cells, the flight path coloured per segment, the
// transit lines with their end marks, the pad, and a view fitted to all of
// them enlarged by 8 % each side.
std::string buildVisibilityMapHtml(const RocketTransitMap& map, const VisibilityMapHtmlOptions& options = {});

}  // namespace orvane::aerospace
