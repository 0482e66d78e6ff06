/*
 * Checks how a year's visibility is requested, shared, cached and shown by the card. A request is
 * identified by a key made from target, year, limits and display zone: requests with the same key
 * join one running computation, and a finished result is kept under that key. The card state
 * follows the settings and its target by comparing keys, so a result for an old key is dropped.
 * Settings, zone, cache and horizon lookup are process-wide, and the fixture puts them back around
 * each test.
 */
#include "planning/deep_sky/year_visibility_requests.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/settings/ephemeris_settings.h"
#include "planning/deep_sky/horizon_profile_operation.h"
#include "planning/deep_sky/night_rules_settings.h"
#include "planning/deep_sky/pending_year_visibility.h"
#include "planning/deep_sky/year_visibility_card_state.h"
#include "platform/core/microtask_queue.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using testing::runLoopUntil;
using testing::runTask;

const SkyTargetRef kAndromeda{.body = std::nullopt, .id = "dso:M31", .raDegrees = 10.6847, .decDegrees = 41.2687};

class YearVisibilityRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Work left in the queue by an earlier test runs before the reset, so that it cannot change
    // the fresh state afterwards.
    platform::drainMicrotasks();
    common::EphemerisSettings::instance().resetForTesting();
    clearYearVisibilityCacheForTesting();
    platform::SelectedTimeZone::instance().applyFixedOffsetZone(base::Duration::hours(1));
    saved_ = horizonProfileOperation();
    // Replaces the terrain lookup by one that counts its calls and can fail on demand. An empty
    // profile stands for no terrain. It captures the fixture, so TearDown() must put the saved
    // operation back.
    horizonProfileOperation() = [this](double, double) -> QCoro::Task<std::vector<double>> {
      ++profileLookups_;
      if (profileFails_) throw std::runtime_error("no terrain here");
      co_return std::vector<double>{};
    };
  }
  void TearDown() override {
    horizonProfileOperation() = saved_;
    platform::SelectedTimeZone::instance().resetDisplayZoneToDevice();
    clearYearVisibilityCacheForTesting();
    platform::drainMicrotasks();
    common::EphemerisSettings::instance().resetForTesting();
  }

  int profileLookups_ = 0;
  bool profileFails_ = false;
  HorizonProfileOperation saved_;
};

TEST_F(YearVisibilityRequestsTest, RequestsForOneKeyShareOneComputationAndTheCache) {
  QCoro::Task<YearVisibilityPtr> first = computeNightTargetYear(kAndromeda, 2025);
  // Requested before the first task is waited for, so that it meets a computation still running
  // and not a stored result.
  QCoro::Task<YearVisibilityPtr> second = computeNightTargetYear(kAndromeda, 2025);
  const YearVisibilityPtr a = runTask(std::move(first), std::chrono::seconds(60));
  const YearVisibilityPtr b = runTask(std::move(second), std::chrono::seconds(60));
  ASSERT_NE(a, nullptr);
  // The same object, not just equal tables.
  EXPECT_EQ(a, b);
  EXPECT_EQ(profileLookups_, 1);
  EXPECT_EQ(a->year, 2025);
  EXPECT_EQ(a->nights.size(), 365u);
  EXPECT_EQ(a->rules, (NightLimits{20, -18, false}));
  // Nights start at 12:00 in the display zone (UTC+1 here).
  EXPECT_EQ(a->nights.front().startTimeMs, base::DateTime::utc(2025, 1, 1, 11).millisecondsSinceEpoch());
  // A later request gets the stored result.
  EXPECT_EQ(runTask(computeNightTargetYear(kAndromeda, 2025)), a);
  EXPECT_EQ(cachedYearVisibility(yearVisibilityKey(kAndromeda, 2025)), a);
  EXPECT_EQ(profileLookups_, 1);
}

TEST_F(YearVisibilityRequestsTest, AFailingHorizonLookupLeavesTheProfileOut) {
  profileFails_ = true;
  const YearVisibilityPtr year = runTask(computeNightTargetYear(kAndromeda, 2024), std::chrono::seconds(60));
  ASSERT_NE(year, nullptr);
  // 2024 is a leap year, and the failed lookup has not cost it any night.
  EXPECT_EQ(year->nights.size(), 366u);
  // Planets never look the horizon up.
  const SkyTargetRef mars{.body = astro::Body::Mars, .id = "body:Mars", .raDegrees = 0, .decDegrees = 0};
  const YearVisibilityPtr planet = runTask(computeNightTargetYear(mars, 2024), std::chrono::seconds(60));
  // The one lookup is Andromeda's failed one; Mars has added none.
  EXPECT_EQ(profileLookups_, 1);
  EXPECT_EQ(planet->rules, (NightLimits{0, -4, true}));
}

