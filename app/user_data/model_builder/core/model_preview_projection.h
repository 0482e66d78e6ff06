#pragma once

#include <optional>
#include <string>
#include <vector>

#include "user_data/model_builder/core/preview_triangles.h"

namespace orvane::user_data {

// How a model preview looks at its mesh: turned by `yaw` about the vertical
// axis and tilted down by `pitch` (radians), fitted into the canvas less a
// free strip at the bottom and a margin (logical pixels), times `zoom`. With
// a positive `referenceDiagonal` (mm, the model's bounding-box diagonal as
// first loaded) the drawing grows and shrinks with the model.
struct PreviewViewAngles {
  double yaw = 0;
  double pitch = 0;
  double zoom = 1;
  double bottomStrip = 0;
  double padding = 16;
  std::optional<double> referenceDiagonal;
};

// The orthographic projection of a mesh into a canvas: per vertex its screen
// position and depth (larger is farther), the drawing scale (pixels per mm),
// the height of the drawing area and the faces from far to near by the mean
// depth of their three vertices.
struct PreviewProjection {
  std::vector<double> screen;  // x, y per vertex
  std::vector<double> depth;
  double scale = 0;
  double areaHeight = 1;
  std::vector<int> faceOrder;
};

// Projects and fits the mesh into a canvas of `width` × `height` logical
// pixels. Spans below 0.001 mm count as 0.001, so a point or an edge-on
// plane stays finite; the drawing area is at least 1 pixel high.
PreviewProjection projectPreview(const PreviewTriangles& mesh, const PreviewViewAngles& view, double width,
                                 double height);

// The length of a preview's scale bar: about a third of the canvas width,
// rounded down to 1, 2 or 5 times a power of ten of metres (feet when
// `imperial`). None when the scale or that target is not finite and above 0.
struct PreviewScaleBar {
  double length = 0;  // display units
  double pixels = 0;
  std::string label;  // "2 m", "0.2 m", "50 ft"
};
std::optional<PreviewScaleBar> previewScaleBar(double scale, double canvasWidth, bool imperial);

// A number written whole when it is whole, else with 3 decimals from a
// magnitude of 1 (6 below), trailing zeros and a bare point removed.
std::string formatCompactLength(double value);

}  // namespace orvane::user_data
