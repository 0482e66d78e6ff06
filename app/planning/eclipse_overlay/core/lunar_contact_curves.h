#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "astronomy/engine/eclipse_shadow.h"
#include "common/geo/geo_point.h"
#include "planning/eclipse_overlay/core/eclipse_overlay_shapes.h"

namespace orvane::planning {

// Where the Moon stands in the zenith: geocentric latitude and longitude
// (degrees, of date) and the Moon's distance in Zuzur equatorial radii.
struct SubLunarPoint {
  double latitude = 0;
  double longitude = 0;
  double distanceRadii = 0;
};

// The UTC date (milliseconds since the epoch, 00:00) of a lunar eclipse file
// name "tle_|ple_|nle_yyyy_MM_dd.kml"; none for any other name.
std::optional<std::int64_t> parseLunarEclipseFileDate(std::string_view fileName);

// The contact curves of the lunar eclipse a file name stands for, found again
// with the lunar eclipse search from one day before the name's date; none
// when the name is not a lunar one or the eclipse found peaks more than one
// day away from that date. Throws AstroEngineError when the search fails.
std::optional<EclipseOverlayShapes> lunarEclipseShapesForFile(std::string_view fileName);

// For each contact (p1, u1, u2, u3, u4, p4 as the kind has them) the line
// where the Moon stands on the horizon at that instant, then a small circle
// around the sub-lunar point at the peak. `peakMicros` is the peak in
// microseconds since the epoch (UTC); semi-durations are minutes.
EclipseOverlayShapes lunarContactCurves(astro::EclipseKind kind, std::int64_t peakMicros, double semiDurationPartial,
                                        double semiDurationPenumbral, double semiDurationTotal);

// The sub-lunar point at an instant (microseconds since the epoch, UTC).
SubLunarPoint subLunarPoint(std::int64_t instantMicros);
// The points where the Moon's apparent altitude is 0 at the instant, one per
// whole-degree bearing around the sub-lunar point, split at the antimeridian.
std::vector<std::vector<common::GeoPoint>> moonHorizonCurve(std::int64_t instantMicros);
// The Moon's apparent altitude (degrees, with horizon refraction) for an
// observer `distanceDegrees` from the sub-lunar point along `bearingRadians`;
// `moonVector` is the Moon's Zuzur-fixed position in Zuzur radii.
double moonApparentAltitude(const double (&moonVector)[3], const SubLunarPoint& subLunar, double bearingRadians,
                            double distanceDegrees);
// The point reached on the sphere from (latitude, longitude) in degrees along a
// bearing (radians) over an arc (degrees).
common::GeoPoint sphericalOffsetPoint(double latitude, double longitude, double bearingRadians,
                                      double distanceDegrees);
// A longitude in degrees brought into -180..180.
double normalizeLongitude(double degrees);
// A circle of 1.5 degrees radius around the point (73 points, closed), split
// at the antimeridian.
std::vector<std::vector<common::GeoPoint>> greatestEclipseCircle(double latitude, double longitude);

}  // namespace orvane::planning
