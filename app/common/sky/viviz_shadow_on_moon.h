#pragma once

namespace orvane::common::inline sky {

// The Earth's shadow on the Moon during a lunar eclipse, as the eclipse
// catalogue computes it: distances in lunar radii, the rotation in degrees.
struct VivizShadowOnMoon {
  double axisDistance = 0;  // of the Moon's centre from the shadow axis
  double penumbraRadius = 0;
  double umbraRadius = 0;
  double rotation = 0;  // of the shadow on the sky
};

}  // namespace orvane::common::sky
