#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/overlays/core/map_shapes.h"
#include "map/regions/core/kml_geometry_commands.h"

namespace orvane::map {

// The overlay commands a marker or an imported track carries in its model
// field: paths, sight lines and circle guide rings as point lists, areas and
// circles as outer rings, or the styled regions of a region text
// ("kml_region " and its JSON), whose outer rings then stand in `polygons`
// index-aligned with `regions`. `errors` holds one text per rejected line.
struct KmlOverlay {
  std::vector<MapPolygon> regions{};
  std::vector<GeoPoints> polylines{};
  std::vector<GeoPoints> polygons{};
  std::vector<std::string> errors{};

  // No polylines and no polygons.
  bool isEmpty() const { return polylines.empty() && polygons.empty(); }

  // One polygon per entry of `polygons`, with the id prefix + "_kml_polygon_" + i
  // ("kml_polygon_" + i without a prefix). Without regions it takes the given
  // stroke, width and fill and has no holes; with regions it takes region i's
  // stroke, width and holes, and `regionFill` (when given) or region i's fill.
  std::vector<MapPolygon> buildMapShapes(std::string_view prefix = {}, int zIndex = 0,
                                         std::uint32_t fill = 0x22FFFFFFu, std::uint32_t stroke = 0xFFFFFFFFu,
                                         double strokeWidth = 1,
                                         std::optional<std::uint32_t> regionFill = std::nullopt) const;
  // One polyline per entry of `polylines`, id prefix + "_kml_polyline_" + i, width 2.
  std::vector<MapPolyline> buildMapPolylines(std::uint32_t colour, std::string_view prefix = {}, int zIndex = 0) const;

  friend bool operator==(const KmlOverlay&, const KmlOverlay&) = default;
};

// Reads an overlay text. Command lines (split at "\n", trimmed, "#" lines and
// blank lines skipped, tokens split on white space) each add shapes, add one
// error, or are ignored when their first token is no command. A region text
// that cannot be read gives no regions and one error naming what was wrong.
// Never throws for bad input.
KmlOverlay parseKmlOverlayId(std::string_view text);

// The overlay with each region's outer ring and holes thinned for display at
// a tolerance of the regions' extent / 50 000, clamped to 0.5..20 metres;
// regions (and holes) that thin to nothing are dropped. An overlay without
// regions comes back unchanged.
KmlOverlay simplifyKmlOverlay(const KmlOverlay& overlay);

// The footprint of an overlay text: none unless the text holds "kml_polygon"
// somewhere; else the overlay's area rings, none when it has none. Circles
// and regions are no footprint.
std::optional<std::vector<GeoPoints>> footprintPolygonsOfText(std::string_view text);

// The process-wide cache of overlays drawn on the map, simplified, by a key
// of the marker id, ":" and a revision text; none for a text that gives no
// overlay. UI thread.
std::map<std::string, std::optional<KmlOverlay>>& kmlOverlayCache();

}  // namespace orvane::map
