#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/cloud_cross_section.h"
#include "weather/forecast/core/horizon_crossings.h"

namespace orvane::weather {

// What a cloud profile line points at. Sunrise and sunset follow the day's
// event; the others (time subjects) follow a chosen time.
enum class CloudProfileSubject { sunrise, sunset, sun, moon, milkyWayCenter };
bool isTimeSubject(CloudProfileSubject subject);

// What the cloud-profile chart draws: the cloud columns and terrain along a
// bearing from the observer, with the subject or the Sun's geometry.
struct CloudProfileChartData {
  std::optional<CloudProfileSubject> subject{};  // a time subject; none for sunrise and sunset
  std::optional<double> subjectAltitude{};       // degrees, now
  std::optional<double> subjectAzimuth{};        // degrees, now
  std::optional<double> loadedSubjectAltitude{};
  std::vector<double> distancesKm{};                      // signed, increasing
  std::vector<std::optional<CloudProfile>> columnProfiles{};     // one per distance, at the profile hour
  std::vector<std::optional<double>> terrainHeights{};    // metres, one per distance
  double observerElevation = 0;                                 // metres: the observer's ground
  double bearing = 0;                                      // degrees: the profile's bearing
  double sunAltitude = 0;                                  // degrees at the drawing time
  base::DateTime drawingTime{};
  base::DateTime eventTime{};  // display-zone wall clock
  double latitude = 0;
  double longitude = 0;
};

// The horizon distance (metres) of a point `heightMetres` above the ground on
// a sphere of 6371 km: R acos(R / (R + h)); NaN for a negative or NaN height.
double horizonDistance(double heightMetres);

// The height (metres above the ground line) of the Sun's grazing ray at a
// distance (km) for a Sun altitude (degrees): R / cos((1000 d + f) / R) - R
// with f the altitude's arc along the ground. The ray touches the ground at
// -f / 1000 km.
double grazingRayHeight(double distanceKm, double sunAltitudeDeg);

// The chart's frame: distance in km across, 0 to 20000 m up, the ground line
// `bottomBand` above the bottom margin.
struct CloudProfileLayout {
  double width = 0;
  double height = 0;
  double pad = 0;         // left, right and top margin
  double bottomBand = 0;  // under the ground line: distance scale, markers, hint
  double minDistanceKm = 0;
  double maxDistanceKm = 0;
  bool distanceRunsLeft = false;  // the direction drawn is above 180°: distance grows to the left

  static constexpr double kMinHeight = 0;
  static constexpr double kMaxHeight = 20000;

  double groundY() const { return height - pad - bottomBand; }
  double plotWidth() const { return width - 2 * pad; }
  double plotHeight() const { return height - 2 * pad - bottomBand; }

  double distanceToX(double km) const;
  double xToDistance(double x) const;
  double altitudeToY(double metres) const;
  double altitudeAtY(double y) const;
};

// The frame of a chart of `width` × `height` at `fontSize`: margins of 1.9
// (compact) or 2.4 font sizes and a band of 3.3 or 3.8; reversed when the
// direction drawn (degrees) is above 180.
CloudProfileLayout cloudProfileLayout(double width, double height, double fontSize, bool compact,
                                          double minDistanceKm, double maxDistanceKm, double directionDeg);

// One cloud cell as drawn: its pixel box, its cover and how the Sun meets it.
struct ProfileCloudCell {
  double left = 0, top = 0, right = 0, bottom = 0;
  double cover = 0;     // percent
  bool lit = false;     // the sunbeam reaches it
  bool hidden = false;  // lit, but beyond the observer's horizon at its height
  int alpha = 0;        // 0..255 before dimming: round(sqrt(cover / 100) × 255)
};

// True when the sunbeam grazing at `sunAltitudeDeg` lights a cell at
// `distanceKm` and `heightMetres` within the band up to `bandTop` metres
// above the grazing ray: the cell lies in that band, and no column between
// it and the grazing point holds 40 % cover or more where the ray passes.
bool isCellSunlit(const CloudProfileChartData& data, double sunAltitudeDeg, double distanceKm,
                     double heightMetres, double bandTop);

// The cloud cells of every column with a profile, levels with cover above
// 0; lit and hidden only with a band top (the sunlight analysis).
std::vector<ProfileCloudCell> profileCloudCells(const CloudProfileChartData& data, const CloudProfileLayout& g,
                                                double sunAltitudeDeg, std::optional<double> bandTop);

// The eleven dashed sun rays grazing at 0, B/10, … B above the ground ray,
// one point per 5 km; each with at least two points (fewer are left out).
std::vector<std::vector<SectionPoint>> sunRayLines(const CloudProfileLayout& g, double sunAltitudeDeg,
                                                 double bandTop);

// The curve of the clouds seen on the horizon (both sides, through the
// observer), or with `factor` 3 the furthest clear sight (positive side).
std::vector<SectionPoint> horizonCurve(const CloudProfileLayout& g, double observerElevation);
std::vector<SectionPoint> furthestClearCurve(const CloudProfileLayout& g, double observerElevation);

// The sight line toward a subject at `altitudeDeg` from the observer's
// ground: 201 samples out to the far end, bent by the curvature, ending after
// the first at or above 20000 m; empty below the horizon.
std::vector<SectionPoint> sightLinePoints(const CloudProfileLayout& g, double altitudeDeg, double observerElevation);

// The terrain points re-based so the first present height sits at the
// observer's ground; none unless the lists match in length and hold at
// least two heights.
std::optional<std::vector<SectionPoint>> terrainPoints(const CloudProfileChartData& data,
                                                     const CloudProfileLayout& g);

// The heights of the altitude scale: every 2000 m up to 20000 m, or every
// 3048 m (10000 ft) in US units.
std::vector<double> altitudeTickValues(bool usUnits);
// "2000 m" or "10000 ft".
std::string altitudeTickLabel(double metres, bool usUnits);

// The distance step: the first of 1, 2, 2.5, 5 × 10^floor(log10 s) not below
// s, else 10 × that power; 0 for a value that is not finite and positive.
double niceStep(double s);

struct DistanceTick {
  double valueKm = 0;
  std::string label;
  bool isFarEnd = false;   // the last tick, on the positive side
  bool isNearEnd = false;  // the first tick, on the negative side
};

// The ticks of the distance scale between the two ends (km), in miles or
// km; the far end named after the azimuth's compass point, the near end
// after the opposite one.
std::vector<DistanceTick> distanceTicks(const std::function<std::string(double azimuth)>& compassName,
                                        double azimuthDeg, double farEndKm, double nearEndKm, bool usUnits);

}  // namespace orvane::weather
