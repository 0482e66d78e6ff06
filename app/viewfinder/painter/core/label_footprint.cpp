/*
 * Geometry and text for slanted and upright labels in the viewfinder. A label box becomes a
 * footprint of four corners plus bounds, and a candidate is tested against the footprints already
 * placed: first by bounds, then by separating axes. Other functions work out how long a label's
 * stem is, how far its turned box rises and where the stem may end. Nothing here keeps state; the
 * caller holds the list of placed labels.
 */
#include "viewfinder/painter/core/label_footprint.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane::viewfinder {

common::PlanePoint rotateLabelOffset(common::PlanePoint origin, common::PlanePoint offset) {
  const double c = std::cos(kLabelAngle);
  const double s = std::sin(kLabelAngle);
  return {origin.x + offset.x * c - offset.y * s, origin.y + offset.x * s + offset.y * c};
}

namespace {

LabelBounds boundsOf(const std::array<common::PlanePoint, 4>& corners) {
  LabelBounds b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const common::PlanePoint& p : corners) {
    b.left = std::min(b.left, p.x);
    b.top = std::min(b.top, p.y);
    b.right = std::max(b.right, p.x);
    b.bottom = std::max(b.bottom, p.y);
  }
  return b;
}

}  // namespace

LabelFootprint rotatedLabelFootprint(common::PlanePoint origin, double width, double height) {
  LabelFootprint f;
  // The corners go around the box in order, which separatedByEdgesOf needs because it takes
  // neighbouring corners as edges.
  f.corners = {rotateLabelOffset(origin, {-1.5, -1.5}), rotateLabelOffset(origin, {width + 1.5, -1.5}),
               rotateLabelOffset(origin, {width + 1.5, height + 1.5}), rotateLabelOffset(origin, {-1.5, height + 1.5})};
  f.bounds = boundsOf(f.corners);
  return f;
}

LabelFootprint boxLabelFootprint(const LabelBounds& box) {
  LabelFootprint f;
  f.corners = {common::PlanePoint{box.left, box.top}, common::PlanePoint{box.right, box.top},
               common::PlanePoint{box.right, box.bottom}, common::PlanePoint{box.left, box.bottom}};
  // The box is taken as given, so left must not exceed right, nor top exceed bottom, for the
  // bounds test to work.
  f.bounds = box;
  return f;
}

bool separatedByEdgesOf(std::span<const common::PlanePoint> a, std::span<const common::PlanePoint> b) {
  const std::size_t n = a.size();
  for (std::size_t i = 0; i < n; ++i) {
    const common::PlanePoint& p = a[i];
    const common::PlanePoint& q = a[(i + 1) % n];
    // The normal is not scaled to unit length; both polygons are projected on the same axis, so
    // only the order of the values matters. Two equal corners give a zero axis, which puts every
    // projection at 0 and separates nothing.
    const double axisX = -(q.y - p.y);
    const double axisY = q.x - p.x;
    double minA = std::numeric_limits<double>::infinity();
    double maxA = -minA;
    double minB = minA;
    double maxB = -minA;
    for (const common::PlanePoint& c : a) {
      const double d = c.x * axisX + c.y * axisY;
      minA = std::min(minA, d);
      maxA = std::max(maxA, d);
    }
    for (const common::PlanePoint& c : b) {
      const double d = c.x * axisX + c.y * axisY;
      minB = std::min(minB, d);
      maxB = std::max(maxB, d);
    }
    if (maxA < minB || maxB < minA) return true;
  }
  return false;
}

bool overlapsPlacedLabel(const std::vector<LabelFootprint>& placed, const LabelFootprint& candidate) {
  const LabelBounds& n = candidate.bounds;
  for (const LabelFootprint& f : placed) {
    const LabelBounds& b = f.bounds;
    // A NaN fails every comparison, so it never rules a pair out here.
    if (n.left >= b.right || n.right <= b.left || n.top >= b.bottom || n.bottom <= b.top) continue;
    // Both calls are needed, since the separating axis may belong to an edge of only one of the
    // two polygons.
    if (separatedByEdgesOf(f.corners, candidate.corners) || separatedByEdgesOf(candidate.corners, f.corners)) continue;
    return true;
  }
  return false;
}

// The lower limit holds up to 1680 m and the upper from 33600 m; at 8400 m the stem is 108 px.
double labelStemLength(double groundDistance) { return std::clamp(groundDistance / 420 + 88, 92.0, 168.0); }

bool isNearCanvas(common::PlanePoint point, double width, double height) {
  return point.x >= -kLabelCanvasMargin && point.y >= -kLabelCanvasMargin && point.x <= width + kLabelCanvasMargin &&
         point.y <= height + kLabelCanvasMargin;
}

double labelRise(double width, double height) {
  const double s = std::sin(kLabelAngle);
  const double c = std::cos(kLabelAngle);
  // The sine is negative here, so the right end rises. The bottom left corner is left out because
  // it lies below the origin. A box of 100 × 20 gives about −64.3, from its top right corner.
  return std::min({0.0, width * s, width * s + height * c});
}

double labelAnchorY(double pointY, double stemLength, double topMargin, double rise, double canvasHeight) {
  // The rise is zero or negative, so subtracting it moves the limit down. A margin of 10 and a
  // rise of −64 give 76.
  const double low = topMargin + 2 - rise;
  const double high = canvasHeight - 18;
  // The foot limit is applied last so that it wins when the two limits cross.
  return std::min(std::max(pointY - stemLength, low), high);
}

std::string peakLabelText(const std::string& name, double elevationMetres, bool usUnits) {
  const double value = usUnits ? elevationMetres * 3.28084 : elevationMetres;
  return name + " " + std::to_string(std::llround(value)) + (usUnits ? " ft" : " m");
}

}  // namespace orvane::viewfinder
