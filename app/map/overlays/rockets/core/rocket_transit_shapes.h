#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "map/overlays/core/map_shapes.h"
#include "map/overlays/core/rocket_transit_geometry.h"
#include "map/overlays/rockets/core/rocket_transit_map.h"

namespace orvane::map {

inline constexpr const char* kRocketTransitOwner = "rocket_transit";

// The palette colours the transit map is drawn in (0xAARRGGBB).
struct RocketTransitColours {
  std::uint32_t statusGood = 0xFF4CD964u;
  std::uint32_t sun = 0xFFFFCC00u;
  std::uint32_t moon = 0xFFD0D8E8u;
  std::uint32_t rocketSunlit = 0xFFFFD60Au;
};

// The outline of the zone around a transit line part (ground points).
using TransitZoneOutline = std::function<std::vector<common::GeoPoint>(const std::vector<std::vector<double>>& part)>;

struct RocketTransitShapes {
  std::vector<MapPolyline> polylines;
  std::vector<MapPolygon> polygons;
};

// `colour` with alpha round(opacity x 255).
std::uint32_t colourAtOpacity(std::uint32_t colour, double opacity);

// The colour of the track segment ending at `later`: red during phase 1 (a
// point of fewer than four values counts as phase 2), the sunlit colour when
// both ends are sunlit, else grey.
std::uint32_t trackSegmentColour(const std::vector<double>& earlier, const std::vector<double>& later,
                                 const RocketTransitColours& colours);

// A transit line cut where consecutive points are more than 180 degrees of
// longitude apart: the part before under id + "_west", the rest (cut again)
// under id + "_east". Lists of one point or fewer give nothing.
std::vector<std::pair<std::string, std::vector<std::vector<double>>>> splitTransitLine(
    const std::string& id, const std::vector<std::vector<double>>& points);

// The shapes of a transit map, in drawing order: cells, contour halos and
// lines, NOTAM areas, track segments, Sun and Moon zones and lines. The
// fractional layering of the map (contours at 0.4 and 0.5 over cells at 0,
// NOTAM areas at 0.8) is kept by the order within a drawing order.
RocketTransitShapes buildRocketTransitShapes(const RocketLayerTransitMap& map, const std::vector<RocketElevationContour>& contours,
                                             const std::vector<NotamArea>& notamAreas,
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

}  // namespace orvane::map
