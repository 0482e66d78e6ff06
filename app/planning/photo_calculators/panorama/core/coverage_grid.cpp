/*
 * Counts how many planned shots cover each cell of a canvas, and turns drags on the canvas into
 * changes of the coverage centre. For the grid, a ray through each cell's middle is checked
 * against the plan's limits and then against the shot frames. CoverageGridCache keeps one result
 * and withholds it during a drag. Drags are scaled from pixels to degrees by a rule that depends
 * on the projection.
 */
#include "planning/photo_calculators/panorama/core/coverage_grid.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::planning {

CoverageGrid computeCoverageGrid(std::shared_ptr<const PanoramaShotPlan> plan, const PanoramaCanvas& canvas,
                                 int columns, int rows) {
  CoverageGrid grid{plan, canvas, std::max(columns, 0), std::max(rows, 0), {}};
  // Negative counts have become 0 and give an empty grid. Without a plan, the cells keep this
  // outside-canvas value.
  grid.cells.assign(static_cast<size_t>(grid.columns) * static_cast<size_t>(grid.gridRows), kCoverageOutsideCanvas);
  if (!plan) return grid;
  std::vector<ShotFrame> frames;
  for (const PanoramaRow& row : plan->rows) {
    for (const PanoramaShot& shot : row.shots) frames.push_back(frameForShot(shot));
  }
  const bool partialCircle = plan->horizontalSweep < 360;
  const ShotFrame reference = canvas.referenceFrame();
  for (int j = 0; j < grid.gridRows; ++j) {
    for (int l = 0; l < grid.columns; ++l) {
      std::uint8_t& cell = grid.cells[static_cast<size_t>(grid.columns * j + l)];
      // Adding 0.5 samples the cell's middle: column 0 of 200 lies at u = 0.0025.
      const auto ray = canvasRayAt(canvas, reference, {(l + 0.5) / grid.columns, (j + 0.5) / grid.gridRows});
      if (!ray) continue;  // stays outside the canvas
      const double elevation = ray->angles ? ray->angles->elevation : base::directionElevation(ray->unit);
      // The plan's own band and sweep, not the canvas's widened band.
      bool outside = elevation < plan->bottomElevation - 1e-6 || elevation > plan->topElevation + 1e-6;
      if (!outside && partialCircle) {
        const double azimuth = ray->angles ? ray->angles->azimuth : base::directionAzimuth(ray->unit);
        // The difference is wrapped so that north does not split the sweep: azimuth 10 with a
        // centre of 350 is 20 degrees off, not 340.
        outside = std::fabs(wrapAngle180(azimuth - plan->centerAz)) > plan->horizontalSweep / 2 + 1e-6;
      }
      if (outside) {
        cell = kCoverageOutsidePlan;
        continue;
      }
      const LocalVector& d = ray->unit;
      int count = 0;
      for (const ShotFrame& frame : frames) {
        const auto p = frame.projectToFrame(d);
        // Frame edges lie at -1 and 1, and the small tolerance keeps directions on an edge inside.
        // Counting stops at 253, so a count cannot be mistaken for the markers 254 and 255.
        if (p && std::fabs(p->x) <= 1.000001 && std::fabs(p->y) <= 1.000001 && ++count >= kCoverageCountCap) break;
      }
      cell = static_cast<std::uint8_t>(count);
    }
  }
  return grid;
}

std::pair<int, int> coverageGridSize(const PanoramaCanvas& canvas) {
  if (canvas.isCircular()) return {160, 160};
  // An aspect ratio of 2.5 gives 80 rows; a ratio of 10 would give 20 and is raised to 24.
  const int rows = static_cast<int>(std::clamp(std::round(200 / canvas.computeAspectRatio()), 24.0, 160.0));
  return {200, rows};
}

const CoverageGrid* CoverageGridCache::gridFor(const std::shared_ptr<const PanoramaShotPlan>& plan,
                                               const PanoramaCanvas& canvas) {
  if (!shading_ || dragging_) return nullptr;
  // Plans are compared by address, not content. The cached grid shares ownership of its plan, so
  // that address cannot be reused by another plan meanwhile. The returned pointer is good until
  // the next recount.
  if (grid_ && grid_->plan == plan && grid_->canvas == canvas) return &*grid_;
  const auto [columns, rows] = coverageGridSize(canvas);
  grid_ = computeCoverageGrid(plan, canvas, columns, rows);
  return &*grid_;
}

std::pair<double, double> degreesPerCanvasUnit(const PanoramaCanvas& canvas) {
  const auto middle = directionAtCanvasPoint(canvas, {0.5, 0.5});
  const auto across = directionAtCanvasPoint(canvas, {0.51, 0.5});
  const auto upwards = directionAtCanvasPoint(canvas, {0.5, 0.49});
  if (!middle || !across || !upwards) return {90, 45};
  return {std::fabs(wrapAngle180(across->azimuth - middle->azimuth)) / 0.01,
          std::fabs(upwards->elevation - middle->elevation) / 0.01};
}

double stereographicPlaneWidth(const PanoramaCanvas& canvas) {
  // The limit of 150 matters for wide spans: at 360 degrees the tangent would be taken at 90 and
  // grow without bound, while the limit gives 4 tan 75, about 14.9.
  return 4 * base::tanDegrees(std::min(canvas.horizontalSweep / 2, 150.0) / 2);
}

std::optional<std::pair<double, double>> canvasDragChange(const PanoramaCanvas& canvas, const CanvasDrag& drag) {
  const double w = drag.drawnWidth * drag.zoomScale, h = drag.drawnHeight * drag.zoomScale;
  switch (canvas.projection) {
    case PanoramaCanvasProjection::rectangular:
      // The azimuth change is negated so the picture follows the finger: 100 px to the right on a
      // 1000 px wide full circle gives -36 degrees.
      return std::pair{-drag.dx * canvas.horizontalSweep / w,
                       drag.dy * (canvas.topElevation - canvas.bottomElevation) / h};
    case PanoramaCanvasProjection::stereographic: {
      // Near the middle one plane unit equals one radian, so the same factor serves both axes.
      const double f = stereographicPlaneWidth(canvas) * 180 / base::kPi / w;
      return std::pair{-drag.dx * f, drag.dy * f};
    }
    case PanoramaCanvasProjection::littlePlanet:
    case PanoramaCanvasProjection::fisheye: {
      // A circular canvas turns about its middle with the pointer.
      const double px = drag.pointerX - drag.dx - drag.middleX, py = drag.pointerY - drag.dy - drag.middleY;
      const double cx = drag.pointerX - drag.middleX, cy = drag.pointerY - drag.middleY;
      // So close to the middle, a tiny movement would swing the angle wildly, for the previous
      // position as well as the current one.
      if (std::hypot(px, py) <= 8 || std::hypot(cx, cy) <= 8) return std::nullopt;
      const double turn = base::toDegrees(std::atan2(cy, cx) - std::atan2(py, px));
      // Wrapping removes the jump of atan2 at 180 degrees: from 179 to -179 is a turn of 2, not
      // -358.
      return std::pair{-wrapAngle180(turn), 0.0};
    }
    default: {
      const auto [gx, gy] = degreesPerCanvasUnit(canvas);
      return std::pair{-drag.dx * gx / w, drag.dy * gy / h};
    }
  }
}

}  // namespace orvane::planning
