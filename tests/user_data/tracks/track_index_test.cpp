/*
 * Tests TrackIndex against the application's user data service: loading, editing, trimming,
 * duplicates, reconciliation and failed writes. A track lives in several places: an entry in the
 * list kept in the preferences, a samples file, and an item in the store whose document may change
 * remotely. Many tests alter one of them and check that the others follow. TrackIndexTest starts
 * from a document saved straight to the store, TrackIndexStoreTest from an emptied index filled
 * through addTrack. Both delete their tracks and wait for idle(), because the service and the
 * preferences outlive a single test.
 */
#include "user_data/tracks/track_index.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "support/async_test_helpers.h"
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
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

UserDataSyncService& service() { return userDataSyncService(); }

// One point in the document's array form: longitude is second, time fifth and speed last, and a
// missing time becomes null. sample(1, 2000) gives [10.0, 1.0, 2, 101.0, 2000, null, 12.5].
json sample(double lon, std::optional<std::int64_t> time) {
  return json::array({10.0, lon, 2, 100.0 + lon, time ? json(*time) : json(), nullptr, 12.5});
}

// A fresh index over four points of a timed trail stored as `sid`.
class TrackIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetTrackSamplesDirectoryForTesting();  // each test has its own support folder
    // The tests read this back as a trail named Ridge with four samples and length 99.0. The times
    // 1000 and 4000 match the first and last sample.
    const json document = {{"t", "Ridge"},
                           {"s", json::array({sample(0, 1000), sample(1, 2000), sample(2, 3000), sample(3, 4000)})},
                           {"os", 1000},
                           {"oe", 4000},
                           {"k", 2},
                           {"tm", 0},
                           {"n", 4},
                           {"l", 99.0}};
    // The document is saved before load() and without addTrack, so the index has to pick the track
    // up from the store.
    runTask(service().saveUserDataItem(document.dump(), OrvaneUserDataKind::track, sid_));
    runTask(index_.load());
  }
  void TearDown() override {
    if (index_.findTrack(sid_)) runTask(index_.deleteTrack(sid_));
    EXPECT_TRUE(runLoopUntil([&] { return index_.idle(); }));
  }
  // Reads the item afresh from the store at each call, so the assertions see what was written and
  // not the index's own copy. A missing and a deleted item both give nullopt.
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
  // An unknown id is ignored without an error; the checks below still find Summit.
  runTask(index_.renameTrack("nosuchtrack0", "Nothing"));
  ASSERT_TRUE(stored());
  EXPECT_EQ(stored()->track.title, "Summit");
  EXPECT_EQ(stored()->track.kind, TrackKind::flight);
  EXPECT_TRUE(stored()->track.visible);
  EXPECT_EQ(index_.findTrack(sid_)->title, "Summit");
  runTask(index_.setTrackVisible(sid_, false));
  EXPECT_FALSE(stored()->track.visible);
  platform::drainMicrotasks();
  // A lower bound is enough: the test does not fix how many notifications these changes share.
  EXPECT_GE(told, 1);
}

TEST_F(TrackIndexTest, LoadMovesOlderSampleCopiesAndDeleteRemovesThem) {
  auto& preferences = platform::Preferences::instance();
  // An older copy of the samples is planted under its preference key; load() has to move it to the
  // samples file and remove the key.
  preferences.setString(samplesPreferenceKey(sid_), R"([{"lat":1,"lon":2}])");
  runTask(index_.load());
  EXPECT_FALSE(preferences.containsKey(samplesPreferenceKey(sid_)));
  EXPECT_TRUE(std::filesystem::exists(trackSamplesFile(sid_)));
  // The key is planted again because load() has just removed it; otherwise the last check would
  // pass whatever deleteTrack did.
  preferences.setString(samplesPreferenceKey(sid_), "[]");
  runTask(index_.deleteTrack(sid_));
  EXPECT_FALSE(std::filesystem::exists(trackSamplesFile(sid_)));
  EXPECT_FALSE(preferences.containsKey(samplesPreferenceKey(sid_)));
}

