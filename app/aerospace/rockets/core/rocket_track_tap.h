#pragma once

#include <optional>

#include "aerospace/rockets/core/rocket_ascent_track.h"
#include "common/geo/geo_point.h"

namespace orvane::aerospace {

// How far from a drawn point a tap still hits it: 24 screen pixels in ground
// metres at the latitude and zoom (Web Mercator, 256-pixel tiles).
double rocketTrackTapToleranceMetres(double latitude, double zoom);

// The sample of `track` nearest to `tap` within `toleranceMetres`
// (great-circle), or none.
std::optional<AscentTrackSample> ascentSampleNear(const RocketAscentTrack& track, const common::GeoPoint& tap,
                                                  double toleranceMetres);

// The provisional and numerical estimates: profiles not taken from data.
bool rocketEstimatedProfile(TrajConfidence confidence);

}  // namespace orvane::aerospace
