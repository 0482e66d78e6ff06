#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "planning/photo_calculators/panorama/core/panorama_shot_plan.h"

namespace orvane::planning {

// Whole numbers without decimals, others with one ("30", "7.5").
std::string formatCompactNumber(double value);
// formatCompactNumber followed by "°".
std::string formatPanoramaDegrees(double value);

// The rows of a plan that are not zenith or nadir, top to bottom.
std::vector<const PanoramaRow*> ordinaryRows(const PanoramaShotPlan& plan);

// The yaw steps of the rows of at least two shots: "45°", or "45° – 60°"
// from the smallest to the largest; "0°" when there are none.
std::string yawStepRange(const std::vector<const PanoramaRow*>& rows);

// One line of the row table, from the zenith down to the nadir.
struct PanoramaRowLine {
  enum class Kind { skyHeading, groundHeading, zenith, row, nadir };
  Kind kind = Kind::row;
  double pitch = 0;                // rows only
  int shotCount = 0;
  std::optional<double> yawStep;   // rows of at least two shots
};

// The table's lines: a sky heading over the zenith and the rows at or above
// the horizon, a ground heading over the rows below it and the nadir.
std::vector<PanoramaRowLine> panoramaRowTable(const PanoramaShotPlan& plan);

// Whether the results show the row table: more than one row, or a pole row.
bool showsRowTable(const PanoramaShotPlan& plan);

// The ordinary row with the smallest |pitch| (the first on a tie); the first
// pole row when the plan has no ordinary rows; none without rows.
const PanoramaRow* rowNearestHorizon(const PanoramaShotPlan& plan);
// The shots of that row, 0 without rows.
int horizonRowShotCount(const PanoramaShotPlan& plan);

// The click-stop increments of a panorama head (degrees; 0 = none).
const std::vector<double>& clickStopSteps();

// The horizon-row choices for a vertical click step: automatic (none), then
// 0, s, 2s ... up to 85 with s = the step when it is 5 or more, else 5.
std::vector<std::optional<double>> horizonElevationOptions(double clickStepV);

// Fisheye focal lengths (mm) and image circles (degrees) with the lenses that have them.
const std::vector<std::pair<double, std::string>>& fisheyeFocalLenses();
const std::vector<std::pair<double, std::string>>& fisheyeCircleLenses();
// The lens names of a table key; none for a value outside the table.
std::optional<std::string> lensNamesFor(const std::vector<std::pair<double, std::string>>& table, double key);

// "6.5 mm", "8 mm".
std::string formatFocalMm(double mm);

// The value the lens section shows: min(cap, focal), and whether the cap note shows.
struct LensFocalDisplay {
  double value = 0;
  bool capped = false;
  int capWholeMm = 0;  // the cap rounded down
};
LensFocalDisplay lensFocalDisplay(double focalMm, double capMm);

}  // namespace orvane::planning