TEST_F(TrackIndexTest, AircraftLengthIsSetAndCleared) {
  runTask(index_.setVehicleLength(sid_, 30.48));
  EXPECT_EQ(stored()->track.length, 30.48);
  EXPECT_EQ(index_.findTrack(sid_)->length, 30.48);
  // Clearing leaves no length at all; the 99.0 of the original document does not come back.
  runTask(index_.setVehicleLength(sid_, std::nullopt));
  EXPECT_FALSE(stored()->track.length);
  EXPECT_FALSE(index_.findTrack(sid_)->length);
}

TEST_F(TrackIndexTest, StartOverrideAndDurationAreStored) {
  runTask(index_.setTrackStartOverride(sid_, 5000));
  // The start is in milliseconds but the duration in microseconds, so 7'000'000 is seven seconds.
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
  // This test builds its own index, so it has to do what the fixtures do elsewhere: load, delete
  // and wait for idle().
  TrackIndex index(service());
  runTask(index.load());
  ParsedTrack area;
  area.title = "Lakes";
  area.regionModel = R"({"polygons":[1]})";
  const std::string id = runTask(index.addTrack(area, 1000, "lakes.kml"));
  // hasSameTrack looks at the area's model text and its source file: the same text from other.kml
  // is new, and so is lakes.kml with another polygon list.
  EXPECT_TRUE(index.hasSameTrack(area, "lakes.kml"));
  EXPECT_FALSE(index.hasSameTrack(area, "other.kml"));
  ParsedTrack changed = area;
  changed.regionModel = R"({"polygons":[2]})";
  EXPECT_FALSE(index.hasSameTrack(changed, "lakes.kml"));
  runTask(index.deleteTrack(id));
  EXPECT_TRUE(runLoopUntil([&] { return index.idle(); }));
}

TEST_F(TrackIndexTest, TrimKeepsTheRunAndItsTimes) {
  // Both indexes are inclusive. Keeping 1 to 2 of the points timed 1000, 2000, 3000 and 4000
  // leaves two samples, and the recorded span is taken from them: 2000 to 3000.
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
  // 0 to 3 is all four points and 2 to 1 is no run; after both, the stored samples are still
  // complete.
  runTask(index_.trimTrack(sid_, 0, 3));
  runTask(index_.trimTrack(sid_, 2, 1));
  EXPECT_EQ(stored()->track.samples.size(), 4u);
}

TEST_F(TrackIndexTest, DeleteRemovesTheTrack) {
  runTask(index_.deleteTrack(sid_));
  EXPECT_FALSE(index_.findTrack(sid_));
  EXPECT_FALSE(stored());
}

// Builds a flight with one point per entry; nullopt makes a point without a time, and the mode
// stays absolute even then. Positions depend on the index alone, so two flights of equal length
// differ just in their times, which the duplicate checks use.
ParsedTrack flightOf(std::vector<std::optional<std::int64_t>> times) {
  ParsedTrack parsed;
  parsed.title = "Hop";
  parsed.kind = TrackKind::flight;
  parsed.timeMode = TrackTimeMode::absolute;
  for (std::size_t i = 0; i < times.size(); ++i) {
    KmlPoint point;
    point.latitude = 46;
    point.longitude = 7 + static_cast<double>(i) * 0.01;
    point.altitudeMode = KmlAltitudeMode::absolute;
    point.altitude = 500;
    point.time = times[i];
    parsed.samples.push_back(point);
  }
  return parsed;
}

json storedIndex() {
  return json::parse(platform::Preferences::instance().getString(kTracksIndexKey).value_or("[]"));
}

// An index of its own over the application's service, emptied of what the
// tests before it left.
class TrackIndexStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetTrackSamplesDirectoryForTesting();
    runTask(index_.load());
    // The copy is needed because deleteTrack changes the list being walked.
    for (const Track& track : std::vector<Track>(index_.tracks())) runTask(index_.deleteTrack(track.id));
  }
  void TearDown() override {
    for (const Track& track : std::vector<Track>(index_.tracks())) runTask(index_.deleteTrack(track.id));
    EXPECT_TRUE(runLoopUntil([&] { return index_.idle(); }));
  }
  std::optional<UserDataItem> item(const std::string& id) {
    UserDataStore* store = runTask(service().getUserDataStore());
    auto found = readStoredItem(*store, OrvaneUserDataKind::track, id);
    if (!found || found->deleted) return std::nullopt;
    return found;
  }
  TrackIndex index_{service()};
};

