#pragma once

#include <optional>
#include <span>

#include "base/date_time.h"
#include "planning/eclipse_planner/core/eclipse_exposure_row.h"

namespace orvane::planning {

// How a due shot is fired: one frame, or `frames` frames `step` EV apart.
struct BracketPlan {
  bool enabled = false;
  int frames = 1;
  double step = 0;

  friend bool operator==(const BracketPlan&, const BracketPlan&) = default;
};

// The widest bright-to-dark range of the plan rows and the frames
// chooseBracketSpec gives for it.
struct BracketCapacity {
  double span = 0;
  int frames = 1;

  friend bool operator==(const BracketCapacity&, const BracketCapacity&) = default;
};

// |bright − dark| of a row that has both, else none.
std::optional<double> rowBracketSpan(const EclipseExposureRow& row);

// Off for one frame or fewer; else `fittingFrames` frames spreading `span`
// evenly, each step within 1/3..3 EV.
BracketPlan bracketPlanFor(int fittingFrames, double span);

// The rows' widest span (0 when no row has both sides) and the frames for it
// within `bracketShots` ("exp.bracket_shots").
BracketCapacity bracketCapacity(std::span<const EclipseExposureRow> rows, int bracketShots);

// The span of the first row at `time` with both sides.
std::optional<double> firstRowSpanAt(std::span<const EclipseExposureRow> rows, const base::DateTime& time);
// The widest span of the rows at `time`, 0 when none has both sides.
double widestRowSpanAt(std::span<const EclipseExposureRow> rows, const base::DateTime& time);

}  // namespace orvane::planning
