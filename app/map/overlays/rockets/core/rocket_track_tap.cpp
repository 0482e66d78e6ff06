/*
 * Finds which drawn ascent sample a tap means, with a reach fixed in screen pixels and turned into
 * ground metres, and sorts trajectory source kinds for the text shown about it.
 */
#include "map/overlays/rockets/core/rocket_track_tap.h"

#include <array>
#include <cmath>
#include <numbers>

#include "common/geo/china_datums.h"

namespace orvane::map {
namespace {

constexpr double kTapRadiusPixels = 24;
// Ground metres per pixel at the equator at zoom 0 (256-pixel tiles).
constexpr double kEquatorMetresPerPixel = 156543.03392;

}  // namespace

double rocketTrackTapToleranceMetres(double latitude, double zoom) {
  // At zoom 10 on the equator this gives about 3669 m, at latitude 60 half of that; each further
  // zoom level halves it again.
  return kTapRadiusPixels * kEquatorMetresPerPixel * std::cos(latitude * std::numbers::pi / 180) /
         std::pow(2.0, zoom);
}

std::optional<RocketAscentSample> ascentSampleNear(const RocketLayerTrack& track, const common::GeoPoint& tap,
                                                   double toleranceMetres) {
  std::optional<RocketAscentSample> nearest;
  // Starts at the tolerance, so one comparison serves as both limit and minimum; a sample exactly
  // at the limit counts, and of equally near samples the later wins.
  double best = toleranceMetres;
  for (const RocketAscentSample& sample : track.samples) {
    const double metres = common::haversineKm(tap.latitude, tap.longitude, sample.latitude, sample.longitude) * 1000;
    if (metres <= best) {
      best = metres;
      nearest = sample;
    }
  }
  return nearest;
}

std::string rocketConfidenceKey(std::string_view sourceKind) {
  static constexpr std::array<std::string_view, 7> kKinds{"category", "imported",    "manual", "mission",
                                                          "numerical", "provisional", "server"};
  for (const std::string_view kind : kKinds) {
    if (kind == sourceKind) return "rocket_traj_conf_" + std::string(kind);
  }
  return "rocket_traj_conf_category";
}

bool rocketEstimatedProfile(std::string_view sourceKind) {
  return sourceKind == "provisional" || sourceKind == "numerical";
}

}  // namespace orvane::map