TEST_F(TrackIndexStoreTest, TracksOfOneImportGetIdsInOrderAndAFileTwiceAddsNothing) {
  const std::int64_t importMs = 1'700'000'000'123;
  const std::string first = runTask(index_.addTrack(flightOf({1000, 2000}), importMs, "hops.kml"));
  const std::string second = runTask(index_.addTrack(flightOf({5000, 9000}), importMs, "hops.kml"));
  EXPECT_EQ(first, "trk_gqll7vdgmw");  // 1700000000123000 in base 36
  // Both tracks share one import time, which alone would give them the same id, so the second
  // takes the suffix _2.
  EXPECT_EQ(second, first + "_2");
  EXPECT_TRUE(index_.hasSameTrack(flightOf({1000, 2000}), "hops.kml"));
  // A duplicate must match in file as well as content: the first query differs in the source, the
  // second in the last time, 3000 for 2000.
  EXPECT_FALSE(index_.findDuplicateTrack(flightOf({1000, 2000}), std::string("other.kml")));
  EXPECT_FALSE(index_.findDuplicateTrack(flightOf({1000, 3000}), std::string("hops.kml")));
  const auto added = index_.findTrack(first);
  ASSERT_TRUE(added);
  EXPECT_FALSE(added->visible) << "a new track starts hidden";
  EXPECT_EQ(added->importedAt, importMs);
  EXPECT_EQ(index_.tracks().front().id, second) << "new tracks go to the front";
}

TEST_F(TrackIndexStoreTest, SpanOfUntimedAndOneInstantTracks) {
  // Midnight is taken in local time, so the expected value has to be computed and not written as
  // 0.
  const std::int64_t midnight1970 = base::DateTime::local(1970).millisecondsSinceEpoch();
  const auto untimed = index_.findTrack(runTask(index_.addTrack(flightOf({std::nullopt, std::nullopt}), 1, "a")));
  EXPECT_EQ(untimed->recordedStart, midnight1970);
  // An absolute track without times gets a one-minute span from that midnight, and one whose
  // samples share an instant is widened the same way: 7000 + 60000 = 67000.
  EXPECT_EQ(untimed->recordedEnd, midnight1970 + 60000);
  const auto instant = index_.findTrack(runTask(index_.addTrack(flightOf({7000, 7000}), 2, "b")));
  EXPECT_EQ(instant->recordedEnd, 67000);
  ParsedTrack unplaced = flightOf({std::nullopt, std::nullopt});
  unplaced.timeMode = TrackTimeMode::none;
  // Span values carried by the parsed track are not put into the recorded span; they become the
  // start override and the duration, here nine seconds.
  unplaced.spanStart = 3000;
  unplaced.spanDurationMicroseconds = 9'000'000;
  const auto none = index_.findTrack(runTask(index_.addTrack(unplaced, 3, "c")));
  EXPECT_EQ(none->recordedEnd, midnight1970) << "untimed tracks keep an empty span";
  EXPECT_EQ(none->overrideStart, 3000);
  EXPECT_EQ(none->durationMicroseconds, 9'000'000);
}

TEST_F(TrackIndexStoreTest, TheListPersistsAndSurvivesItsItemGoingAway) {
  const std::string id = runTask(index_.addTrack(flightOf({1000, 2000, 3000}), 10, "keep.kml"));
  runTask(index_.renameTrack(id, "Kept"));
  ASSERT_TRUE(item(id));
  EXPECT_EQ(storedIndex().front()["title"], "Kept");
  EXPECT_TRUE(std::filesystem::exists(trackSamplesFile(id)));
  // An item deleted in the store does not remove the local track.
  runTask(service().deleteUserDataItem(OrvaneUserDataKind::track, id));
  // A second index starts with nothing in memory, so what it finds comes from the preferences, the
  // samples file or the store.
  TrackIndex reloaded(service());
  runTask(reloaded.load());
  const auto track = reloaded.findTrack(id);
  ASSERT_TRUE(track);
  EXPECT_EQ(track->title, "Kept");
  EXPECT_EQ(runTask(reloaded.loadTrackSamples(id))->size(), 3u) << "samples from the payload file";
  // ... and the reconciliation gives the store the track it lacks.
  ASSERT_TRUE(item(id));
  EXPECT_TRUE(decodeTrackDocument(id, item(id)->data));
  EXPECT_TRUE(std::filesystem::exists(trackSamplesFile(id)));
  EXPECT_TRUE(runLoopUntil([&] { return reloaded.idle(); }));
}

