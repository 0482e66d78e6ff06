#include "home/sky_search/core/search_window_refinement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>
#include <vector>

#include "base/angle_math.h"
#include "home/sky_search/core/framing_reach.h"

namespace orvane::home {
namespace {

using base::Duration;
using base::ZonedDateTime;

// Times inside a step keep the offset of the time they are counted from; the
// instants are what the sampling reads.
ZonedDateTime later(const ZonedDateTime& t, Duration d) {
  return ZonedDateTime(t.microsecondsSinceEpoch() + d.inMicroseconds(), t.offsetSeconds());
}

Duration between(const ZonedDateTime& from, const ZonedDateTime& to) {
  return Duration::microseconds(to.microsecondsSinceEpoch() - from.microsecondsSinceEpoch());
}

bool isAfter(const ZonedDateTime& a, const ZonedDateTime& b) {
  return a.microsecondsSinceEpoch() > b.microsecondsSinceEpoch();
}

const ZonedDateTime& earlier(const ZonedDateTime& a, const ZonedDateTime& b) { return isAfter(a, b) ? b : a; }
const ZonedDateTime& laterOf(const ZonedDateTime& a, const ZonedDateTime& b) { return isAfter(a, b) ? a : b; }

bool inside(const common::SkyFraming& framing, const TimedSkySample& s) {
  return common::isInsideFraming(framing, s.sample.direction());
}

constexpr std::int64_t kBisectionLimitMilliseconds = 250;
// Rounding in the bounds below stays far under this.
constexpr double kValueSlack = 1e-9;

std::int64_t wholeSecondsBetween(const ZonedDateTime& from, const ZonedDateTime& to) {
  const std::int64_t micros = to.microsecondsSinceEpoch() - from.microsecondsSinceEpoch();
  return micros < 0 ? -1 : micros / 1'000'000;
}

// A second of a scan that has been sampled: its index (whole seconds after
// the scan's origin), the scan's value there and the target's altitude.
struct ScannedSecond {
  std::int64_t index = 0;
  double value = 0;
  double altitude = 0;
};

// A stretch of a scan between two sampled seconds whose inner seconds are not sampled yet.
struct OpenStretch {
  double lowerBound;  // of the value at every inner second
  ScannedSecond first;
  ScannedSecond last;
  bool operator<(const OpenStretch& other) const { return lowerBound > other.lowerBound; }  // smallest on top
};

// The result of the plain scan of the seconds 0…count after `origin` that
// keeps the sample of second 0 unless a later candidate second has a
// strictly smaller value: the candidate with the smallest value, the
// earliest of equals, second 0 counting as a candidate. Instead of sampling
// every second it samples the most promising stretches first and leaves out
// a stretch in which no second can beat the best so far, by the slope bound:
// slope(a, b) is the most that the value may change per second between the
// sampled seconds a and b. The result equals the plain scan's as long as the
// bound holds.
template <typename Value, typename Candidate, typename Slope>
TimedSkySample smallestOverSeconds(const SkySampleAtTime& sampleAt, const ZonedDateTime& origin, std::int64_t count,
                                   Value value, Candidate candidate, Slope slope) {
  TimedSkySample best = sampleAt(origin);
  ScannedSecond bestSecond{0, value(best), best.sample.altitude};
  // A value that is not a number at second 0 is never beaten.
  if (count <= 0 || std::isnan(bestSecond.value)) return best;
  const auto scan = [&](std::int64_t index) {
    TimedSkySample sample = sampleAt(later(origin, Duration::seconds(index)));
    const ScannedSecond second{index, value(sample), sample.sample.altitude};
    const bool better = second.value < bestSecond.value ||
                        (second.value == bestSecond.value && second.index < bestSecond.index);
    if (better && candidate(sample)) {
      best = std::move(sample);
      bestSecond = second;
    }
    return second;
  };
  const auto stretch = [&](const ScannedSecond& a, const ScannedSecond& b) {
    // Between a and b the value is at least a's less the slope times the
    // distance from a, and b's less it times the distance from b.
    const double bound = (a.value + b.value - slope(a, b) * static_cast<double>(b.index - a.index)) / 2;
    return OpenStretch{bound, a, b};
  };
  const ScannedSecond first = bestSecond;
  const ScannedSecond last = scan(count);
  std::priority_queue<OpenStretch> open;
  if (count >= 2) open.push(stretch(first, last));
  while (!open.empty()) {
    const OpenStretch s = open.top();
    open.pop();
    // A bound that is not a number prunes nothing.
    if (s.lowerBound - kValueSlack > bestSecond.value) continue;
    const ScannedSecond middle = scan(s.first.index + (s.last.index - s.first.index) / 2);
    if (middle.index - s.first.index >= 2) open.push(stretch(s.first, middle));
    if (s.last.index - middle.index >= 2) open.push(stretch(middle, s.last));
  }
  return best;
}

}  // namespace

ZonedDateTime timeAtFraction(const ZonedDateTime& start, Duration duration, double fraction) {
  return later(start, Duration::microseconds(std::llround(static_cast<double>(duration.inMicroseconds()) * fraction)));
}

ZonedDateTime findFramingBoundary(const SkySampleAtTime& sampleAt, const common::SkyFraming& framing,
                                  FramingBoundary boundary, const ZonedDateTime& outside, const ZonedDateTime& inside) {
  if (home::inside(framing, sampleAt(outside))) return outside;
  ZonedDateTime in = inside;
  ZonedDateTime out = outside;
  // Both directions halve the span between the inside and the outside time;
  // only which end is earlier differs.
  const bool entering = boundary == FramingBoundary::entering;
  while (between(entering ? out : in, entering ? in : out).inMilliseconds() > kBisectionLimitMilliseconds) {
    const ZonedDateTime& first = entering ? out : in;
    const ZonedDateTime middle = later(first, between(first, entering ? in : out) / 2);
    if (home::inside(framing, sampleAt(middle))) {
      in = middle;
    } else {
      out = middle;
    }
  }
  return in;
}

TimedSkySample bestTimeInside(const SkySampleAtTime& sampleAt, const common::SkyFraming& framing,
                              const ZonedDateTime& entry, const ZonedDateTime& exit) {
  // The distance to a fixed direction changes no faster than the target moves.
  return smallestOverSeconds(
             sampleAt, entry, std::max<std::int64_t>(wholeSecondsBetween(entry, exit), 0),
             [&](const TimedSkySample& s) { return common::angularDistance(framing.centre(), s.sample.direction()); },
             [&](const TimedSkySample& s) { return inside(framing, s); },
             [](const ScannedSecond&, const ScannedSecond&) { return kSkyMotionLimit; });
}

std::optional<TimedSkySample> closestApproachScan(const SkySampleAtTime& sampleAt, const common::SkyFraming& framing,
                                                  const ZonedDateTime& from, const ZonedDateTime& to) {
  std::optional<TimedSkySample> closest;
  double closestDistance = 0;
  for (ZonedDateTime t = from; !isAfter(t, to); t = later(t, Duration::milliseconds(250))) {
    TimedSkySample s = sampleAt(t);
    const double distance = common::distanceOutsideFraming(framing, s.sample.direction());
    if (!closest || distance < closestDistance) {
      closestDistance = distance;
      closest = std::move(s);
    }
  }
  return closest;
}

namespace {

TimedSkySample closestSecond(const SkySampleAtTime& sampleAt, const common::SkyFraming& framing,
                             const ZonedDateTime& from, const ZonedDateTime& to) {
  // A box's distance counts degrees of azimuth, which a target crosses up
  // to 1 / cos(altitude) times faster than arcs. Between two sampled seconds
  // the altitude stays below where the largest climbs from both ends meet.
  const auto slope = [&](const ScannedSecond& a, const ScannedSecond& b) {
    if (!framing.rectangular) return kSkyMotionLimit;
    const double highest = (std::abs(a.altitude) + std::abs(b.altitude) +
                            kSkyMotionLimit * static_cast<double>(b.index - a.index)) / 2;
    if (!(highest < 89.0)) return std::numeric_limits<double>::infinity();
    return kSkyMotionLimit / base::cosDegrees(highest);
  };
  return smallestOverSeconds(
             sampleAt, from, wholeSecondsBetween(from, to),
             [&](const TimedSkySample& s) { return common::distanceOutsideFraming(framing, s.sample.direction()); },
             [](const TimedSkySample&) { return true; }, slope);
}

// The first whole second from `from` on, not after `to`, at which the target
// is inside, with its sample; the seconds in which the target is too far away
// to have come in are not sampled.
std::optional<TimedSkySample> firstSecondInside(const SkySampleAtTime& sampleAt, const common::SkyFraming& framing,
                                                const ZonedDateTime& from, const ZonedDateTime& to) {
  for (ZonedDateTime t = from; !isAfter(t, to);) {
    TimedSkySample s = sampleAt(t);
    if (inside(framing, s)) return s;
    t = later(t, Duration::seconds(1 + secondsSurelyOutside(framing, s.sample.direction())));
  }
  return std::nullopt;
}

// Where a target that is inside at a whole second goes out: the last whole
// second inside and the first sampled time after it outside (a whole second,
// or `to` when the next whole second is after it).
struct SecondsAcrossExit {
  ZonedDateTime lastInside;
  ZonedDateTime firstOutside;
};

// The exit after `insideSample`, scanning whole seconds up to `to` and
// skipping those in which the target is too deep inside to have left; none
// when the target is still inside at `to`.
std::optional<SecondsAcrossExit> exitAfter(const SkySampleAtTime& sampleAt, const common::SkyFraming& framing,
                                           TimedSkySample insideSample, const ZonedDateTime& to) {
  while (true) {
    const ZonedDateTime surelyInside =
        later(insideSample.time, Duration::seconds(secondsSurelyInside(framing, insideSample.sample.direction())));
    const ZonedDateTime next = later(surelyInside, Duration::seconds(1));
    if (isAfter(next, to)) {
      if (!isAfter(to, surelyInside) || inside(framing, sampleAt(to))) return std::nullopt;
      return SecondsAcrossExit{surelyInside, to};
    }
    TimedSkySample s = sampleAt(next);
    if (!inside(framing, s)) return SecondsAcrossExit{surelyInside, next};
    insideSample = std::move(s);
  }
}

}  // namespace

std::vector<SkySearchResult> refineSearchStep(const SkySampleAtTime& sampleAt, const common::SkyFraming& framing,
                                              const TimedSkySample& previous, const TimedSkySample& current,
                                              const SkyCrossing& crossing) {
  const Duration step = between(previous.time, current.time);
  // The straight track is only an estimate of the real one: look 2 minutes
  // either side of it, but never outside the step.
  ZonedDateTime windowStart =
      laterOf(later(timeAtFraction(previous.time, step, crossing.enterFraction), -Duration::minutes(2)), previous.time);
  ZonedDateTime windowEnd =
      earlier(later(timeAtFraction(previous.time, step, crossing.exitFraction), Duration::minutes(2)), current.time);
  // A target already inside where the widened track begins (or still inside
  // where it ends) came in earlier (leaves later) than the estimate: its
  // boundary lies further out, so the window reaches to the step's end.
  if (isAfter(windowStart, previous.time) && !isAfter(windowStart, windowEnd) &&
      inside(framing, sampleAt(windowStart))) {
    windowStart = previous.time;
  }
  if (isAfter(current.time, windowEnd) && !isAfter(windowStart, windowEnd) && inside(framing, sampleAt(windowEnd))) {
    windowEnd = current.time;
  }

  std::vector<SkySearchResult> windows;
  if (isAfter(windowStart, windowEnd)) return windows;
  // A curved track can leave the framing and come back within one step (a
  // body culminating just beyond an edge): every stretch inside is its own
  // window. Each entry is bisected from where the scan for it began.
  ZonedDateTime scanFrom = windowStart;
  while (std::optional<TimedSkySample> firstInside = firstSecondInside(sampleAt, framing, scanFrom, windowEnd)) {
    const ZonedDateTime entry =
        findFramingBoundary(sampleAt, framing, FramingBoundary::entering, scanFrom, firstInside->time);
    const std::optional<SecondsAcrossExit> leaving = exitAfter(sampleAt, framing, *firstInside, windowEnd);
    const ZonedDateTime exit = leaving ? findFramingBoundary(sampleAt, framing, FramingBoundary::leaving,
                                                             leaving->firstOutside, leaving->lastInside)
                                       : windowEnd;
    const TimedSkySample best = bestTimeInside(sampleAt, framing, entry, exit);
    windows.push_back(
        SkySearchResult{best.sample.label, entry, exit, best.time, best.sample.azimuth, best.sample.altitude});
    if (!leaving) return windows;
    scanFrom = leaving->firstOutside;
  }
  if (!windows.empty()) return windows;
  // No whole second inside: the target may still touch the framing between
  // two of them. Look closer around the nearest second, the first of equals;
  // a target that comes near without getting inside has no window.
  const TimedSkySample closest = closestSecond(sampleAt, framing, windowStart, windowEnd);
  const ZonedDateTime from = laterOf(windowStart, later(closest.time, -Duration::seconds(2)));
  const ZonedDateTime to = earlier(windowEnd, later(closest.time, Duration::seconds(2)));
  const std::optional<TimedSkySample> approach = closestApproachScan(sampleAt, framing, from, to);
  if (approach && inside(framing, *approach)) {
    windows.push_back(SkySearchResult{approach->sample.label, approach->time, approach->time, approach->time,
                                      approach->sample.azimuth, approach->sample.altitude});
  }
  return windows;
}

}  // namespace orvane::home
