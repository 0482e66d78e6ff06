/*
 * Works out where to search for distant peaks. viewSectors, distanceBands and viewSectorBox are
 * independent calculations that turn the view into 30 degree sectors, distance ranges with height
 * limits, and a latitude and longitude box. FarSightCellVote keeps state instead: each sight line
 * adds votes to the one-degree cells it crosses, and topCells ranks the votes gathered so far
 * without clearing them.
 */
#include "viewfinder/peaks/core/far_peak_search.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "common/geo/geodesy.h"
#include "viewfinder/peaks/core/great_circle_arc.h"

namespace orvane::viewfinder {
namespace {

constexpr double kSector = 0.5235987755982988;        // 30 degrees
constexpr double kBearingStep = 0.04363323129985824;  // 2.5 degrees
constexpr double kBoxMargin = 0.12;                   // degrees
constexpr double kNearRange = 40000;                  // m
constexpr std::size_t kTopCells = 16;

}  // namespace

std::vector<int> viewSectors(double heading, double halfAngle) {
  std::vector<int> sectors;
  // At a half angle of π or more the view covers the full circle, so all twelve sectors are listed
  // from 0.
  if (halfAngle >= std::numbers::pi) {
    for (int s = 0; s < 12; ++s) sectors.push_back(s);
    return sectors;
  }
  const long first = static_cast<long>(std::floor((heading - halfAngle) / kSector));
  const long last = static_cast<long>(std::floor((heading + halfAngle) / kSector));
  for (long k = first; k <= last && sectors.size() < 12; ++k) {
    // The double modulo brings negative sectors into 0 to 11. Heading 0 with a half angle of 20
    // degrees runs from -1 to 0 and gives 11, then 0.
    const int s = static_cast<int>(((k % 12) + 12) % 12);
    // A view just short of a full turn can reach its first sector again at the far end; it is
    // listed once.
    if (std::find(sectors.begin(), sectors.end(), s) == sectors.end()) sectors.push_back(s);
  }
  return sectors;
}

std::vector<DistanceBand> distanceBands(double eyeHeight, double maxDistance) {
  std::vector<DistanceBand> bands;
  double start = kNearRange;
  for (double edge : {100000.0, 250000.0, 650000.0}) {
    if (maxDistance <= start) break;
    // The height the curvature hides at the band's start.
    const double hidden = std::pow(std::max(0.0, start / 3975.8 - std::sqrt(std::max(eyeHeight, 0.0))), 2);
    bands.push_back({start, start == kNearRange ? 400 : 300, std::floor(hidden / 50) * 50, std::min(maxDistance, edge)});
    start = edge;
  }
  return bands;
}

std::optional<SectorBox> viewSectorBox(double eyeLatitude, double eyeLongitude, double radius, double centreBearing,
                                       double halfWidth) {
  // Steps are at most 2.5 degrees and at least four in number: a half width of 0.5 rad gives 23
  // steps, so 24 bearings on each of the three arcs.
  const int steps = std::max(4, static_cast<int>(std::ceil(2 * halfWidth / kBearingStep)));
  double minLat = 90, maxLat = -90, minLng = 180, maxLng = -180;
  for (double r : {28000.0, (kNearRange + radius) / 2, radius}) {
    for (int k = 0; k <= steps; ++k) {
      const double bearing = centreBearing - halfWidth + k * 2 * halfWidth / steps;
      const common::GeoPoint p =
          common::destinationPoint({eyeLatitude, eyeLongitude}, r, bearing * 180 / std::numbers::pi);
      minLat = std::min(minLat, p.latitude);
      maxLat = std::max(maxLat, p.latitude);
      minLng = std::min(minLng, p.longitude);
      maxLng = std::max(maxLng, p.longitude);
    }
  }
  // Written as negations so that bounds which never moved from their start values also give no
  // box.
  if (!(maxLat > minLat) || !(maxLng > minLng)) return std::nullopt;
  return SectorBox{std::clamp(maxLat + kBoxMargin, -85.0, 85.0), std::clamp(maxLng + kBoxMargin, -180.0, 180.0),
                   std::clamp(minLat - kBoxMargin, -85.0, 85.0), std::clamp(minLng - kBoxMargin, -180.0, 180.0)};
}

void FarSightCellVote::addSightLine(double targetLatitude, double targetLongitude) {
  const GreatCircleArc arc(eyeLatitude_, eyeLongitude_, targetLatitude, targetLongitude);
  const double length = arc.lengthMeters();
  if (length <= nearRadius_) return;
  std::set<int> cells;
  // Runs up to one step past the end, with the fraction held to 1, so the target's own cell is
  // included: from 40 km on a 45 km line the samples lie at 40, 42, 44 and 45.
  for (double s = nearRadius_; s <= length + 2000; s += 2000) {
    const auto [latitude, longitude] = arc.pointAt(std::min(s / length, 1.0));
    cells.insert(cellKey(static_cast<int>(std::floor(latitude)), static_cast<int>(std::floor(longitude))));
  }
  // The set makes a line count once per cell, however many samples fall in it.
  for (int key : cells) ++counts_[key];
}

std::vector<std::pair<int, int>> FarSightCellVote::topCells() const {
  std::vector<std::pair<int, int>> ranked(counts_.begin(), counts_.end());  // (key, count)
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  if (ranked.size() > kTopCells) ranked.resize(kTopCells);
  std::vector<std::pair<int, int>> cells;
  // Undoes a key of (latitude + 90) × 1000 + longitude + 180, so 136187 gives 46, 7. cellKey must
  // keep to this form.
  for (const auto& [key, count] : ranked) cells.emplace_back(key / 1000 - 90, key % 1000 - 180);
  return cells;
}

}  // namespace orvane::viewfinder
