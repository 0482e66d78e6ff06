#pragma once

#include <optional>
#include <vector>

#include "planning/photo_calculators/panorama/core/panorama_canvas.h"

namespace orvane::planning {

// A pixel position on a drawn canvas.
struct CanvasPixel {
  double x = 0;
  double y = 0;
};
using CanvasPolyline = std::vector<CanvasPixel>;

// The pixel of a direction on a canvas drawn `width` by `height`, or none off it.
std::optional<CanvasPixel> canvasPixelForDirection(const PanoramaCanvas& canvas, double width, double height,
                                                   double azimuth, double elevation);

// A closed ring of directions (a frame outline) as pixel polylines, cut where
// it leaves the canvas, crosses the seam of a full-circle canvas or jumps
// more than 0.35 of the canvas's larger side.
std::vector<CanvasPolyline> canvasOutlinePolylines(const PanoramaCanvas& canvas, const std::vector<LocalVector>& ring,
                                                   double width, double height);

}  // namespace orvane::planning
