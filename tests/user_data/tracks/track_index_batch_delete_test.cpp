/*
 * Exercises TrackIndex::deleteTracks, which removes several tracks in one go and awaits a progress
 * callback along the way. Tracks are added through addTrack, deleted as a batch, and then looked
 * for in the index, in its list in the preferences, among the sample files and in the store. The
 * tests drain the microtask queue before they count listener calls, and wait for idle() before
 * they check files and items.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/track_index.h"
#include "user_data/tracks/track_samples_files.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

UserDataSyncService& service() { return userDataSyncService(); }

// Two untimed points 0.01 degrees apart; the longitude passed in makes one track's path differ
// from another's.
ParsedTrack trailOf(double longitude) {
  ParsedTrack parsed;
  parsed.title = "Walk";
  parsed.kind = TrackKind::trail;
  parsed.timeMode = TrackTimeMode::none;
  for (int i = 0; i < 2; ++i) {
    KmlPoint point;
    point.latitude = 46;
    point.longitude = longitude + i * 0.01;
    parsed.samples.push_back(point);
  }
  return parsed;
}

class TrackIndexBatchDeleteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetTrackSamplesDirectoryForTesting();
    runTask(index_.load());
    for (const Track& track : std::vector<Track>(index_.tracks())) runTask(index_.deleteTrack(track.id));
  }
  void TearDown() override {
    for (const Track& track : std::vector<Track>(index_.tracks())) runTask(index_.deleteTrack(track.id));
    // Pending work is let finish here, so that it does not run into the next test.
    EXPECT_TRUE(runLoopUntil([&] { return index_.idle(); }));
  }
  bool itemLive(const std::string& id) {
    UserDataStore* store = runTask(service().getUserDataStore());
    const auto found = readStoredItem(*store, OrvaneUserDataKind::track, id);
    // A deleted item can still be read, marked as deleted, so both conditions count.
    return found && !found->deleted;
  }
  TrackIndex index_{service()};
};

TEST_F(TrackIndexBatchDeleteTest, TracksAndMarkerTracksGoWithOneNotificationAndAwaitedProgress) {
  std::vector<std::string> ids;
  for (int i = 0; i < 3; ++i) ids.push_back(runTask(index_.addTrack(trailOf(7 + i), 100 + i, "walks.kml")));
  const std::string kept = runTask(index_.addTrack(trailOf(20), 200, "kept.kml"));
  runTask(index_.setTrackVisible("marker_track_x", true));
  ASSERT_TRUE(runLoopUntil([&] { return index_.idle(); }));
  // Notifications from the setup are delivered before the listener is added, so told counts the
  // batch alone.
  platform::drainMicrotasks();

  int told = 0;
  auto listener = index_.addListener([&] { ++told; });
  std::vector<std::pair<int, int>> reports;
  int resumed = 0;
  std::vector<std::string> doomed = ids;
  // The batch ends up with six entries: three tracks, a marker track, an unknown id and a repeat.
  // Each gives a report out of 6, even those that delete nothing.
  doomed.insert(doomed.begin() + 1, "marker_track_x");
  doomed.push_back("nosuchtrack0");
  doomed.push_back(ids[0]);  // named twice, deleted once
  runTask(index_.deleteTracks(doomed, [&](int done, int total) -> QCoro::Task<> {
    reports.emplace_back(done, total);
    // The four are the three doomed tracks and the kept one; the marker track is not in tracks().
    EXPECT_EQ(index_.tracks().size(), 4u) << "the entries stay until the batch ends";
    // A zero delay still suspends the callback, so a batch that did not wait would make reports
    // run ahead of resumed.
    co_await platform::delay(std::chrono::milliseconds(0));
    ++resumed;  // the batch waits for each report before it goes on
    EXPECT_EQ(resumed, static_cast<int>(reports.size()));
  }));
  platform::drainMicrotasks();

  EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}}));
  EXPECT_EQ(told, 1) << "one notification for the whole batch";
  ASSERT_EQ(index_.tracks().size(), 1u);
  EXPECT_EQ(index_.tracks().front().id, kept);
  EXPECT_TRUE(index_.isConvertedMarkerTrack("marker_track_x"));
  EXPECT_FALSE(index_.markerTrackVisibility("marker_track_x"));
  const json stored = json::parse(platform::Preferences::instance().getString(kTracksIndexKey).value_or("[]"));
  ASSERT_EQ(stored.size(), 1u);
  ASSERT_TRUE(runLoopUntil([&] { return index_.idle(); }));
  for (const std::string& id : ids) {
    EXPECT_FALSE(std::filesystem::exists(trackSamplesFile(id))) << id;
    EXPECT_FALSE(itemLive(id)) << id;
  }
  EXPECT_TRUE(itemLive(kept));
}

TEST_F(TrackIndexBatchDeleteTest, AnEmptyBatchChangesAndTellsNothing) {
  platform::drainMicrotasks();
  const std::int64_t before = index_.revision();
  int reports = 0;
  runTask(index_.deleteTracks({}, [&](int, int) -> QCoro::Task<> {
    ++reports;
    co_return;
  }));
  EXPECT_EQ(index_.revision(), before);
  EXPECT_EQ(reports, 0);
}

}  // namespace
}  // namespace orvane::user_data
