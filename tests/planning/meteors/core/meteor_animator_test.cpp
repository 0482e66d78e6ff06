#include "planning/meteors/core/meteor_animator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/angle_math.h"
#include "base/duration.h"
#include "planning/meteors/core/active_meteor_showers.h"

namespace orvane::planning {
namespace {

using base::DateTime;

const MeteorShowerRecord& showerOf(std::string_view code) {
  for (const MeteorShowerRecord& s : meteorShowerTable()) {
    if (s.code == code) return s;
  }
  ADD_FAILURE() << code;
  return meteorShowerTable().front();
}

MeteorStreak streak(double magnitude, double velocity, double duration) {
  return {.startAngle = 0.3, .positionAngle = 1, .angularLength = 0.2, .duration = duration, .magnitude = magnitude,
          .velocity = velocity};
}

TEST(MeteorStreakTest, LifetimeWithAndWithoutALingeringTrain) {
  const struct {
    double magnitude, velocity, lifetime;
  } cases[] = {
      {-4, 59, 1 + 0.35 + 2.7},  // bright and fast: a train
      {-4, 30, 1.35},            // too slow for one
      {-1.5, 35, 1 + 0.35 + 1.2},
      {-1.4, 59, 1.35},
      {-1.5, 34.9, 1.35},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(streakLifetime(streak(c.magnitude, c.velocity, 1)), c.lifetime, 1e-12) << c.magnitude << " " << c.velocity;
  }
}

TEST(MeteorStreakTest, LiveTickAgesByAtMostAQuarterSecondAndRetires) {
  MeteorAnimator animator;
  animator.streaks = {streak(-4, 59, 1), streak(-4, 30, 1)};
  const HorizonDirection below{-10, 0};
  // A 2 s frame gap ages by 0.25 s only; a radiant below the horizon spawns nothing.
  tickLive(animator, std::nullopt, below, showerOf("PER"), 2, 1e6);
  ASSERT_EQ(animator.streaks.size(), 2u);
  EXPECT_DOUBLE_EQ(animator.streaks[0].age, 0.25);
  const std::int64_t before = animator.changeCounter;
  for (int i = 0; i < 5; ++i) tickLive(animator, std::nullopt, below, showerOf("PER"), 0.25, 1e6);
  // 1.5 s: the slow one (1.35 s) is gone, the one with a train (4.05 s) stays.
  ASSERT_EQ(animator.streaks.size(), 1u);
  EXPECT_EQ(animator.streaks[0].velocity, 59);
  EXPECT_EQ(animator.changeCounter, before + 1);
  for (int i = 0; i < 11; ++i) tickLive(animator, std::nullopt, below, showerOf("PER"), 0.25, 1e6);
  EXPECT_TRUE(animator.streaks.empty());
  // A non-positive step does nothing at all.
  animator.streaks = {streak(0, 40, 1)};
  tickLive(animator, std::nullopt, HorizonDirection{40, 0}, showerOf("PER"), 0, 1e6);
  EXPECT_EQ(animator.streaks[0].age, 0);
}

TEST(MeteorStreakTest, LiveSpawningFollowsTheRateAndStaysWithinCapacity) {
  MeteorAnimator animator;
  const HorizonDirection radiant{50, 40};
  // 3600 an hour, 1 a second: about 60 in a minute of 0.25 s frames.
  // Each spawn and each retirement bumps the counter: about 120 changes.
  for (int i = 0; i < 240; ++i) tickLive(animator, std::nullopt, radiant, showerOf("PER"), 0.25, 3600);
  EXPECT_GT(animator.changeCounter, 60);
  EXPECT_LT(animator.changeCounter, 200);
  // After a reset a huge rate fills the list up to its capacity and no further.
  resetAnimator(animator);
  tickLive(animator, std::nullopt, radiant, showerOf("PER"), 0.25, 1e9);
  EXPECT_EQ(static_cast<int>(animator.streaks.size()), MeteorAnimator::kLiveCapacity);
  for (const MeteorStreak& s : animator.streaks) {
    EXPECT_LE(s.angularLength, 0.61);
    EXPECT_GE(s.duration, 0.12);
    EXPECT_LE(s.duration, 2.5);
    EXPECT_GE(s.magnitude, -4 - 1e-9);
    EXPECT_LE(s.magnitude, 3.5 + 1e-9);
    EXPECT_EQ(s.velocity, 59);
  }
}

TEST(MeteorStreakTest, ConeSpawnsHaveOneAttemptAndSkipPointsByTheRadiantOrLow) {
  const HorizonDirection radiant{45, 100};
  MeteorAnimator animator;
  animator.radiant = radiant;
  // A 1° cone on the radiant: about 5 % of its points lie within 0.004 rad.
  animator.cone = ViewCone{45, 100, 1};
  for (int i = 0; i < 2000; ++i) spawnStreak(animator);
  EXPECT_LT(animator.streaks.size(), 2000u);
  EXPECT_GT(animator.streaks.size(), 1800u);
  for (const MeteorStreak& s : animator.streaks) EXPECT_GE(s.startAngle, 0.004);
  // A cone at the horizon: every point is below 3°.
  animator.streaks.clear();
  animator.cone = ViewCone{-5, 100, 2};
  for (int i = 0; i < 200; ++i) spawnStreak(animator);
  EXPECT_TRUE(animator.streaks.empty());
  // Without a radiant nothing.
  animator.radiant.reset();
  animator.cone.reset();
  spawnStreak(animator);
  EXPECT_TRUE(animator.streaks.empty());
}

TEST(MeteorStreakTest, SameSeedSameSky) {
  MeteorAnimator a, b;
  for (MeteorAnimator* m : {&a, &b}) {
    for (int i = 0; i < 40; ++i) tickLive(*m, ViewCone{40, 90, 30}, HorizonDirection{50, 60}, showerOf("GEM"), 0.1, 2000);
  }
  ASSERT_EQ(a.streaks.size(), b.streaks.size());
  for (std::size_t i = 0; i < a.streaks.size(); ++i) EXPECT_EQ(a.streaks[i].magnitude, b.streaks[i].magnitude);
}

TEST(MeteorGeometryTest, RangeFromZenithToBelowTheHorizon) {
  EXPECT_NEAR(meteorRange(90), 90, 1e-9);
  // At the horizon the 90 km shell is sqrt(6461² − 6371²) = 1074.7 km away;
  // only below it does the range reach the 1200 km clamp.
  EXPECT_NEAR(meteorRange(0), std::sqrt(6461.0 * 6461 - 6371.0 * 6371), 1e-9);
  EXPECT_EQ(meteorRange(-10), 1200);
}

TEST(MeteorGeometryTest, PathGrowsAwayFromTheRadiantAndPointsInTheConeStayInIt) {
  const HorizonDirection radiant{30, 200};
  MeteorStreak s = streak(0, 40, 1);
  s.age = 0.5;
  const std::vector<base::LocalVector> path = streakPath(radiant, s);
  ASSERT_EQ(path.size(), 14u);
  EXPECT_NEAR(angularDistance(radiant, directionOf(path.front())), base::toDegrees(0.3), 1e-9);
  EXPECT_NEAR(angularDistance(radiant, directionOf(path.back())), base::toDegrees(0.3 + 0.1), 1e-9);
  // At the zenith the frame falls back to east.
  const std::vector<base::LocalVector> zenith = streakPath({90, 0}, s);
  EXPECT_NEAR(angularDistance({90, 0}, directionOf(zenith.back())), base::toDegrees(0.4), 1e-9);

  MeteorAnimator animator;
  const ViewCone cone{20, 300, 10};
  for (int i = 0; i < 500; ++i) {
    EXPECT_LE(angularDistance({20, 300}, directionOf(randomPointInCone(animator, cone))), 10 + 1e-9);
  }
  EXPECT_NEAR(angularDistance({10, 350}, {10, 10}), 20 * std::cos(10 * base::kPi / 180), 0.1);
}

TEST(MeteorGeometryTest, OpenSkyCountsTheSpiralAndStaysWithinItsClamps) {
  const ViewCone cone{0, 180, 20};
  EXPECT_EQ(openSkyFraction(cone, [](double, double) { return true; }), 1);
  EXPECT_EQ(openSkyFraction(cone, [](double, double) { return false; }), 0.01);
  // A cone on the horizon: half of it is above.
  EXPECT_NEAR(openSkyFraction(cone, [](double altitude, double) { return altitude > 0; }), 0.5, 0.05);
}

TEST(MeteorGeometryTest, LiveRateIsRaisedToSixHundredVisibleOnlyWhenAccelerated) {
  const ViewCone hemisphere{90, 0, 90};  // cone share 1
  const struct {
    double visible, openSky;
    bool accelerated;
    double rate, scale;
  } cases[] = {
      {30, 0.5, true, 1200, 40}, {30, 0.5, false, 30, 1}, {1200, 0.5, true, 1200, 1},  // 600 visible: not raised
      {1000, 0.5, true, 1200, 1.2}, {0, 0.5, true, 0, 1}, {1e-9, 1, true, 600, 1e9},
  };
  for (const auto& c : cases) {
    const LiveFrameRate frame = liveFrameRate(c.visible, hemisphere, c.openSky, c.accelerated);
    EXPECT_NEAR(frame.ratePerHour, c.rate, 1e-9) << c.visible << " " << c.accelerated;
    EXPECT_NEAR(frame.timeScale, c.scale, 1e-9) << c.visible << " " << c.accelerated;
  }
  EXPECT_NEAR(liveFrameRate(100, {60, 0, 60}, 1, false).ratePerHour, 50, 1e-9);
}

TEST(MeteorAccumulationTest, DrawSeedsTheHiddenShareAndCapsAtThreeHundred) {
  const struct {
    double expected, openSky, uniform;
    int visible, seed;
    bool capped;
  } cases[] = {
      {2.4, 0.5, 0.39, 3, 6, false}, {2.4, 0.5, 0.4, 2, 4, false}, {0.3, 1, 0.5, 0, 0, false},
      {0.3, 1, 0.2, 1, 1, false},    {200, 0.5, 0.9, 200, 300, true}, {150, 0.5, 0.9, 150, 300, false},
      {0, 1, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    const AccumulationDraw draw = accumulationDraw(c.expected, c.openSky, c.uniform);
    EXPECT_EQ(draw.visible, c.visible) << c.expected << " " << c.uniform;
    EXPECT_EQ(draw.seed, c.seed) << c.expected << " " << c.uniform;
    EXPECT_EQ(draw.capped, c.capped) << c.expected << " " << c.uniform;
  }
}

TEST(MeteorAccumulationTest, TrailsStayForSmallMovesAndRedrawOnZoomOrNewStep) {
  resetMeteorSimulationState();
  resetAnimator(meteorAnimator());
  const MeteorShowerRecord& gem = showerOf("GEM");
  const DateTime t = DateTime::utc(2026, 12, 14, 0);
  const MeteorCountPlace place{.latitude = 47.4, .longitude = 8.5, .accumulationHours = 2.0};
  const HorizonDirection radiant = computeRadiantPosition(gem, t, 47.4, 8.5);
  const ViewCone cone{60, 90, 30};
  accumulateForView(gem, radiant, cone, t, place, 1);
  MeteorAnimator& animator = meteorAnimator();
  EXPECT_EQ(animator.capacity, MeteorAnimator::kAccumulationCapacity);
  ASSERT_FALSE(animator.streaks.empty());
  for (const MeteorStreak& s : animator.streaks) EXPECT_EQ(s.age, s.duration);  // complete trails
  EXPECT_EQ(meteorSimulationState().accumulatedShown, static_cast<int>(animator.streaks.size()));
  const std::int64_t drawn = animator.changeCounter;
  // 14° aside (below half of 30°) and 10 % wider, 4 minutes later: same trails.
  accumulateForView(gem, radiant, {60, 104, 33}, t.add(base::Duration::minutes(4)), place, 1);
  EXPECT_EQ(animator.changeCounter, drawn);
  // 15 % wider re-draws.
  accumulateForView(gem, radiant, {60, 90, 34.5}, t, place, 1);
  EXPECT_GT(animator.changeCounter, drawn);
  const std::int64_t zoomed = animator.changeCounter;
  // The next 5-minute step re-draws.
  accumulateForView(gem, radiant, {60, 90, 34.5}, t.add(base::Duration::minutes(5)), place, 1);
  EXPECT_GT(animator.changeCounter, zoomed);
  resetMeteorSimulationState();
  resetAnimator(animator);
  animator.capacity = MeteorAnimator::kLiveCapacity;
}

TEST(MeteorAccumulationTest, RadiantAndRateAreRecomputedAtMostEveryTwoSeconds) {
  resetMeteorSimulationState();
  const MeteorShowerRecord& gem = showerOf("GEM");
  const DateTime t = DateTime::utc(2026, 12, 14, 0);
  updateRadiantAndRate(gem, t, 47.4, 8.5, std::nullopt, 10'000);
  MeteorSimulationState& state = meteorSimulationState();
  ASSERT_TRUE(state.radiant);
  EXPECT_GT(state.visibleRate, 10);
  state.visibleRate = -1;  // marks a value the next call must keep
  updateRadiantAndRate(gem, t, 47.4, 8.5, std::nullopt, 11'999);
  EXPECT_EQ(state.visibleRate, -1);
  updateRadiantAndRate(gem, t, 47.4, 8.5, std::nullopt, 12'000);
  EXPECT_GT(state.visibleRate, 10);
  state.visibleRate = -1;
  updateRadiantAndRate(gem, t.add(base::Duration::seconds(1)), 47.4, 8.5, std::nullopt, 12'001);
  EXPECT_GT(state.visibleRate, 10);
  // Daytime radiant below the horizon: rate 0.
  updateRadiantAndRate(gem, DateTime::utc(2026, 12, 14, 12), 47.4, 8.5, std::nullopt, 20'000);
  EXPECT_EQ(state.visibleRate, 0);
  resetMeteorSimulationState();
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

MeteorStreak arcStreak(double age) {
  return {.startAngle = 0.3, .positionAngle = base::kPi / 2, .angularLength = 0.2, .duration = 1, .age = age};
}

TEST(MeteorArcTest, TheVisibleLengthGrowsWithAgeAndStopsAtTheFullLength) {
  const struct {
    double age;
    double length;
  } cases[] = {{-0.5, 0}, {0, 0}, {0.25, 0.05}, {1, 0.2}, {3, 0.2}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(meteorStreakVisibleLength(arcStreak(c.age)), c.length) << c.age;
}

TEST(MeteorArcTest, ArcPointsRunFromTheStartAlongThePositionAngle) {
  MeteorAnimator animator;
  EXPECT_TRUE(meteorStreakArcPoints(animator, arcStreak(1)).empty());

  // A radiant on the horizon due north: r = (0, 1, 0), u = up × r = (−1, 0, 0),
  // v = r × u = (0, 0, 1); at θ = 90° the meteor climbs straight up, so
  // point j stands at altitude 0.3 + j/13 · 0.2 rad, azimuth 0.
  animator.radiant = HorizonDirection{0, 0};
  const std::vector<HorizonDirection> up = meteorStreakArcPoints(animator, arcStreak(1));
  ASSERT_EQ(up.size(), 14u);
  for (std::size_t j = 0; j < up.size(); ++j) {
    EXPECT_NEAR(up[j].altitude, base::toDegrees(0.3 + 0.2 * static_cast<double>(j) / 13), 1e-9) << j;
    EXPECT_NEAR(std::fmod(up[j].azimuth + 180, 360) - 180, 0, 1e-9) << j;
  }

  // Age 0: fourteen copies of the start, 0.3 rad from the radiant.
  const std::vector<HorizonDirection> unborn = meteorStreakArcPoints(animator, arcStreak(0));
  ASSERT_EQ(unborn.size(), 14u);
  for (const HorizonDirection& point : unborn) {
    EXPECT_NEAR(point.altitude, base::toDegrees(0.3), 1e-9);
    EXPECT_NEAR(point.azimuth, unborn.front().azimuth, 1e-12);
  }
}

TEST(MeteorArcTest, AZenithRadiantStillGivesAFullArc) {
  // At the zenith u = east × r = (1,0,0) × (0,0,1) = (0, −1, 0) and
  // v = r × u = (1, 0, 0): θ = 90° heads east, each point 90° − angle high.
  MeteorAnimator animator;
  animator.radiant = HorizonDirection{90, 0};
  const std::vector<HorizonDirection> arc = meteorStreakArcPoints(animator, arcStreak(5));
  ASSERT_EQ(arc.size(), 14u);
  for (std::size_t j = 0; j < arc.size(); ++j) {
    EXPECT_NEAR(arc[j].altitude, 90 - base::toDegrees(0.3 + 0.2 * static_cast<double>(j) / 13), 1e-9) << j;
    EXPECT_NEAR(arc[j].azimuth, 90, 1e-9) << j;
  }
}

TEST(MeteorArcTest, DirectionsOfVectorsOfAnyLength) {
  EXPECT_NEAR(directionOf({0, 0, 0}).altitude, 90, 1e-12);
  const HorizonDirection west = directionOf({-3, 0, 3});
  EXPECT_NEAR(west.altitude, 45, 1e-9);
  EXPECT_NEAR(west.azimuth, 270, 1e-9);
}

}  // namespace
}  // namespace orvane::planning
