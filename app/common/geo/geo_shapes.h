#pragma once

#include <optional>
#include <vector>

#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"

namespace orvane::common::inline geo {

// `count` points on a flat-earth circle of `radiusMetres` (111,320 m per degree)
// at angles j * 2pi / count, starting due east and turning through north; the
// first point is appended again unless the last equals it within 1e-12 degrees.
// Empty at a pole (|cos latitude| * 111320 < 1e-6). The circles here are empty
// for a centre or radius that is not finite.
std::vector<GeoPoint> circlePoints(const GeoPoint& centre, int count, double radiusMetres);

// The 64-point circle of circlePoints, closed: 65 points for a positive radius.
std::vector<GeoPoint> makeCirclePolygon(const GeoPoint& centre, double radiusMetres);

// 65 points (the last equal to the first), from due east through north; the
// longitude scale |cos latitude| is clamped to 1e-6..1.
std::vector<GeoPoint> circleRingClosed(const GeoPoint& centre, double radiusMetres);

// 64 points, not closed, from due north through east; |cos latitude| clamped to 0.01..1.
std::vector<GeoPoint> circleRingOpen(const GeoPoint& centre, double radiusMetres);

// A whole-degree cell: the floors of a latitude and a longitude.
struct DegreeCell {
  int latCell = 0;
  int lngCell = 0;
  bool operator==(const DegreeCell&) const = default;
};

// The degree cells covering the box, latitude rows south to north, each row
// west to east. A box whose west lies east of its east yields none, and so
// does one with a side that is not finite; sides beyond the globe count as
// +-90 and +-180.
std::vector<DegreeCell> degreeCellsInBox(double north, double east, double south, double west);

// The box of `halfSizeMetres` around the point on the mean sphere
// (111,195.08 m per degree); none when it would pass a pole or the antimeridian,
// or when the centre or size is not finite.
std::optional<GeoBox> boxAroundPointMeanViviz(const GeoPoint& centre, double halfSizeMetres);

// What a map list remembers about the area it was loaded for.
struct LoadedAreaState {
  bool hasLoadedList = false;
  std::optional<GeoPoint> loadedCentre;
};

// True when the view centre has moved more than half a box of 512 pixels
// (metresPerPixel * 512 each way from the loaded centre) away from the loaded centre.
bool hasLeftLoadedArea(const LoadedAreaState& area, const GeoPoint& viewCentre, double metresPerPixel);

}  // namespace orvane::common::geo
