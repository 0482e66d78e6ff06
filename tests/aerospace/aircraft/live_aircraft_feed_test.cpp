// The shared live-aircraft feed bound to a poller: its owners and their
// diagnostic lines, the bridge over empty fetches, motion extrapolation and
// the pinned view direction.
#include "aerospace/aircraft/live_aircraft_feed.h"

#include <gtest/gtest.h>

#include <memory>

#include "aerospace/aircraft/aircraft_nearby_fetch.h"
#include "aerospace/aircraft/core/aircraft_ground_geometry.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"

namespace orvane::aerospace {
namespace {

using namespace std::chrono_literals;

// Binds a LiveAircraftFeed to an AircraftFeedPoller under a clock moved by hand and checks what
// the feed publishes. A list goes from fetched() into the poller's state, whose listener refreshes
// the feed, and is read back through snapshot(). Owners taken with acquire() keep the poller
// polling until the last one is released or a forced stop drops them. Wall time and timers come
// from the same clock, so one advance() ages the data and fires the refreshes together.
LiveAircraft aircraftNamed(std::string icao) {
  LiveAircraft a;
  a.icao = std::move(icao);
  a.latitude = 10;
  a.longitude = 20;
  a.track = 0;
  a.groundSpeed = 300;
  a.geometricAltitude = 20000;
  return a;
}

class LiveAircraftFeedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nothing answers: the poller's own fetches fail at once, and the test
    // publishes the poller's states itself.
    const std::string closed = "http://127.0.0.1:" + std::to_string(testing::LocalHttpServer::unusedPort());
    for (const char* key : {kAirplanesLiveUrlKey, kAdsbFiUrlKey, kAdsbLolUrlKey}) {
      platform::Preferences::instance().setString(key, closed);
    }
    poller = std::make_unique<AircraftFeedPoller>(clockOf());
    poller->observer = [] { return TransitObserver{0, 0, 0}; };
    feed = std::make_unique<LiveAircraftFeed>(clockOf());
    // The feed gets a plain pointer and the fixture keeps ownership, so the feed has to go before
    // the poller.
    feed->bindPoller(poller.get());
  }

  void TearDown() override {
    // The switch is shared by all tests, and one of them turns it on.
    aircraftMotionExtrapolation().setValue(false);
    feed->forceStopLiveAircraftFeed();
    // A fetch the poller began by itself may still be under way; the poller must outlive it, as
    // its end is recorded in the poller's own flag.
    ASSERT_TRUE(testing::runLoopUntil([this] { return !poller->fetchRunning; }));
    feed.reset();
    poller.reset();
    // Runs what the teardown may have queued now, rather than during the next test.
    platform::drainMicrotasks();
  }

  AircraftPollerClock clockOf() {
    return {.now = [this] { return wallNow(); }, .timers = &clock};
  }
  // The fixed start plus the time the clock was moved: after advance(5s) it reads 12:00:05.
  base::DateTime wallNow() const { return start.add(base::Duration({.microseconds = clock.now().count()})); }

  // The poller's state after a fetch of `aircraft`, fetched now.
  void fetched(std::vector<LiveAircraft> aircraft) {
    auto state = std::make_shared<AircraftTransitCandidate>();
    // Each call wraps the aircraft in a newly made list, so equal content still arrives as a new
    // one.
    state->aircraft = std::make_shared<const std::vector<LiveAircraft>>(std::move(aircraft));
    state->loading = false;
    state->fetchedAt = wallNow();
    poller->publishWatchState(std::move(state));
  }

  platform::ui::ManualAnimationClock clock;
  base::DateTime start = base::DateTime::utc(2026, 12, 29, 12, 0, 0);
  // Declared between clock and feed: members are destroyed in reverse order, so even when TearDown
  // stops early the feed goes first, then the poller, then the clock.
  std::unique_ptr<AircraftFeedPoller> poller;
  std::unique_ptr<LiveAircraftFeed> feed;
};

TEST_F(LiveAircraftFeedTest, OwnersAreLoggedAndIgnoredWhenRepeatedOrMissing) {
  testing::LogCapture log;
  feed->acquire(AircraftLiveConsumer::map);
  feed->acquire(AircraftLiveConsumer::map);
  feed->release(AircraftLiveConsumer::overlay);
  const std::vector<std::string> expected{
      "aircraft-live added: map; owners=[map]",
      "aircraft-live duplicate add ignored: map; owners=[map]",
      "aircraft-live remove ignored (not held): overlay; owners=[map]",
  };
  std::vector<std::string> feedLines;
  // The capture may hold lines from other code too, so only those with the feed's prefix are
  // compared, in order.
  for (const std::string& line : log.lines()) {
    if (line.starts_with("aircraft-live ")) feedLines.push_back(line);
  }
  EXPECT_EQ(feedLines, expected);
  EXPECT_TRUE(poller->polling);
}

TEST_F(LiveAircraftFeedTest, TheLastReleasePublishesNoAircraftAndStopsPolling) {
  feed->acquire(AircraftLiveConsumer::map);
  feed->acquire(AircraftLiveConsumer::overlay);
  fetched({aircraftNamed("a1")});
  ASSERT_EQ(feed->snapshot().aircraft.size(), 1u) << "the state listener refreshes at once";
  feed->release(AircraftLiveConsumer::map);
  // The overlay still holds the feed, so one release of two changes nothing for the poller.
  EXPECT_TRUE(poller->polling);
  feed->release(AircraftLiveConsumer::overlay);
  EXPECT_FALSE(poller->polling);
  EXPECT_TRUE(feed->snapshot().aircraft.empty());
}

