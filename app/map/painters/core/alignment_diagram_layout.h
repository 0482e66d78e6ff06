#pragma once

#include <optional>
#include <vector>

#include "common/geo/web_mercator.h"

namespace orvane::map {

// What the alignment finder lines up with the landmark.
enum class AlignmentTarget { sun, moon, sky, track };

// The by-camera search's window around the landmark top, degrees.
struct AlignmentTolerances {
  double azimuth = 0;
  double altitude = 0;
  bool operator==(const AlignmentTolerances&) const = default;
};

// The inputs of the side-view sketch of an alignment search.
struct AlignmentDiagramInputs {
  bool limitApplies = false;  // the altitude limit is below 90°
  double discOffset = 0;      // disc centre relative to the landmark top, in disc radii (negative: above)
  double altitudeLimit = 90;  // degrees
  std::optional<AlignmentTolerances> tolerances{};
  bool operator==(const AlignmentDiagramInputs&) const = default;
};

// The altitude-limit arc around the eye and its label (by-date mode only).
struct AlignmentLimitArc {
  double radius = 0;           // px
  double sweepDegrees = 0;     // from angle 0, negative: upward on the canvas
  common::PlanePoint labelCentre;
};

// The dashed frame around the landmark top of the by-camera mode.
struct AlignmentToleranceFrame {
  double pixelsPerDegree = 0;
  double halfWidth = 0;
  double halfHeight = 0;
  common::PlanePoint azimuthLabelCentre;   // 9 px above the top side
  common::PlanePoint altitudeLabelCentre;  // 16 px right of the right side
};

// Every position the sketch is drawn at, for a canvas of width × height.
struct AlignmentDiagramLayout {
  double horizonY = 0;
  double drawingAngle = 0;  // degrees, the sight line's elevation on the sketch
  double personHeight = 0;
  double personX = 0;
  double landmarkX = 0;
  common::PlanePoint eye;
  common::PlanePoint target;  // centre of the target disc
  double discRadius = 0;
  double landmarkTop = 0;
  std::vector<common::PlanePoint> landmark;           // closed outline, 5 points
  std::optional<common::PlanePoint> eyeLevelEnd{};    // end of the dashed eye-level line
  std::optional<AlignmentLimitArc> limitArc{};
  std::optional<AlignmentToleranceFrame> toleranceFrame{};
};

// The sketch's layout; none when the canvas is narrower or lower than 40 px.
std::optional<AlignmentDiagramLayout> alignmentDiagramLayout(const AlignmentDiagramInputs& inputs, double width,
                                                             double height);

// The eight vertices of the four-pointed star of a sky target around
// `centre` for disc radius r: points at 0.8 r, waists at 0.32 × 0.8 r.
std::vector<common::PlanePoint> alignmentStarVertices(common::PlanePoint centre, double radius);

// The two cubic pieces of a track target's curve through (x, y):
// start, then (control 1, control 2, end) twice.
std::vector<common::PlanePoint> alignmentTrackCurve(double x, double y);

// The start angles (degrees, clockwise on the canvas from the +x axis) of
// the 16 arcs, each 1/32 turn, of the dashed circle drawn without a target.
std::vector<double> alignmentEmptyTargetArcStarts();

}  // namespace orvane::map
