/*
 * Matches a tap on the map to a drawn sample of an ascent track: the tolerance function turns a
 * fixed reach on screen into ground metres, and the search takes such a distance as its limit.
 */
#include "aerospace/rockets/core/rocket_track_tap.h"

#include <cmath>
#include <numbers>

#include "common/geo/china_datums.h"

namespace orvane::aerospace {
namespace {

constexpr double kTapRadiusPixels = 24;
// Ground metres per pixel at the equator at zoom 0 (256-pixel tiles).
constexpr double kEquatorMetresPerPixel = 156543.03392;

}  // namespace

// At the equator and zoom 10 this gives 24 x 156543 / 1024, about 3669 m; at latitude 60 the
// cosine halves it.
double rocketTrackTapToleranceMetres(double latitude, double zoom) {
  return kTapRadiusPixels * kEquatorMetresPerPixel * std::cos(latitude * std::numbers::pi / 180) /
         std::pow(2.0, zoom);
}

std::optional<AscentTrackSample> ascentSampleNear(const RocketAscentTrack& track, const common::GeoPoint& tap,
                                                  double toleranceMetres) {
  std::optional<AscentTrackSample> nearest;
  double best = toleranceMetres;
  for (const AscentTrackSample& sample : track.samples) {
    const double metres = common::haversineKm(tap.latitude, tap.longitude, sample.latitude, sample.longitude) * 1000;
    // A sample exactly at the tolerance still counts, and of equally distant samples the later one
    // wins.
    if (metres <= best) {
      best = metres;
      nearest = sample;
    }
  }
  return nearest;
}

bool rocketEstimatedProfile(TrajConfidence confidence) {
  return confidence == TrajConfidence::provisional || confidence == TrajConfidence::numerical;
}

}  // namespace orvane::aerospace
