#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "planning/eclipse_planner/core/eclipse_exposure_row.h"
#include "planning/eclipse_planner/core/exposure_solver.h"

namespace orvane::planning {

// One timed frame for the camera.
struct EclipseShot {
  base::DateTime time;
  std::string label;  // may be empty
  double ev = 0;      // scene EV100 this frame exposes for
  ExposureTriple exposure;  // residual 0 for bracket frames
  std::optional<double> bracketStep;  // none for single frames
};

// How the bursts fit their gaps: bursts that last longer than the gap to the
// next one, the longest burst and the span from the first to the last burst.
struct EclipseShotBudget {
  int overruns = 0;
  std::int64_t longestBurstMs = 0;
  double spanSeconds = 0;
  friend bool operator==(const EclipseShotBudget&, const EclipseShotBudget&) = default;
};

// The run panel's warning that a burst outlasts the shorter interval.
struct BurstWarning {
  double longestBurstSeconds = 0;
  double intervalSeconds = 0;
  friend bool operator==(const BurstWarning&, const BurstWarning&) = default;
};

// The warning when the longest burst (ms) is longer than the shorter of the
// partial and totality intervals (s); none for no burst or no interval.
std::optional<BurstWarning> burstWarningFor(std::int64_t longestBurstMs, double partialIntervalSeconds,
                                            double totalityIntervalSeconds);

// The camera overhead per frame when the camera link reports none.
inline constexpr double kDefaultCameraOverheadMs = 600;
// The list stops growing once it holds more than this many shots.
inline constexpr std::size_t kShotTimelineLimit = 199999;
// Time around second and third contact shot as fast as the camera allows.
inline constexpr std::int64_t kDenseWindowMs = 30000;

// Whether the eclipsed body is not above the horizon at a time (ms).
using BelowHorizonAt = std::function<bool(std::int64_t)>;

// What the timeline is generated from: the eclipse's window and contacts
// (ms), its rows in time order and the shooting settings.
struct ShotTimelineInputs {
  std::int64_t startMs = 0;
  std::int64_t endMs = 0;
  // Second and third contact, or the start and end of a lunar totality.
  std::optional<std::int64_t> secondContactMs;
  std::optional<std::int64_t> thirdContactMs;
  bool solar = true;
  std::vector<EclipseExposureRow> rows;
  double partialIntervalSeconds = 5;   // "exp.partial_interval"
  double totalityIntervalSeconds = 2;  // "exp.totality_interval"
  int bracketShots = 5;                // "exp.bracket_shots"
  bool bracketsOn = false;             // "exp.brackets_on"
  bool referenceSingle = false;        // only taken while brackets are on
  std::string referenceLabel;
  double cameraOverheadMs = kDefaultCameraOverheadMs;
  BelowHorizonAt belowHorizon;  // empty: always above
};

// The timed shots: at the partial interval outside totality, at the totality
// interval inside it and, around the contacts of a total or annular solar
// eclipse, each burst as soon as the previous one is done. Each shot is the
// row's single frame or its bracket's frames, optionally after a reference
// single. Empty without rows or with an empty window.
std::vector<EclipseShot> generateShotTimeline(const ShotTimelineInputs& inputs);

// The bracket the timeline shoots for a row: with brackets on the row's own,
// else one chosen for its bright-to-dark range when it has a dark EV; none
// with brackets off.
std::optional<EclipseBracketSpec> shotBracketOf(const EclipseExposureRow& row, bool bracketsOn, int bracketShots);

// "0 EV", "+1.0 EV", "-2.0 EV": the offset of a bracket frame.
std::string bracketOffsetLabel(double offsetEv);

}  // namespace orvane::planning
