#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "map/surface/core/osm_poi.h"

namespace orvane::planning {

using map::OsmPoi;
using map::OsmPoiKind;

// The rules of the OpenStreetMap viewpoints layer of the home map: the
// Overpass query, the reading of an answer's tags and view directions, the
// boxes around the view and which POIs are shown.

// A box in degrees.
struct OsmPoiBox {
  double south = 0;
  double north = 0;
  double west = 0;
  double east = 0;
  friend bool operator==(const OsmPoiBox&, const OsmPoiBox&) = default;

  // `inner` lies within this box, edges included.
  bool contains(const OsmPoiBox& inner) const;
};

// The kind's dot colour, opaque 0xFFRRGGBB.
std::uint32_t osmPoiKindColour(OsmPoiKind kind);
// The kind's label message key ("osm_poi_viewpoint", ...).
const char* osmPoiKindMessageKey(OsmPoiKind kind);

// The Overpass QL text of the five kinds in the box, at most 600 elements
// with their tags (and the centre of ways and relations).
std::string buildOsmPoiQuery(double south, double north, double west, double east);

// The kind of an element by its tags (a JSON object of tag values), the
// first match of viewpoint, lighthouse, observation tower, waterfall, arch.
std::optional<OsmPoiKind> osmPoiKindForTags(const nlohmann::json& tags);

// A view direction: both ends in degrees, or neither.
struct OsmDirectionRange {
  std::optional<double> from{};
  std::optional<double> to{};
  friend bool operator==(const OsmDirectionRange&, const OsmDirectionRange&) = default;
};
// The "direction" tag: a bearing or a compass point, a range "a-b", or
// "ALL"/"360" (0..360); neither end for anything else or a value that is no text.
OsmDirectionRange parseOsmDirectionRange(const nlohmann::json& value);
// A decimal number reduced to [0, 360), or one of the 16 upper-case compass points.
std::optional<double> parseCompassBearing(std::string_view text);

// The wedge's width (degrees): 360 for a full turn, 50 for a single
// direction, else the clockwise range. Needs both ends.
double osmPoiViewSpan(const OsmPoi& poi);
// The middle of the view direction, none without one.
std::optional<double> osmPoiViewCenter(const OsmPoi& poi);

// The box of a view of `width` x `height` logical pixels centred on
// (latitude, longitude) at a Web Mercator zoom, grown by `margin` (0.15 =
// 15 %) on each side.
OsmPoiBox poiBoxForViewport(double latitude, double longitude, double width, double height, double zoom,
                            double margin);

// The box snapped outward to the 0.05 degree grid, and the cache key of its
// answer: "poi:" south ":" west ":" north ":" east with two decimals.
OsmPoiBox snapOsmPoiBox(const OsmPoiBox& box);
std::string osmPoiCacheKey(const OsmPoiBox& snapped);

// The POIs of an Overpass answer, in element order; elements without a kind
// or a position are skipped. Reading stops at the first element that cannot
// be read, keeping what came before it; `error` then says what was wrong.
struct OsmPoiAnswer {
  std::vector<OsmPoi> pois{};
  std::optional<std::string> error{};
};
OsmPoiAnswer readOsmPoiAnswer(std::string_view text);

// The POIs inside the box, in loaded order; beyond 250 the nearest 250 to
// the centre (great-circle distance), nearest first.
std::vector<OsmPoi> osmPoisInView(const std::vector<OsmPoi>& loaded, const OsmPoiBox& visible, double centreLatitude,
                                  double centreLongitude);

// The marker's title: the Chinese name for a Chinese display language when
// set, else the name, else the kind's label.
std::string osmPoiMarkerLabel(const OsmPoi& poi, bool chinese, const std::string& kindLabel);

}  // namespace orvane::planning
