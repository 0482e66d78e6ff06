/*
 * Counts the whole steps that fit on each side of the anchor, trims the two counts to the limit,
 * and only then makes the times.
 */
#include "planning/sequencer/core/anchored_step_times.h"

#include <algorithm>
#include <cstdint>

namespace orvane::planning {

std::vector<base::DateTime> anchoredStepTimes(const base::DateTime& end, base::Duration interval,
                                              const base::DateTime& anchor, const base::DateTime& start,
                                              std::size_t limit) {
  const std::int64_t step = interval.inMicroseconds();
  // Also keeps a zero step out of the divisions below.
  if (step < 1 || end.microsecondsSinceEpoch() <= start.microsecondsSinceEpoch()) return {anchor};
  // Division truncates toward zero, so these counts are right only for an anchor within [start,
  // end]; SequenceWindow::from clamps it there.
  std::int64_t before = (anchor.microsecondsSinceEpoch() - start.microsecondsSinceEpoch()) / step;
  std::int64_t after = (end.microsecondsSinceEpoch() - anchor.microsecondsSinceEpoch()) / step;
  const auto cap = static_cast<std::int64_t>(limit);
  // With 3 before, 5 after and a limit of 3, the excess is 6: all 5 after go, then 1 before,
  // leaving 2 and the anchor. Even a limit of 0 keeps the anchor.
  if (const std::int64_t excess = before + after + 1 - cap; excess > 0) {
    const std::int64_t cut = std::min(after, excess);
    after -= cut;
    before = std::max<std::int64_t>(0, before - (excess - cut));
  }
  std::vector<base::DateTime> times;
  times.reserve(static_cast<std::size_t>(before + after + 1));
  for (std::int64_t k = -before; k <= after; ++k) times.push_back(anchor + base::Duration::microseconds(k * step));
  return times;
}

}  // namespace orvane::planning
