/*
 * Turns a schedule's keyframes into the solved rows of the exposure table. buildExposureRows
 * derives the limits from the settings, dims a copy of the keyframes and lets rowsFromKeyframes
 * expand the ramps, solve an exposure per row, and merge and sort the result. With brackets on,
 * the brackets are planned over the finished rows and then applied row by row. Row EVs are rounded
 * to thirds before solving, which also gives rows of equal time and brightness the same merge key.
 */
#include "planning/eclipse_planner/core/eclipse_exposure_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <string>

namespace orvane::planning {
namespace {

std::optional<double> thirdOf(std::optional<double> value) {
  if (!value) return std::nullopt;
  return roundToThird(*value);
}

std::optional<ExposureTriple> solvedFor(const ExposureConstraints& constraints, const AdjustmentOrder& order,
                                        std::optional<double> ev) {
  if (!ev) return std::nullopt;
  return solveExposureWithUsableIso(constraints, order, *ev);
}

base::DateTime utcAt(std::int64_t ms) { return base::DateTime::fromMillisecondsSinceEpoch(ms, true); }

// The times at which a ramp from a to b over [t0, t1] crosses a third stop.
void addThirdStopCrossings(std::set<std::int64_t>& times, double a, double b, std::int64_t t0, std::int64_t t1) {
  // A flat ramp crosses nothing, and b - a is the divisor below.
  if (std::abs(b - a) < 1e-9) return;
  const double top = std::max(a, b) + 1e-6;
  // Rounding again after each step keeps g on exact thirds, and the margin in top lets the last
  // third count despite floating-point error. A ramp from 10 to 11 over 60 s gives 10, 10.33,
  // 10.67 and 11, so times at 0, 20, 40 and 60 s.
  for (double g = roundToThird(std::min(a, b)); g <= top; g = std::round((g + 1.0 / 3) * 3) / 3) {
    // The rounded start can lie outside the ramp: from 10.1 to 11.1, g starts at 10 and f would be
    // -0.1, which the clamp turns into the start time.
    const double f = std::clamp((g - a) / (b - a), 0.0, 1.0);
    times.insert(std::llround(static_cast<double>(t0) + f * static_cast<double>(t1 - t0)));
  }
}

// A bright or dark EV between two keyframes: the ramp when both have one,
// else the value of the keyframe the moment belongs to.
std::optional<double> rampValue(std::optional<double> v0, std::optional<double> v1, double f, bool atEnd) {
  // Moments inside the ramp belong to the first keyframe, so when one side has no value they take
  // v0, even if that is the empty one.
  if (v0 && v1) return roundToThird(*v0 + (*v1 - *v0) * f);
  return atEnd ? v1 : v0;
}

bool hasLabel(const EclipseExposureRow& row) { return row.label && !row.label->empty(); }

// Whether a later row of the same time and EV takes the kept row's place: a
// contact beats a mark, a label beats none, then the darker dark EV.
bool replaces(const EclipseExposureRow& kept, const EclipseExposureRow& next) {
  if (!kept.contact && next.contact) return true;
  if (!hasLabel(kept) && hasLabel(next)) return true;
  // A missing dark EV counts as the brightest possible, so between rows with equal label state one
  // with a dark EV wins over one without.
  constexpr double kNoDark = std::numeric_limits<double>::max();
  return hasLabel(kept) == hasLabel(next) && next.darkEv.value_or(kNoDark) < kept.darkEv.value_or(kNoDark);
}

std::string mergeKey(const EclipseExposureRow& row) {
  // Eight decimals hide the last-digit noise of computed thirds, so 10 + 1/3 reached by different
  // sums still gives one key.
  char ev[64];
  // + 0.0 writes a negative zero as 0.
  std::snprintf(ev, sizeof ev, "%.8f", row.ev + 0.0);
  return std::to_string(row.time.millisecondsSinceEpoch()) + "_" + ev;
}

std::vector<EclipseExposureRow> merged(const std::vector<EclipseExposureRow>& rows) {
  std::vector<EclipseExposureRow> kept;
  std::map<std::string, std::size_t> placeOfKey;
  for (const EclipseExposureRow& row : rows) {
    // kept.size() is the index the push below will fill; for a known key try_emplace leaves the
    // stored index alone. A replacing row therefore takes the place of the first one, and the
    // order of first appearance holds.
    const auto [place, inserted] = placeOfKey.try_emplace(mergeKey(row), kept.size());
    if (inserted) {
      kept.push_back(row);
    } else if (replaces(kept[place->second], row)) {
      kept[place->second] = row;
    }
  }
  return kept;
}

}  // namespace

// For example 10.2 becomes 30.6, then 31, then 10.33.
double roundToThird(double x) { return std::round(x * 3) / 3; }

ExposureConstraints rowConstraints(const EclipseExposureRowSettings& s) {
  double longest = s.longestShutter;
  if (s.shutterCap && std::isfinite(*s.shutterCap)) {
    // The cap can shorten the longest shutter but not push it under the shortest one: with limits
    // of 0.000125 s and 30 s, a cap of 2 gives 2 s and a cap of 0 gives 0.000125 s. A cap that is
    // not finite is ignored.
    longest = std::min(longest, std::max(*s.shutterCap, s.shortestShutter));
  }
  // The limits are stretched where needed so that the base aperture and ISO lie within them. An
  // aperture of 2 with a widest setting of 2.8 makes 2 the widest, and ISO 12800 with 6400 usable
  // raises the usable ISO to 12800.
  return {
      .shortestShutter = s.shortestShutter,
      .longestShutter = longest,
      .narrowestAperture = std::max(s.narrowestAperture, s.aperture),
      .baseAperture = s.aperture,
      .widestAperture = std::min(s.widestAperture, s.aperture),
      .lowestIso = std::min(s.isoFloor, s.iso),
      .baseIso = s.iso,
      .usableIso = std::max(s.isoMaxUsable, s.iso),
      .highestIso = std::max({s.isoCeiling, s.isoMaxUsable, s.iso}),
      .priority = s.rampingPriority,
  };
}

std::vector<EclipseExposureRow> buildExposureRows(const EclipseExposureSchedule& schedule,
                                                  const EclipseExposureRowSettings& settings) {
  if (schedule.keyframes.size() < 2) return {};
  const ExposureConstraints constraints = rowConstraints(settings);
  std::vector<EclipseExposureKeyframe> keyframes = schedule.keyframes;
  // All three EVs drop by the same amount, which keeps the scene's contrast. It happens before the
  // ramps are expanded, so the third-stop rows fall on the dimmed brightness.
  if (settings.skyDimmingEv != 0) {
    for (EclipseExposureKeyframe& k : keyframes) {
      k.ev -= settings.skyDimmingEv;
      if (k.brightEv) *k.brightEv -= settings.skyDimmingEv;
      if (k.darkEv) *k.darkEv -= settings.skyDimmingEv;
    }
  }
  std::vector<EclipseExposureRow> rows =
      rowsFromKeyframes(constraints, keyframes, adjustmentOrder(settings.rampingPriority));
  if (!settings.bracketsOn) return rows;

  const auto mode =
      settings.bracketMode == 1 ? EclipseBracketExposureMode::precision : EclipseBracketExposureMode::coverage;
  // Planning needs the complete list, since a group may span all rows. In precision mode the row's
  // index is its group id, so rows must not be added, removed or reordered between here and the
  // loop.
  const auto plans = planBrackets(rows, settings.bracketShots, mode, settings.cameraBracket);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string group = bracketGroupId(mode, i);
    const auto plan = plans.find(group);
    rows[i] = applyBracket(rows[i], constraints, group,
                           plan == plans.end() ? std::nullopt : std::optional<EclipseRowBracket>(plan->second),
                           constraints.longestShutter);
  }
  return rows;
}

