#include "home/sky_search/core/search_window_refinement.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "home/sky_search/core/framing_reach.h"
#include "home/sky_search/core/sky_sampler.h"

namespace orvane::home {
namespace {

using base::Duration;
using base::ZonedDateTime;
using common::SkyFraming;

// The start of the test step, read at UTC+02:00.
const ZonedDateTime kStepStart = ZonedDateTime::fromWallClock({2024, 6, 21, 18}, 7200);
const ZonedDateTime kStepEnd = ZonedDateTime::fromWallClock({2024, 6, 21, 18, 30}, 7200);

double secondsAfterStart(const ZonedDateTime& t) {
  return static_cast<double>(t.microsecondsSinceEpoch() - kStepStart.microsecondsSinceEpoch()) / 1e6;
}

ZonedDateTime atSeconds(double seconds) {
  return ZonedDateTime(kStepStart.microsecondsSinceEpoch() + std::llround(seconds * 1e6), kStepStart.offsetSeconds());
}

// A target that moves along a fixed altitude at a steady rate in azimuth, so
// that its framing boundaries are known exactly; it records every time asked.
struct SteadyTarget {
  double azimuthAtStart;
  double degreesPerSecond;
  double altitude;
  std::vector<ZonedDateTime>* asked = nullptr;

  double azimuthAt(double seconds) const { return azimuthAtStart + degreesPerSecond * seconds; }
  SkySampleAtTime sampler() const {
    return [*this](const ZonedDateTime& t) {
      if (asked) asked->push_back(t);
      SkySample sample;
      sample.label = "Target";
      sample.azimuth = azimuthAt(secondsAfterStart(t));
      sample.altitude = altitude;
      return TimedSkySample{t, sample};
    };
  }
};

const SkyFraming kFraming{.centreAzimuth = 180, .centreAltitude = 30, .rectangular = true, .halfWidth = 1,
                          .halfHeight = 1};

TEST(TimeAtFraction, RoundsToTheMicrosecondAndKeepsTheOffset) {
  const ZonedDateTime t = timeAtFraction(kStepStart, Duration::seconds(3), 1.0 / 3.0);
  EXPECT_EQ(t.microsecondsSinceEpoch() - kStepStart.microsecondsSinceEpoch(), 1'000'000);
  EXPECT_EQ(t.offsetSeconds(), 7200);
  EXPECT_EQ(timeAtFraction(kStepStart, Duration::microseconds(3), 0.5).microsecondsSinceEpoch() -
                kStepStart.microsecondsSinceEpoch(),
            2)
      << "halves away from zero";
}

TEST(RefineSearchStep, FindsBothBoundariesToAQuarterSecondAndTheBestMoment) {
  // In the framing from 899.67 s to 1099.67 s after the step's start.
  const SteadyTarget target{170.0033, 0.01, 30.4};
  const auto sampleAt = target.sampler();
  const auto result = refineSearchStep(sampleAt, kFraming, sampleAt(kStepStart), sampleAt(kStepEnd), {0.5, 0.61});
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->label, "Target");

  const double entry = secondsAfterStart(result->start);
  const double exit = secondsAfterStart(result->end);
  EXPECT_GE(entry, 899.67);
  EXPECT_LE(entry, 899.67 + 0.25);
  EXPECT_LE(exit, 1099.67);
  EXPECT_GE(exit, 1099.67 - 0.25);
  EXPECT_TRUE(common::isInsideFraming(kFraming, {target.azimuthAt(entry), 30.4}));
  EXPECT_TRUE(common::isInsideFraming(kFraming, {target.azimuthAt(exit), 30.4}));

