/*
 * Decides how far and in which boxes a solids load looks for models, and which models and OSM
 * buildings overlap or belong in it. farSectorBox and modelMarkerInView both take a load radius
 * and bound the view with clampedHalfView, so the far query and the view test agree on the angle.
 * Metres and degrees are converted with a fixed scale for latitude and the caller's scale for
 * longitude, which must not be zero where it divides.
 */
#include "viewfinder/scene_loading/core/scene_solids_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kHorizonFactor = 3860;  // m per square root of a metre of height
constexpr double kNearBoxMetres = 8000;
constexpr double kOsmModelClearance = 45;  // m

// One coordinate of a cubic curve from 0 to 1; the start point's term is zero and drops out.
double bezier(double s, double p1, double p2) {
  const double u = 1 - s;
  return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

}  // namespace

double easeOutCurve(double t) {
  t = std::clamp(t, 0.0, 1.0);
  // x(s) rises monotonically from 0 to 1: halve the interval until it pins t.
  double low = 0;
  double high = 1;
  // Sixty halvings narrow the interval to 2^-60. For t = 0.3425 the search settles at s = 0.5,
  // where the other coordinate, and so the result, is 0.5.
  for (int i = 0; i < 60; ++i) {
    const double mid = (low + high) / 2;
    (bezier(mid, 0, 0.58) < t ? low : high) = mid;
  }
  return bezier((low + high) / 2, 0, 1);
}

double solidsLoadRadius(double eyeAltitude, double fieldOfViewDegrees) {
  const double eye = std::isfinite(eyeAltitude) ? std::max(eyeAltitude, 0.0) : 0.0;
  // An eye at 100 m gives 3860 x (10 + 44.72), about 211 km; from about 402 m up the 250 km limit
  // holds.
  const double r = std::clamp(kHorizonFactor * (std::sqrt(eye) + std::sqrt(2000.0)), 40000.0, 250000.0);
  // A field of view that is not finite counts as wide and gives the shortest radius, 40 km.
  const double t = std::isfinite(fieldOfViewDegrees) ? std::clamp((fieldOfViewDegrees - 8) / 32, 0.0, 1.0) : 1.0;
  // At 18.96 degrees t is 0.3425 and the curve gives 0.5, so a 211 km radius shrinks halfway to 40
  // km, about 126 km.
  return r + (40000 - r) * easeOutCurve(t);
}

common::GeoBox solidsQueryBox(const common::GeoBox& region) {
  // The fixed part gives even a region without extent a box 0.004 degrees wide.
  const double dLat = (region.north - region.south) * 0.1 + 0.002;
  const double dLon = (region.east - region.west) * 0.1 + 0.002;
  return {.south = region.south - dLat,
          .west = region.west - dLon,
          .north = region.north + dLat,
          .east = region.east + dLon};
}

double clampedHalfView(double halfView) {
  // A half view that is not finite becomes the full circle, so nothing is cut by bearing.
  if (!std::isfinite(halfView)) return std::numbers::pi;
  return std::clamp(halfView, 0.12, std::numbers::pi);
}

std::optional<common::GeoBox> farSectorBox(const SolidsCamera& camera, double radius) {
  if (!(radius > 48000)) return std::nullopt;
  const double half = clampedHalfView(camera.halfView);
  // The extremes start inverted so that the first sample replaces them. NaN samples never do,
  // which leaves an inverted box that the check at the end turns into none.
  double south = 90;
  double north = -90;
  double west = 180;
  double east = -180;
  for (const double distance : {34000.0, (40000 + radius) / 2, radius}) {
    for (int i = 0; i < 9; ++i) {
      // Eight steps make nine bearings, both edges of the view included; azimuths run clockwise
      // from north, so the cosine goes north and the sine east.
      const double azimuth = camera.viewAzimuth - half + i * (2 * half / 8);
      const double latitude = camera.latitude + distance * std::cos(azimuth) / kSolidsMetresPerDegree;
      const double longitude = camera.longitude + distance * std::sin(azimuth) / camera.metresPerDegreeLongitude;
      south = std::min(south, latitude);
      north = std::max(north, latitude);
      west = std::min(west, longitude);
      east = std::max(east, longitude);
    }
  }
  const common::GeoBox box{.south = std::clamp(south - 0.04, -85.0, 85.0),
                           .west = std::clamp(west - 0.04, -180.0, 180.0),
                           .north = std::clamp(north + 0.04, -85.0, 85.0),
                           .east = std::clamp(east + 0.04, -180.0, 180.0)};
  if (!(box.south < box.north) || !(box.west < box.east)) return std::nullopt;
  return box;
}

