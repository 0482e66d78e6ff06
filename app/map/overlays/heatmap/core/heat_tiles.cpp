/*
 * Does the cell, box and text arithmetic behind the popularity heat map, without any state. Views
 * become boxes, boxes become lists of one-degree cells, and cells become tile keys; heatSignature
 * separately writes an image's inputs as one text for comparison. Coordinates are compared as
 * plain numbers, with no wrapping of longitudes.
 */
#include "map/overlays/heatmap/core/heat_tiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace orvane::map {
namespace {

// The shortest text that reads back as the same double.
std::string numberText(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace

std::string_view heatKindName(HeatKind kind) {
  return kind == HeatKind::landmark ? "landmark" : "cameraLocation";
}

std::string heatTileKey(HeatKind kind, int latCell, int lngCell) {
  return std::string(heatKindName(kind)) + ":" + std::to_string(latCell) + ":" + std::to_string(lngCell);
}

HeatCell heatCellOf(double latitude, double longitude) {
  // floor, not truncation: -33.87 belongs to cell -34. Truncating would give -33 and merge the
  // cells on both sides of zero.
  return {static_cast<int>(std::floor(latitude)), static_cast<int>(std::floor(longitude))};
}

std::optional<std::vector<HeatCell>> visibleHeatCells(const ViewportBox& box) {
  for (double edge : {box.south, box.west, box.north, box.east}) {
    // Beyond these no backend row can lie; the bound also keeps the cell
    // arithmetic in range for any input.
    if (!std::isfinite(edge) || std::abs(edge) > 1000) return std::nullopt;
  }
  const HeatCell first = heatCellOf(box.south, box.west);
  const HeatCell last = heatCellOf(box.north, box.east);
  // Both end cells count: 10.2 to 12.7 covers 10, 11 and 12, so 12 - 10 + 1 = 3 rows. Edges in
  // reverse order can give zero, which yields an empty list rather than nullopt.
  const long rows = std::max(0, last.latCell - first.latCell + 1);
  const long columns = std::max(0, last.lngCell - first.lngCell + 1);
  // 12 x 12 = 144 cells still pass; 12 x 13 = 156 do not. The check precedes the reserve, so a
  // wide view allocates nothing.
  if (rows * columns > kMaxVisibleHeatCells) return std::nullopt;
  std::vector<HeatCell> cells;
  cells.reserve(static_cast<std::size_t>(rows * columns));
  for (int lat = first.latCell; lat <= last.latCell; ++lat) {
    for (int lng = first.lngCell; lng <= last.lngCell; ++lng) cells.push_back({lat, lng});
  }
  return cells;
}

bool boxContains(const ViewportBox& box, const common::GeoPoint& point) {
  return point.latitude >= box.south && point.latitude <= box.north && point.longitude >= box.west &&
         point.longitude <= box.east;
}

ViewportBox boxOfCorners(const std::vector<common::GeoPoint>& corners) {
  if (corners.empty()) return {};
  // Starts from a real corner; starting from zeros would stretch each box to include latitude and
  // longitude 0.
  ViewportBox box{corners.front().latitude, corners.front().longitude, corners.front().latitude,
                  corners.front().longitude};
  for (const common::GeoPoint& corner : corners) {
    box.south = std::min(box.south, corner.latitude);
    box.north = std::max(box.north, corner.latitude);
    box.west = std::min(box.west, corner.longitude);
    box.east = std::max(box.east, corner.longitude);
  }
  return box;
}

std::string heatSignature(double width, double height, double pixelRatio, const std::vector<common::GeoPoint>& corners,
                          const std::vector<HeatPoint>& points, bool cameraLocationsOn, bool landmarksOn) {
  char ratio[64];
  std::snprintf(ratio, sizeof ratio, "%.2f", pixelRatio);
  // Landmarks come first in the text although their switch is the last parameter. A 400 x 800 view
  // at ratio 2 with only landmarks on starts "400x800:2.00:L-".
  std::string text = numberText(std::round(width)) + "x" + numberText(std::round(height)) + ":" + ratio + ":" +
                     (landmarksOn ? "L" : "-") + (cameraLocationsOn ? "C" : "-");
  for (const common::GeoPoint& corner : corners) {
    text += ":" + numberText(corner.latitude) + "," + numberText(corner.longitude);
  }
  text += ":n" + std::to_string(points.size());
  // Points are written in the order given, so the same points in another order make a different
  // text.
  for (const HeatPoint& point : points) {
    text += "|" + std::string(heatKindName(point.kind)) + "," + std::to_string(point.weight) + "," +
            numberText(point.location.latitude) + "," + numberText(point.location.longitude);
  }
  return text;
}

}  // namespace orvane::map
