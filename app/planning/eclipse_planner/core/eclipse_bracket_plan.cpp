/*
 * Fits exposure brackets to the brightness range of eclipse rows. planBrackets gathers rows into
 * groups, one shared group in coverage mode and otherwise one per row, and gives each the camera's
 * own bracket or one from chooseBracketSpec. The result is keyed by the ids of bracketGroupId.
 * applyBracket then takes a row with its group's plan and solves the centre frame's shutter and
 * ISO within the constraints.
 */
#include "planning/eclipse_planner/core/eclipse_bracket_plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

#include "planning/exposure/core/exposure_ladders.h"

namespace orvane::planning {
namespace {

// Absorbs floating-point error, so a range that equals a span still counts as covered.
constexpr double kSlack = 1e-9;
// A range this narrow needs no bracket.
constexpr double kSingleFrameRange = 0.05;
constexpr std::array<double, 12> kBracketSteps = {0.3, 0.5, 0.7, 1.0, 1.3, 1.5, 1.7, 2.0, 2.3, 2.5, 2.7, 3.0};
// A bracket of this step or finer is taken at once; a coarser one only when more frames cannot do better.
constexpr double kFineStep = 1.500000001;
// A group may be this much narrower than the last one with its own bracket and still keep the one before.
constexpr double kSmoothingRange = 0.33333333433333334;

// Three frames reach 6 EV at most, five reach 12, and seven at 2 EV also reach 12: the extra
// frames buy finer steps, not more range.
double largestStep(int frames) { return frames == 7 ? 2.0 : 3.0; }

EclipseBracketSpec bracketShapeOf(int frames, double step, double range) {
  const double span = (frames - 1) * step;
  return {frames, step, span, range <= span + kSlack};
}

struct RowRange {
  double hi;
  double lo;
};

// A missing end falls back to the row's own EV, and taking the extremes of all three keeps hi at
// or above lo whichever end is larger.
RowRange rangeOf(const EclipseExposureRow& row) {
  const double bright = row.brightEv.value_or(row.ev);
  const double dark = row.darkEv.value_or(row.ev);
  return {std::max({bright, dark, row.ev}), std::min({bright, dark, row.ev})};
}

struct BracketGroup {
  std::string id;
  RowRange range;
};

}  // namespace

std::string bracketGroupId(EclipseBracketExposureMode mode, std::size_t rowIndex) {
  if (mode == EclipseBracketExposureMode::coverage) return std::string(kCoverageBracketGroup);
  return "row_" + std::to_string(rowIndex);
}

std::map<std::string, EclipseRowBracket> planBrackets(std::span<const EclipseExposureRow> rows, int frameLimit,
                                                      EclipseBracketExposureMode mode,
                                                      const std::optional<CameraBracket>& cameraBracket) {
  const bool precision = mode == EclipseBracketExposureMode::precision;
  std::vector<BracketGroup> groups;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RowRange range = rangeOf(rows[i]);
    // A skipped row gets no entry in the result. Ids keep the original row index, so skipping row
    // 1 leaves row_0 and row_2.
    if (precision && (!rows[i].darkEv || range.hi - range.lo <= kSingleFrameRange)) continue;
    const std::string id = bracketGroupId(mode, i);
    const auto group = std::find_if(groups.begin(), groups.end(), [&](const BracketGroup& g) { return g.id == id; });
    if (group == groups.end()) {
      groups.push_back({id, range});
    } else {
      group->range = {std::max(group->range.hi, range.hi), std::min(group->range.lo, range.lo)};
    }
  }

  std::map<std::string, EclipseRowBracket> plans;
  std::optional<EclipseBracketSpec> previous;
  double lastOwnRange = 0;
  for (const BracketGroup& group : groups) {
    const double range = group.range.hi - group.range.lo;
    EclipseBracketSpec shape;
    if (cameraBracket) {
      shape = bracketShapeOf(cameraBracket->frames, cameraBracket->step, range);
    } else {
      shape = chooseBracketSpec(frameLimit, range);
      // Keeps neighbouring groups from changing step over small differences. With a limit of 3
      // frames, a range of 3.5 takes step 2.0; 3.3 would take 1.7 but keeps 2.0; 3.1 takes 1.7,
      // being 0.4 below 3.5. Measuring from the last group with its own bracket stops small drops
      // from adding up unnoticed.
      if (previous && shape.span < previous->span && range <= previous->span + kSlack &&
          lastOwnRange - range <= kSmoothingRange) {
        shape = {previous->frames, previous->step, previous->span, true};
      } else {
        lastOwnRange = range;
      }
    }
    previous = shape;
    // In precision mode the centre stays empty and applyBracket takes it from the row itself;
    // otherwise the group's rows share one midpoint.
    const std::optional<double> centre =
        precision ? std::nullopt : std::optional<double>((group.range.hi + group.range.lo) / 2);
    plans.emplace(group.id, EclipseRowBracket{shape, centre});
  }
  return plans;
}

