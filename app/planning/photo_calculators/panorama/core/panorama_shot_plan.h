#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "planning/photo_calculators/panorama/core/panorama_request.h"
#include "planning/photo_calculators/panorama/core/shot_frame.h"

namespace orvane::planning {

// One planned frame (degrees; yaw in 0..360).
struct PanoramaShot {
  int number = 1;       // 1-based over the whole plan, in shooting order
  int rowNumber = 1;
  int indexInRow = 1;   // 1-based
  double yaw = 0;
  double pitch = 0;
  double frameH = 0;
  double frameV = 0;
  bool isPole = false;
  std::optional<double> fisheyeCircle;
};

// One row of frames at one pitch.
struct PanoramaRow {
  int rowNumber = 1;
  double pitch = 0;
  std::vector<PanoramaShot> shots;
  bool isPole = false;   // zenith or nadir
  double yawStep = 0;    // 0 for a row of one shot
};

// Rows of frames from top to bottom that cover a request.
struct PanoramaShotPlan {
  double frameH = 0;
  double frameV = 0;
  std::optional<double> fisheyeCircle;
  double horizonYawStep = 0;   // yaw step of the row nearest the horizon
  double rowStep = 0;          // pitch step between rows
  bool isFullSphere = false;
  std::vector<PanoramaRow> rows;
  double centerAz = 0;         // 0..360
  double horizontalSweep = 0;  // 1..360
  double bottomElevation = -90;
  double topElevation = 90;
  double centerEl = 0;

  int countShots() const;
};

// The plan of `request` for frames of h by v degrees.
PanoramaShotPlan computeShotPlan(const PanoramaRequest& request, double frameH, double frameV);

// The frame of a planned shot.
ShotFrame frameForShot(const PanoramaShot& shot);

// The shot numbered `number`; else the first shot of the first row with
// shots; none for a plan without shots.
const PanoramaShot* findShot(const PanoramaShotPlan& plan, int number);

// The number of the shot at (row, index), both 1-based, while one row is focused.
std::optional<int> shotNumberAt(const PanoramaShotPlan& plan, bool rowFocus, std::optional<int> rowNumber,
                                std::optional<int> indexInRow);

// The centre elevation kept so that the vertical band stays on the sphere.
double clampedCenterElevation(const PanoramaRequest& request);

// The narrowest azimuth width (degrees) a frame at `pitch` covers over the
// band bottom..top (nine samples), at least 0.1 h.
double rowCoverageWidth(std::optional<double> circle, double h, double v, double bandBottom, double bandTop,
                        double pitch);

// The shot count and yaw step of a partial row over `sweep` with frames of
// width `width`; none when no step is possible.
std::optional<std::pair<int, double>> rowShotCount(double overlapPercent, double sweep, double width,
                                                   double clickStep);

// The overlap width that puts the step (width - result) on the largest
// multiple of the click step not above width - overlap.
double snapStepToClick(double overlapWidth, double width, double clickStep);

}  // namespace orvane::planning