  // The best moment is a whole number of seconds after the entry, the one
  // nearest the centre (999.67 s).
  const double best = secondsAfterStart(result->bestTime);
  EXPECT_NEAR(std::fmod(best - entry, 1.0), 0.0, 1e-6);
  EXPECT_LE(std::abs(best - 999.67), 0.5);
  EXPECT_EQ(result->bestAzimuth, target.azimuthAt(best));
  EXPECT_EQ(result->bestAltitude, 30.4);
  EXPECT_EQ(result->start.offsetSeconds(), 7200);
}

TEST(RefineSearchStep, ScansOnlyTheCrossingWidenedByTwoMinutesWithinTheStep) {
  std::vector<ZonedDateTime> asked;
  const SteadyTarget target{170.0033, 0.01, 30.4, &asked};
  const auto sampleAt = target.sampler();
  const TimedSkySample previous = sampleAt(kStepStart);
  const TimedSkySample current = sampleAt(kStepEnd);

  asked.clear();
  ASSERT_TRUE(refineSearchStep(sampleAt, kFraming, previous, current, {0.5, 0.61}).has_value());
  EXPECT_EQ(secondsAfterStart(asked.front()), 900 - 120) << "the scan starts 2 minutes before the track enters";
  for (const ZonedDateTime& t : asked) {
    EXPECT_GE(secondsAfterStart(t), 900 - 120);
    EXPECT_LE(secondsAfterStart(t), 0.61 * 1800 + 120);
  }

  // Near the step's ends the widening stops at the step.
  asked.clear();
  const SteadyTarget early{178.5, 0.01, 30.4, &asked};
  const auto earlySampler = early.sampler();
  ASSERT_TRUE(refineSearchStep(earlySampler, kFraming, earlySampler(kStepStart), earlySampler(kStepEnd), {0.01, 0.05})
                  .has_value());
  EXPECT_EQ(asked[2], kStepStart) << "after the step's own two samples, the scan starts at the step's start";
  for (const ZonedDateTime& t : asked) EXPECT_GE(secondsAfterStart(t), 0);
}

TEST(RefineSearchStep, ATargetInsideAtBothWindowEndsSpansTheWindow) {
  const SteadyTarget still{180.2, 0.0, 30.0};
  const auto sampleAt = still.sampler();
  const auto result = refineSearchStep(sampleAt, kFraming, sampleAt(kStepStart), sampleAt(kStepEnd), {0.0, 1.0});
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->start, kStepStart);
  EXPECT_EQ(result->end, kStepEnd);
  EXPECT_EQ(result->bestTime, kStepStart) << "no later second is strictly closer";
}

TEST(RefineSearchStep, AGrazeWithinFiveHundredthsOfADegreeIsOneInstant) {
  // Just above the top edge (31°) all the way across: never inside.
  const SteadyTarget grazing{170.0033, 0.01, 31.03};
  const auto sampleAt = grazing.sampler();
  const auto result = refineSearchStep(sampleAt, kFraming, sampleAt(kStepStart), sampleAt(kStepEnd), {0.5, 0.61});
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->start, result->end);
  EXPECT_EQ(result->bestTime, result->start);
  EXPECT_NEAR(common::distanceOutsideFraming(kFraming, result->bestDirection()), 0.03, 1e-9);
  EXPECT_EQ(result->label, "Target");

  const SteadyTarget missing{170.0033, 0.01, 31.06};
  const auto missSampler = missing.sampler();
  EXPECT_FALSE(
      refineSearchStep(missSampler, kFraming, missSampler(kStepStart), missSampler(kStepEnd), {0.5, 0.61}).has_value());
}

TEST(FindFramingBoundary, ReturnsTheOutsideEndWhenItIsInside) {
  const SteadyTarget still{180.0, 0.0, 30.0};
  const auto sampleAt = still.sampler();
  EXPECT_EQ(findFramingBoundary(sampleAt, kFraming, FramingBoundary::entering, kStepStart, atSeconds(10)), kStepStart);
  EXPECT_EQ(findFramingBoundary(sampleAt, kFraming, FramingBoundary::leaving, kStepEnd, atSeconds(10)), kStepEnd);
}

TEST(ClosestApproachScan, TakesTheFirstOfEqualDistancesEveryQuarterSecond) {
  std::vector<ZonedDateTime> asked;
  const SteadyTarget still{170.0, 0.0, 30.0, &asked};
  const auto closest = closestApproachScan(still.sampler(), kFraming, atSeconds(10), atSeconds(11));
  ASSERT_TRUE(closest.has_value());
  EXPECT_EQ(closest->time, atSeconds(10));
  EXPECT_EQ(asked.size(), 5u) << "10, 10.25, 10.5, 10.75 and 11 s";
  EXPECT_FALSE(closestApproachScan(still.sampler(), kFraming, atSeconds(11), atSeconds(10)).has_value());
}