TEST_F(TrackIndexStoreTest, ARemoteChangeWinsAndAnEqualPayloadChangesNothing) {
  const std::string id = runTask(index_.addTrack(flightOf({1000, 2000}), 20, "remote.kml"));
  const auto uploaded = item(id);
  ASSERT_TRUE(uploaded);
  const std::int64_t revision = index_.revision();
  runTask(index_.syncWithUserData());
  EXPECT_EQ(index_.revision(), revision) << "the item holds what the track uploads";
  json changed = json::parse(uploaded->data);
  changed["t"] = "Renamed elsewhere";
  // A third sample is appended and the stored count is set to match; the cache must then hold
  // three.
  changed["s"].push_back(json::array({46.5, 7.5, 0, nullptr, 3000, nullptr, nullptr}));
  changed["n"] = 3;
  runTask(service().saveUserDataItem(changed.dump(), OrvaneUserDataKind::track, id));
  // syncWithUserData is not called here: saving through the service is enough to make the index
  // take over the change, which arrives later on the loop.
  ASSERT_TRUE(runLoopUntil([&] { return index_.findTrack(id)->title == "Renamed elsewhere"; }));
  EXPECT_EQ(index_.cachedTrackSamples(id)->size(), 3u);
  EXPECT_EQ(storedIndex().front()["title"], "Renamed elsewhere");
  const auto digests = json::parse(platform::Preferences::instance().getString(kTrackItemDigestsKey).value_or("{}"));
  // The digest kept for an item is the MD5 of its exact document text, so the expected value is
  // taken from the same dump() that was saved.
  EXPECT_EQ(digests[id], md5HexDigests({changed.dump()}).front());
  // A remote track the index has never seen is added.
  json other = changed;
  other["t"] = "From the phone";
  runTask(service().saveUserDataItem(other.dump(), OrvaneUserDataKind::track, "phone0000001"));
  ASSERT_TRUE(runLoopUntil([&] { return index_.findTrack("phone0000001").has_value(); }));
  EXPECT_TRUE(std::filesystem::exists(trackSamplesFile("phone0000001")));
  // An item that is no track is skipped and its digest not kept.
  runTask(service().saveUserDataItem("[1,2]", OrvaneUserDataKind::track, "broken000001"));
  runTask(index_.syncWithUserData());
  EXPECT_FALSE(index_.findTrack("broken000001"));
  // TearDown deletes just the tracks the index knows, so this item has to be removed by hand.
  runTask(service().deleteUserDataItem(OrvaneUserDataKind::track, "broken000001"));
}

TEST_F(TrackIndexStoreTest, ChangesAndDeletesDuringAReconciliationWaitForItsEnd) {
  const std::string kept = runTask(index_.addTrack(flightOf({1000, 2000}), 30, "during.kml"));
  const std::string gone = runTask(index_.addTrack(flightOf({4000, 5000}), 31, "during.kml"));
  // A remote change makes the reconciliation decode (and so wait on a worker).
  const auto goneItem = item(gone);
  ASSERT_TRUE(goneItem);
  json changed = json::parse(goneItem->data);
  changed["t"] = "Changed remotely";
  runTask(service().saveUserDataItem(changed.dump(), OrvaneUserDataKind::track, gone));
  bool done = false;
  // Started without waiting, so that the rename and the delete below fall into the running
  // reconciliation. Index and flag are parameters and not captures: the lambda object is gone
  // after this statement, while parameters live in the coroutine frame.
  platform::runDetached([](TrackIndex& index, bool& flag) -> QCoro::Task<> {
    co_await index.syncWithUserData();
    flag = true;
  }(index_, done));
  runTask(index_.renameTrack(kept, "Changed here"));
  runTask(index_.deleteTrack(gone));
  // Both conditions are needed: done tells that the reconciliation ended, idle() that the work
  // held back behind it has run too.
  ASSERT_TRUE(runLoopUntil([&] { return done && index_.idle(); }));
  EXPECT_FALSE(index_.findTrack(gone)) << "the deleted track is not brought back";
  EXPECT_FALSE(item(gone)) << "its item is deleted after the run";
  ASSERT_TRUE(item(kept));
  EXPECT_EQ(decodeTrackDocument(kept, item(kept)->data)->track.title, "Changed here");
}

