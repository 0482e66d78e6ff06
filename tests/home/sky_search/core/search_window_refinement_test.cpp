#include "home/sky_search/core/search_window_refinement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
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
  const std::vector<SkySearchResult> windows =
      refineSearchStep(sampleAt, kFraming, sampleAt(kStepStart), sampleAt(kStepEnd), {0.5, 0.61});
  ASSERT_EQ(windows.size(), 1u);
  const SkySearchResult* result = &windows[0];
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
  ASSERT_EQ(refineSearchStep(sampleAt, kFraming, previous, current, {0.5, 0.61}).size(), 1u);
  EXPECT_EQ(secondsAfterStart(asked.front()), 900 - 120) << "the scan starts 2 minutes before the track enters";
  for (const ZonedDateTime& t : asked) {
    EXPECT_GE(secondsAfterStart(t), 900 - 120);
    EXPECT_LE(secondsAfterStart(t), 0.61 * 1800 + 120);
  }

  // Near the step's ends the widening stops at the step.
  asked.clear();
  const SteadyTarget early{178.5, 0.01, 30.4, &asked};
  const auto earlySampler = early.sampler();
  ASSERT_EQ(
      refineSearchStep(earlySampler, kFraming, earlySampler(kStepStart), earlySampler(kStepEnd), {0.01, 0.05}).size(),
      1u);
  EXPECT_NE(std::find(asked.begin() + 2, asked.end(), kStepStart), asked.end())
      << "after the step's own two samples, the scan starts at the step's start";
  for (const ZonedDateTime& t : asked) EXPECT_GE(secondsAfterStart(t), 0);
}

TEST(RefineSearchStep, ATargetInsideWhereTheWidenedTrackEndsIsFollowedToTheStepsEnds) {
  // Inside from 149.67 s to 1049.67 s, while the track estimate says 900 to 1098 s.
  const SteadyTarget target{174.0033, 0.01, 30.4};
  const auto sampleAt = target.sampler();
  const std::vector<SkySearchResult> windows =
      refineSearchStep(sampleAt, SkyFraming{180, 30, true, 4.5, 1, false}, sampleAt(kStepStart), sampleAt(kStepEnd),
                       {0.5, 0.61});
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_NEAR(secondsAfterStart(windows[0].start), 149.67, 0.25);
  EXPECT_NEAR(secondsAfterStart(windows[0].end), 1049.67, 0.25);
}

TEST(RefineSearchStep, ATargetInsideAtBothWindowEndsSpansTheWindow) {
  const SteadyTarget still{180.2, 0.0, 30.0};
  const auto sampleAt = still.sampler();
  const std::vector<SkySearchResult> windows =
      refineSearchStep(sampleAt, kFraming, sampleAt(kStepStart), sampleAt(kStepEnd), {0.0, 1.0});
  ASSERT_EQ(windows.size(), 1u);
  const SkySearchResult* result = &windows[0];
  EXPECT_EQ(result->start, kStepStart);
  EXPECT_EQ(result->end, kStepEnd);
  EXPECT_EQ(result->bestTime, kStepStart) << "no later second is strictly closer";
}

// A target at azimuth 180 whose altitude follows a function of the seconds after the step's start.
SkySampleAtTime altitudeTrack(std::function<double(double)> altitudeAt) {
  return [altitudeAt = std::move(altitudeAt)](const ZonedDateTime& t) {
    SkySample sample;
    sample.label = "Target";
    sample.azimuth = 180;
    sample.altitude = altitudeAt(secondsAfterStart(t));
    return TimedSkySample{t, sample};
  };
}

TEST(RefineSearchStep, ATargetInsideOnlyBetweenWholeSecondsIsOneInstantAndANearMissIsNone) {
  // Dipping below the top edge (31°) from 950.15 s to 950.65 s only.
  const auto dipping = altitudeTrack([](double s) { return 31.0 + 0.008 * std::abs(s - 950.4) - 0.002; });
  const std::vector<SkySearchResult> touch =
      refineSearchStep(dipping, kFraming, dipping(kStepStart), dipping(kStepEnd), {0.5, 0.61});
  ASSERT_EQ(touch.size(), 1u);
  EXPECT_EQ(secondsAfterStart(touch[0].start), 950.25) << "the first quarter second inside";
  EXPECT_EQ(touch[0].end, touch[0].start);
  EXPECT_EQ(touch[0].bestTime, touch[0].start);
  EXPECT_TRUE(common::isInsideFraming(kFraming, touch[0].bestDirection()));
  EXPECT_EQ(touch[0].label, "Target");

  // Three hundredths of a degree above the edge all the way across, or
  // closing on it up to the step's end: near, but never inside.
  const auto skimming = altitudeTrack([](double) { return 31.03; });
  EXPECT_TRUE(refineSearchStep(skimming, kFraming, skimming(kStepStart), skimming(kStepEnd), {0.5, 0.61}).empty());
  const auto closing = altitudeTrack([](double s) { return 31.0 + 0.004 * (1810 - s); });
  EXPECT_TRUE(refineSearchStep(closing, kFraming, closing(kStepStart), closing(kStepEnd), {0.9, 1.0}).empty())
      << "the target reaches the framing 10 s after the step";
}