// The Sun crossing a half-degree square set on its own position at a known
// instant: the real sampler, the real step of the sky search.
TEST(RefineSearchStep, FindsTheSunInAFramingSetOnItsPosition) {
  const SkySampler sampler(SkySampleLabels{}, {});
  const double latitude = 47.37, longitude = 8.54;
  const auto sampleAt = [&](const ZonedDateTime& t) {
    return sampler.sampleAt(SkySearchTarget::sun, t, latitude, longitude);
  };
  const ZonedDateTime moment = atSeconds(433.4);
  const SkySample there = sampleAt(moment).sample;
  const SkyFraming framing{.centreAzimuth = there.azimuth, .centreAltitude = there.altitude, .rectangular = true,
                           .halfWidth = 0.25, .halfHeight = 0.25};

  const auto result = refineSearchStep(sampleAt, framing, sampleAt(kStepStart), sampleAt(kStepEnd), {0.0, 1.0});
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->label, "Sun");
  EXPECT_LT(secondsAfterStart(result->start), 433.4);
  EXPECT_GT(secondsAfterStart(result->end), 433.4);
  EXPECT_NEAR(secondsAfterStart(result->bestTime), 433.4, 1.0);
  // Each boundary lies within a quarter second of the edge: a quarter second
  // further out the Sun is outside.
  EXPECT_TRUE(common::isInsideFraming(framing, sampleAt(result->start).sample.direction()));
  EXPECT_FALSE(common::isInsideFraming(
      framing, sampleAt(atSeconds(secondsAfterStart(result->start) - 0.25)).sample.direction()));
  EXPECT_TRUE(common::isInsideFraming(framing, sampleAt(result->end).sample.direction()));
  EXPECT_FALSE(common::isInsideFraming(
      framing, sampleAt(atSeconds(secondsAfterStart(result->end) + 0.25)).sample.direction()));
}

// The refinement as a plain scan of every second: the first second inside
// (else the nearest to the framing, the first of equals), the bisected
// boundaries and every second between them for the best moment.
std::optional<SkySearchResult> refineEverySecond(const SkySampleAtTime& sampleAt, const SkyFraming& framing,
                                                 const TimedSkySample& previous, const TimedSkySample& current) {
  const auto later = [](const ZonedDateTime& t, Duration d) {
    return ZonedDateTime(t.microsecondsSinceEpoch() + d.inMicroseconds(), t.offsetSeconds());
  };
  const auto after = [](const ZonedDateTime& a, const ZonedDateTime& b) {
    return a.microsecondsSinceEpoch() > b.microsecondsSinceEpoch();
  };
  const ZonedDateTime windowStart = previous.time;
  const ZonedDateTime windowEnd = current.time;
  std::optional<TimedSkySample> closest;
  double closestDistance = 0;
  std::optional<ZonedDateTime> firstInside;
  for (ZonedDateTime t = windowStart; !after(t, windowEnd); t = later(t, Duration::seconds(1))) {
    const TimedSkySample s = sampleAt(t);
    const double distance = common::distanceOutsideFraming(framing, s.sample.direction());
    if (!closest || distance < closestDistance) {
      closestDistance = distance;
      closest = s;
    }
    if (common::isInsideFraming(framing, s.sample.direction())) {
      firstInside = t;
      break;
    }
  }
  if (firstInside) {
    const ZonedDateTime entry =
        findFramingBoundary(sampleAt, framing, FramingBoundary::entering, windowStart, *firstInside);
    const ZonedDateTime exit = findFramingBoundary(sampleAt, framing, FramingBoundary::leaving, windowEnd, *firstInside);
    TimedSkySample best = sampleAt(entry);
    double bestDistance = common::angularDistance(framing.centre(), best.sample.direction());
    for (ZonedDateTime t = later(entry, Duration::seconds(1)); !after(t, exit); t = later(t, Duration::seconds(1))) {
      const TimedSkySample s = sampleAt(t);
      if (!common::isInsideFraming(framing, s.sample.direction())) continue;
      const double distance = common::angularDistance(framing.centre(), s.sample.direction());
      if (distance < bestDistance) {
        bestDistance = distance;
        best = s;
      }
    }
    return SkySearchResult{best.sample.label, entry, exit, best.time, best.sample.azimuth, best.sample.altitude};
  }
  const auto from = ZonedDateTime(std::max(windowStart.microsecondsSinceEpoch(),
                                           closest->time.microsecondsSinceEpoch() - 2'000'000),
                                  windowStart.offsetSeconds());
  const auto to = ZonedDateTime(std::min(windowEnd.microsecondsSinceEpoch(),
                                         closest->time.microsecondsSinceEpoch() + 2'000'000),
                                windowStart.offsetSeconds());
  const std::optional<TimedSkySample> approach = closestApproachScan(sampleAt, framing, from, to);
  if (!approach || common::distanceOutsideFraming(framing, approach->sample.direction()) > 0.05) return std::nullopt;
  return SkySearchResult{approach->sample.label, approach->time,           approach->time,
                         approach->time,         approach->sample.azimuth, approach->sample.altitude};
}

