#include "home/sky_search/core/search_window_refinement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
  TimedSkySample best = sampleAt(entry);
  double bestDistance = common::angularDistance(framing.centre(), best.sample.direction());
  for (ZonedDateTime t = later(entry, Duration::seconds(1)); !isAfter(t, exit); t = later(t, Duration::seconds(1))) {
    TimedSkySample s = sampleAt(t);
    if (!inside(framing, s)) continue;
    const double distance = common::angularDistance(framing.centre(), s.sample.direction());
    if (distance < bestDistance) {
      bestDistance = distance;
      best = std::move(s);
    }
  }
  return best;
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

  std::optional<TimedSkySample> closest;
  double closestDistance = 0;
  std::optional<ZonedDateTime> firstInside;
  for (ZonedDateTime t = windowStart; !isAfter(t, windowEnd); t = later(t, Duration::seconds(1))) {
    TimedSkySample s = sampleAt(t);
    const double distance = common::distanceOutsideFraming(framing, s.sample.direction());
    if (!closest || distance < closestDistance) {
      closestDistance = distance;
      closest = s;
    }
    if (inside(framing, s)) {
      firstInside = t;
      break;
    }
  }

  if (firstInside) {
    const ZonedDateTime entry =
        findFramingBoundary(sampleAt, framing, FramingBoundary::entering, windowStart, *firstInside);
    const ZonedDateTime exit = findFramingBoundary(sampleAt, framing, FramingBoundary::leaving, windowEnd, *firstInside);
    const TimedSkySample best = bestTimeInside(sampleAt, framing, entry, exit);
    return SkySearchResult{best.sample.label, entry, exit, best.time, best.sample.azimuth, best.sample.altitude};
  }
  if (!closest) return std::nullopt;

  // No whole second inside: the target may still graze the framing between
  // two of them. Look closer around the nearest second.
  const ZonedDateTime from = laterOf(windowStart, later(closest->time, -Duration::seconds(2)));
  const ZonedDateTime to = earlier(windowEnd, later(closest->time, Duration::seconds(2)));
  const std::optional<TimedSkySample> approach = closestApproachScan(sampleAt, framing, from, to);
  if (!approach) return std::nullopt;
  const double miss = common::distanceOutsideFraming(framing, approach->sample.direction());
  if (miss > kGrazeToleranceDegrees) return std::nullopt;  // a distance that is not a number passes
  return SkySearchResult{approach->sample.label, approach->time,           approach->time,
                         approach->time,         approach->sample.azimuth, approach->sample.altitude};
}

}  // namespace orvane::home
