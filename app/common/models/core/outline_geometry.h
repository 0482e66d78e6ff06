#pragma once

#include <vector>

#include "common/geo/plane_point.h"

namespace orvane::common::inline models {

// One line of a model's outline on the map, in metres east and north of the
// model's origin in the map-view frame.
struct OutlineSegment {
  PlanePoint from;
  PlanePoint to;
  friend bool operator==(const OutlineSegment&, const OutlineSegment&) = default;
};

// The sides of the smallest-area rectangle around a plan view, in metres,
// and the direction of the long side in radians.
struct AreaRectangle {
  double longSide = 0;
  double shortSide = 0;
  double angle = 0;
};

// The point turned by `angleDegrees` clockwise (y up): the model frame seen
// in a map view turned by that angle.
PlanePoint rotateForView(PlanePoint point, double angleDegrees);

double pointRadius(PlanePoint point);

// Whether both coordinates are finite numbers: model texts may hold others,
// which every outline leaves out.
bool isFinitePoint(const PlanePoint& point);

// Orders points by x, then y.
bool compareByXThenY(const PlanePoint& a, const PlanePoint& b);

// The cell of the convex outline's snapping grid in metres: the larger plan
// extent divided by 320, at least 0.01.
double footprintCellSize(const std::vector<double>& vertices);

// Monotone-chain hull, counter-clockwise without collinear points, of points
// sorted by compareByXThenY; fewer than three points come back unchanged.
std::vector<PlanePoint> convexHull(const std::vector<PlanePoint>& sortedPoints);

// The convex hull of the vertices snapped to `cellSize`, as at most 700
// segments turned for the view.
std::vector<OutlineSegment> convexFootprintOutline(const std::vector<double>& vertices, double cellSize,
                                                   double angleDegrees);

// The rectangle over a sample of at most about 200,000 of the vertices;
// (0, 0, 0) without a vertex.
AreaRectangle minAreaRectangle(const std::vector<double>& vertices);

// Whether a model is drawn by its wire rather than its footprint: long and
// thin (at least 100 m and three times the short side, or 30 m and six
// times), or without width.
bool isElongated(const AreaRectangle& rectangle);

bool isLongEnough(const OutlineSegment& segment, double length);

// Appends the segment between the plan-view points of vertices `a` and `b`
// turned for the view, unless they coincide.
void addVertexSegment(std::vector<OutlineSegment>& segments, const std::vector<double>& vertices, int a, int b,
                      double angleDegrees);

}  // namespace orvane::common::models
