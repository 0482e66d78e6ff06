#include "home/sky_search/core/search_window_refinement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

}  // namespace
}  // namespace orvane::home
