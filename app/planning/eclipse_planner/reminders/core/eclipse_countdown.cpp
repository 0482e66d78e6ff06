/*
 * Pure arithmetic on epoch milliseconds that picks the beep for the row after the active one and
 * decides where a rehearsal begins and when it ends; the caller keeps the state.
 */
#include "planning/eclipse_planner/reminders/core/eclipse_countdown.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {

std::optional<CountdownCue> countdownCue(std::int64_t clockMs, std::span<const std::int64_t> rowTimesMs,
                                         int activeIndex, bool autoShootRunning, CountdownMark& last) {
  // An active index of -1 makes row 0 the target, and after the last row there is none.
  const std::int64_t next = static_cast<std::int64_t>(activeIndex) + 1;
  if (next < 0 || next >= static_cast<std::int64_t>(rowTimesMs.size())) return std::nullopt;
  const std::int64_t rowMs = rowTimesMs[static_cast<std::size_t>(next)];
  const double seconds = static_cast<double>(rowMs - clockMs) / 1000.0;
  if (!(seconds > 0 && seconds <= 5.5)) return std::nullopt;
  // lround takes halves away from zero, so 5.5 s gives 6 and is clamped to 5, while 0.3 s gives 0
  // and is raised to 1.
  const CountdownMark mark{rowMs, std::clamp(static_cast<int>(std::lround(seconds)), 1, 5)};
  if (mark == last) return std::nullopt;
  last = mark;
  const bool final = mark.seconds < 2;
  return CountdownCue{mark, final, final || !autoShootRunning, final ? 1200 : 900};
}

std::size_t rehearsalStartRow(std::span<const std::int64_t> rowTimesMs, std::int64_t planningMs) {
  const auto found = std::find_if(rowTimesMs.begin(), rowTimesMs.end(), [&](std::int64_t t) { return t >= planningMs; });
  return found == rowTimesMs.end() ? 0 : static_cast<std::size_t>(found - rowTimesMs.begin());
}

bool rehearsalFinished(std::int64_t clockMs, std::span<const std::int64_t> rowTimesMs) {
  return !rowTimesMs.empty() && clockMs > rowTimesMs.back() + kRehearsalTailMs;
}

}  // namespace orvane::planning
