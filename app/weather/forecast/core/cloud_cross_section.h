#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "weather/forecast/core/horizon_crossings.h"

namespace orvane::weather {

// What a cross-section shows along its line: the sunbeam that lights the
// clouds over the site, or the sight angles towards the horizon.
enum class SectionMode { burn, horizon };

// A side view of the clouds along a line of sight from the observer.
struct CloudCrossSection {
  std::vector<double> distances{};                  // metres from the observer, increasing, 0 first
  std::vector<std::optional<CloudProfile>> columns{};  // one per distance; heights above sea level
  double siteElevation = 0;                         // metres
  SectionMode mode = SectionMode::horizon;
  bool pathClear = true;
  std::optional<double> peakHeight{};  // burn: the strongest upper cloud, metres above sea level
  double clearAngle = 0;               // degrees: lowest elevation of a clear sight line
  double rayStartAngle = 0;            // degrees: the elevation the sight line starts at
  std::optional<std::vector<std::optional<double>>> terrain{};  // ground heights at the distances

  friend bool operator==(const CloudCrossSection&, const CloudCrossSection&) = default;
};

// The profile's cover at a height (metres): 0 without levels, the end values
// beyond the lowest and highest level, linear between the two around it.
double columnValueAt(const CloudProfile& column, double heightMetres);

// The curvature drop (metres) at a distance (metres) on a sphere of 6371 km.
double curvatureDrop(double distanceMetres);

// The chart frame of a section on a canvas of width × height pixels: metres
// along the line across (30 px left, 12 px right margin) and metres above
// the site up (10 px top, 20 px bottom margin).
struct CrossSectionScale {
  CrossSectionScale(const CloudCrossSection& section, double width, double height);

  double maxDistance = 100000;  // metres: the last distance, or 100 km
  double top = 0;               // metres above the site: 12 km burn, 4 km horizon
  double bottom = 0;            // below sea level at the far end, less 300 m
  double width = 0;
  double height = 0;

  double x(double distanceMetres) const;
  double y(double heightAboveSiteMetres) const;
};

// The opacity of a cloud cell of `coverPercent`: none below 6 %, else
// cover / 100 × 0.7, at most 0.7.
std::optional<double> cloudCellOpacity(double coverPercent);

// How far (metres along the line) a straight sight line at `angleDegrees`
// is drawn: until it reaches 96 % of the chart top, at most the whole range;
// the whole range at or below 0 degrees, where it runs flat.
double sightLineReach(double angleDegrees, const CrossSectionScale& scale);
// The line's rise per metre: tan of the angle, 0 at or below 0 degrees.
double sightLineSlope(double angleDegrees);

// The section's ground height (metres above sea level) at a distance, from
// its terrain heights: the first (or first present) height before the line,
// linear between sample points (the one present height when only one is),
// the last (or first present) beyond; shifted so that the ground starts at
// the site's elevation. 0 where both neighbours are absent.
double sampleTerrainHeight(const CloudCrossSection& section, double distanceMetres);

using SectionPoint = std::pair<double, double>;  // canvas pixels (x, y)

// The ground line from the site outwards in canvas pixels: the terrain
// heights when there are enough, else a synthetic slope to sea level for a
// site above 20 m, else none.
std::optional<std::vector<SectionPoint>> buildTerrainPath(const CloudCrossSection& section,
                                                       const CrossSectionScale& scale);

// The reddened sunbeam of a burn section in canvas pixels, from the peak
// cloud outwards, falling 3 degrees and with the curvature, up to the first
// point below sea level; empty without a peak height.
std::vector<SectionPoint> burnRayPoints(const CloudCrossSection& section, const CrossSectionScale& scale);

}  // namespace orvane::weather
