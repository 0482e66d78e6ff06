/*
 * Checks how DayEventCache hands out day timelines, core passes, motion angles and polar crossings
 * when the slow answers arrive later. A first request for a timeline or a crossing returns empty
 * and starts the work; the answer lands while the test runs the event loop, the change callback
 * fires, and the same request then finds it stored. Tests therefore wait with runLoopUntil before
 * they read such results. No timeline is made until updatePlace has given coordinates, and a large
 * enough move or a settings change empties the maps. Days come from a fake that counts its calls,
 * and two tests pass in their own polar search.
 */
#include "home/date_time/day_events/day_event_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>
#include <memory>
#include <stdexcept>
#include <string>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_test_support.h"
#include "common/settings/ephemeris_settings.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/scoped_time_zone.h"

namespace orvane::home {
namespace {

using base::DateTime;
using common::EventType;
using common::testing::FakeDayComputer;

// The display zone and the ephemeris settings are singletons that outlive a test, so the fixture
// puts them back to a known state. The device zone is pinned to UTC, which makes each
// DateTime::local below the same instant on any machine.
class DayEventCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SelectedTimeZone::instance().resetDisplayZoneToDevice();
    // Settings are reset here and not in TearDown, so the goldenHigh change of one case is undone
    // when the next test of this fixture starts.
    common::EphemerisSettings::instance().resetForTesting();
  }
  void TearDown() override { platform::SelectedTimeZone::instance().resetDisplayZoneToDevice(); }

  testing::ScopedTimeZone zone_{"UTC"};
  // The fake ignores the request and the call index and gives the same event list for every day.
  // Tests can tell days apart only by date, pointer and call count, not by their events.
  FakeDayComputer days_{[](const astro::sky::SunEventDayRequest&, std::size_t) {
    return common::testing::dayWith(common::testing::ordinarySunList());
  }};
};

TEST_F(DayEventCacheTest, BeforeAnyPlaceNoTimelineIsMade) {
  DayEventCache cache({days_.computer()});
  EXPECT_EQ(cache.dayTimeline(DateTime::local(2025, 6, 1, 12)), nullptr);
  EXPECT_EQ(cache.timelineCount(), 0u);
}

// Both requests made before the loop runs fall on 1 June, so the second must join the pending
// computation: one call to the computer, one announcement.
TEST_F(DayEventCacheTest, ANewDayIsComputedOnceAndAnnounced) {
  DayEventCache cache({days_.computer()});
  int changes = 0;
  cache.setOnChanged([&] { ++changes; });
  ASSERT_TRUE(cache.updatePlace(48.85, 2.35));
  const DateTime noon = DateTime::local(2025, 6, 1, 12);
  EXPECT_EQ(cache.dayTimeline(noon), nullptr);
  EXPECT_EQ(cache.dayTimeline(DateTime::local(2025, 6, 1, 18)), nullptr);  // same day: no second computation
  ASSERT_TRUE(testing::runLoopUntil([&] { return changes == 1; }));
  const common::SunEventTimeline* timeline = cache.dayTimeline(noon);
  ASSERT_NE(timeline, nullptr);
  EXPECT_TRUE(timeline->computed());
  EXPECT_EQ(days_.calls(), 1u);
  // The timeline is dated at the midnight of its day, although it was asked for at noon.
  EXPECT_EQ(timeline->date(), DateTime::local(2025, 6, 1));
}

// The pair holds the timeline and the moment it belongs to. A caller must use the returned moment,
// because it differs from the requested one while an older day is standing in.
TEST_F(DayEventCacheTest, WhileANewDayComputesThePreviousDayIsShownUnlessTheZoneChanged) {
  DayEventCache cache({days_.computer()});
  int changes = 0;
  cache.setOnChanged([&] { ++changes; });
  cache.updatePlace(48.85, 2.35);
  const DateTime first = DateTime::local(2025, 6, 1, 12);
  const DateTime second = DateTime::local(2025, 6, 2, 12);
  EXPECT_EQ(cache.dayTimelineOrLast(first).first, nullptr);
  ASSERT_TRUE(testing::runLoopUntil([&] { return changes == 1; }));
  const auto shown = cache.dayTimelineOrLast(first);
  ASSERT_NE(shown.first, nullptr);

  // Gating keeps 2 June unfinished, so the fallback to 1 June can be observed without a race.
  days_.setGated(true);
  const auto whileComputing = cache.dayTimelineOrLast(second);
  EXPECT_EQ(whileComputing.first, shown.first);
  EXPECT_EQ(whileComputing.second, first);

  // A timeline made for another zone has the wrong wall-clock times, so after the change the old
  // day may not stand in: the timeline is null and the moment is the requested one again.
  platform::SelectedTimeZone::instance().applyFixedOffsetZone(base::Duration::hours(3));
  const auto afterZoneChange = cache.dayTimelineOrLast(second);
  EXPECT_EQ(afterZoneChange.first, nullptr);
  EXPECT_EQ(afterZoneChange.second, second);
  // The gate is opened before the cache and the fake are destroyed, so that no held computation is
  // left waiting.
  days_.setGated(false);
}

