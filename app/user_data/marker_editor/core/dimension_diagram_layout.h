#pragma once

#include <optional>
#include <vector>

namespace orvane::user_data {

// Where the pieces of the dimensions card's side view stand on a canvas of
// width × height logical pixels (y down). The sketch is schematic; only the
// from-sea-level layout keeps the vertical axis to scale.
struct DimensionDiagramLayout {
  double objectHeight = 0;  // h: the height drawn (5 m when unknown, 0 for a camera position), metres
  double bottom = 0;        // b: the base value drawn (5 when unknown), metres
  double seaLevelY = 0;     // S
  double topMargin = 0;     // T
  double centreX = 0;       // F: the object's centre line
  double groundY = 0;       // G
  double baseY = 0;         // B
  double topY = 0;          // Top
  bool floating = false;    // the base is off the ground
};

// The layout of the side view. `objectHeight` and `bottomValue` in metres
// (none: not entered); `bottomValue` is an elevation above sea level when
// `fromSeaLevel`, else a height above ground.
DimensionDiagramLayout dimensionDiagramLayout(std::optional<double> objectHeight, std::optional<double> bottomValue,
                                              bool fromSeaLevel, bool cameraPosition, double width, double height);

// The object block's width (px): its footprint (`areaDiameter` when above 0,
// else the height) at the block's pixels per metre, kept within 6 and
// 0.42 × the canvas width.
double dimensionBlockWidth(const DimensionDiagramLayout& layout, std::optional<double> areaDiameter, double width);

// The span of a camera position's area line (px): to scale with the camera's
// height while floating, kept within 14 and 0.44 × the width; 0.24 × the
// width when there is no scale.
double cameraAreaSpan(const DimensionDiagramLayout& layout, double areaDiameter, double width);

// A point of the side view.
struct DiagramPoint {
  double x = 0;
  double y = 0;
};

// The side silhouette of a mesh stretched into the rectangle (left, top,
// right, bottom): the mesh is seen along its shorter horizontal extent, then
// turned by `modelRotation` degrees. `vertices` is the flat x, y, z list
// (any unit, z up).
class SideSilhouette {
 public:
  // None when the list holds fewer than 3 values.
  static std::optional<SideSilhouette> of(const std::vector<double>& vertices, double modelRotation, double left,
                                          double top, double right, double bottom);
  // The point of (x, y, z) in the rectangle's frame.
  DiagramPoint project(double x, double y, double z) const;

 private:
  double cosine_ = 1, sine_ = 0;
  double horizontalMin_ = 0, horizontalSpan_ = 1, zMin_ = 0, zSpan_ = 1;
  double left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

// Whether the origin marker at `point` is drawn: within 10 px outside the
// canvas or inside it.
bool originMarkerShown(DiagramPoint point, double width, double height);

}  // namespace orvane::user_data
