#include "planning/meteors/core/meteor_frame_driver.h"

#include <gtest/gtest.h>

#include "base/duration.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

class MeteorFrameDriverTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  // A fresh animator: its random stream too, so that how many meteors a
  // test's frames spawn does not depend on the tests before it.
  static void reset() {
    meteorAnimator() = MeteorAnimator();
    meteorAnimator().capacity = MeteorAnimator::kLiveCapacity;
    resetMeteorSimulationState();
  }

  // The Geminids' night over Zürich, looking at the radiant.
  MeteorFrameInputs frame(MeteorPlayback playback) {
    MeteorFrameInputs f;
    f.playback = playback;
    f.shower = &meteorShowerTable()[9];
    f.planningTime = DateTime::utc(2026, 12, 14, 0);
    f.latitude = 47.4;
    f.longitude = 8.5;
    f.cone = {60, 90, 40};
    f.openSky = 1;
    f.elapsedSeconds = 0.25;
    return f;
  }
};

TEST_F(MeteorFrameDriverTest, LiveFramesSpawnAndOffClearsEverything) {
  MeteorFrameInputs f = frame(MeteorPlayback::accelerated);
  bool repainted = false;
  for (int i = 0; i < 20; ++i) {
    f.wallClockMs += 250;
    repainted = meteorFrameDriver(f) || repainted;
  }
  EXPECT_TRUE(repainted);
  EXPECT_FALSE(meteorAnimator().streaks.empty());
  EXPECT_GE(meteorSimulationState().timeScale, 1);
  ASSERT_TRUE(meteorSimulationState().radiant);
  // Overlay off: the sky empties once and then stays quiet.
  f.playback = MeteorPlayback::off;
  EXPECT_TRUE(meteorFrameDriver(f));
  EXPECT_TRUE(meteorAnimator().streaks.empty());
  EXPECT_FALSE(meteorSimulationState().radiant);
  EXPECT_EQ(meteorSimulationState().visibleRate, 0);
  EXPECT_FALSE(meteorFrameDriver(f));
}

TEST_F(MeteorFrameDriverTest, APlanningTimeJumpOverAMinuteClearsTheSky) {
  MeteorFrameInputs f = frame(MeteorPlayback::accelerated);
  for (int i = 0; i < 20; ++i) meteorFrameDriver(f);
  ASSERT_FALSE(meteorAnimator().streaks.empty());
  // 30 s on keeps the meteors in flight (the frame itself may retire some).
  const std::size_t before = meteorAnimator().streaks.size();
  f.planningTime = f.planningTime.add(Duration::seconds(30));
  f.elapsedSeconds = 0;
  meteorFrameDriver(f);
  EXPECT_EQ(meteorAnimator().streaks.size(), before);
  // Two minutes on clears them.
  f.planningTime = f.planningTime.add(Duration::minutes(2));
  meteorFrameDriver(f);
  EXPECT_TRUE(meteorAnimator().streaks.empty());
}

TEST_F(MeteorFrameDriverTest, AnotherAccumulationSpanClearsTheMeteorsInFlight) {
  MeteorFrameInputs f = frame(MeteorPlayback::accelerated);
  f.accumulationHours = 2.0;
  for (int i = 0; i < 20; ++i) meteorFrameDriver(f);
  ASSERT_FALSE(meteorAnimator().streaks.empty());
  // The same span again keeps them; a new one, even with the switch off, clears them.
  f.elapsedSeconds = 0;
  const std::size_t before = meteorAnimator().streaks.size();
  meteorFrameDriver(f);
  EXPECT_EQ(meteorAnimator().streaks.size(), before);
  f.accumulationHours = 4.0;
  EXPECT_TRUE(meteorFrameDriver(f));
  EXPECT_TRUE(meteorAnimator().streaks.empty());
}

TEST_F(MeteorFrameDriverTest, AccumulationDrawsOnceAndSwitchingBackResets) {
  MeteorFrameInputs f = frame(MeteorPlayback::realTime);
  f.accumulate = true;
  f.accumulationHours = 2.0;
  EXPECT_TRUE(meteorFrameDriver(f));
  EXPECT_EQ(meteorAnimator().capacity, MeteorAnimator::kAccumulationCapacity);
  const std::size_t trails = meteorAnimator().streaks.size();
  EXPECT_GT(trails, 0u);
  EXPECT_GT(meteorSimulationState().accumulatedShown, 0);
  // A steady view does not repaint.
  EXPECT_FALSE(meteorFrameDriver(f));
  EXPECT_EQ(meteorAnimator().streaks.size(), trails);
  // Switching the accumulation off resets and goes live at capacity 80.
  f.accumulate = false;
  meteorFrameDriver(f);
  EXPECT_EQ(meteorAnimator().capacity, MeteorAnimator::kLiveCapacity);
  EXPECT_EQ(meteorSimulationState().accumulatedShown, 0);
  EXPECT_LE(meteorAnimator().streaks.size(), static_cast<std::size_t>(MeteorAnimator::kLiveCapacity));
}

}  // namespace
}  // namespace orvane::planning