// One move away from 48.85, 2.35. The clears flag is both the expected return value of updatePlace
// and whether the maps end up empty.
struct PlaceMove {
  std::string name;
  double latitude;
  double longitude;
  bool reviseSettings;
  bool clears;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DayEventCachePlaceTest : public DayEventCacheTest, public ::testing::WithParamInterface<PlaceMove> {};

TEST_P(DayEventCachePlaceTest, SmallMovesKeepTheMapsOthersEmptyThem) {
  const PlaceMove& move = GetParam();
  DayEventCache cache({days_.computer()});
  int changes = 0;
  cache.setOnChanged([&] { ++changes; });
  cache.updatePlace(48.85, 2.35);
  const DateTime noon = DateTime::local(2025, 6, 1, 12);
  cache.dayTimelineOrLast(noon);
  ASSERT_TRUE(testing::runLoopUntil([&] { return changes == 1; }));
  // Asked again once computed, so that 1 June has really been shown and can serve as the fallback
  // checked at the end. The next call adds one core entry, which gives both maps something to
  // lose.
  cache.dayTimelineOrLast(noon);
  cache.coreEventsForDay(noon);
  if (move.reviseSettings) common::setEphemerisSetting("goldenHigh", 5);

  EXPECT_EQ(cache.updatePlace(move.latitude, move.longitude), move.clears) << move.name;
  EXPECT_EQ(cache.timelineCount(), move.clears ? 0u : 1u) << move.name;
  EXPECT_EQ(cache.coreEventCount(), move.clears ? 0u : 1u) << move.name;
  // With the maps emptied the last shown day is gone too.
  EXPECT_EQ(cache.dayTimelineOrLast(DateTime::local(2025, 6, 2, 12)).first == nullptr, move.clears) << move.name;
}

// The rows bracket the tolerance: 0.0009 degrees on both axes keeps the maps, 0.0011 on either
// axis empties them, and the longitude row moves downwards to cover negative differences. The last
// row stays in place, so only the settings change can cause the clearing.
INSTANTIATE_TEST_SUITE_P(
    Moves, DayEventCachePlaceTest,
    ::testing::Values(PlaceMove{"same_place", 48.85, 2.35, false, false},
                      PlaceMove{"just_under_the_tolerance", 48.8509, 2.3509, false, false},
                      PlaceMove{"latitude_moved", 48.8511, 2.35, false, true},
                      PlaceMove{"longitude_moved", 48.85, 2.3489, false, true},
                      PlaceMove{"settings_revised", 48.85, 2.35, true, true}),
    [](const auto& info) { return info.param.name; });

// Day numbers run on past the end of January, so the 65 requests reach from 1 January to 6 March.
// An entry exists as soon as its day is requested, which is why the count is already 64 before any
// loop run.
TEST_F(DayEventCacheTest, TheSixtyFifthDayEvictsTheFirstInserted) {
  DayEventCache cache({days_.computer()});
  cache.updatePlace(48.85, 2.35);
  for (int day = 0; day < 65; ++day) cache.dayTimeline(DateTime::local(2025, 1, 1 + day, 12));
  EXPECT_EQ(cache.timelineCount(), 64u);
  EXPECT_FALSE(cache.holdsTimelineFor(DateTime::local(2025, 1, 1)));
  EXPECT_TRUE(cache.holdsTimelineFor(DateTime::local(2025, 1, 2)));
  // Eviction does not cancel work: the computer is still called for all 65 days, including the
  // dropped 1 January.
  ASSERT_TRUE(days_.waitForCalls(65));
}

// Angles follow screen coordinates, where y grows downwards: rising events are negative and
// setting ones positive. Noon is neither, so it is refused with an exception.
TEST_F(DayEventCacheTest, MotionAnglesAreBoundedAndSigned) {
  DayEventCache cache({days_.computer()});
  cache.updatePlace(48.85, 2.35);
  const auto event = [](EventType type, int hour) {
    return common::DayEvent{type, DateTime::local(2025, 6, 1, hour), 0, 0};
  };
  EXPECT_LT(cache.motionAngle(event(EventType::Sunrise, 4)), 0);
  EXPECT_GT(cache.motionAngle(event(EventType::Sunset, 20)), 0);
  EXPECT_LT(cache.motionAngle(event(EventType::MilkyWayCenterRise, 22)), 0);
  EXPECT_THROW(cache.motionAngle(event(EventType::Noon, 12)), std::invalid_argument);
  // Minutes overflow into hours, so these are 520 distinct times from 00:00 to 08:39, more than
  // the 512 angles the map may hold.
  for (int i = 0; i < 520; ++i) cache.motionAngle(common::DayEvent{EventType::Sunrise, DateTime::local(2025, 6, 1, 0, i), 0, 0});
  EXPECT_EQ(cache.motionAngleCount(), 512u);
}

TEST_F(DayEventCacheTest, ThePolarSearchRunsOnceAndAnnouncesItsAnswer) {
  // Atomic because the search may run on another thread than the one that reads the count.
  std::atomic<int> searches{0};
  DayEventComputations computations{days_.computer(), [&searches](bool sunrise, const ZoneOffsetAtDayStart& offsetAt,
                                                                  const DateTime& start, double latitude,
                                                                  double longitude) {
                                      ++searches;
                                      return searchPolarCrossing(sunrise, offsetAt, start, latitude, longitude);
                                    }};
  DayEventCache cache(computations);
  int changes = 0;
  cache.setOnChanged([&] { ++changes; });
  cache.updatePlace(80, 15);
  const DateTime midsummer = DateTime::local(2025, 6, 21, 12);
  EXPECT_FALSE(cache.nextPolarCrossing(midsummer, false).has_value());
  // An empty answer here means not known yet. The repeated request must find the pending search
  // and not start another, as the count of one confirms below.
  EXPECT_FALSE(cache.nextPolarCrossing(midsummer, false).has_value());
  ASSERT_TRUE(testing::runLoopUntil([&] { return changes == 1; }));
  EXPECT_EQ(searches.load(), 1);
  const std::optional<DateTime> sunset = cache.nextPolarCrossing(midsummer, false);
  ASSERT_TRUE(sunset.has_value());
  EXPECT_EQ(sunset->month(), 8);
}

// The first search starts for latitude 80 and the place changes before the loop has delivered its
// answer. Storing it would show a crossing of the old place, so only the answer for latitude 81
// may be kept and announced.
TEST_F(DayEventCacheTest, APolarAnswerForAMovedPlaceIsDropped) {
  DayEventCache cache({days_.computer()});
  int changes = 0;
  cache.setOnChanged([&] { ++changes; });
  cache.updatePlace(80, 15);
  cache.nextPolarCrossing(DateTime::local(2025, 6, 21, 12), false);
  cache.updatePlace(81, 15);
  cache.nextPolarCrossing(DateTime::local(2025, 6, 21, 12), true);  // a search of the new place, to wait for
  ASSERT_TRUE(testing::runLoopUntil([&] { return changes == 1; }));
  // Extra loop time gives the outdated answer a chance to arrive, so that a wrongly stored one
  // would be seen in the counts.
  testing::runLoopFor(std::chrono::milliseconds(50));
  EXPECT_EQ(cache.polarCrossingCount(), 1u);
  EXPECT_EQ(changes, 1);
}

// A failure is remembered as nothing found, which stops the same search from being repeated on
// each request. It is logged but not announced, so the test waits for the pending count and not
// for a change.
TEST_F(DayEventCacheTest, AFailedPolarSearchStoresNothingFoundAndLogs) {
  testing::LogCapture log;
  DayEventComputations computations{days_.computer(), [](bool, const ZoneOffsetAtDayStart&, const DateTime&, double,
                                                         double) -> std::optional<DateTime> {
                                      throw std::runtime_error("no ephemeris");
                                    }};
  DayEventCache cache(computations);
  int changes = 0;
  cache.setOnChanged([&] { ++changes; });
  cache.updatePlace(80, 15);
  cache.nextPolarCrossing(DateTime::local(2025, 6, 21, 12), false);
  ASSERT_TRUE(testing::runLoopUntil([&] { return cache.pendingPolarCount() == 0; }));
  EXPECT_EQ(cache.polarCrossingCount(), 1u);
  EXPECT_FALSE(cache.nextPolarCrossing(DateTime::local(2025, 6, 21, 12), false).has_value());
  EXPECT_EQ(cache.pendingPolarCount(), 0u);  // not searched again
  EXPECT_EQ(changes, 0);
  const std::vector<std::string> lines = log.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "nextPolarCrossing failed: no ephemeris"), lines.end());
}

