#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::map {

// The two families of popular places of the popularity heat map; the member
// names are part of the tile keys.
enum class HeatKind { landmark, cameraLocation };

// One popular place: where, how popular (at least 1) and what kind.
struct HeatPoint {
  common::GeoPoint location{};
  int weight = 1;
  HeatKind kind = HeatKind::landmark;
  friend bool operator==(const HeatPoint&, const HeatPoint&) = default;
};

// The smallest latitude/longitude box (degrees) holding a view's corners.
struct ViewportBox {
  double south = 0;
  double west = 0;
  double north = 0;
  double east = 0;
  friend bool operator==(const ViewportBox&, const ViewportBox&) = default;
};

// A 1 x 1 degree cell: the floors of its south-west corner's degrees.
struct HeatCell {
  int latCell = 0;
  int lngCell = 0;
  friend bool operator==(const HeatCell&, const HeatCell&) = default;
};

// The most cells one view may load at once; a wider view loads nothing.
inline constexpr int kMaxVisibleHeatCells = 144;

// "landmark" or "cameraLocation".
std::string_view heatKindName(HeatKind kind);
// "<kind>:<latCell>:<lngCell>", for example "landmark:-34:151".
std::string heatTileKey(HeatKind kind, int latCell, int lngCell);
// The cell of a point, by the floor of its degrees.
HeatCell heatCellOf(double latitude, double longitude);

// The cells of a box row by row from the southern row, west to east; none
// when the box covers more than kMaxVisibleHeatCells cells or is not a box
// of finite degrees.
std::optional<std::vector<HeatCell>> visibleHeatCells(const ViewportBox& box);

// Whether the point lies in the box, edges included.
bool boxContains(const ViewportBox& box, const common::GeoPoint& point);

// The box of a view's corner points: the smallest and largest latitude and
// longitude among them.
ViewportBox boxOfCorners(const std::vector<common::GeoPoint>& corners);

// The text that identifies what a popularity heat image is made of: the view
// size and pixel ratio, the switches, the four corners and every point; two
// different inputs never give the same text.
std::string heatSignature(double width, double height, double pixelRatio, const std::vector<common::GeoPoint>& corners,
                          const std::vector<HeatPoint>& points, bool cameraLocationsOn, bool landmarksOn);

}  // namespace orvane::map
