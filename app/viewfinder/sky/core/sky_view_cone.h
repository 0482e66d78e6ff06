#pragma once

#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// The part of the sky a view shows, as a cone: its centre's altitude and
// azimuth and its radius, all in degrees.
struct SkyViewCone {
  double altitude = 0;
  double azimuth = 0;
  double radius = 0;
};

// The view cone of the meteor simulation: centred on the direction at the
// picture's centre, its radius the angle from there to a corner plus 8°,
// clamped to 4..90°.
SkyViewCone viewfinderViewCone(const ViewProjection& projection);

// What decides that the cone, and with it the open-sky share, must be
// worked out again: the centre and radius in whole degrees and the picture
// size in whole pixels.
struct SkyViewConeKey {
  long altitude = 0;
  long azimuth = 0;
  long radius = 0;
  long width = 0;
  long height = 0;

  friend bool operator==(const SkyViewConeKey&, const SkyViewConeKey&) = default;
};
SkyViewConeKey skyViewConeKey(const SkyViewCone& cone, ViewportSize size);

}  // namespace orvane::viewfinder