// Both kinds of background work are under way when the cache is disposed. The pending search must
// still be cleared, but its result is neither stored nor announced.
TEST_F(DayEventCacheTest, AfterDisposalLateWorkCallsNothing) {
  DayEventCache cache({days_.computer()});
  int changes = 0;
  cache.setOnChanged([&] { ++changes; });
  cache.updatePlace(80, 15);
  cache.dayTimeline(DateTime::local(2025, 6, 21, 12));
  cache.nextPolarCrossing(DateTime::local(2025, 6, 21, 12), false);
  cache.dispose();
  ASSERT_TRUE(testing::runLoopUntil([&] { return cache.pendingPolarCount() == 0; }));
  testing::runLoopFor(std::chrono::milliseconds(50));
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(cache.polarCrossingCount(), 0u);
}

TEST_F(DayEventCacheTest, TheCoreRisesAndSetsAroundTheMoment) {
  DayEventCache cache({days_.computer()});
  cache.updatePlace(48.85, 2.35);
  const DateTime moment = DateTime::local(2025, 6, 1, 12);
  const auto [rise, set] = cache.coreEventsForDay(moment);
  ASSERT_EQ(rise.type, EventType::MilkyWayCenterRise);
  ASSERT_EQ(set.type, EventType::MilkyWayCenterSet);
  EXPECT_LT(rise.time, set.time);
  EXPECT_TRUE(isOnDay(rise, moment) || isOnDay(set, moment));
  // The event is a horizon crossing, so the altitude recomputed at its time has to be near zero.
  EXPECT_NEAR(rise.altitude, 0, 0.05);
  // The same 5-minute bucket is answered from the map.
  cache.coreEventsForDay(DateTime::local(2025, 6, 1, 12, 4));
  EXPECT_EQ(cache.coreEventCount(), 1u);
}

