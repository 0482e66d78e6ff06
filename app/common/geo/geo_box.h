#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::common::inline geo {

// A latitude/longitude box in degrees: south <= north and west <= east. Boxes
// across the 180th meridian are not handled.
struct GeoBox {
  double south = 0;
  double west = 0;
  double north = 0;
  double east = 0;

  bool operator==(const GeoBox&) const = default;

  // [south, west, north, east]: also the box's JSON form.
  std::array<double, 4> asList() const { return {south, west, north, east}; }
  // East-west extent in metres at the mid-latitude (111,320 m per degree of longitude times its cosine).
  double widthMeters() const;
  // Area in square kilometres: widthMeters times the north-south extent at 110,540 m per degree.
  double areaKm2() const;

  // Whether the point lies in the box, bounds included.
  bool contains(const GeoPoint& point) const;
  // Whether `other` lies wholly inside this box, bounds included.
  bool contains(const GeoBox& other) const;
  // Whether the two boxes share an inner area: boxes that only touch along an edge do not overlap.
  bool overlaps(const GeoBox& other) const;
};

// The JSON form of a box, the list [south, west, north, east] (found by the
// JSON library through argument lookup; any JSON type with array()).
template <typename Json>
void to_json(Json& json, const GeoBox& box) {
  const auto list = box.asList();
  json = Json::array({list[0], list[1], list[2], list[3]});
}

// The keys "14/x/y" of the Web Mercator tiles at zoom 14 that cover the box:
// x from the north-west corner's tile to the south-east corner's (outer loop),
// y likewise (inner loop). Latitudes are not clamped and tile numbers not
// bounded; a box with a coordinate that is not finite (or a pole, or a tile
// number beyond 1e15) gives no keys.
std::vector<std::string> outlineTileKeysForBox(const GeoBox& box);

}  // namespace orvane::common::geo
