#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "planning/eclipse_planner/core/exposure_solver.h"

namespace orvane::planning {

// A bracket: `frames` frames `step` EV apart, spanning (frames − 1) × step
// EV; `covers` tells whether the span reaches the range it was planned for.
struct EclipseBracketSpec {
  int frames = 1;
  double step = 0;
  double span = 0;
  bool covers = true;

  friend bool operator==(const EclipseBracketSpec&, const EclipseBracketSpec&) = default;
};

// One row of the eclipse exposure table: a time, its scene EV100 (a multiple
// of 1/3) and the settings for it; the bracket fields once brackets are planned.
struct EclipseExposureRow {
  base::DateTime time;
  double ev = 0;
  ExposureTriple exposure;
  std::optional<std::string> label;  // from the keyframe at this time
  std::optional<double> brightEv;
  std::optional<double> darkEv;
  std::optional<ExposureTriple> darkExposure;  // settings for the dark EV
  // Shown after the label: the keyframe's note, or on the schedule page the
  // row's subjects joined by "+" (also the name its shots carry).
  std::optional<std::string> subLabel;
  std::optional<double> bracketCentreEv;
  std::optional<ExposureTriple> bracketBaseExposure;
  std::optional<double> longestShutter;  // seconds the bracket was planned against
  std::optional<EclipseBracketSpec> bracket;
  std::optional<std::string> phaseKey;
  bool contact = false;
};

}  // namespace orvane::planning
