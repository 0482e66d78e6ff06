#pragma once

#include <optional>

namespace orvane::viewfinder {

// What the viewfinder publishes of its live view to the home map's shared
// camera values.

// The view and the home map's values it is compared with. Angles of the view
// in radians, the home map's in degrees.
struct LiveViewInputs {
  double yaw = 0;
  double pitch = 0;
  double fieldOfView = 0;  // across the frame's width side, radians
  double frameWidthMm = 36;
  bool rectilinear = true;
  bool panoramaSimulationOn = false;
  double mapDirectionDeg = 0;
  double mapPitchDeg = 0;
  double mapFocalMm = 0;
};

// The values to publish; none for those that already agree.
struct LiveViewPublication {
  std::optional<double> directionDeg;
  std::optional<double> pitchDeg;
  std::optional<double> focalMm;

  friend bool operator==(const LiveViewPublication&, const LiveViewPublication&) = default;
};

// Below this a published value counts as unchanged.
inline constexpr double kLiveViewTolerance = 0.0001;
// The focal lengths the home map is told, mm.
inline constexpr double kMinPublishedFocalMm = 4;
inline constexpr double kMaxPublishedFocalMm = 3000;

// The azimuth in 0..360 and the pitch within -90..90, each when it differs
// by more than kLiveViewTolerance from the map's; for a rectilinear view
// outside the panorama simulation also the focal length w / (2 tan(fov / 2))
// within 4..3000 mm.
LiveViewPublication liveViewPublication(const LiveViewInputs& inputs);

}  // namespace orvane::viewfinder