TEST(RefineSearchStep, ATargetThatLeavesAndComesBackWithinTheStepGivesTwoWindows) {
  // Culminating 0.05° above the top edge at 900 s: outside from 676.39 s to 1123.61 s.
  const auto culminating = altitudeTrack([](double s) { return 31.05 - 1e-6 * (s - 900) * (s - 900); });
  const std::vector<SkySearchResult> windows =
      refineSearchStep(culminating, kFraming, culminating(kStepStart), culminating(kStepEnd), {0.0, 1.0});
  ASSERT_EQ(windows.size(), 2u);
  const double outFrom = 900 - std::sqrt(0.05 / 1e-6);
  const double outTo = 900 + std::sqrt(0.05 / 1e-6);
  EXPECT_EQ(windows[0].start, kStepStart);
  EXPECT_LE(secondsAfterStart(windows[0].end), outFrom);
  EXPECT_GE(secondsAfterStart(windows[0].end), outFrom - 0.25);
  EXPECT_GE(secondsAfterStart(windows[1].start), outTo);
  EXPECT_LE(secondsAfterStart(windows[1].start), outTo + 0.25);
  EXPECT_EQ(windows[1].end, kStepEnd);
  EXPECT_EQ(secondsAfterStart(windows[0].bestTime), 0) << "lowest, nearest the centre, at the step's start";
  EXPECT_GT(secondsAfterStart(windows[1].bestTime), 1799) << "the last whole second after the entry";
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

  const std::vector<SkySearchResult> windows =
      refineSearchStep(sampleAt, framing, sampleAt(kStepStart), sampleAt(kStepEnd), {0.0, 1.0});
  ASSERT_EQ(windows.size(), 1u);
  const SkySearchResult* result = &windows[0];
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

// The refinement as a plain scan of every second: each run of seconds inside
// is a window, its entry bisected from where the scan for it began and its
// exit between its last second and the next, every second between them
// looked at for the best moment; without a second inside, the nearest (the
// first of equals) looked at closer, kept when it gets inside.
std::vector<SkySearchResult> refineEverySecond(const SkySampleAtTime& sampleAt, const SkyFraming& framing,
                                               const TimedSkySample& previous, const TimedSkySample& current) {
  const auto later = [](const ZonedDateTime& t, Duration d) {
    return ZonedDateTime(t.microsecondsSinceEpoch() + d.inMicroseconds(), t.offsetSeconds());
  };
  const auto after = [](const ZonedDateTime& a, const ZonedDateTime& b) {
    return a.microsecondsSinceEpoch() > b.microsecondsSinceEpoch();
  };
  const auto in = [&](const TimedSkySample& s) { return common::isInsideFraming(framing, s.sample.direction()); };
  const ZonedDateTime windowStart = previous.time;
  const ZonedDateTime windowEnd = current.time;
  std::vector<ZonedDateTime> seconds;
  for (ZonedDateTime t = windowStart; !after(t, windowEnd); t = later(t, Duration::seconds(1))) seconds.push_back(t);
  std::vector<SkySearchResult> windows;
  ZonedDateTime scanFrom = windowStart;
  for (std::size_t i = 0; i < seconds.size(); ++i) {
    if (!in(sampleAt(seconds[i]))) continue;
    std::size_t last = i;
    while (last + 1 < seconds.size() && in(sampleAt(seconds[last + 1]))) ++last;
    const ZonedDateTime entry = findFramingBoundary(sampleAt, framing, FramingBoundary::entering, scanFrom, seconds[i]);
    ZonedDateTime exit = windowEnd;
    if (last + 1 < seconds.size()) {
      exit = findFramingBoundary(sampleAt, framing, FramingBoundary::leaving, seconds[last + 1], seconds[last]);
    } else if (seconds[last] != windowEnd && !in(sampleAt(windowEnd))) {
      exit = findFramingBoundary(sampleAt, framing, FramingBoundary::leaving, windowEnd, seconds[last]);
    }
    TimedSkySample best = sampleAt(entry);
    double bestDistance = common::angularDistance(framing.centre(), best.sample.direction());
    for (ZonedDateTime t = later(entry, Duration::seconds(1)); !after(t, exit); t = later(t, Duration::seconds(1))) {
      const TimedSkySample s = sampleAt(t);
      if (!in(s)) continue;
      const double distance = common::angularDistance(framing.centre(), s.sample.direction());
      if (distance < bestDistance) {
        bestDistance = distance;
        best = s;
      }
    }
    windows.push_back(SkySearchResult{best.sample.label, entry, exit, best.time, best.sample.azimuth,
                                      best.sample.altitude});
    if (last + 1 == seconds.size()) return windows;
    scanFrom = seconds[last + 1];
    i = last + 1;
  }
  if (!windows.empty()) return windows;
  std::optional<TimedSkySample> closest;
  double closestDistance = 0;
  for (const ZonedDateTime& t : seconds) {
    const TimedSkySample s = sampleAt(t);
    const double distance = common::distanceOutsideFraming(framing, s.sample.direction());
    if (!closest || distance < closestDistance) {
      closestDistance = distance;
      closest = s;
    }
  }
  const auto from = ZonedDateTime(std::max(windowStart.microsecondsSinceEpoch(),
                                           closest->time.microsecondsSinceEpoch() - 2'000'000),
                                  windowStart.offsetSeconds());
  const auto to = ZonedDateTime(std::min(windowEnd.microsecondsSinceEpoch(),
                                         closest->time.microsecondsSinceEpoch() + 2'000'000),
                                windowStart.offsetSeconds());
  const std::optional<TimedSkySample> approach = closestApproachScan(sampleAt, framing, from, to);
  if (approach && in(*approach)) {
    windows.push_back(SkySearchResult{approach->sample.label, approach->time, approach->time, approach->time,
                                      approach->sample.azimuth, approach->sample.altitude});
  }
  return windows;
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
    std::size_t windows;
  };
  const auto box = [](double azimuth, double altitude, double halfWidth, double halfHeight) {
    return SkyFraming{azimuth, altitude, true, halfWidth, halfHeight, false};
  };
  const std::vector<Case> cases{
      {"a straight pass near the centre", {170, 30.3, 90, 0.009}, box(180, 30, 5, 2), 1},
      {"a wobbling pass with several near-equal dips", {172, 30.2, 90, 0.006, 0.3, 240}, box(180, 30, 5, 2), 1},
      {"a slow pass far from the centre", {175, 34, 95, 0.002}, box(180, 30, 8, 4.5), 1},
      {"a pass close under the zenith", {300, 86, 30, 0.009}, box(0, 86, 40, 3), 1},
      {"across north", {355, 10, 80, 0.008, 0.2, 300}, box(359, 10, 2, 2), 1},
      {"through a circle", {150, 20, 100, 0.008, 0.4, 500}, SkyFraming{160, 19, false, 3, 3, false}, 1},
      {"grazing the top edge with wobbles", {170, 32.02, 90, 0.006, 0.015, 200}, box(180, 30, 5, 2), 1},
      {"wobbling in and out across the top edge", {172, 32, 90, 0.006, 0.03, 300, 900}, box(172, 30, 5, 2), 4},
      {"a graze close under the zenith", {330, 85.52, 90, 0.009, 0.005, 150, 900}, box(0, 84, 40, 1.5), 2},
      {"missing the box", {170, 33.5, 90, 0.006}, box(180, 30, 5, 2), 0},
      {"standing still inside", {180, 30, 90, 0}, box(180, 30, 5, 2), 1},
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
    const std::vector<SkySearchResult> plain = refineEverySecond(sampleAt, c.framing, previous, current);
    const std::vector<SkySearchResult> fast = refineSearchStep(sampleAt, c.framing, previous, current, {0.0, 1.0});
    ASSERT_EQ(plain.size(), c.windows);
    ASSERT_EQ(fast.size(), c.windows);
    for (std::size_t i = 0; i < c.windows; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(fast[i].start, plain[i].start);
      EXPECT_EQ(fast[i].end, plain[i].end);
      EXPECT_EQ(fast[i].bestTime, plain[i].bestTime);
      EXPECT_EQ(fast[i].bestAzimuth, plain[i].bestAzimuth);
      EXPECT_EQ(fast[i].bestAltitude, plain[i].bestAltitude);
    }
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
