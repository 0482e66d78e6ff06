#pragma once

#include <string>

namespace orvane::user_data {

// Where the 3D tiles page's observer stands: degrees, and metres (the height
// above the ellipsoid, the geoid height it holds and the eye lift).
struct ThreeDTilesObserver {
  double latitude = 0;
  double longitude = 0;
  double heightM = 0;
  double geoidM = 0;
  double liftEyeM = 1.5;

  bool operator==(const ThreeDTilesObserver&) const = default;
};

// Where the page's camera looks, already normalised.
struct ThreeDTilesCamera {
  double headingDeg = 0;
  double pitchDeg = 0;
  double fovYDeg = 45;
  bool skylineEnabled = false;
  double frameWidthFraction = 1;

  bool operator==(const ThreeDTilesCamera&) const = default;
};

// The normalisations of the view's configuration before anything reaches the
// page; a value that is not finite takes the default named.
double normalisedThreeDTilesHeight(double heightM);            // 0
double normalisedThreeDTilesLiftEye(double liftEyeM);          // clamped to 0.3..10; 1.5
double normalisedThreeDTilesHeading(double headingDeg);        // into [0, 360); 0
double normalisedThreeDTilesPitch(double pitchDeg);            // clamped to -89..89; 0
double normalisedThreeDTilesVerticalFov(double fovDeg);        // clamped to 0.25..120; 45
double normalisedThreeDTilesFrameWidth(double fraction);       // clamped to 0.05..1; 1

// The key that ties a skyline or sky-coverage report to the camera it was
// measured for: the normalised heading, pitch and field of view, each times
// 100 and rounded, joined with ":" (45, -10, 60 give "4500:-1000:6000").
std::string threeDTilesCameraKey(double headingDeg, double pitchDeg, double fovYDeg);

}  // namespace orvane::user_data
