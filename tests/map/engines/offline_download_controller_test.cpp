/*
 * Moves a download controller along a hand-set clock and records what it publishes, so that
 * throttling, the remaining-time estimate and the ways of ending can be checked as exact numbers.
 * The tests' calls change the counts, and a listener on the notifier copies each published value
 * into a vector they read back. Only the publication that waits for the timer needs the event loop
 * to run. The last suite works on state shared by the whole process (home map items, current
 * download job, maintenance flag) and puts the job and the flag back at its end.
 */
#include "map/engines/offline_download_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "map/engines/offline_download_area.h"
#include "map/state/home_map_items.h"
#include "support/async_test_helpers.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// A controller on its own notifier and a clock the test moves.
class OfflineDownloadControllerTest : public ::testing::Test {
 protected:
  // The clock lambda reads nowMs at each call, so adding to nowMs is how a test lets time pass. It
  // captures this, so a controller must not outlive the fixture.
  OfflineDownloadController make(std::int64_t total) {
    return OfflineDownloadController(started, total, target, [this] { return nowMs; });
  }
  void SetUp() override {
    listener = target.addListener([this] { published.push_back(target.value()); });
  }

  std::chrono::system_clock::time_point started = std::chrono::system_clock::now();
  std::int64_t nowMs = 1000;
  platform::ValueNotifier<std::optional<OfflineDownloadJob>> target{std::nullopt};
  std::vector<std::optional<OfflineDownloadJob>> published;
  // Declared last, so it is destroyed before the vector its callback fills and the notifier it
  // listens to.
  platform::ListenerHandle listener;
};

TEST_F(OfflineDownloadControllerTest, TilesWithinOneHundredMillisecondsArePublishedOnceWhenTheTimerFires) {
  auto controller = make(1000);
  controller.setPhase(OfflineDownloadPhase::maps);
  controller.publishProgress();
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0]->done, 0);
  EXPECT_EQ(published[0]->phase, OfflineDownloadPhase::maps);
  EXPECT_EQ(published[0]->startedAt, started);
  EXPECT_FALSE(published[0]->remainingMs) << "one sample gives no estimate";

  nowMs += 40;
  // One of the 50 results is false, and a failed tile still counts as done: done 50, failed 1.
  for (int i = 0; i < 50; ++i) controller.onTileDone(i != 7);
  EXPECT_EQ(published.size(), 1u) << "nothing before t + 100 ms";
  EXPECT_TRUE(controller.publicationPending());
  // The clock must reach the full 100 ms before the loop runs, because the estimate is taken from
  // nowMs and not from the real time the timer needs.
  nowMs += 60;
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return published.size() == 2; }, 5s));
  EXPECT_EQ(published[1]->done, 50);
  EXPECT_EQ(published[1]->failed, 1);
  EXPECT_EQ(published[1]->total, 1000);
  // 50 items in 100 ms, 950 to go.
  EXPECT_EQ(published[1]->remainingMs, 1900);
  EXPECT_FALSE(controller.publicationPending());

  // 100 ms after the last publication a tile publishes at once.
  nowMs += 100;
  controller.onTileDone();
  EXPECT_EQ(published.size(), 3u);
}

TEST_F(OfflineDownloadControllerTest, TheEstimateUsesTheLastSixSecondsAndStopsAtTheEnd) {
  auto controller = make(10);
  controller.publishProgress();
  // Each step in this test is at least 100 ms, so a tile publishes inside its own call and back()
  // is current without running the loop.
  for (int i = 0; i < 5; ++i) {
    nowMs += 1000;
    controller.onTileDone();
  }
  // Samples at 0..5 s, one item a second: 5 left take 5 s.
  EXPECT_EQ(published.back()->remainingMs, 5000);
  nowMs += 7000;
  controller.onTileDone();
  // At 12 s the samples older than 6 s go while three or more remain: 5 s and 12 s stay.
  EXPECT_EQ(published.back()->remainingMs, 7000 * 4);
  nowMs += 100;
  controller.onTileDone();
  // 5 s drops too: 12 s and 12.1 s, one item in 100 ms, 3 left.
  EXPECT_EQ(published.back()->remainingMs, 300);
  for (int i = 0; i < 3; ++i) {
    nowMs += 100;
    controller.onTileDone();
  }
  EXPECT_EQ(published.back()->done, 10);
  EXPECT_FALSE(published.back()->remainingMs) << "no estimate once done reaches the total";
}