// At latitude 70 the core culminates at about 90 - 70 - 29 = -9 degrees, so there is no pass to
// choose. The entries then have type None and the midnight of the day as their time, so callers
// must check the type first.
TEST_F(DayEventCacheTest, WhereTheCoreNeverRisesTheEntriesAreNone) {
  DayEventCache cache({days_.computer()});
  cache.updatePlace(70, 15);  // the galactic centre (declination -29) stays below
  const auto [rise, set] = cache.coreEventsForDay(DateTime::local(2025, 6, 1, 12));
  EXPECT_EQ(rise.type, EventType::None);
  EXPECT_EQ(set.type, EventType::None);
  EXPECT_EQ(rise.time, DateTime::local(2025, 6, 1));
}

// The key is taken from the day's midnight, not from the moment itself. Noon on 31 December 1969
// is half a day before the epoch and would truncate to 0; its midnight is exactly one day before
// and gives -1.
TEST(DayKeyTest, CountsDaysOfTheLocalMidnight) {
  testing::ScopedTimeZone zone("UTC");
  EXPECT_EQ(dayKey(DateTime::local(1970, 1, 2, 23, 59)), 1);
  EXPECT_EQ(dayKey(DateTime::local(2025, 6, 1, 0, 0)), dayKey(DateTime::local(2025, 6, 1, 23, 59)));
  // Before the epoch the division truncates toward zero.
  EXPECT_EQ(dayKey(DateTime::local(1969, 12, 31, 12)), -1);
  EXPECT_EQ(dayKey(DateTime::local(1969, 12, 30, 12)), -2);
}

}  // namespace
}  // namespace orvane::home