bool modelMarkerInView(double distance, double bearing, double baseAltitude, double modelHeight,
                       const SolidsCamera& camera, double radius) {
  // Negated comparisons, so a NaN distance is rejected too.
  if (!(distance >= 0.5) || !(distance <= radius)) return false;
  if (distance <= kNearModelDistance) return true;
  const double margin = modelHeight > 0 ? modelHeight + 30 : 300;
  // A top below sea level is raised to 0 to keep the square root real.
  const double top = std::max(baseAltitude + margin, 0.0);
  // The factor 1.03 leaves 3 % of slack: an eye at 100 m and a top at 400 m see each other up to
  // about 119 km.
  const double horizon = kHorizonFactor * 1.03 * (std::sqrt(std::max(camera.eyeAltitude, 0.0)) + std::sqrt(top));
  if (!(distance <= horizon)) return false;
  // The remainder takes the short way round: bearing 0.1 against azimuth 6.2 is 0.18 apart, not
  // 6.1.
  const double offset = std::remainder(bearing - camera.viewAzimuth, 2 * std::numbers::pi);
  return std::abs(offset) <= clampedHalfView(camera.halfView);
}

std::string retainedSolidsKey(const RetainedSolidsKeyInputs& in) {
  const auto flag = [](bool on) { return on ? "true" : "false"; };
  // Rounding sets what counts as the same stance: a millionth of a degree and a tenth of a metre
  // of eye altitude, so 100.26 m becomes 1003. The view direction is not part of the key.
  const auto whole = [](double value) { return std::to_string(static_cast<long long>(std::llround(value))); };
  return "terrain-occlusion-v1|lat:" + whole(in.cameraLatitude * 1000000) +
         "|lng:" + whole(in.cameraLongitude * 1000000) + "|eye:" + whole(in.eyeAltitude * 10) + "|dem:" + in.demSource +
         "|flat:" + flag(in.flattenTerrain) + "|online:" + flag(in.showOnline) + "|mine:" + flag(in.showMine) +
         "|originals:" + flag(in.publishedOriginals) + "|localRev:" + std::to_string(in.localMarkerRevision);
}

std::optional<common::GeoBox> solidsNearBox(const common::GeoBox& region, double cameraLatitude, double cameraLongitude,
                                            double metresPerDegreeLongitude) {
  const double dLat = kNearBoxMetres / kSolidsMetresPerDegree;
  const double dLon = kNearBoxMetres / metresPerDegreeLongitude;
  const common::GeoBox box{.south = std::max(region.south, cameraLatitude - dLat),
                           .west = std::max(region.west, cameraLongitude - dLon),
                           .north = std::min(region.north, cameraLatitude + dLat),
                           .east = std::min(region.east, cameraLongitude + dLon)};
  // A region that only touches the 8 km window leaves no area and gives none.
  if (!(box.south < box.north) || !(box.west < box.east)) return std::nullopt;
  return box;
}

bool osmBuildingOverlapsModels(double latitude, double longitude, const std::vector<SolidsSite>& sites,
                               const std::vector<common::GeoBox>& areaBoxes, double metresPerDegreeLongitude) {
  for (const SolidsSite& site : sites) {
    // The axes are tested apart, so the clearance is a square: a building 40 m north and 40 m east
    // still overlaps, though it is about 57 m away.
    if (std::abs(latitude - site.latitude) * kSolidsMetresPerDegree < kOsmModelClearance &&
        std::abs(longitude - site.longitude) * metresPerDegreeLongitude < kOsmModelClearance) {
      return true;
    }
  }
  return std::any_of(areaBoxes.begin(), areaBoxes.end(), [&](const common::GeoBox& box) {
    return latitude >= box.south && latitude <= box.north && longitude >= box.west && longitude <= box.east;
  });
}

}  // namespace orvane::viewfinder
