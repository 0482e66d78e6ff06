#include "base/time_of_value_search.h"

namespace orvane::base {
namespace {

constexpr std::int64_t kStepMicros = 2 * 60 * 1000000LL;
constexpr std::int64_t kResolutionMicros = 1000;

bool isNegative(double value) { return value < 0; }

// Halves [lo, hi] (whose ends straddle the value) down to 1 ms.
std::int64_t bisect(const std::function<double(std::int64_t)>& g, std::int64_t lo, double gLo, std::int64_t hi) {
  while (hi - lo > kResolutionMicros) {
    const std::int64_t mid = lo + (hi - lo) / 2;
    const double gMid = g(mid);
    if (isNegative(gMid) == isNegative(gLo)) {
      lo = mid;
      gLo = gMid;
    } else {
      hi = mid;
    }
  }
  return lo + (hi - lo) / 2;
}

}  // namespace

std::optional<std::int64_t> findTimeOfValue(const std::function<double(std::int64_t)>& f, std::int64_t windowStart,
                                            std::int64_t windowEnd, std::int64_t t, double wanted) {
  const auto g = [&](std::int64_t time) { return f(time) - wanted; };
  const double atStart = g(t);
  if (atStart == 0) return t;

  std::int64_t later = t, earlier = t;
  double gLater = atStart, gEarlier = atStart;
  bool laterOpen = true, earlierOpen = true;
  while (laterOpen || earlierOpen) {
    if (laterOpen) {
      const std::int64_t next = later + kStepMicros;
      if (next > windowEnd) {
        laterOpen = false;
      } else {
        const double gNext = g(next);
        if (gNext == 0) return next;
        if (isNegative(gNext) != isNegative(gLater)) return bisect(g, later, gLater, next);
        later = next;
        gLater = gNext;
      }
    }
    if (earlierOpen) {
      const std::int64_t next = earlier - kStepMicros;
      if (next < windowStart) {
        earlierOpen = false;
      } else {
        const double gNext = g(next);
        if (gNext == 0) return next;
        if (isNegative(gNext) != isNegative(gEarlier)) return bisect(g, next, gNext, earlier);
        earlier = next;
        gEarlier = gNext;
      }
    }
  }
  return std::nullopt;
}

}  // namespace orvane::base