TEST_F(TrackIndexStoreTest, MarkerTracksKeepOnlyTheirState) {
  auto& preferences = platform::Preferences::instance();
  // The list is remembered to show that a marker track's state goes to keys of its own and not
  // into the track list.
  const auto tracksBefore = preferences.getString(kTracksIndexKey);
  runTask(index_.setTrackVisible("marker_track_a", true));
  runTask(index_.setTrackKind("marker_track_a", TrackKind::rocket));
  EXPECT_EQ(json::parse(*preferences.getString(kMarkerTrackVisibilityKey)), json({{"marker_track_a", true}}));
  EXPECT_EQ(json::parse(*preferences.getString(kMarkerTrackKindKey)), json({{"marker_track_a", "rocket"}}));
  EXPECT_EQ(preferences.getString(kTracksIndexKey), tracksBefore);
  EXPECT_FALSE(item("marker_track_a"));
  // Deleting a marker track drops its visibility and records the id as converted, and that mark
  // survives a reload.
  runTask(index_.deleteTrack("marker_track_a"));
  EXPECT_TRUE(index_.isConvertedMarkerTrack("marker_track_a"));
  EXPECT_FALSE(index_.markerTrackVisibility("marker_track_a"));
  EXPECT_EQ(json::parse(*preferences.getString(kConvertedMarkerTracksKey)), json({"marker_track_a"}));
  // A kind that names no member loads as a trail; a value of the wrong type is left out.
  preferences.setString(kMarkerTrackKindKey, R"({"marker_track_b":"glider","marker_track_c":3})");
  preferences.setString(kMarkerTrackVisibilityKey, R"({"marker_track_b":"yes"})");
  TrackIndex reloaded(service());
  runTask(reloaded.load());
  EXPECT_EQ(reloaded.markerTrackKind("marker_track_b"), TrackKind::trail);
  EXPECT_FALSE(reloaded.markerTrackKind("marker_track_c"));
  EXPECT_FALSE(reloaded.markerTrackVisibility("marker_track_b"));
  EXPECT_TRUE(reloaded.isConvertedMarkerTrack("marker_track_a"));
  EXPECT_TRUE(runLoopUntil([&] { return reloaded.idle(); }));
  // These keys belong to no track in the index, so TearDown would leave them for later tests.
  preferences.remove(kMarkerTrackKindKey);
  preferences.remove(kMarkerTrackVisibilityKey);
  preferences.remove(kConvertedMarkerTracksKey);
}

TEST_F(TrackIndexStoreTest, AStoredListThatDoesNotReadLeavesTheListOrStopsAtABadEntry) {
  const std::string id = runTask(index_.addTrack(flightOf({1000, 2000}), 40, "list.kml"));
  auto& preferences = platform::Preferences::instance();
  const std::string saved = *preferences.getString(kTracksIndexKey);
  preferences.setString(kTracksIndexKey, "{not json");
  runTask(index_.load());
  EXPECT_TRUE(index_.findTrack(id)) << "an unreadable list leaves the list as it was";
  json list = json::parse(saved);
  json entry = list.front();
  entry["id"] = "trk_after";
  json noEnd = entry;
  noEnd.erase("end");
  noEnd["id"] = "trk_noend";
  // The order matters: entry is complete, so its absence after the load is owed to the 7 in front
  // of it.
  list = json::array({list.front(), noEnd, 7, entry});
  preferences.setString(kTracksIndexKey, list.dump());
  TrackIndex reloaded(service());
  runTask(reloaded.load());
  EXPECT_TRUE(reloaded.findTrack(id));
  EXPECT_FALSE(reloaded.findTrack("trk_noend")) << "an entry without an end is skipped";
  EXPECT_FALSE(reloaded.findTrack("trk_after")) << "reading stops at an entry that is no object";
  EXPECT_TRUE(runLoopUntil([&] { return reloaded.idle(); }));
}

