#include "user_data/tracks/track_index.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/microtask_queue.h"
#include "support/task_runner.h"
#include "user_data/items/track_from_item.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/core/track_timing.h"
#include "user_data/tracks/track_samples_files.h"
#include "platform/core/preferences.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

UserDataSyncService& service() { return userDataSyncService(); }

json sample(double lon, std::optional<std::int64_t> time) {
  return json::array({10.0, lon, 2, 100.0 + lon, time ? json(*time) : json(), nullptr, 12.5});
}

// A fresh index over four points of a timed trail stored as `sid`.
class TrackIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetTrackSamplesDirectoryForTesting();  // each test has its own support folder
    const json document = {{"t", "Ridge"},
                           {"s", json::array({sample(0, 1000), sample(1, 2000), sample(2, 3000), sample(3, 4000)})},
                           {"os", 1000},
                           {"oe", 4000},
                           {"k", 2},
                           {"tm", 0},
                           {"n", 4},
                           {"l", 99.0}};
    runTask(service().saveUserDataItem(document.dump(), OrvaneUserDataKind::track, sid_));
    runTask(index_.load());
  }
  void TearDown() override {
    if (index_.findTrack(sid_)) runTask(index_.deleteTrack(sid_));
  }
  std::optional<StoredTrack> stored() {
    UserDataStore* store = runTask(service().getUserDataStore());
    const auto item = readStoredItem(*store, OrvaneUserDataKind::track, sid_);
    if (!item || item->deleted) return std::nullopt;
    return decodeTrackDocument(sid_, item->data);
  }

  std::string sid_ = "trackindex01";
  TrackIndex index_{service()};
};

TEST_F(TrackIndexTest, LoadsTracksWithoutHoldingTheirPoints) {
  const auto track = index_.findTrack(sid_);
  ASSERT_TRUE(track);
  EXPECT_EQ(track->title, "Ridge");
  EXPECT_EQ(track->kind, TrackKind::trail);
  EXPECT_EQ(track->sampleCount, 4);
  EXPECT_TRUE(track->samples.empty());
  EXPECT_FALSE(index_.findTrack("nosuchtrack0"));
  const auto points = runTask(index_.loadTrackSamples(sid_));
  ASSERT_TRUE(points);
  EXPECT_EQ(points->size(), 4u);
  // Later loads answer from the cache, which keeps the points.
  EXPECT_EQ(runTask(index_.loadTrackSamples(sid_)), points);
  EXPECT_EQ(runTask(index_.loadTrackSamples(sid_)), points);
  EXPECT_FALSE(runTask(index_.loadTrackSamples("nosuchtrack0")));
}

TEST_F(TrackIndexTest, ChangesReachTheStoredDocumentAndTheListeners) {
  int told = 0;
  auto listener = index_.addListener([&] { ++told; });
  runTask(index_.renameTrack(sid_, "Summit"));
  runTask(index_.setTrackKind(sid_, TrackKind::flight));
  runTask(index_.setTrackVisible(sid_, true));
  runTask(index_.renameTrack("nosuchtrack0", "Nothing"));
  ASSERT_TRUE(stored());
  EXPECT_EQ(stored()->track.title, "Summit");
  EXPECT_EQ(stored()->track.kind, TrackKind::flight);
  EXPECT_TRUE(stored()->track.visible);
  EXPECT_EQ(index_.findTrack(sid_)->title, "Summit");
  runTask(index_.setTrackVisible(sid_, false));
  EXPECT_FALSE(stored()->track.visible);
  platform::drainMicrotasks();
  EXPECT_GE(told, 1);
}