std::vector<EclipseExposureRow> rowsFromKeyframes(const ExposureConstraints& constraints,
                                                  std::span<const EclipseExposureKeyframe> keyframes,
                                                  const AdjustmentOrder& order) {
  if (keyframes.size() < 2) return {};
  // The first keyframe gets its row here and each later one at the end of its loop pass. A ramp
  // adds rows at both its ends as well; merged() folds those duplicates together.
  std::vector<EclipseExposureRow> rows{keyframeRow(constraints, order, keyframes.front())};
  for (std::size_t i = 1; i < keyframes.size(); ++i) {
    const EclipseExposureKeyframe& k0 = keyframes[i - 1];
    const EclipseExposureKeyframe& k1 = keyframes[i];
    if (k0.interpolate) {
      const std::int64_t t0 = k0.timeMs;
      const std::int64_t t1 = k1.timeMs;
      // The main EV ramps between rounded ends, while the bright and dark EVs ramp between their
      // raw values and are rounded at each moment.
      const double e0 = roundToThird(k0.ev);
      const double e1 = roundToThird(k1.ev);
      std::set<std::int64_t> times{t0, t1};
      addThirdStopCrossings(times, e0, e1, t0, t1);
      if (k0.brightEv && k1.brightEv) addThirdStopCrossings(times, *k0.brightEv, *k1.brightEv, t0, t1);
      if (k0.darkEv && k1.darkEv) addThirdStopCrossings(times, *k0.darkEv, *k1.darkEv, t0, t1);
      for (const std::int64_t tau : times) {
        // A ramp of no length would divide zero by zero, so it uses f = 0.
        const double f =
            t1 == t0 ? 0.0 : std::clamp(static_cast<double>(tau - t0) / static_cast<double>(t1 - t0), 0.0, 1.0);
        const bool atStart = tau == t0;
        const bool atEnd = tau == t1;
        EclipseExposureRow row;
        row.time = utcAt(tau);
        // Crossing times are rounded to whole milliseconds, which leaves f slightly off; rounding
        // brings the EV back to its third.
        row.ev = roundToThird(e0 + (e1 - e0) * f);
        row.brightEv = rampValue(k0.brightEv, k1.brightEv, f, atEnd);
        row.darkEv = rampValue(k0.darkEv, k1.darkEv, f, atEnd);
        // Label, note and contact flag belong to the keyframes themselves, so rows inside the ramp
        // stay without them but keep the phase of the ramp's start.
        const EclipseExposureKeyframe* owner = atStart ? &k0 : atEnd ? &k1 : nullptr;
        if (owner) {
          row.label = owner->label;
          row.subLabel = owner->note;
          row.contact = owner->contact;
        }
        row.phaseKey = atEnd ? k1.phaseKey : k0.phaseKey;
        row.exposure = solveExposureWithUsableIso(constraints, order, row.ev);
        row.darkExposure = solvedFor(constraints, order, row.darkEv);
        rows.push_back(std::move(row));
      }
    }
    rows.push_back(keyframeRow(constraints, order, k1));
  }
  std::vector<EclipseExposureRow> result = merged(rows);
  // Stability matters where two rows share a time but differ in EV: both survive the merge and
  // must stay in keyframe order.
  std::stable_sort(result.begin(), result.end(),
                   [](const EclipseExposureRow& a, const EclipseExposureRow& b) { return a.time < b.time; });
  return result;
}

EclipseExposureRow keyframeRow(const ExposureConstraints& constraints, const AdjustmentOrder& order,
                               const EclipseExposureKeyframe& keyframe) {
  EclipseExposureRow row;
  row.time = utcAt(keyframe.timeMs);
  // The exposure is solved from the rounded EV, so the settings match the EV the row carries.
  row.ev = roundToThird(keyframe.ev);
  row.brightEv = thirdOf(keyframe.brightEv);
  row.darkEv = thirdOf(keyframe.darkEv);
  row.exposure = solveExposureWithUsableIso(constraints, order, row.ev);
  row.darkExposure = solvedFor(constraints, order, row.darkEv);
  row.label = keyframe.label;
  row.subLabel = keyframe.note;
  row.phaseKey = keyframe.phaseKey;
  row.contact = keyframe.contact;
  return row;
}

}  // namespace orvane::planning
