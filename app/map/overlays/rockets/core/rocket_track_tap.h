#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/geo/geo_point.h"
#include "map/overlays/rockets/core/rocket_live_state.h"

namespace orvane::map {

// A tapped point of a drawn ascent: the launch's title, the sample's time
// after lift-off (s) and height (km), and the kind of the trajectory source.
struct RocketTrackPoint {
  std::string title{};
  double secondsAfterLaunch = 0;
  double heightKm = 0;
  std::string sourceKind{};
};

// How far from a drawn point a tap still hits it: 24 screen pixels in ground
// metres at the latitude and zoom (Web Mercator, 256-pixel tiles).
double rocketTrackTapToleranceMetres(double latitude, double zoom);

// The sample of `track` nearest to `tap` within `toleranceMetres`
// (great-circle), or none.
std::optional<RocketAscentSample> ascentSampleNear(const RocketLayerTrack& track, const common::GeoPoint& tap,
                                                   double toleranceMetres);

// The message key of a source kind's confidence text: "rocket_traj_conf_"
// and the kind; an empty or unknown kind is "category".
std::string rocketConfidenceKey(std::string_view sourceKind);
// The provisional and numerical estimates: profiles not taken from data.
bool rocketEstimatedProfile(std::string_view sourceKind);

}  // namespace orvane::map