EclipseBracketSpec chooseBracketSpec(int frameLimit, double range) {
  if (!std::isfinite(range) || !(range > 0)) range = 0;
  const int limit = std::clamp(frameLimit, 1, 7);
  if (range <= kSingleFrameRange || limit == 1) return {1, 0, 0, range <= kSingleFrameRange};
  std::optional<EclipseBracketSpec> candidate;
  // Tries few frames first. For a range of 5 and a limit of 7, three frames need step 2.5, which
  // is kept only as a candidate; five need 1.25, so step 1.3 is fine enough and returned.
  for (const int frames : {3, 5, 7}) {
    if (frames > limit) continue;
    const double needed = range / (frames - 1);
    for (const double step : kBracketSteps) {
      if (step > largestStep(frames)) break;
      if (needed <= step + kSlack) {
        candidate = EclipseBracketSpec{frames, step, (frames - 1) * step, true};
        break;
      }
    }
    if (candidate && candidate->frames == frames && candidate->step <= kFineStep) return *candidate;
  }
  if (candidate) return *candidate;
  // No allowed step covers the range. An even limit drops to the odd count below: 6 frames for a
  // range of 13 become 5 at 3 EV, spanning 12 and marked as not covering. A limit of 2 leaves a
  // single frame.
  const int frames = limit % 2 == 0 ? limit - 1 : limit;
  return bracketShapeOf(frames, frames < 7 ? 3.0 : 2.0, range);
}

EclipseExposureRow applyBracket(const EclipseExposureRow& row, const ExposureConstraints& constraints,
                                const std::string& groupId, const std::optional<EclipseRowBracket>& bracket,
                                double longestShutter) {
  if (!bracket || (!row.darkEv && !bracket->centreEv)) return row;
  const double centre =
      bracket->centreEv.value_or((row.brightEv.value_or(row.ev) + row.darkEv.value_or(row.ev)) / 2);
  const double n = row.exposure.fNumber;
  const EclipseBracketSpec& shape = bracket->shape;
  const double halfSpan = shape.frames > 1 && shape.step > 0 ? (shape.frames - 1) / 2.0 * shape.step : 0;
  // The longest frame lasts 2^halfSpan times the centre, so an 8 s limit with a half span of 2
  // starts the centre at 2 s. The shortest shutter takes precedence over that result.
  double t = std::max(constraints.shortestShutter,
                      longestBracketCentre(longestShutter / std::exp2(halfSpan), halfSpan, longestShutter));
  // Kept inside int: a very dark centre asks for any ISO.
  const double wanted = std::trunc(100 * std::exp2(std::log2(n * n / t) - centre));
  int iso = snapSolvedIso(static_cast<std::int64_t>(std::clamp(wanted, 0.0, double{std::numeric_limits<int>::max()})));
  if (iso < constraints.lowestIso || iso > constraints.highestIso) {
    iso = std::clamp(iso, constraints.lowestIso, constraints.highestIso);
    // With the ISO held at its bound, the shutter is solved again to keep the centre EV.
    t = std::max(constraints.shortestShutter, shutterForIsoAndEv(iso, centre, n));
  }
  EclipseExposureRow bracketed = row;
  bracketed.bracketCentreEv = centre;
  bracketed.bracketBaseExposure = ExposureTriple{iso, n, nearestShutterSpeed(t), 0};
  bracketed.longestShutter = longestShutter;
  bracketed.bracket = shape;
  if (!bracketed.phaseKey || bracketed.phaseKey->empty()) bracketed.phaseKey = groupId;
  return bracketed;
}

double longestBracketCentre(double centre, double halfSpan, double longestShutter) {
  const double start = nearestShutterSpeed(centre);
  const auto rung = std::find(kShutterSpeedLadder.begin(), kShutterSpeedLadder.end(), start);
  auto j = static_cast<std::size_t>(std::distance(kShutterSpeedLadder.begin(), rung));
  const double limit = longestShutter * std::exp2(1.0 / 6);
  while (j > 0 && nearestShutterSpeed(kShutterSpeedLadder[j] * std::exp2(halfSpan)) > limit) --j;
  return kShutterSpeedLadder[j];
}

// The inverse of the ISO solution in applyBracket: f/8, EV 6 and ISO 400 give 64 / 2^8, or 1/4 s.
double shutterForIsoAndEv(int iso, double ev, double fNumber) {
  return fNumber * fNumber / std::exp2(ev + std::log2(iso / 100.0));
}

}  // namespace orvane::planning