TEST_F(TrackIndexTest, LoadMovesOlderSampleCopiesAndDeleteRemovesThem) {
  auto& preferences = platform::Preferences::instance();
  preferences.setString(samplesPreferenceKey(sid_), R"([{"lat":1,"lon":2}])");
  runTask(index_.load());
  EXPECT_FALSE(preferences.containsKey(samplesPreferenceKey(sid_)));
  EXPECT_TRUE(std::filesystem::exists(trackSamplesFile(sid_)));
  preferences.setString(samplesPreferenceKey(sid_), "[]");
  runTask(index_.deleteTrack(sid_));
  EXPECT_FALSE(std::filesystem::exists(trackSamplesFile(sid_)));
  EXPECT_FALSE(preferences.containsKey(samplesPreferenceKey(sid_)));
}

TEST_F(TrackIndexTest, AircraftLengthIsSetAndCleared) {
  runTask(index_.setAircraftLength(sid_, 30.48));
  EXPECT_EQ(stored()->track.length, 30.48);
  EXPECT_EQ(index_.findTrack(sid_)->length, 30.48);
  runTask(index_.setAircraftLength(sid_, std::nullopt));
  EXPECT_FALSE(stored()->track.length);
  EXPECT_FALSE(index_.findTrack(sid_)->length);
}

TEST_F(TrackIndexTest, StartOverrideAndDurationAreStored) {
  runTask(index_.setTrackStartOverride(sid_, 5000));
  runTask(index_.setTrackDuration(sid_, 7'000'000));
  EXPECT_EQ(stored()->track.overrideStart, 5000);
  EXPECT_EQ(stored()->track.durationMicroseconds, 7'000'000);
  EXPECT_EQ(index_.findTrack(sid_)->overrideStart, 5000);
  EXPECT_EQ(index_.findTrack(sid_)->durationMicroseconds, 7'000'000);
  runTask(index_.setTrackStartOverride(sid_, std::nullopt));
  EXPECT_FALSE(stored()->track.overrideStart);
  EXPECT_FALSE(index_.findTrack(sid_)->overrideStart);
}

TEST(TrackIndexAreas, AnAreaOfTheSameFileWithAnotherTextIsNew) {
  TrackIndex index(service());
  runTask(index.load());
  ParsedTrack area;
  area.title = "Lakes";
  area.regionModel = R"({"polygons":[1]})";
  const std::string id = runTask(index.addTrack(area, 1000, "lakes.kml"));
  EXPECT_TRUE(index.hasSameTrack(area, "lakes.kml"));
  EXPECT_FALSE(index.hasSameTrack(area, "other.kml"));
  ParsedTrack changed = area;
  changed.regionModel = R"({"polygons":[2]})";
  EXPECT_FALSE(index.hasSameTrack(changed, "lakes.kml"));
  runTask(index.deleteTrack(id));
}

TEST_F(TrackIndexTest, TrimKeepsTheRunAndItsTimes) {
  runTask(index_.trimTrack(sid_, 1, 2));
  const auto track = stored();
  ASSERT_TRUE(track);
  ASSERT_EQ(track->track.samples.size(), 2u);
  EXPECT_EQ(track->track.samples.front().longitude, 1);
  EXPECT_EQ(track->track.samples.front().spd, 12.5);  // the speed survives
  EXPECT_EQ(track->track.sampleCount, 2);
  EXPECT_EQ(track->track.recordedStart, 2000);
  EXPECT_EQ(track->track.recordedEnd, 3000);
  EXPECT_EQ(track->track.length, 99.0);  // stored length left as it was
  EXPECT_EQ(index_.findTrack(sid_)->sampleCount, 2);
  EXPECT_EQ(runTask(index_.loadTrackSamples(sid_))->size(), 2u);
}

TEST_F(TrackIndexTest, TrimOfTheWholeTrackOrAReversedRunChangesNothing) {
  runTask(index_.trimTrack(sid_, 0, 3));
  runTask(index_.trimTrack(sid_, 2, 1));
  EXPECT_EQ(stored()->track.samples.size(), 4u);
}

TEST_F(TrackIndexTest, DeleteRemovesTheTrack) {
  runTask(index_.deleteTrack(sid_));
  EXPECT_FALSE(index_.findTrack(sid_));
  EXPECT_FALSE(stored());
}

}  // namespace
}  // namespace orvane::user_data
