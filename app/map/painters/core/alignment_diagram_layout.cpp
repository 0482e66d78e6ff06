/*
 * Computes the positions of a side-view sketch from the canvas size and the search's inputs, with
 * no drawing. The eye, sight line, disc and landmark are placed in turn, each from the ones
 * before. After that the layout splits: with tolerances it gets a frame, otherwise an eye-level
 * line and, if the limit applies, an arc. Three helpers give the shapes of other targets.
 */
#include "map/painters/core/alignment_diagram_layout.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::map {

using common::PlanePoint;

std::optional<AlignmentDiagramLayout> alignmentDiagramLayout(const AlignmentDiagramInputs& in, double w, double h) {
  // Written as a negated >= so that a NaN size is refused too.
  if (!(w >= 40) || !(h >= 40)) return std::nullopt;
  AlignmentDiagramLayout out;
  const double y0 = 0.8 * h;
  out.horizonY = y0;
  // The sketch keeps a readable slope when the limit does not show.
  const double theta = (in.tolerances || !in.limitApplies) ? 9.0 : in.altitudeLimit;
  out.drawingAngle = theta;
  const double u = 0.2 * h;
  const double p = 0.13 * w;
  const double v = 0.66 * w;
  out.personHeight = u;
  out.personX = p;
  out.landmarkX = v;
  out.eye = {p, y0 - u};
  // A steep angle is cut off at 0.12 h: on a 200 × 100 canvas 60° would put the disc at y −124, so
  // it stays at 12.
  const double c = std::clamp(y0 - u - (v - p) * base::tanDegrees(theta), 0.12 * h, y0 - 6);
  // While no clamp acts, this makes the landmark six disc radii high: with offset −1, r is (y0 −
  // c) / 7 and the top lies one radius below the disc's centre.
  const double r = std::max((y0 - c) / (6 - in.discOffset), 0.045 * h);
  const double g = std::clamp(c - in.discOffset * r, 0.08 * h, y0 - 6);
  out.target = {v, c};
  out.discRadius = r;
  out.landmarkTop = g;
  const double k = std::min(y0 - g, 0.196 * w);
  out.landmark = {{v, g}, {v + 0.07 * w, g + k}, {v + 0.07 * w, y0}, {v - 0.07 * w, y0}, {v - 0.07 * w, g + k}};

  if (in.tolerances) {
    const double az = in.tolerances->azimuth;
    const double alt = in.tolerances->altitude;
    // The disc's radius stands for a quarter degree.
    const double s = std::min({r / 0.25, 0.3 * w / std::max(az, 0.25), 0.9 * g / std::max(alt, 0.25)});
    AlignmentToleranceFrame frame;
    frame.pixelsPerDegree = s;
    frame.halfWidth = std::max(az * s, r + 3);
    frame.halfHeight = std::max(alt * s, r + 3);
    frame.azimuthLabelCentre = {v, g - frame.halfHeight - 9};
    frame.altitudeLabelCentre = {v + frame.halfWidth + 16, g};
    out.toleranceFrame = frame;
    return out;
  }
  out.eyeLevelEnd = PlanePoint{v, y0 - u};
  if (!in.limitApplies) return out;
  AlignmentLimitArc arc;
  arc.radius = 0.11 * w;
  arc.sweepDegrees = -theta;
  const double half = base::toRadians(-theta / 2);
  arc.labelCentre = {p + std::cos(half) * (arc.radius + 13), y0 - u + std::sin(half) * (arc.radius + 13)};
  out.limitArc = arc;
  return out;
}

std::vector<PlanePoint> alignmentStarVertices(PlanePoint centre, double radius) {
  std::vector<PlanePoint> vertices;
  const double outer = 0.8 * radius;
  for (int i = 0; i < 8; ++i) {
    const double angle = base::toRadians(i * 45.0 - 90.0);
    const double rr = i % 2 == 0 ? outer : 0.32 * outer;
    vertices.push_back({centre.x + rr * std::cos(angle), centre.y + rr * std::sin(angle)});
  }
  return vertices;
}

// The fourth point is the target itself, so the curve passes through it, with nearly equal slopes
// on both sides (about 37.3 / v and 37.7 / v).
std::vector<PlanePoint> alignmentTrackCurve(double v, double c) {
  return {{-4, c + 26.4},           {0.35 * v, c + 31.2}, {0.55 * v, c - 16.8}, {v, c},
          {1.35 * v, c + 13.2},     {1.55 * v, c - 24},   {2.6 * v, c - 16.8}};
}

std::vector<double> alignmentEmptyTargetArcStarts() {
  std::vector<double> starts;
  for (int i = 0; i < 16; ++i) starts.push_back(i * 2 * 360.0 / 32);
  return starts;
}

}  // namespace orvane::map
