#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "planning/photo_calculators/panorama/core/panorama_canvas.h"

namespace orvane::planning {

// Cell values above the frame counts.
inline constexpr std::uint8_t kCoverageCountCap = 253;
inline constexpr std::uint8_t kCoverageOutsidePlan = 254;    // on the canvas, outside the planned coverage
inline constexpr std::uint8_t kCoverageOutsideCanvas = 255;  // beyond the canvas shape

// How many planned frames cover each small cell of a canvas (row-major).
struct CoverageGrid {
  std::shared_ptr<const PanoramaShotPlan> plan;
  PanoramaCanvas canvas;
  int columns = 0;
  int gridRows = 0;
  std::vector<std::uint8_t> cells;

  std::uint8_t at(int column, int row) const { return cells[static_cast<size_t>(columns * row + column)]; }
};

// The grid of `plan` on `canvas` at `columns` by `rows` cells.
CoverageGrid computeCoverageGrid(std::shared_ptr<const PanoramaShotPlan> plan, const PanoramaCanvas& canvas,
                                 int columns, int rows);

// The cell counts a canvas gets: 160 by 160 when circular, else 200 columns
// and clamp(round(200 / aspect), 24, 160) rows.
std::pair<int, int> coverageGridSize(const PanoramaCanvas& canvas);

// The canvas view's one cached grid: computed while the view shades and no
// drag is in progress, kept for the same plan object and an equal canvas.
class CoverageGridCache {
 public:
  void setShading(bool shading) { shading_ = shading; }
  void setDragging(bool dragging) { dragging_ = dragging; }
  bool dragging() const { return dragging_; }

  // The grid to draw, or none.
  const CoverageGrid* gridFor(const std::shared_ptr<const PanoramaShotPlan>& plan, const PanoramaCanvas& canvas);

 private:
  bool shading_ = false;
  bool dragging_ = false;
  std::optional<CoverageGrid> grid_;
};

// Degrees of azimuth and elevation per whole canvas width and height,
// measured at the middle; (90, 45) when the middle does not map.
std::pair<double, double> degreesPerCanvasUnit(const PanoramaCanvas& canvas);

// The plane width of the stereographic canvas: 4 tan(min(span / 2, 150) / 2).
double stereographicPlaneWidth(const PanoramaCanvas& canvas);

// A one-finger drag on the drawn canvas, in screen pixels.
struct CanvasDrag {
  double dx = 0;
  double dy = 0;
  double pointerX = 0;       // current pointer position
  double pointerY = 0;
  double middleX = 0;        // the view box middle through the view's transformation
  double middleY = 0;
  double drawnWidth = 1;     // drawn canvas size
  double drawnHeight = 1;
  double zoomScale = 1;      // the view's largest axis scale
};

// The coverage-centre change (azimuth, elevation, degrees) of a drag, or
// none when a rotation drag comes within 8 pixels of the middle.
std::optional<std::pair<double, double>> canvasDragChange(const PanoramaCanvas& canvas, const CanvasDrag& drag);

}  // namespace orvane::planning
