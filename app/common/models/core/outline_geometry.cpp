/*
 * Works on the plan view of a mesh: it takes x and y from a flat array of millimetre coordinates,
 * three numbers a vertex, and computes in metres. The convex outline and the smallest rectangle
 * both rest on one hull routine, which needs its points sorted by compareByXThenY. Hulls are found
 * in the model's own frame, and the turn for the view comes last, on the finished ends. Points
 * that are not finite are skipped for the cell size and the outlines, but a sampled one leaves the
 * rectangle empty.
 */
#include "common/models/core/outline_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <unordered_map>

namespace orvane::common::inline models {
namespace {

constexpr std::size_t kMaxConvexSegments = 700;
// 3 numbers a vertex: a stride that keeps about 200,000 points.
constexpr std::size_t kRectangleSampleNumbers = 600'000;

// Positive when p lies to the left of the line from a to b, zero when the three are in line: a (0,
// 0), b (1, 0) and p (1, 1) give 1.
double cross(PlanePoint a, PlanePoint b, PlanePoint p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// The index is not checked, so the caller must pass a vertex the array holds. Vertex 2 reads
// entries 6 and 7.
PlanePoint planPoint(const std::vector<double>& vertices, std::size_t vertex) {
  return {vertices[3 * vertex] / 1000, vertices[3 * vertex + 1] / 1000};
}

template <typename Range>
void appendHalfHull(std::vector<PlanePoint>& hull, const Range& points) {
  // Points before base belong to the caller and are not popped. Popping at a cross product of zero
  // as well removes points in line and repeated ones.
  const std::size_t base = hull.size();
  for (const PlanePoint& p : points) {
    while (hull.size() >= base + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
    hull.push_back(p);
  }
}

// Lower hull, then upper hull, each without its last point.
std::vector<PlanePoint> monotoneChain(const std::vector<PlanePoint>& sorted) {
  // Needs at least one point, since both halves lose their last one. That point is the first of
  // the other half and would otherwise appear twice. For a unit square the lower half is (0,0),
  // (1,0), (1,1) and the upper half (1,1), (0,1), (0,0), which leaves the four corners
  // counter-clockwise.
  std::vector<PlanePoint> hull;
  appendHalfHull(hull, sorted);
  std::vector<PlanePoint> upper;
  appendHalfHull(upper, std::vector<PlanePoint>(sorted.rbegin(), sorted.rend()));
  hull.pop_back();
  upper.pop_back();
  hull.insert(hull.end(), upper.begin(), upper.end());
  return hull;
}

}  // namespace

PlanePoint rotateForView(PlanePoint point, double angleDegrees) {
  const double r = pointRadius(point);
  if (r == 0) return {0, 0};
  // theta is measured clockwise from the y axis, hence sine for x and cosine for y. At 0 degrees
  // the point stays where it is; at 90 degrees (1, 0) has a theta of 180 degrees and lands on (0,
  // -1).
  const double theta = (angleDegrees + 90) * std::numbers::pi / 180 - std::atan2(point.y, point.x);
  return {r * std::sin(theta), r * std::cos(theta)};
}

bool isFinitePoint(const PlanePoint& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

double pointRadius(PlanePoint point) { return std::hypot(point.x, point.y); }

bool compareByXThenY(const PlanePoint& a, const PlanePoint& b) {
  return a.x != b.x ? a.x < b.x : a.y < b.y;
}

double footprintCellSize(const std::vector<double>& vertices) {
  double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
    if (!std::isfinite(vertices[i]) || !std::isfinite(vertices[i + 1])) continue;
    minX = std::min(minX, vertices[i]);
    maxX = std::max(maxX, vertices[i]);
    minY = std::min(minY, vertices[i + 1]);
    maxY = std::max(maxY, vertices[i + 1]);
  }
  // The limits start inverted and stay so when no vertex is finite; the smallest cell is the
  // answer then. Otherwise an extent of 64,000 mm gives 64 / 320 = 0.2 m.
  if (minX > maxX) return 0.01;
  return std::max(std::max(maxX - minX, maxY - minY) / 1000 / 320, 0.01);
}

std::vector<PlanePoint> convexHull(const std::vector<PlanePoint>& sortedPoints) {
  if (sortedPoints.size() < 3) return sortedPoints;
  return monotoneChain(sortedPoints);
}

std::vector<OutlineSegment> convexFootprintOutline(const std::vector<double>& vertices, double cellSize,
                                                   double angleDegrees) {
  std::unordered_map<std::string, PlanePoint> snapped;
  for (std::size_t v = 0; 3 * v + 2 < vertices.size(); ++v) {
    const PlanePoint p = planPoint(vertices, v);
    if (!isFinitePoint(p)) continue;
    // With a cell of 0.2 an x of 1.07 rounds to step 5 and becomes 1.0. Vertices with the same
    // pair of steps share one entry, which keeps the hull's input small.
    const double i = std::round(p.x / cellSize);
    const double j = std::round(p.y / cellSize);
    snapped[std::to_string(i) + ":" + std::to_string(j)] = {i * cellSize, j * cellSize};
  }
  std::vector<PlanePoint> points;
  points.reserve(snapped.size());
  for (const auto& [key, point] : snapped) points.push_back(point);
  // The map gives its entries in no fixed order, and the hull needs them sorted.
  std::sort(points.begin(), points.end(), compareByXThenY);
  if (points.size() < 2) return {};
  const std::vector<PlanePoint> hull = monotoneChain(points);
  if (hull.size() < 2) return {};
  std::vector<OutlineSegment> segments;
  for (std::size_t k = 0; k < hull.size() && segments.size() < kMaxConvexSegments; ++k) {
    // The modulo joins the last corner to the first. A hull of two points gives the same line
    // there and back.
    segments.push_back({rotateForView(hull[k], angleDegrees), rotateForView(hull[(k + 1) % hull.size()], angleDegrees)});
  }
  return segments;
}

AreaRectangle minAreaRectangle(const std::vector<double>& vertices) {
  const std::size_t count = vertices.size() / 3;
  // 600,000 vertices give 1,800,000 / 600,000 = 3, so every third one is taken; small models keep
  // a stride of 1.
  const std::size_t stride = std::max<std::size_t>(3 * count / kRectangleSampleNumbers, 1);
  std::vector<PlanePoint> points;
  for (std::size_t v = 0; v < count; v += stride) points.push_back(planPoint(vertices, v));
  // Sorting needs comparable numbers: a model with a point that is not one
  // has no rectangle.
  if (points.empty() || !std::all_of(points.begin(), points.end(), isFinitePoint)) return {};
  std::sort(points.begin(), points.end(), compareByXThenY);
  const std::vector<PlanePoint> hull = convexHull(points);
  // Fewer than three corners means one place or points in a line: the length runs from the first
  // to the last, and the width is 0.
  if (hull.size() < 3) {
    const double dx = hull.back().x - hull.front().x;
    const double dy = hull.back().y - hull.front().y;
    return {std::hypot(dx, dy), 0, std::atan2(dy, dx)};
  }
  AreaRectangle best;
  double bestArea = std::numeric_limits<double>::infinity();
  // The smallest rectangle around a convex shape has a side along one of the hull's edges, so it
  // is enough to try the direction of each edge.
  for (std::size_t k = 0; k < hull.size(); ++k) {
    const PlanePoint& from = hull[k];
    const PlanePoint& to = hull[(k + 1) % hull.size()];
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (length == 0) continue;
    const double ux = (to.x - from.x) / length;
    const double uy = (to.y - from.y) / length;
    double minAlong = std::numeric_limits<double>::infinity(), maxAlong = -minAlong;
    double minAcross = minAlong, maxAcross = -minAlong;
    for (const PlanePoint& p : hull) {
      // Projects the corner onto the edge's direction and onto its left normal; the spans of the
      // two are the sides of the rectangle.
      const double along = p.x * ux + p.y * uy;
      const double across = -p.x * uy + p.y * ux;
      minAlong = std::min(minAlong, along);
      maxAlong = std::max(maxAlong, along);
      minAcross = std::min(minAcross, across);
      maxAcross = std::max(maxAcross, across);
    }
    const double along = maxAlong - minAlong;
    const double across = maxAcross - minAcross;
    // The strict comparison keeps the first of equal areas. When the span across is the longer
    // one, the angle gains a quarter turn so that it follows the long side: spans of 2 along and 5
    // across give sides 5 and 2.
    if (along * across < bestArea) {
      bestArea = along * across;
      best = {std::max(along, across), std::min(along, across),
              std::atan2(uy, ux) + (along < across ? std::numbers::pi / 2 : 0)};
    }
  }
  return best;
}

bool isElongated(const AreaRectangle& rectangle) {
  const double longSide = rectangle.longSide;
  const double shortSide = rectangle.shortSide;
  // 100 by 30 passes the first test (100 >= 90), while 40 by 10 fails both (40 < 60). The test for
  // no width also holds for the empty rectangle, so a model without vertices counts as elongated.
  return (longSide >= 100 && longSide >= 3 * shortSide) || (longSide >= 30 && longSide >= 6 * shortSide) ||
         shortSide == 0;
}

bool isLongEnough(const OutlineSegment& segment, double length) {
  return std::hypot(segment.to.x - segment.from.x, segment.to.y - segment.from.y) >= length;
}

void addVertexSegment(std::vector<OutlineSegment>& segments, const std::vector<double>& vertices, int a, int b,
                      double angleDegrees) {
  const PlanePoint pa = planPoint(vertices, static_cast<std::size_t>(a));
  const PlanePoint pb = planPoint(vertices, static_cast<std::size_t>(b));
  // Height plays no part in the plan view, so a vertical edge has two equal ends and adds nothing.
  if (pa == pb || !isFinitePoint(pa) || !isFinitePoint(pb)) return;
  segments.push_back({rotateForView(pa, angleDegrees), rotateForView(pb, angleDegrees)});
}

}  // namespace orvane::common::models
