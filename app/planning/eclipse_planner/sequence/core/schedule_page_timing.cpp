/*
 * Does the arithmetic of a schedule page: which rows to list, which one is current, how long until
 * the next, and whether the work fits the interval. The functions keep no state and take the time
 * as an argument. Finding the current row relies on ascending instants, and the countdown builds
 * on that result.
 */
#include "planning/eclipse_planner/sequence/core/schedule_page_timing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace orvane::planning {

std::vector<std::size_t> displayedRowIndices(std::size_t entryCount, std::optional<std::size_t> anchorIndex) {
  std::vector<std::size_t> all;
  if (entryCount <= kMaxDisplayedScheduleRows) {
    all.resize(entryCount);
    for (std::size_t i = 0; i < entryCount; ++i) all[i] = i;
    return all;
  }
  // The set keeps the indices ascending and merges duplicates. For 599 entries the step is 2, so
  // the even indices are picked; an anchor at 7 makes 301 rows, one at 8 adds none.
  std::set<std::size_t> picked;
  const double step = static_cast<double>(entryCount - 1) / static_cast<double>(kMaxDisplayedScheduleRows - 1);
  for (std::size_t j = 0; j < kMaxDisplayedScheduleRows; ++j) {
    picked.insert(static_cast<std::size_t>(std::lround(step * static_cast<double>(j))));
  }
  picked.insert(entryCount - 1);
  if (anchorIndex && *anchorIndex < entryCount) picked.insert(*anchorIndex);
  return {picked.begin(), picked.end()};
}

int activeRowIndex(std::int64_t nowMs, const std::vector<std::int64_t>& rowInstantsMs) {
  int active = -1;
  for (std::size_t i = 0; i < rowInstantsMs.size(); ++i) {
    // Stopping at the first later instant is why the list must ascend. Of several rows at one
    // reached instant, the last is active.
    if (rowInstantsMs[i] > nowMs) break;
    active = static_cast<int>(i);
  }
  return active;
}

std::optional<ScheduleCountdown> countdownFor(std::int64_t nowMs, const std::vector<std::int64_t>& rowInstantsMs) {
  // Before the first row the index is -1, so next is 0 and the countdown runs to the first row; an
  // empty list fails the size check below.
  const auto next = static_cast<std::size_t>(activeRowIndex(nowMs, rowInstantsMs) + 1);
  if (next >= rowInstantsMs.size()) return std::nullopt;
  const double x = static_cast<double>(rowInstantsMs[next] - nowMs) / 1000.0;
  if (!(x > 0 && x <= 5.5)) return std::nullopt;
  // Rounding alone would turn 5.5 s into 6 and anything below 0.5 s into 0, so the clamp keeps the
  // value within the beeps.
  const int second = std::clamp(static_cast<int>(std::lround(x)), 1, 5);
  return ScheduleCountdown{second, rowInstantsMs[next]};
}

std::optional<WindowBegun> windowBegun(std::int64_t nowMs, const std::vector<std::int64_t>& shotInstantsMs) {
  if (shotInstantsMs.empty() || nowMs <= shotInstantsMs.front()) return std::nullopt;
  const auto past = static_cast<std::size_t>(
      std::count_if(shotInstantsMs.begin(), shotInstantsMs.end(), [&](std::int64_t t) { return t <= nowMs; }));
  return WindowBegun{(nowMs - shotInstantsMs.front()) / 60000, past, past >= shotInstantsMs.size()};
}

std::size_t nearestIntervalIndex(double seconds) {
  if (std::isnan(seconds)) return 0;
  std::size_t best = 0;
  for (std::size_t i = 1; i < kScheduleIntervalChoices.size(); ++i) {
    // The strict comparison keeps the earlier choice on a tie: 12.5 s is as far from 10 as from 15
    // and gives index 8.
    if (std::abs(kScheduleIntervalChoices[i] - seconds) < std::abs(kScheduleIntervalChoices[best] - seconds)) best = i;
  }
  return best;
}

std::optional<CadenceOverrun> cadenceOverrun(double longestBusyMs, double intervalSeconds) {
  // The negated comparisons also turn away NaN, which would slip through tests written with <=.
  if (!(longestBusyMs > 0) || !(intervalSeconds > 0) || !(longestBusyMs > intervalSeconds * 1000)) return std::nullopt;
  return CadenceOverrun{longestBusyMs / 1000, intervalSeconds};
}

bool feedbackFitsInterval(const std::vector<double>& shutterSeconds, double intervalSeconds, int overheadMs,
                          std::int64_t budgetMs) {
  if (shutterSeconds.empty()) return false;
  const auto interval = static_cast<std::int64_t>(std::llround(intervalSeconds * 1000));
  for (const double shutter : shutterSeconds) {
    const auto need = static_cast<std::int64_t>(std::ceil(shutter * 1000));
    // A 5 s interval with a 1 s shutter and 600 ms overhead leaves 5000 - 1000 - 600 - 150 = 3250
    // ms; a budget of exactly 3250 still fits.
    if (interval - need - overheadMs - 150 < budgetMs) return false;
  }
  return true;
}

std::int64_t exposureCheckTimeLimitMs(double shutterSeconds) {
  return static_cast<std::int64_t>(std::ceil(shutterSeconds * 1000)) + 25000;
}

std::vector<std::size_t> sampleInstantIndices(std::size_t count) {
  std::vector<std::size_t> indices;
  if (count <= 24) {
    for (std::size_t i = 0; i < count; ++i) indices.push_back(i);
    return indices;
  }
  for (std::size_t j = 0; j < 24; ++j) {
    // These are the same positions that sampleInstants picks, so a change to one formula makes the
    // two samplings differ.
    indices.push_back(static_cast<std::size_t>(std::lround(static_cast<double>(count - 1) * static_cast<double>(j) / 23.0)));
  }
  return indices;
}

double subjectFrameFraction(double focalLengthMm) {
  if (!std::isfinite(focalLengthMm) || !(focalLengthMm > 0)) return 0;
  constexpr double kDegrees = 180.0 / std::numbers::pi;
  // 18 and 12 are half the frame's sides in mm, so h and v are full angles of view in degrees. At
  // 500 mm they are about 4.12 and 2.75, and the disc covers about 0.08 of the frame.
  const double h = 2 * std::atan(18.0 / focalLengthMm) * kDegrees;
  const double v = 2 * std::atan(12.0 / focalLengthMm) * kDegrees;
  return std::clamp(std::numbers::pi * 0.53 * 0.53 / (h * v), 0.0, 1.0);
}

}  // namespace orvane::planning
