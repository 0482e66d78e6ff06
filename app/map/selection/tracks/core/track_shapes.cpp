/*
 * Works out, without touching the map itself, how a recorded track looks on it and how near a tap
 * comes: line pieces and colours, tap distance, camera fit, and the icon and size of the position
 * marker. The functions keep no state and work from their arguments. Tap distances are measured in
 * Web Mercator world pixels at the given zoom, while the camera fit works in degrees and
 * kilometres and hands a radius to zoomForRadius. Marker icon and marker size share one separation
 * test, so for the same elapsed time they change over together.
 */
#include "map/selection/tracks/core/track_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "map/overlays/core/track_corridor_shapes.h"
#include "user_data/tracks/core/track_timeline.h"

namespace orvane::map {
namespace {

using user_data::KmlPoint;
using user_data::TrackKind;

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kFullRocketMetres = 68.3;
constexpr double kFirstStageMetres = 42.6;
constexpr double kSecondStageMetres = 25.7;
constexpr double kDefaultSeparationSeconds = 156;

// World pixel of a point at zoom `zoom` (Web Mercator, 256-pixel tiles).
std::pair<double, double> worldPixel(const common::GeoPoint& point, double zoom) {
  const double scale = 256.0 * std::exp2(zoom);
  // The latitude is held short of the poles, where the tangent and the secant below grow without
  // bound. y runs from 0 in the north to the full scale in the south; at zoom 0, latitude 0 and
  // longitude 0 give (128, 128).
  const double lat = std::clamp(point.latitude, -85.05112878, 85.05112878) * kDegToRad;
  const double x = (point.longitude + 180.0) / 360.0 * scale;
  const double y = (1 - std::log(std::tan(lat) + 1 / std::cos(lat)) / std::numbers::pi) / 2 * scale;
  return {x, y};
}

// Projects the point on the segment and clamps the share c to 0..1, so beyond an end the distance
// is to that end: from (13, 4) to the segment (0, 0)-(10, 0), c is 1 and the result 5. A segment
// of no length has c 0 and counts as a point.
double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax;
  const double dy = by - ay;
  const double lengthSquared = dx * dx + dy * dy;
  const double c = lengthSquared > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / lengthSquared, 0.0, 1.0) : 0;
  return std::hypot(px - (ax + dx * c), py - (ay + dy * c));
}

// The stage flies alone: the track has a stage and the time is past
// separation; a time that is no number counts as past it.
bool separated(const user_data::Track& track, double elapsed) {
  return track.stage && !(elapsed < track.separationSeconds.value_or(kDefaultSeparationSeconds));
}

}  // namespace

std::vector<std::vector<common::GeoPoint>> trackLinePieces(const std::vector<KmlPoint>& samples) {
  std::vector<std::vector<common::GeoPoint>> pieces;
  std::vector<common::GeoPoint> segment;
  const auto flush = [&] {
    if (segment.empty()) return;
    for (auto& piece : splitAtAntimeridian(segment)) pieces.push_back(std::move(piece));
    segment.clear();
  };
  for (const KmlPoint& sample : samples) {
    if (sample.seg && !segment.empty()) flush();
    segment.push_back({sample.latitude, sample.longitude});
  }
  flush();
  return pieces;
}

bool trackEmphasised(std::string_view id, const std::optional<std::string>& selectedId,
                     const std::optional<std::string>& activeId) {
  if (selectedId) return *selectedId == id;
  return !activeId || *activeId == id;
}

std::uint32_t trackLineColour(std::optional<std::int64_t> lineColour, bool emphasised) {
  if (!lineColour) return emphasised ? 0xFF22C55Eu : 0x8022C55Eu;
  // 0.45 of 255 rounds to 115, so a colour 0xFF3366CC that is not emphasised becomes 0x733366CC;
  // the alpha stored with the colour is masked off.
  const std::uint32_t alpha = emphasised ? 0xFFu : static_cast<std::uint32_t>(std::lround(0.45 * 255));
  return (alpha << 24) | (static_cast<std::uint32_t>(*lineColour) & 0x00FFFFFFu);
}

std::optional<double> trackTapDistancePx(const common::GeoPoint& tap, const std::vector<KmlPoint>& samples,
                                         double zoom) {
  if (samples.size() < 2) return std::nullopt;
  const auto [px, py] = worldPixel(tap, zoom);
  const double world = 256.0 * std::exp2(zoom);
  // Points are taken on the tap's side of the antimeridian, as a view shows them.
  const auto near = [&](const KmlPoint& s) {
    auto [x, y] = worldPixel({s.latitude, s.longitude}, zoom);
    // At zoom 0 the world is 256 pixels wide: a tap at longitude 179 has x 255.3 and a sample at
    // -179 has 0.7, which moves to 256.7 and so lies 1.4 pixels away, not 254.6.
    if (x - px > world / 2) x -= world;
    if (px - x > world / 2) x += world;
    return std::pair{x, y};
  };
  double best = INFINITY;
  auto previous = near(samples[0]);
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const auto next = near(samples[i]);
    best = std::min(best, segmentDistance(px, py, previous.first, previous.second, next.first, next.second));
    previous = next;
  }
  return best;
}

