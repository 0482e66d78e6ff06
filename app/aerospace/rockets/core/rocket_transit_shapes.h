#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "aerospace/rockets/core/plume_altitude_contours.h"
#include "aerospace/rockets/core/plume_cell_regions.h"
#include "aerospace/rockets/core/rocket_transit_map.h"
#include "map/overlays/core/map_shapes.h"
#include "map/overlays/core/rocket_transit_geometry.h"

namespace orvane::aerospace {

inline constexpr const char* kRocketTransitOwner = "rocket_transit";

// The palette colours the transit map is drawn in (0xAARRGGBB).
struct RocketTransitColours {
  std::uint32_t statusGood = 0xFF4CD964u;
  std::uint32_t sun = 0xFFFFCC00u;
  std::uint32_t moon = 0xFFD0D8E8u;
  std::uint32_t rocketSunlit = 0xFFFFD60Au;
};

// The outline of the zone around a transit line part (its rows: latitude,
// longitude, half-width km, ...; ground points).
using TransitZoneOutline = std::function<std::vector<common::GeoPoint>(const std::vector<std::vector<double>>& part)>;

struct RocketTransitShapes {
  std::vector<map::MapPolyline> polylines;
  std::vector<map::MapPolygon> polygons;
};

// `colour` with alpha round(opacity x 255).
std::uint32_t colourAtOpacity(std::uint32_t colour, double opacity);

// The colour of the track segment ending at `later` (rows of the transit
// map's track: latitude, longitude, sunlit 1/0, stage): red during stage 1,
// the sunlit colour when both ends are sunlit, else grey.
std::uint32_t trackSegmentColour(const std::array<double, 4>& earlier, const std::array<double, 4>& later,
                                 const RocketTransitColours& colours);

// A transit line cut where consecutive points are more than 180 degrees of
// longitude apart: the part before under id + "_west", the rest (cut again)
// under id + "_east". Lists of one point or fewer give nothing.
std::vector<std::pair<std::string, std::vector<std::vector<double>>>> splitTransitLine(
    const std::string& id, const std::vector<std::vector<double>>& points);

// The shapes of a transit map with its cell outlines (computePlumeCellRegions
// of the map), in drawing order: cells, contour halos and lines, NOTAM areas,
// track segments, Sun and Moon zones and lines. The fractional layering of
// the map (contours at 0.4 and 0.5 over cells at 0, NOTAM areas at 0.8) is
// kept by the order within a drawing order.
RocketTransitShapes buildRocketTransitShapes(const RocketTransitMap& map, const std::vector<PlumeCellRegion>& cells,
                                             const std::vector<PlumeContour>& contours,
                                             const std::vector<map::NotamArea>& notamAreas,
                                             const RocketTransitColours& colours,
                                             const TransitZoneOutline& zoneOutline);

// The camera that frames [latitude, longitude] points: the box centre and
// min(log2(548.4375 / (lng span x (2 padding + 1))), log2(351.5625 / (lat span x
// (2 padding + 1)))) - 0.4 clamped to 2..maxZoom, spans at least 0.05 degrees.
struct RocketCameraFit {
  common::GeoPoint target{};
  double zoom = 2;
};
RocketCameraFit fitRocketCamera(const std::vector<common::GeoPoint>& points, double padding = 0, double maxZoom = 12);

}  // namespace orvane::aerospace