using Vector = std::array<double, 3>;  // north, east, up

Vector unitOf(double azimuth, double altitude) {
  const double a = azimuth * std::numbers::pi / 180, h = altitude * std::numbers::pi / 180;
  return {std::cos(h) * std::cos(a), std::cos(h) * std::sin(a), std::sin(h)};
}

Vector cross(const Vector& u, const Vector& v) {
  return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

// A target on a great circle from a direction towards a heading (degrees
// from north through east), wobbling across its path: the shape of a real
// track without its regularity, never faster than the sky's motion limit.
struct GreatCircleTarget {
  double azimuth, altitude, heading;
  double degreesPerSecond;
  double wobbleDegrees = 0, wobblePeriodSeconds = 1;
  double startSeconds = 0;  // when the target stands at azimuth and altitude, after the step's start

  SkySampleAtTime sampler() const {
    const Vector a = unitOf(azimuth, altitude);
    // The heading's tangent: north turned towards east, in the plane of the sky at a.
    const double h = heading * std::numbers::pi / 180;
    const Vector north{-std::sin(altitude * std::numbers::pi / 180) * std::cos(azimuth * std::numbers::pi / 180),
                       -std::sin(altitude * std::numbers::pi / 180) * std::sin(azimuth * std::numbers::pi / 180),
                       std::cos(altitude * std::numbers::pi / 180)};
    const Vector east = cross(north, a);
    Vector b;
    for (int i = 0; i < 3; ++i) b[i] = std::cos(h) * north[i] + std::sin(h) * east[i];
    const Vector c = cross(a, b);
    const GreatCircleTarget self = *this;
    return [=](const ZonedDateTime& t) {
      const double s = secondsAfterStart(t);
      const double angle = self.degreesPerSecond * (s - self.startSeconds) * std::numbers::pi / 180;
      const double wobble =
          self.wobbleDegrees * std::numbers::pi / 180 * std::sin(2 * std::numbers::pi * s / self.wobblePeriodSeconds);
      Vector p;
      for (int i = 0; i < 3; ++i)
        p[i] = std::cos(wobble) * (std::cos(angle) * a[i] + std::sin(angle) * b[i]) + std::sin(wobble) * c[i];
      SkySample sample;
      sample.label = "Track";
      sample.altitude = std::asin(std::clamp(p[2], -1.0, 1.0)) * 180 / std::numbers::pi;
      sample.azimuth = std::fmod(std::atan2(p[1], p[0]) * 180 / std::numbers::pi + 360, 360);
      return TimedSkySample{t, sample};
    };
  }
};

TEST(RefineSearchStep, ShortcutsGiveWhatAScanOfEverySecondGives) {
  struct Case {
    std::string what;
    GreatCircleTarget target;
    SkyFraming framing;
    bool found;
  };
  const auto box = [](double azimuth, double altitude, double halfWidth, double halfHeight) {
    return SkyFraming{azimuth, altitude, true, halfWidth, halfHeight, false};
  };
  const std::vector<Case> cases{
      {"a straight pass near the centre", {170, 30.3, 90, 0.009}, box(180, 30, 5, 2), true},
      {"a wobbling pass with several near-equal dips", {172, 30.2, 90, 0.006, 0.3, 240}, box(180, 30, 5, 2), true},
      {"a slow pass far from the centre", {175, 34, 95, 0.002}, box(180, 30, 8, 4.5), true},
      {"a pass close under the zenith", {300, 86, 30, 0.009}, box(0, 86, 40, 3), true},
      {"across north", {355, 10, 80, 0.008, 0.2, 300}, box(359, 10, 2, 2), true},
      {"through a circle", {150, 20, 100, 0.008, 0.4, 500}, SkyFraming{160, 19, false, 3, 3, false}, true},
      {"grazing the top edge with wobbles", {170, 32.02, 90, 0.006, 0.015, 200}, box(180, 30, 5, 2), true},
      {"a graze close under the zenith", {330, 85.52, 90, 0.009, 0.005, 150, 900}, box(0, 84, 40, 1.5), true},
      {"missing the box", {170, 33.5, 90, 0.006}, box(180, 30, 5, 2), false},
      {"standing still inside", {180, 30, 90, 0}, box(180, 30, 5, 2), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SkySampleAtTime sampleAt = c.target.sampler();
    // The shortcuts hold for targets within the sky's motion limit.
    for (double second = 0; second < 1800; second += 7) {
      ASSERT_LE(common::angularDistance(sampleAt(atSeconds(second)).sample.direction(),
                                        sampleAt(atSeconds(second + 1)).sample.direction()),
                kSkyMotionLimit);
    }
    const TimedSkySample previous = sampleAt(kStepStart);
    const TimedSkySample current = sampleAt(kStepEnd);
    const auto plain = refineEverySecond(sampleAt, c.framing, previous, current);
    const auto fast = refineSearchStep(sampleAt, c.framing, previous, current, {0.0, 1.0});
    ASSERT_EQ(plain.has_value(), c.found);
    ASSERT_EQ(fast.has_value(), c.found);
    if (!c.found) continue;
    EXPECT_EQ(fast->start, plain->start);
    EXPECT_EQ(fast->end, plain->end);
    EXPECT_EQ(fast->bestTime, plain->bestTime);
    EXPECT_EQ(fast->bestAzimuth, plain->bestAzimuth);
    EXPECT_EQ(fast->bestAltitude, plain->bestAltitude);
  }
}

// The best moment among whole seconds where a distance falls to the same
// least value twice: the first of equal seconds wins, as in a plain scan.
TEST(BestTimeInside, TakesTheFirstOfEqualSeconds) {
  struct Case {
    std::string what;
    std::vector<double> altitudes;  // one a second from the step's start, at azimuth 180
    double expectedSeconds;
  };
  const std::vector<Case> cases{
      {"falling all the way", {30.06, 30.05, 30.04, 30.03, 30.02, 30.01, 30.0}, 6},
      {"two equal dips: the first", {30.02, 30.01, 30.0, 30.01, 30.02, 30.01, 30.0, 30.01}, 2},
      {"equal to the entry later on", {30.01, 30.0, 30.01, 30.0, 30.01}, 1},
      {"nothing closer than the entry", {30.0, 30.01, 30.02, 30.03}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<double> altitudes = c.altitudes;
    const SkySampleAtTime sampleAt = [altitudes](const ZonedDateTime& t) {
      const auto i = static_cast<std::size_t>(std::llround(secondsAfterStart(t)));
      SkySample sample;
      sample.azimuth = 180;
      sample.altitude = altitudes.at(std::min(i, altitudes.size() - 1));
      return TimedSkySample{t, sample};
    };
    const TimedSkySample best =
        bestTimeInside(sampleAt, kFraming, kStepStart, atSeconds(static_cast<double>(c.altitudes.size() - 1)));
    EXPECT_EQ(secondsAfterStart(best.time), c.expectedSeconds);
  }
}

}  // namespace
}  // namespace orvane::home