// At the equator a radius of 100 km gives about zoom 8.3 and 1 km about 14.9; 10000 km would give
// 1.6 and is raised to 2. The cosine is kept at 0.05 or more so that the logarithm stays defined
// at the poles.
double zoomForRadius(double radiusKm, double latitude) {
  const double r = std::clamp(radiusKm, 1.0, 10000.0);
  const double c = std::clamp(std::abs(std::cos(latitude * kDegToRad)), 0.05, 1.0);
  return std::clamp(std::log2(c * 156543.03392 * 390 / (r * 2000)), 2.0, 15.0);
}

std::optional<TrackFitCamera> fitCameraToSamples(const std::vector<KmlPoint>& samples) {
  if (samples.empty()) return std::nullopt;
  const double firstLongitude = samples.front().longitude;
  double minLat = INFINITY, maxLat = -INFINITY, lo = INFINITY, hi = -INFINITY;
  for (const KmlPoint& s : samples) {
    minLat = std::min(minLat, s.latitude);
    maxLat = std::max(maxLat, s.latitude);
    // Offsets from the first longitude keep a track across the antimeridian together: from 179 to
    // -179 the offsets are 0 and 2, not 358 degrees apart.
    double offset = user_data::wrapDeg180(s.longitude - firstLongitude);
    if (offset >= 180) offset -= 360;
    lo = std::min(lo, offset);
    hi = std::max(hi, offset);
  }
  const common::GeoPoint centre{(minLat + maxLat) / 2, user_data::wrapDeg180(firstLongitude + (lo + hi) / 2)};
  // The larger of the north-south and east-west extents decides, the latter shrunk by the cosine
  // of the centre latitude. Half of it plus 15 percent is the radius; a single sample has extent 0
  // and ends at the 1 km floor of zoomForRadius.
  const double extent = std::max((maxLat - minLat) * 111.32,
                                 (hi - lo) * 111.32 * std::abs(std::cos(centre.latitude * kDegToRad)));
  return TrackFitCamera{centre, zoomForRadius(extent / 2 * 1.15, centre.latitude)};
}

bool wellInsideView(double x, double y, double width, double height) {
  constexpr double kMargin = 32;
  return x >= kMargin && y >= kMargin && x <= width - kMargin && y <= height - kMargin;
}

std::string aircraftPositionIcon(std::string_view iconClass) {
  static constexpr std::array<std::string_view, 20> kOwnIcons = {
      "airliner", "heavy_2e", "heavy_4e", "jet_swept", "jet_nonswept", "hi_perf", "f35",
      "a10",      "b1",       "ah64",     "v22",       "f18",          "b2",      "cessna",
      "twin_small", "twin_large", "glider", "helicopter", "balloon", "uav"};
  if (std::find(kOwnIcons.begin(), kOwnIcons.end(), iconClass) != kOwnIcons.end()) return std::string(iconClass);
  if (iconClass == "high_vortex") return "heavy_2e";
  return "airliner";
}

std::optional<std::string> positionIconName(const user_data::Track& track, std::optional<double> elapsed,
                                            std::string_view aircraftIconClass) {
  switch (track.kind) {
    case TrackKind::rocket:
      if (!elapsed) return track.stage == 2 ? "falcon9_s2" : "falcon9_full";
      if (!separated(track, *elapsed)) return "falcon9_full";
      return track.stage == 2 ? "falcon9_s2" : "falcon9_s1";
    case TrackKind::flight: return aircraftPositionIcon(aircraftIconClass);
    case TrackKind::trail: return std::nullopt;
  }
  return std::nullopt;
}

double positionMarkerSize(const user_data::Track& track, std::optional<double> elapsed) {
  constexpr double kSize = 30;
  if (track.kind != TrackKind::rocket) return kSize;
  if (!elapsed || !separated(track, *elapsed)) return kSize;
  // A second stage gives 30 * 25.7 / 68.3, about 11.3 pixels, and a first stage about 18.7.
  return kSize * (track.stage == 2 ? kSecondStageMetres : kFirstStageMetres) / kFullRocketMetres;
}

double positionElapsedSeconds(const user_data::Track& track, double fraction) {
  const double start = static_cast<double>(track.recordedStart) / 1000.0;
  const double span = static_cast<double>(track.recordedEnd - track.recordedStart) / 1000.0;
  return start + fraction * span;
}

}  // namespace orvane::map