TEST_F(YearVisibilityRequestsTest, KeysFollowTheRulesTheZoneAndTheTarget) {
  const std::string key = yearVisibilityKey(kAndromeda, 2025);
  // The last field is cut off before comparing. The rest shows the precision in the key: four
  // decimals for the coordinates, one for the limits.
  EXPECT_EQ(key.substr(0, key.rfind('|')), "dso:M31|10.6847|41.2687||2025|0.0000|0.0000|20.0|-18.0|e");
  common::setEphemerisSetting("minTargetAltitude", 30);
  EXPECT_EQ(nightRulesFromSettings(), (NightLimits{30, -18, false}));
  common::setEphemerisSetting("nightSunAltitude", -12);
  EXPECT_EQ(nightRulesFromSettings(), (NightLimits{30, -12, false}));  // read at each call
  const std::string stricter = yearVisibilityKey(kAndromeda, 2025);
  EXPECT_NE(stricter, key);
  // A planet keeps its rules whatever the settings say.
  const SkyTargetRef mars{.body = astro::Body::Mars, .id = "body:Mars", .raDegrees = 0, .decDegrees = 0};
  EXPECT_EQ(nightLimitsFor(mars), (NightLimits{0, -4, true}));
  // Another display zone is another key.
  platform::SelectedTimeZone::instance().applyFixedOffsetZone(base::Duration::hours(2));
  // Compared with the key made after both settings changed, so that only the zone differs.
  EXPECT_NE(yearVisibilityKey(kAndromeda, 2025), stricter);
}

TEST_F(YearVisibilityRequestsTest, AFailureReachesEveryJoinerAndIsNotKept) {
  PendingYearVisibility pending;
  // Holds the computation open until both callers have joined it; otherwise it could fail before
  // the second one arrives.
  platform::Completer<YearVisibilityPtr> gate;
  int starts = 0;
  auto start = [&]() -> QCoro::Task<YearVisibilityPtr> {
    ++starts;
    co_await gate;
    throw std::runtime_error("worker failed");
  };
  QCoro::Task<YearVisibilityPtr> first = pending.join("k", start);
  QCoro::Task<YearVisibilityPtr> second = pending.join("k", start);
  EXPECT_TRUE(pending.contains("k"));
  // The value passed does not matter: completing the gate only lets the coroutine go on to its
  // throw.
  gate.complete(nullptr);
  EXPECT_THROW(runTask(std::move(first)), std::runtime_error);
  EXPECT_THROW(runTask(std::move(second)), std::runtime_error);
  EXPECT_EQ(starts, 1);
  // The entry goes away on failure too. If it stayed, later requests would join a computation that
  // has already failed.
  EXPECT_FALSE(pending.contains("k"));
  // The next request starts again.
  auto succeed = [&]() -> QCoro::Task<YearVisibilityPtr> {
    ++starts;
    co_return std::make_shared<const NightTargetYear>();
  };
  EXPECT_NE(runTask(pending.join("k", succeed)), nullptr);
  EXPECT_EQ(starts, 2);
}

TEST_F(YearVisibilityRequestsTest, TheCardLoadsFollowsTheSettingsAndDropsStaleResults) {
  int rebuilds = 0;
  YearVisibilityCardState card(kAndromeda, [&] { ++rebuilds; });
  card.start();
  ASSERT_TRUE(card.lastKey().has_value());
  EXPECT_EQ(card.visibility(), nullptr);  // calculating
  ASSERT_TRUE(runLoopUntil([&] { return card.visibility() != nullptr; }, std::chrono::seconds(60)));
  EXPECT_FALSE(card.failed());
  EXPECT_GE(rebuilds, 1);
  const std::string firstKey = *card.lastKey();

  // A new limit gives a new key and a new computation...
  common::setEphemerisSetting("minTargetAltitude", 35);
  // The card hears of a changed setting only once the event loop runs, so the new key is waited
  // for and not read at once.
  ASSERT_TRUE(runLoopUntil([&] { return card.lastKey() != firstKey; }));
  EXPECT_EQ(card.visibility(), nullptr);
  // ...and another target before it ends drops that computation's result.
  const SkyTargetRef vega = starTargetRef("Vega", 18.6156, 38.7837);
  updateYearVisibilityCard(card, vega);
  const std::string vegaKey = *card.lastKey();
  // rfind() with position 0 can match only at the very start, which makes this a prefix test.
  EXPECT_EQ(vegaKey.rfind("star:Vega|", 0), 0u);
  ASSERT_TRUE(runLoopUntil([&] { return card.visibility() != nullptr; }, std::chrono::seconds(120)));
  EXPECT_EQ(*card.lastKey(), vegaKey);
  EXPECT_EQ(card.visibility(), cachedYearVisibility(vegaKey));
  // The same target again changes nothing; back to the limit of the first load shows its stored result at once.
  updateYearVisibilityCard(card, vega);
  EXPECT_EQ(*card.lastKey(), vegaKey);
  updateYearVisibilityCard(card, kAndromeda);
  const std::string higherKey = *card.lastKey();
  common::setEphemerisSetting("minTargetAltitude", 20);
  ASSERT_TRUE(runLoopUntil([&] { return card.lastKey() == firstKey; }));
  EXPECT_NE(card.visibility(), nullptr);
  // The computation for the limit of 35 may still be running although the card no longer wants it.
  // Waiting for it keeps it from ending in the middle of another test.
  EXPECT_TRUE(runLoopUntil([&] { return !pendingYearVisibility().contains(higherKey); }, std::chrono::seconds(60)));
}

}  // namespace
}  // namespace orvane::planning
