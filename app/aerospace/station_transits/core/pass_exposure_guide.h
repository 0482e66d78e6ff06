#pragma once

#include <optional>
#include <vector>

namespace orvane::aerospace {

// Exposure guidance for photographing a station pass as one trail.

// The sky's exposure value at ISO 100 for a Sun altitude (degrees): linear
// between (10, 14), (0, 13), (-4, 11), (-6, 9), (-8, 5), (-12, -1), (-18, -6),
// held at the ends, plus 3 × the light-pollution level clamped to 0..1.
double skyExposureValue(double sunAltitudeDeg, double lightPollution);

// The longest single exposure (seconds) that keeps the sky from burning out at
// an ISO and f-number under that sky; 30 s when the result is not finite or
// not above 0.5 s (a bright sky gives no useful trail in less).
double passSafeShutterSeconds(double iso, double fNumber, double sunAltitudeDeg, double lightPollution);

// The safe exposure rounded to whole seconds and clamped to 1..30 s.
int clampedPassExposureSeconds(double safeSeconds);

// A direction on the sky: elevation and azimuth in degrees.
struct PassSkyPoint {
  double elevationDeg = 0;
  double azimuthDeg = 0;
};

// The angle between two sky directions, degrees (0..180).
double skyAngleBetween(const PassSkyPoint& a, const PassSkyPoint& b);

// The focal length (mm) whose diagonal field takes in the whole trail from
// `start` over `peak` to `end` with a quarter to spare: the widest of the
// three pairwise angles w, a field of 1.25 w (1..170 degrees) over a sensor of
// the given size, then the longest rung of `focalLadder` (ascending) not above
// the required length, or 8 mm when none is. None when w
// is not above 0 or is 170 degrees or more.
std::optional<double> recommendedFocalForPass(const PassSkyPoint& start, const PassSkyPoint& peak, const PassSkyPoint& end,
                                              double sensorWidthMm, double sensorHeightMm,
                                              const std::vector<double>& focalLadder);

}  // namespace orvane::aerospace
