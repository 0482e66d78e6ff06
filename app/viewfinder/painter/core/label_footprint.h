#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {

// The slant of callout and pill labels: a canvas turned by it lifts the
// label's right end (screen y grows downwards).
inline constexpr double kLabelAngle = -0.6981317007977318;
// Points projected further than this outside the canvas are not labelled.
inline constexpr double kLabelCanvasMargin = 80;
// At most this many peak labels, and as many marker labels, in one paint.
inline constexpr int kMaxLabelsPerKind = 48;

struct LabelBounds {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// Where a placed label lies on the screen: the corners of its (possibly
// turned) box, a convex quadrilateral, and their bounding box.
struct LabelFootprint {
  std::array<common::PlanePoint, 4> corners{};
  LabelBounds bounds{};
};

// `offset` turned by kLabelAngle and added to `origin`.
common::PlanePoint rotateLabelOffset(common::PlanePoint origin, common::PlanePoint offset);

// The box (−1.5, −1.5)..(width + 1.5, height + 1.5), turned by kLabelAngle
// about `origin`.
LabelFootprint rotatedLabelFootprint(common::PlanePoint origin, double width, double height);

// An upright box.
LabelFootprint boxLabelFootprint(const LabelBounds& box);

// Whether the normal of some edge of convex polygon `a` (corners in order
// around it) is an axis on which the projections of `a` and `b` do not meet;
// projections that only touch do not separate.
bool separatedByEdgesOf(std::span<const common::PlanePoint> a, std::span<const common::PlanePoint> b);

// Whether `candidate` overlaps any of `placed`: boxes that do not overlap
// (touching ones included) rule a pair out, then separating axes on the edges
// of both decide. Touching polygons overlap.
bool overlapsPlacedLabel(const std::vector<LabelFootprint>& placed, const LabelFootprint& candidate);

// The stem length (px) of a label whose point lies `groundDistance` metres
// from the camera: d / 420 + 88 held to 92..168.
double labelStemLength(double groundDistance);

// Whether a projected point lies within kLabelCanvasMargin of a canvas of
// `width` × `height`.
bool isNearCanvas(common::PlanePoint point, double width, double height);

// The highest point (≤ 0) of a width × height box turned by kLabelAngle, over
// its origin.
double labelRise(double width, double height);

// The height at which a label's stem ends: the point's height less the stem,
// held below the top margin (by 2 px and the label's rise) and at most 18 px
// above the canvas foot. When the canvas is too small for both, the foot wins
// so the label stays on the canvas.
double labelAnchorY(double pointY, double stemLength, double topMargin, double rise, double canvasHeight);

// A peak's text: its name, a space and the elevation rounded to whole feet
// (" ft") with the US unit system, else to whole metres (" m").
std::string peakLabelText(const std::string& name, double elevationMetres, bool usUnits);

}  // namespace orvane::viewfinder