TEST_F(LiveAircraftFeedTest, AnEmptyFetchIsBridgedForTwelveSeconds) {
  feed->acquire(AircraftLiveConsumer::map);
  std::vector<LiveAircraft> twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back(aircraftNamed("a" + std::to_string(i)));
  fetched(twelve);
  ASSERT_EQ(feed->snapshot().aircraft.size(), 12u);
  const base::DateTime firstFetch = feed->snapshot().time;

  // The refresh at 5 s still sees the twelve; then the fetch comes back empty.
  clock.advance(5s);
  fetched({});
  EXPECT_EQ(feed->snapshot().aircraft.size(), 12u);
  EXPECT_EQ(feed->snapshot().time, firstFetch) << "the bridged list keeps its fetch time";
  // The bridge is counted from the last refresh that saw the aircraft, not from their fetch.
  // Fetched at 12:00:00 and last seen at 12:00:05, they remain at 12:00:17 and are gone at
  // 12:00:18.
  clock.advance(12s);
  EXPECT_EQ(feed->snapshot().aircraft.size(), 12u) << "12 s after they were last seen: still bridged";
  clock.advance(1s);
  EXPECT_TRUE(feed->snapshot().aircraft.empty()) << "13 s after";
}

TEST_F(LiveAircraftFeedTest, WithoutExtrapolationOnlyANewListIsPublished) {
  feed->acquire(AircraftLiveConsumer::map);
  fetched({aircraftNamed("a1")});
  int published = 0;
  auto handle = feed->addListener([&] { ++published; });
  clock.advance(3s);
  EXPECT_EQ(published, 0) << "the 1 s refresh sees the same list";
  // The same aircraft again, but as a new list with a new fetch time, and that is published.
  fetched({aircraftNamed("a1")});
  EXPECT_EQ(published, 1);
}

TEST_F(LiveAircraftFeedTest, ExtrapolationFliesAircraftAheadAtMostTwoMinutes) {
  aircraftMotionExtrapolation().setValue(true);
  feed->acquire(AircraftLiveConsumer::map);
  LiveAircraft old = aircraftNamed("old");
  old.posAgeSec = 300;
  fetched({old});
  const LiveAircraft& moved = feed->snapshot().aircraft.at(0);
  // 300 kt is 154.33 m/s, so the limit of 120 s gives about 18,520 m; the full 300 s of age would
  // give about 46,300 m.
  EXPECT_NEAR(haversineMetres(old.latitude, old.longitude, moved.latitude, moved.longitude), 300 * 0.514444 * 120,
              1.0);

  LiveAircraft fresh = aircraftNamed("fresh");
  fetched({fresh});
  // Fetched at this very moment and with no age set, so there is nothing to fly ahead yet.
  EXPECT_EQ(feed->snapshot().aircraft.at(0).latitude, fresh.latitude);
  int published = 0;
  auto handle = feed->addListener([&] { ++published; });
  clock.advance(2s);
  EXPECT_EQ(published, 2) << "a new list every second";
  // Two seconds at 154.33 m/s are about 309 m, measured from the fetched position and not added up
  // from list to list.
  EXPECT_NEAR(haversineMetres(fresh.latitude, fresh.longitude, feed->snapshot().aircraft.at(0).latitude,
                              feed->snapshot().aircraft.at(0).longitude),
              300 * 0.514444 * 2, 1.0);
}

TEST_F(LiveAircraftFeedTest, APinnedViewCountsForTheOverlayAloneForFiveSeconds) {
  // Kept although nobody holds the feed yet; it starts to count once the overlay is the only
  // owner.
  feed->setPinnedViewDirection(std::pair{120.0, 30.0});
  EXPECT_FALSE(feed->pinnedViewDirectionOf()) << "no owner";
  feed->acquire(AircraftLiveConsumer::overlay);
  EXPECT_EQ(feed->pinnedViewDirectionOf(), (std::pair{120.0, 30.0}));
  EXPECT_EQ(poller->pinnedViewDirection(), (std::pair{120.0, 30.0})) << "the poller reads it";
  feed->acquire(AircraftLiveConsumer::map);
  EXPECT_FALSE(feed->pinnedViewDirectionOf()) << "ignored with the map as another owner";
  feed->release(AircraftLiveConsumer::map);
  // The clock has not moved since the pin was set, so its age is exactly 5 s here. The map's visit
  // neither dropped nor renewed it.
  clock.advance(5s);
  EXPECT_TRUE(feed->pinnedViewDirectionOf()) << "5 s old still counts";
  clock.advance(1ms);
  EXPECT_FALSE(feed->pinnedViewDirectionOf());
}

TEST_F(LiveAircraftFeedTest, AForcedStopForgetsEveryOwner) {
  testing::LogCapture log;
  feed->acquire(AircraftLiveConsumer::map);
  feed->acquire(AircraftLiveConsumer::transitPreview);
  feed->forceStopLiveAircraftFeed();
  EXPECT_FALSE(feed->active());
  // TearDown forces a stop once more, so stopping with no owners has to work too.
  EXPECT_FALSE(poller->polling);
  // The line names the owners held before the stop, not the empty set after it.
  EXPECT_TRUE(log.contains("aircraft-live force stop; owners=[map,transitPreview]"));
}

}  // namespace
}  // namespace orvane::aerospace
