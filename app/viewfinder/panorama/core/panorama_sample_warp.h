#pragma once

#include <optional>

#include "viewfinder/panorama/core/panorama_warp_mesh.h"
#include "viewfinder/scene/core/panorama_sample_layout.h"

namespace orvane::viewfinder {

// How a sample view's capture is laid out: the frame the turned view fills
// (logical pixels, the view's sides swapped for an odd turn), the view's
// clockwise quarter turns and the render scale (capture pixels per logical one).
struct SampleCaptureFrame {
  double width = 0;
  double height = 0;
  int quarterTurns = 0;
  double scale = 1;
};

// Where point (x, y) of the sample view lands in its capture, in capture
// pixels: turned into the frame by the quarter turns (taken mod 4), then scaled.
WarpPoint mapSamplePoint(const SampleCaptureFrame& frame, WarpPoint point);

// The triangles that carry sample `sample`'s capture into the panorama of
// `canvasWidth` x `canvasHeight` px: two per sphere cell the owner map gives
// it, over the cell's corner nodes at (c * width / 256, r * height / 128),
// textured at the capture point of each node's direction. None when the
// sample owns no cell.
std::optional<WarpTriangles> buildSampleMesh(const PanoramaSampleLayout& maps, int sample, double canvasHeight,
                                             double canvasWidth, const SampleCaptureFrame& frame);

}  // namespace orvane::viewfinder
