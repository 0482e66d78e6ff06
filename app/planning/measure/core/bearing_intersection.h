#pragma once

#include <optional>

#include "planning/measure/core/measured_value.h"

namespace orvane::planning {

// Where two stations' bearing lines cross, ahead of both.
struct BearingIntersection {
  double latitude = 0;            // degrees
  double longitude = 0;           // degrees
  double crossingAngle = 0;       // acute angle between the lines, degrees 0..90
  double distanceFromFirst = 0;   // metres from station 1 along its bearing
  double distanceFromSecond = 0;  // metres from station 2 along its bearing
};

// The crossing of bearing b1 from (lat1, lon1) and bearing b2 from (lat2,
// lon2) (degrees, bearings clockwise from north) on a local flat-earth grid
// about the mean latitude, the longitude step taken the short way round; the
// crossing's longitude in [-180, 180). None when the lines cut at less than 1°, are
// parallel, or cross behind either station.
std::optional<BearingIntersection> intersectBearings(double b1, double b2, double lat1, double lat2, double lon1,
                                                     double lon2);

// Sideways shift (metres) of the crossing for a bearing error of 1°: the
// longer distance × π/180 / sin(crossing angle); infinite when the sine is
// below 1e-6.
double crossingUncertainty(const BearingIntersection& crossing);

// The fix's quality by its crossing angle: poor below 15°, fair from 15°
// up to 30°, good from 30°.
MeasureQuality fixQualityOf(double crossingAngle);

// The eye height used when the setting is unset, metres.
inline constexpr double kDefaultEyeHeightMetres = 1.6;

// The subject's height above the target's ground seen from one station
// (metres): d·tan a + 0.87·d²/1.2742e7 (curvature with refraction) + eye
// height + ground difference (station minus target). None unless the
// elevation angle a lies strictly between −90° and 90° and d > 0.
std::optional<double> stationHeightAtCrossing(double elevationAngle, double distance, double eyeHeight,
                                              double groundDifference);

}  // namespace orvane::planning
