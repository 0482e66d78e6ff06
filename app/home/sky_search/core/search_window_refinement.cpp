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
constexpr double kGrazeToleranceDegrees = 0.05;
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

}  // namespace

std::optional<SkySearchResult> refineSearchStep(const SkySampleAtTime& sampleAt, const common::SkyFraming& framing,
                                                const TimedSkySample& previous, const TimedSkySample& current,
                                                const SkyCrossing& crossing) {
  const Duration step = between(previous.time, current.time);
  // The straight track is only an estimate of the real one: look 2 minutes
  // either side of it, but never outside the step.
  const ZonedDateTime windowStart =
      laterOf(later(timeAtFraction(previous.time, step, crossing.enterFraction), -Duration::minutes(2)), previous.time);
  const ZonedDateTime windowEnd =
      earlier(later(timeAtFraction(previous.time, step, crossing.exitFraction), Duration::minutes(2)), current.time);

  if (isAfter(windowStart, windowEnd)) return std::nullopt;
  // The first whole second inside, skipping the seconds in which the target
  // is too far away to have come in.
  std::optional<ZonedDateTime> firstInside;
  for (ZonedDateTime t = windowStart; !isAfter(t, windowEnd);) {
    const TimedSkySample s = sampleAt(t);
    if (inside(framing, s)) {
      firstInside = t;
      break;
    }
    t = later(t, Duration::seconds(1 + secondsSurelyOutside(framing, s.sample.direction())));
  }

  if (firstInside) {
    const ZonedDateTime entry =
        findFramingBoundary(sampleAt, framing, FramingBoundary::entering, windowStart, *firstInside);
    const ZonedDateTime exit = findFramingBoundary(sampleAt, framing, FramingBoundary::leaving, windowEnd, *firstInside);
    const TimedSkySample best = bestTimeInside(sampleAt, framing, entry, exit);
    return SkySearchResult{best.sample.label, entry, exit, best.time, best.sample.azimuth, best.sample.altitude};
  }
  // No whole second inside: the target may still graze the framing between
  // two of them. Look closer around the nearest second, the first of equals.
  const TimedSkySample closest = closestSecond(sampleAt, framing, windowStart, windowEnd);
  const ZonedDateTime from = laterOf(windowStart, later(closest.time, -Duration::seconds(2)));
  const ZonedDateTime to = earlier(windowEnd, later(closest.time, Duration::seconds(2)));
  const std::optional<TimedSkySample> approach = closestApproachScan(sampleAt, framing, from, to);
  if (!approach) return std::nullopt;
  const double miss = common::distanceOutsideFraming(framing, approach->sample.direction());
  if (miss > kGrazeToleranceDegrees) return std::nullopt;  // a distance that is not a number passes
  return SkySearchResult{approach->sample.label, approach->time,           approach->time,
                         approach->time,         approach->sample.azimuth, approach->sample.altitude};
}

}  // namespace orvane::home
