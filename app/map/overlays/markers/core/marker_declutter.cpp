/*
 * Thins the map's markers for one view. Both marker lists become DeclutterEntry values, sorted
 * with the selected ones first and then by compareMarkerPriority, and one greedy pass keeps an
 * entry if its place is still free. The order therefore decides who wins: a kept entry blocks
 * later ones and is not dropped again. useDeclutterGrid chooses whether a place is a grid cell or
 * a distance from the entries already kept. Both rules work in Web Mercator world pixels, so they
 * depend on the zoom but not on the camera's centre.
 */
#include "map/overlays/markers/core/marker_declutter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_set>

namespace orvane::map {
namespace {

constexpr std::size_t kRatingCount = 6;
constexpr std::size_t kAlwaysGrid = 701;
constexpr std::size_t kAlwaysDistance = 24;
constexpr double kMinimumDistanceSquared = 28.0 * 28.0;

int ratingAt(const MarkerPriority& priority, std::size_t index) {
  return index < priority.ratings.size() ? priority.ratings[index] : 0;
}

template <typename T>
int ascending(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

struct WorldPoint {
  double x = 0;
  double y = 0;
};

WorldPoint worldPixel(const DeclutterEntry& entry, double scale) {
  // The clamp keeps the logarithm finite at the poles, where the sine reaches 1 or -1. Latitudes
  // beyond about 89.2 degrees share one y.
  const double q = std::clamp(std::sin(entry.latitude * std::numbers::pi / 180.0), -0.9999, 0.9999);
  return {(entry.longitude + 180.0) / 360.0 * scale,
          (0.5 - std::log((1 + q) / (1 - q)) / (4 * std::numbers::pi)) * scale};
}

void keep(DeclutterResult& result, const DeclutterEntry& entry, bool grid) {
  const bool local = entry.source == DeclutterSource::local;
  (local ? result.visibleLocal : result.visibleShared).insert(entry.id);
  // The grid sets are filled under the grid rule only and leave out selected markers, which stay
  // visible whatever their cell.
  if (grid && !entry.selected) (local ? result.gridLocal : result.gridShared).insert(entry.id);
}

}  // namespace

int compareMarkerPriority(const DeclutterEntry& a, const DeclutterEntry& b) {
  for (std::size_t i = 0; i < kRatingCount; ++i) {
    // The arguments are swapped so that the higher rating goes first: 5 in a against 3 in b
    // compares 3 with 5 and returns -1.
    if (const int c = ascending(ratingAt(b.priority, i), ratingAt(a.priority, i))) return c;
  }
  const auto& sa = a.priority.size;
  const auto& sb = b.priority.size;
  if (sa.has_value() != sb.has_value()) return sa ? -1 : 1;
  if (sa && sb) {
    if (const int c = ascending(*sb, *sa)) return c;
  }
  if (a.source != b.source) return a.source == DeclutterSource::local ? -1 : 1;
  if (const int c = ascending(a.latitude, b.latitude)) return c;
  if (const int c = ascending(a.longitude, b.longitude)) return c;
  // std::sort is not stable, so the id settles the order of markers that agree in everything else.
  return ascending(a.id, b.id);
}

double declutterCellSize(double zoom) {
  if (zoom < 5.5) return 112;
  if (zoom < 7) return 96;
  if (zoom < 8.5) return 80;
  return 64;
}

bool useDeclutterGrid(std::size_t n, double viewWidth, double viewHeight, double zoom) {
  if (n >= kAlwaysGrid) return true;
  if (n < kAlwaysDistance) return false;
  const double cell = declutterCellSize(zoom);
  // A view of 800 x 600 at zoom 10 has 64-pixel cells: 0.45 x 12.5 x 9.375 rounds to 53, so 53
  // markers still use the distance rule and 54 the grid.
  const double capacity = std::round(0.45 * std::max(viewWidth / cell, 1.0) * std::max(viewHeight / cell, 1.0));
  return static_cast<double>(n) > std::max(static_cast<double>(kAlwaysDistance), capacity);
}

DeclutterResult declutterMarkers(const std::vector<DeclutterSharedMarker>& sharedMarkers,
                                 const std::vector<DeclutterLocalMarker>& localMarkers,
                                 const std::optional<std::string>& selectedLocalId,
                                 const std::optional<std::string>& selectedSharedId, double viewWidth,
                                 double viewHeight, double zoom, const std::set<std::string>& multiSelectedIds) {
  std::vector<DeclutterEntry> entries;
  entries.reserve(sharedMarkers.size() + localMarkers.size());
  for (const DeclutterSharedMarker& marker : sharedMarkers) {
    MarkerPriority priority{marker.ratings, std::nullopt};
    // A marker with only a width or a model gets size 0, which still ranks ahead of one without a
    // size.
    if (marker.height || marker.width || marker.hasModel) priority.size = marker.height.value_or(0);
    entries.push_back({DeclutterSource::parse, marker.id, marker.latitude, marker.longitude,
                       selectedSharedId == marker.id, std::move(priority)});
  }
  for (const DeclutterLocalMarker& marker : localMarkers) {
    const bool selected = selectedLocalId == marker.id || multiSelectedIds.contains(marker.id);
    entries.push_back({DeclutterSource::local, marker.id, marker.latitude, marker.longitude, selected, marker.priority});
  }
  // Selected entries come first so that they claim their places before the others are tested.
  std::sort(entries.begin(), entries.end(), [](const DeclutterEntry& a, const DeclutterEntry& b) {
    if (a.selected != b.selected) return a.selected;
    return compareMarkerPriority(a, b) < 0;
  });

  DeclutterResult result;
  // The world is 256 pixels wide at zoom 0 and doubles with each level.
  const double scale = 256.0 * std::pow(2.0, zoom);
  if (useDeclutterGrid(entries.size(), viewWidth, viewHeight, zoom)) {
    const double cell = declutterCellSize(zoom);
    // The cell "column:row" as one number: both fit in 32 bits up to zoom 24.
    std::unordered_set<std::uint64_t> taken;
    taken.reserve(entries.size());
    for (const DeclutterEntry& entry : entries) {
      const WorldPoint p = worldPixel(entry, scale);
      // Going through a signed integer keeps a negative column defined; it then wraps to a 32-bit
      // value.
      const auto column = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(p.x / cell)));
      const auto row = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(p.y / cell)));
      const std::uint64_t key = (static_cast<std::uint64_t>(column) << 32) | row;
      // A selected marker stays even in a cell another selected one took.
      if (taken.insert(key).second || entry.selected) keep(result, entry, true);
    }
    return result;
  }
  std::vector<WorldPoint> kept;
  for (const DeclutterEntry& entry : entries) {
    const WorldPoint p = worldPixel(entry, scale);
    // Compares with each point kept so far, which stays affordable because 701 entries or more
    // take the grid. A distance of exactly 28 pixels counts as crowded.
    const bool crowded = std::any_of(kept.begin(), kept.end(), [&](const WorldPoint& q) {
      const double dx = p.x - q.x;
      const double dy = p.y - q.y;
      return dx * dx + dy * dy <= kMinimumDistanceSquared;
    });
    if (crowded && !entry.selected) continue;
    kept.push_back(p);
    keep(result, entry, false);
  }
  return result;
}

}  // namespace orvane::map