TEST_F(OfflineDownloadControllerTest, StoppingEndsThePublicationsAsEachWaySays) {
  {
    auto controller = make(5);
    controller.publishProgress();
    nowMs += 10;
    controller.onTileDone();
    ASSERT_TRUE(controller.publicationPending());
    controller.flushProgress();
    EXPECT_EQ(published.back()->done, 1) << "flush publishes the pending value now";
    controller.stopProgress();
    const std::size_t count = published.size();
    // 500 ms is past the throttle window, so a running controller would publish this tile at once.
    // The counts go on after the stop: done 2, failed 1.
    nowMs += 500;
    controller.onTileDone(false);
    controller.publishProgress();
    EXPECT_EQ(published.size(), count) << "a stopped controller publishes nothing";
    EXPECT_EQ(controller.done(), 2);
    EXPECT_EQ(controller.failed(), 1);
  }
  {
    auto controller = make(5);
    controller.publishProgress();
    controller.stopAndClearProgress();
    EXPECT_FALSE(target.value().has_value()) << "the progress view and the chip disappear";
  }
  {
    auto controller = make(2);
    controller.setPhase(OfflineDownloadPhase::elevation);
    controller.publishProgress();
    // At 150 ms the first tile publishes at once and opens a new window, in which the second one
    // has to wait. The loop does not run in between, so the done count of 2 read below comes from
    // finishProgress itself.
    nowMs += 150;
    controller.onTileDone();
    controller.onTileDone();
    controller.finishProgress("/packs/070043002D.mbtiles");
    const OfflineDownloadJob& end = *target.value();
    EXPECT_EQ(end.endStatus, "/packs/070043002D.mbtiles");
    EXPECT_FALSE(end.phase);
    EXPECT_FALSE(end.remainingMs);
    EXPECT_EQ(end.done, 2);
    EXPECT_TRUE(end.complete());
  }
  EXPECT_EQ(offlineDownloadPhaseName(OfflineDownloadPhase::lightPollution), "lightPollution");
  EXPECT_EQ(offlineDownloadPhaseName(OfflineDownloadPhase::markers), "markers");
}

TEST(OfflineDownloadAreaTest, TheOutlineAndTheClearingGuardFollowTheDownload) {
  showDownloadArea({.south = 45.2, .west = 10.1, .north = 45.5, .east = 10.4});
  const auto& owners = homeMapItems().overlayShapes();
  ASSERT_TRUE(owners.contains(kOfflineDownloadingOverlayOwner));
  const auto& shapes = homeMapItems().shapes();
  const auto outline = std::find_if(shapes.begin(), shapes.end(), [](const MapPolygon& p) { return p.id == "offline_downloading"; });
  ASSERT_NE(outline, shapes.end());
  EXPECT_EQ(outline->outerRing, (std::vector<common::GeoPoint>{{45.5, 10.1}, {45.5, 10.4}, {45.2, 10.4}, {45.2, 10.1}}));
  EXPECT_EQ(outline->strokeColour, 0xFF43A047u);
  EXPECT_EQ(outline->fillColour, 0x2E43A047u);
  EXPECT_EQ(outline->strokeWidth, 4);
  EXPECT_EQ(outline->drawingOrder, 906);
  hideDownloadArea();
  EXPECT_FALSE(homeMapItems().overlayShapes().contains(kOfflineDownloadingOverlayOwner));

  EXPECT_NO_THROW(ensureNoDownloadForClearing());
  offlineDownloadJob().setValue(OfflineDownloadJob{.done = 1, .total = 5});
  // Caught by hand because the message is checked as well as the type.
  try {
    ensureNoDownloadForClearing();
    ADD_FAILURE() << "a running download must block clearing";
  } catch (const OfflineClearingBlockedError& error) {
    EXPECT_STREQ(error.what(), "Stop the map download before clearing map tiles");
  }
  offlineDownloadJob().setValue(OfflineDownloadJob{.done = 5, .total = 5, .endStatus = "offline"});
  EXPECT_NO_THROW(ensureNoDownloadForClearing()) << "an ended download no longer blocks";
  // The job is still the ended one, which no longer blocks, so the flag alone causes the throw.
  setMapCacheMaintenanceRunning(true);
  EXPECT_THROW(ensureNoDownloadForClearing(), OfflineClearingBlockedError);
  setMapCacheMaintenanceRunning(false);
  // The job is shared by the whole process; left set, it would be seen by later tests.
  offlineDownloadJob().setValue(std::nullopt);
  EXPECT_NO_THROW(ensureNoDownloadForClearing());
}

}  // namespace
}  // namespace orvane::map
