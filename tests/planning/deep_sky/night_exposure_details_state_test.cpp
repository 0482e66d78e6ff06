/*
 * Drives NightExposureDetailsState through its loading, ready and failed phases with a fake
 * horizon source and a fixed-offset clock. update() starts an asynchronous job, and the tests turn
 * the event loop until the phase changes, then read the result, the key and the callbacks. The key
 * decides whether an update starts work, while the place decides whether a new horizon is fetched.
 * The fakes are captured by pointer or reference, so they are declared before the state and
 * outlive it.
 */
#include "planning/deep_sky/night_exposure_details_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/civil_calendar.h"
#include "base/date_time.h"
#include "platform/core/completer.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using testing::runLoopUntil;

constexpr std::int64_t kHour = 3600000;

// Paris's winter zone, UTC+1.
astro::sky::LocalClock parisClock() {
  // A reading is the UTC instant moved on by one hour, so 20:00 UTC reads as 21:00. The way back
  // takes the fields as UTC and subtracts the hour.
  return {[](std::int64_t ms) {
            return base::WallClock::of(base::DateTime::fromMillisecondsSinceEpoch(ms + kHour, true));
          },
          [](const base::WallClock& reading) {
            // Flooring rounds toward the past even before 1970, where plain division would round
            // up.
            return base::floorDivide<std::int64_t>(reading.asUtcMicroseconds(), 1000) - kHour;
          }};
}

NightExposureInputs nebulaTonight() {
  NightExposureInputs inputs;
  inputs.timeMs = base::DateTime::utc(2026, 1, 18, 20).millisecondsSinceEpoch();
  inputs.latitude = 48.85;
  inputs.longitude = 2.35;
  inputs.object.id = "NGC1976";
  inputs.object.type = "HII";
  inputs.object.raDeg = 83.82;
  inputs.object.decDeg = -5.39;
  inputs.object.magnitude = 4;
  return inputs;
}

struct Horizons {
  std::vector<std::pair<double, double>> asked;
  std::vector<double> profile;
  bool fail = false;
  HorizonProfileSource source() {
    return [this](double latitude, double longitude) -> QCoro::Task<std::vector<double>> {
      asked.emplace_back(latitude, longitude);
      // The co_return below makes this lambda a coroutine, so the exception is kept in the task
      // and surfaces where the task is awaited, not where the lambda is called.
      if (fail) throw std::runtime_error("no terrain");
      co_return profile;
    };
  }
};

TEST(NightExposureDetailsState, ComputesTheNightOnceAndReusesTheHorizonAtThePlace) {
  Horizons horizons;
  int changes = 0;
  NightExposureDetailsState state(horizons.source(), parisClock(), [&] { ++changes; });
  EXPECT_FALSE(state.lastKey().has_value());
  NightExposureInputs inputs = nebulaTonight();
  state.update(inputs);
  EXPECT_EQ(state.phase(), NightExposureDetailsState::Phase::loading);
  EXPECT_EQ(state.result(), nullptr);
  ASSERT_TRUE(runLoopUntil([&] { return state.phase() != NightExposureDetailsState::Phase::loading; }));
  ASSERT_EQ(state.phase(), NightExposureDetailsState::Phase::ready);
  ASSERT_NE(state.result(), nullptr);
  EXPECT_FALSE(state.result()->spans.empty());
  EXPECT_TRUE(state.result()->recommendation.has_value());
  // The night is counted from noon on the clock given: 20:00 UTC is 21:00 in Paris, and the noon
  // before it is 11:00 UTC.
  EXPECT_EQ(state.nightStartMs(), base::DateTime::utc(2026, 1, 18, 11).millisecondsSinceEpoch());
  EXPECT_EQ(*state.lastKey(), "48.85|2.35|2026-01-18T11:00:00.000Z|NGC1976|20|true|0");
  // Entering the loading phase does not call back; the single call belongs to the finished job.
  EXPECT_EQ(changes, 1);

  // The same key on a rebuild starts nothing.
  state.update(inputs);
  EXPECT_EQ(state.phase(), NightExposureDetailsState::Phase::ready);

  // A higher minimum altitude reruns the job at the same place, without a
  // new horizon; the nebula never reaches 40°.
  inputs.minTargetAltitude = 40;
  state.update(inputs);
  EXPECT_EQ(state.phase(), NightExposureDetailsState::Phase::loading);
  ASSERT_TRUE(runLoopUntil([&] { return state.phase() == NightExposureDetailsState::Phase::ready; }));
  // At this latitude the nebula culminates near 90 - 48.85 - 5.39 = 35.8°, so no span can pass a
  // minimum of 40°.
  EXPECT_TRUE(state.result()->spans.empty());
  EXPECT_EQ(horizons.asked.size(), 1u);

  // Another place fetches its horizon.
  inputs.latitude = 45.5;
  state.update(inputs);
  ASSERT_TRUE(runLoopUntil([&] { return state.phase() == NightExposureDetailsState::Phase::ready; }));
  ASSERT_EQ(horizons.asked.size(), 2u);
  EXPECT_EQ(horizons.asked[1].first, 45.5);
}

TEST(NightExposureDetailsState, OnlyTheNewestKeyIsShown) {
  Horizons horizons;
  int changes = 0;
  NightExposureDetailsState state(horizons.source(), parisClock(), [&] { ++changes; });
  NightExposureInputs inputs = nebulaTonight();
  state.update(inputs);
  inputs.moonTimeCounts = false;
  // The loop has not turned since the first update, so this one replaces a job still under way.
  // Only the second job may call back.
  state.update(inputs);
  ASSERT_TRUE(runLoopUntil([&] { return state.phase() == NightExposureDetailsState::Phase::ready; }));
  EXPECT_EQ(changes, 1);
  EXPECT_NE(state.lastKey()->find("|false|"), std::string::npos);
}

TEST(NightExposureDetailsState, AHorizonFailureFailsTheDetails) {
  Horizons horizons;
  horizons.fail = true;
  NightExposureDetailsState state(horizons.source(), parisClock(), [] {});
  state.update(nebulaTonight());
  ASSERT_TRUE(runLoopUntil([&] { return state.phase() != NightExposureDetailsState::Phase::loading; }));
  EXPECT_EQ(state.phase(), NightExposureDetailsState::Phase::failed);
  EXPECT_EQ(state.result(), nullptr);
}

TEST(NightExposureDetailsState, ADisposedStateIsLeftAlone) {
  Horizons horizons;
  bool changed = false;
  auto dropped = std::make_unique<NightExposureDetailsState>(horizons.source(), parisClock(), [&] { changed = true; });
  dropped->update(nebulaTonight());
  dropped.reset();
  // The same job started after it: once this one is done, so is the dropped one.
  NightExposureDetailsState kept(horizons.source(), parisClock(), [] {});
  kept.update(nebulaTonight());
  ASSERT_TRUE(runLoopUntil([&] { return kept.phase() == NightExposureDetailsState::Phase::ready; }));
  // A late callback from the dropped state would need further turns of the loop to arrive, so they
  // are granted before the flag is read.
  testing::runLoopFor(std::chrono::milliseconds(100));
  EXPECT_FALSE(changed);
}

}  // namespace
}  // namespace orvane::planning
