/*
 * Re-steps a request's planned times to another interval, counting whole steps backwards and
 * forwards from an anchor frame so that the anchor itself is kept. Requests without times give an
 * empty result.
 */
#include "planning/eclipse_planner/sequence/core/shoot_schedule_request.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orvane::planning {

std::vector<base::DateTime> scheduleSampleTimes(const ShootScheduleRequest& request, double genericIntervalSeconds) {
  if (request.plannedTimes.empty()) return {};
  const double roundedStep = std::round(genericIntervalSeconds * 1000);
  // A step that is not a number, or too large to count in, leaves the plan as it is.
  if (!(roundedStep >= 1) || roundedStep > 1e15) return request.plannedTimes;
  const auto stepMs = static_cast<std::int64_t>(roundedStep);
  if (stepMs == request.interval.inMilliseconds()) return request.plannedTimes;

  const base::DateTime first = request.plannedTimes.front();
  const base::DateTime last = request.plannedTimes.back();
  base::DateTime anchor = request.anchorTime.value_or(first);
  if (anchor < first) anchor = first;
  if (anchor > last) anchor = last;
  // A single instant, or a span without length, has room for the anchor alone.
  if (!(last > first)) return {anchor};

  const base::Duration step = base::Duration::milliseconds(stepMs);
  const std::int64_t stepMicros = step.inMicroseconds();
  // Integer division drops the partial step at either end. With a 10 s span, the anchor 4 s in and
  // a 3 s step, before is 1 and after is 2: frames at 1, 4, 7 and 10 s.
  std::int64_t before = anchor.difference(first).inMicroseconds() / stepMicros;
  std::int64_t after = last.difference(anchor).inMicroseconds() / stepMicros;
  // With before 15000 and after 10000 the surplus is 5001; after falls to 4999 and before stays.
  const std::int64_t surplus = before + after + 1 - kMaxScheduleSampleTimes;
  if (surplus > 0) {
    const std::int64_t fromEnd = std::min(surplus, after);
    after -= fromEnd;
    before -= surplus - fromEnd;
  }
  std::vector<base::DateTime> times;
  times.reserve(static_cast<std::size_t>(before + after + 1));
  for (std::int64_t j = -before; j <= after; ++j) {
    times.push_back(anchor.add(base::Duration::microseconds(j * stepMicros)));
  }
  return times;
}

}  // namespace orvane::planning