TEST_F(TrackIndexStoreTest, APayloadFileThatCannotBeWrittenLosesNothing) {
  // Using one import time twice makes the next id predictable: the first id with _2. That is how
  // the test knows which path to block.
  const std::int64_t importMs = 50;
  const std::string id = runTask(index_.addTrack(flightOf({1000, 2000, 3000, 4000}), importMs, "w.kml"));
  const auto listBefore = platform::Preferences::instance().getString(kTracksIndexKey);
  // A folder where the next track's file belongs makes its write fail.
  std::filesystem::create_directories(trackSamplesFile(id + "_2"));
  // A failed write is thrown to the caller, and neither the index nor the stored list gains the
  // track.
  EXPECT_THROW(runTask(index_.addTrack(flightOf({1000, 2000}), importMs, "w.kml")), std::runtime_error);
  EXPECT_FALSE(index_.findTrack(id + "_2"));
  EXPECT_EQ(platform::Preferences::instance().getString(kTracksIndexKey), listBefore);
  std::filesystem::remove_all(trackSamplesFile(id + "_2"));
  // A trim whose file cannot be written keeps every sample.
  std::filesystem::remove(trackSamplesFile(id));
  std::filesystem::create_directories(trackSamplesFile(id));
  EXPECT_THROW(runTask(index_.trimTrack(id, 1, 2)), std::runtime_error);
  EXPECT_EQ(index_.findTrack(id)->sampleCount, 4);
  EXPECT_EQ(index_.cachedTrackSamples(id)->size(), 4u);
  std::filesystem::remove_all(trackSamplesFile(id));
}

TEST_F(TrackIndexStoreTest, TimelinesOfPlacedPathsOnly) {
  const std::string timed = runTask(index_.addTrack(flightOf({1000, 2000, 3000}), 60, "t.kml"));
  const auto timeline = runTask(index_.loadTrackTimeline(timed));
  ASSERT_TRUE(timeline);
  EXPECT_EQ(timeline->start, 1000);
  EXPECT_EQ(timeline->end, 3000);
  EXPECT_EQ(index_.cachedTrackTimeline(timed), timeline);
  ParsedTrack relative = flightOf({0, 60000});
  relative.timeMode = TrackTimeMode::relative;
  const std::string unplaced = runTask(index_.addTrack(relative, 61, "r.kml"));
  // Relative times have no place on the calendar until a start is set. With the override
  // 1'000'000, the samples at 0 and 60000 end at 1'060'000.
  EXPECT_FALSE(runTask(index_.loadTrackTimeline(unplaced)));
  runTask(index_.setTrackStartOverride(unplaced, 1'000'000));
  EXPECT_EQ(runTask(index_.loadTrackTimeline(unplaced))->end, 1'060'000);
  const std::string single = runTask(index_.addTrack(flightOf({1000}), 62, "s.kml"));
  EXPECT_FALSE(runTask(index_.loadTrackTimeline(single))) << "one sample has no timeline";
  ParsedTrack area;
  area.regionModel = R"({"polygons":[]})";
  const std::string region = runTask(index_.addTrack(area, 63, "a.kml"));
  // An area has a model and no samples, so there is no timeline, but its text comes back
  // unchanged.
  EXPECT_FALSE(runTask(index_.loadTrackTimeline(region)));
  EXPECT_EQ(runTask(index_.loadRegionModel(region)), R"({"polygons":[]})");
}

TEST_F(TrackIndexStoreTest, TrimmingAnUntimedTrackKeepsItsSpan) {
  ParsedTrack untimed = flightOf({std::nullopt, std::nullopt, std::nullopt});
  const std::string id = runTask(index_.addTrack(untimed, 70, "u.kml"));
  const Track before = *index_.findTrack(id);
  runTask(index_.trimTrack(id, 0, 2));
  EXPECT_EQ(index_.findTrack(id)->sampleCount, 3) << "the whole run changes nothing";
  // -5 becomes 0, so the run 0 to 1 keeps two of three samples. Without times there is nothing to
  // take a new span from, and the old one stays.
  runTask(index_.trimTrack(id, -5, 1));
  EXPECT_EQ(index_.findTrack(id)->sampleCount, 2) << "the first index is clamped";
  EXPECT_EQ(index_.findTrack(id)->recordedStart, before.recordedStart);
  EXPECT_EQ(index_.findTrack(id)->recordedEnd, before.recordedEnd);
}

}  // namespace
}  // namespace orvane::user_data
