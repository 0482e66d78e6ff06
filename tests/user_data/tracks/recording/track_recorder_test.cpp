/*
 * Drives a recorder through whole recordings and checks what it keeps, stores and reports. Fixes
 * enter through the scripted location stream, pass or fail the activity's sampling limits, and
 * show up in the snapshot, in the in-progress record in the preferences and, after stopping, in
 * the track index. Time moves only when a test or the injected wait moves `now`, so intervals are
 * exact and nothing sleeps. The preferences and the store behind the index are shared by the
 * tests, which is why they discard recordings and delete the tracks they save.
 */
#include "user_data/tracks/recording/track_recorder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>

#include "common/context/live_location_updates.h"
#include "platform/core/preferences.h"
#include "platform/ui/material_icons.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/recording/scripted_device_location.h"
#include "user_data/tracks/settled_track_index.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;
using Permission = platform::services::LocationPermission;

// Metres along a meridian for one degree of latitude: a radius of 6371008.8 m times pi / 180,
// about 111195 m. The distance checks allow an error of 1e-6 m, so this radius has to agree with
// the one the recorder measures with.
constexpr double kMetresPerDegree = 12742017.6 / 2 * std::numbers::pi / 180;

// One instance for the whole process, so a record left by one test would be seen by the next.
platform::Preferences& preferences() { return platform::Preferences::instance(); }

// A recorder over a scripted location, a clock the test moves and the
// application's store of tracks.
class TrackRecorderTest : public ::testing::Test {
 protected:
  // The index is loaded before the test body runs, since bodies save to it and count its tracks
  // straight away.
  void SetUp() override { runTask(index.load()); }

  // The callbacks capture the fixture and read its members at the time of the call, so a later
  // change to `now` reaches the recorder without rebuilding it.
  TrackRecorder makeRecorder() {
    return TrackRecorder({.location = [this]() -> platform::services::DeviceLocation& { return location; },
                          .utcNow = [this] { return now; },
                          .wait =
                              [this](base::Duration d) -> QCoro::Task<> {
                            ++waits;
                            // Waiting moves the clock by the requested time and returns at once,
                            // so a time limit measured with `utcNow` is still reached.
                            now = now + d;
                            co_return;
                          },
                          .index = [this]() -> TrackIndex& { return index; },
                          .preferences = {}});
  }
  // Sending a fix leaves the clock alone; a test has to advance it to get past the shortest
  // interval.
  void advanceMs(std::int64_t ms) { now = now + base::Duration::milliseconds(ms); }
  // A fix `metres` north of the start.
  void fixNorth(double metres, double accuracy = 5, double speed = 0) {
    // Longitude stays at 8, so the distance between two fixes is just the difference of their
    // `metres`: 0 and then 10 are 10 m apart.
    location.fix(47.0 + metres / kMetresPerDegree, 8.0, accuracy, speed);
  }
  // Empty when no record is stored. Text that is not JSON makes the parse throw, so this suits
  // records the recorder wrote or removed, not the damaged ones some tests plant.
  std::optional<json> storedRecord() {
    const auto text = preferences().getString(kTrackRecordingInProgressKey);
    if (!text) return std::nullopt;
    return json::parse(*text);
  }

  // Members are destroyed in reverse order: the listener handle goes first, then the recorder, and
  // only then the index, clock and location its callbacks refer to. Keep the recorder below them.
  ScriptedDeviceLocation location;
  base::DateTime now = base::DateTime::utc(2024, 5, 3, 7, 5, 12, 345);
  int waits = 0;
  SettledTrackIndex index{userDataSyncService()};
  TrackRecorder recorder = makeRecorder();
  int notified = 0;
  // Declared after `recorder` and `notified` because it uses both; each notification adds one to
  // the counter.
  platform::ListenerHandle listening = recorder.addListener([this] { ++notified; });
};

// Spells out the whole rules table a second time, so a changed limit, name or key has to be
// changed here on purpose. The saved name matters most, because it is written into the in-progress
// record and looked up again on recovery.
TEST(RecordActivityTest, EveryActivityHasItsSamplingRulesAndSavedForm) {
  struct Row {
    RecordActivity activity;
    const char* name;
    const char* word;
    std::optional<double> speed;
    double accuracy, interval, distance;
    // Empty for the two measuring activities, which end in a place and not in a saved track;
    // `isMeasureActivity` has to agree with this.
    std::optional<TrackKind> kind;
    KmlAltitudeMode altitude;
    const char* label;
    std::optional<std::string_view> hint;
    const char* icon;
  };
  const auto trail = TrackKind::trail;
  const auto ground = KmlAltitudeMode::clampToGround;
  const Row rows[] = {
      {RecordActivity::walk, "walk", "Walk", 5, 25, 1, 5, trail, ground, "trk_activity_walk", {}, "directions_walk"},
      {RecordActivity::hike, "hike", "Hike", 4, 25, 1, 5, trail, ground, "trk_activity_hike", {}, "hiking"},
      {RecordActivity::run, "run", "Run", 12, 25, 1, 8, trail, ground, "trk_activity_run", {}, "directions_run"},
      {RecordActivity::cycle, "cycle", "Cycle", 20, 25, 1, 12, trail, ground, "trk_activity_cycle", {}, "directions_bike"},
      {RecordActivity::drive, "drive", "Drive", 80, 50, 0.5, 40, trail, ground, "trk_activity_drive", {}, "directions_car"},
      {RecordActivity::fly, "fly", "Fly", 800, 200, 0.5, 300, TrackKind::flight, KmlAltitudeMode::absolute,
       "trk_activity_fly", {}, "flight"},
      {RecordActivity::findCenter, "findCenter", "Find center", {}, 25, 1, 2, {}, ground, "trk_find_center",
       "trk_hint_find_center", "radio_button_unchecked"},
      {RecordActivity::findAverage, "findAverage", "Find average", {}, 15, 1, 0, {}, ground,
       "trk_activity_find_average", "trk_hint_find_average", "my_location"},
  };
  // Stops the test if the sizes differ: a new activity without a row here would otherwise go
  // unchecked.
  ASSERT_EQ(std::size(rows), kRecordActivities.size());
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    const auto& rules = recordActivityRules(row.activity);
    SCOPED_TRACE(row.name);
    EXPECT_EQ(static_cast<std::size_t>(row.activity), i);  // the table's order is the enum's
    EXPECT_EQ(rules.activity, row.activity);
    EXPECT_EQ(rules.memberName, row.name);
    // The stored name has to lead back to the same activity, or an interrupted recording would be
    // recovered as another one.
    EXPECT_EQ(recordActivityNamed(row.name), row.activity);
    EXPECT_EQ(rules.englishWord, row.word);
    EXPECT_EQ(rules.typicalSpeedKmh, row.speed);
    EXPECT_EQ(rules.accuracyLimitMeters, row.accuracy);
    EXPECT_EQ(rules.shortestIntervalSeconds, row.interval);
    EXPECT_EQ(rules.shortestDistanceMeters, row.distance);
    EXPECT_EQ(rules.savedKind, row.kind);
    EXPECT_EQ(isMeasureActivity(row.activity), !row.kind.has_value());
    EXPECT_EQ(rules.altitudeMode, row.altitude);
    EXPECT_EQ(rules.labelKey, row.label);
    EXPECT_EQ(rules.hintKey, row.hint);
    EXPECT_EQ(rules.iconName, row.icon);
    // An icon name without a glyph in the icon font would fail here.
    EXPECT_TRUE(platform::ui::materialIconCodepoint(rules.iconName));
  }
  // An unknown name gives no activity here; turning it into a walk is left to the code that reads
  // a stored record.
  EXPECT_EQ(recordActivityNamed("swim"), std::nullopt);
}

TEST_F(TrackRecorderTest, StartsOnlyOnceAndHoldsTheLiveUpdates) {
  // The count of users is global to the process, so the test compares against its value beforehand
  // and not against zero.
  const int usersBefore = common::locationUpdateUsers();
  ASSERT_TRUE(runTask(recorder.start(RecordActivity::walk)));
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(common::locationUpdateUsers(), usersBefore + 1);
  EXPECT_TRUE(location.stream.hasListener());
  // A second start is refused and leaves the running walk as it was; it does not switch the
  // activity to run.
  EXPECT_FALSE(runTask(recorder.start(RecordActivity::run)));
  EXPECT_EQ(recorder.activity(), RecordActivity::walk);
  const auto snapshot = recorder.snapshot();
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->startedAt, now);
  EXPECT_EQ(snapshot->sampleCount, 0);
  EXPECT_FALSE(storedRecord());  // nothing is stored before the first sample
  runTask(recorder.discard());
  // Discarding undoes both effects of starting: the hold on the live updates and the subscription
  // to the position stream.
  EXPECT_EQ(common::locationUpdateUsers(), usersBefore);
  EXPECT_FALSE(location.stream.hasListener());
  EXPECT_FALSE(recorder.snapshot());
}

// Runs the permission dialogue through its outcomes: `status` is what a query answers before any
// request, `afterRequest` what the polls after it see. With {notDetermined, notDetermined,
// authorised} the first two polls are each followed by a pause and the third starts the recording,
// hence two waits.
TEST_F(TrackRecorderTest, PermissionDecidesWhetherARecordingStarts) {
  struct Case {
    const char* name;
    Permission status;
    std::vector<Permission> afterRequest;
    bool starts;
    int waits;
  };
  const Case cases[] = {
      {"authorised", Permission::authorised, {}, true, 0},
      {"denied", Permission::denied, {Permission::denied}, false, 0},
      {"granted after two polls", Permission::notDetermined,
       {Permission::notDetermined, Permission::notDetermined, Permission::authorised}, true, 2},
      {"denied after one poll", Permission::notDetermined, {Permission::notDetermined, Permission::denied}, false, 1},
      // Polled once a second until 30 s after the request: 31 queries, then it gives up.
      {"never decided", Permission::notDetermined, {Permission::notDetermined}, false, 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case, because the request count adds up and the scripted answers are used up
    // as they are read.
    ScriptedDeviceLocation scripted;
    scripted.status = c.status;
    scripted.afterRequest = c.afterRequest;
    int pauses = 0;
    TrackRecorder asking({.location = [&]() -> platform::services::DeviceLocation& { return scripted; },
                          .utcNow = [this] { return now; },
                          .wait =
                              [&](base::Duration d) -> QCoro::Task<> {
                            ++pauses;
                            // Without this step the case that is never decided would poll for
                            // ever, as the limit is measured on this clock.
                            now = now + d;
                            co_return;
                          },
                          .index = [this]() -> TrackIndex& { return index; },
                          .preferences = {}});
    EXPECT_EQ(runTask(asking.start(RecordActivity::walk)), c.starts);
    EXPECT_EQ(asking.isRecording(), c.starts);
    EXPECT_EQ(pauses, c.waits);
    // Access already granted is not asked for again. The other states lead to exactly one request,
    // a denied one included.
    EXPECT_EQ(scripted.requests, c.status == Permission::authorised ? 0 : 1);
    // Ends a started recording while `scripted`, which its callbacks refer to, is still alive; for
    // the refused cases it runs on an idle recorder.
    runTask(asking.discard());
  }
}

// Takes the limits from the rules table and probes both sides of each. For a walk (25 m, 1 s, 5
// m): accuracy 25.01 is dropped and 25 kept; 6 m after 999 ms is too soon; at 1000 ms, 4.95 m is
// too close and 5.05 m is kept.
TEST_F(TrackRecorderTest, SamplingFilterFollowsEachActivitysLimits) {
  // Each activity: a first fix, then fixes just inside and just outside each limit.
  for (const auto& rules : kRecordActivities) {
    SCOPED_TRACE(std::string(rules.memberName));
    preferences().remove(kTrackRecordingInProgressKey);
    ASSERT_TRUE(runTask(recorder.start(rules.activity)));
    fixNorth(0, rules.accuracyLimitMeters + 0.01);  // just too inaccurate: dropped
    EXPECT_EQ(recorder.snapshot()->sampleCount, 0);
    // A dropped fix still updates the accuracy shown, so the user can see why nothing is being
    // recorded.
    EXPECT_EQ(recorder.snapshot()->lastAccuracyMeters, rules.accuracyLimitMeters + 0.01);
    fixNorth(0, rules.accuracyLimitMeters);  // at the limit: kept
    ASSERT_EQ(recorder.snapshot()->sampleCount, 1);
    // Half a second becomes 500 ms; the limits in the table are whole numbers of milliseconds, so
    // the cast loses nothing.
    const auto intervalMs = static_cast<std::int64_t>(rules.shortestIntervalSeconds * 1000);
    const double step = rules.shortestDistanceMeters;
    advanceMs(intervalMs - 1);
    // Far enough, and its accuracy of 5 m is within every activity's limit, so only the interval
    // can reject it.
    fixNorth(step + 1);  // too soon
    EXPECT_EQ(recorder.snapshot()->sampleCount, 1);
    advanceMs(1);
    // Averaging has no shortest distance, so no fix can be too close.
    if (step > 0) {
      fixNorth(step - 0.05);  // too close
      EXPECT_EQ(recorder.snapshot()->sampleCount, 1);
    }
    // Interval and distance count from the last kept sample, not from the last fix. Had the
    // dropped fixes moved that reference, this one would arrive 0 ms after the previous one and be
    // rejected.
    fixNorth(step + 0.05);  // on time and far enough: kept
    EXPECT_EQ(recorder.snapshot()->sampleCount, 2);
    EXPECT_NEAR(recorder.snapshot()->distanceMeters, step + 0.05, 1e-6);
    EXPECT_EQ(recorder.samplesSnapshot().back().altitudeMode, rules.altitudeMode);
    runTask(recorder.discard());
  }
}

TEST_F(TrackRecorderTest, FixesUpdateTheRecordingAsDescribed) {
  ASSERT_TRUE(runTask(recorder.start(RecordActivity::walk)));
  // Starting has already notified once; the counts below are for fixes alone.
  notified = 0;
  fixNorth(0, 30);  // worse than 25 m: dropped, yet its time and accuracy show
  // The snapshot has changed without a notification, so a listener that only redraws when told
  // does not see a dropped fix.
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(recorder.snapshot()->lastFixAt, now);
  EXPECT_EQ(recorder.snapshot()->lastAccuracyMeters, 30);
  fixNorth(0, 0, 2.5);  // unknown accuracy always passes; 2.5 m/s is 9 km/h
  EXPECT_EQ(notified, 1);
  auto snapshot = recorder.snapshot();
  EXPECT_EQ(snapshot->sampleCount, 1);
  // An accuracy of 0 stands for unknown and is reported as no value, not as a perfect fix.
  EXPECT_EQ(snapshot->lastAccuracyMeters, std::nullopt);
  EXPECT_DOUBLE_EQ(*snapshot->currentSpeedKmh, 9);
  EXPECT_EQ(snapshot->distanceMeters, 0);  // the first sample adds no distance
  advanceMs(800);
  fixNorth(20);  // 0.8 s after the last sample: dropped
  EXPECT_EQ(recorder.snapshot()->sampleCount, 1);
  // Now exactly 1000 ms after the kept sample, so the interval is met and only the distance of 4.9
  // m, below 5, can reject the next fix.
  advanceMs(200);
  fixNorth(4.9);  // 4.9 m: too close
  EXPECT_EQ(recorder.snapshot()->sampleCount, 1);
  fixNorth(10, 5, 0);  // speed 0 gives no speed
  snapshot = recorder.snapshot();
  EXPECT_EQ(snapshot->sampleCount, 2);
  EXPECT_NEAR(snapshot->distanceMeters, 10, 1e-6);
  EXPECT_EQ(snapshot->currentSpeedKmh, std::nullopt);
  EXPECT_EQ(snapshot->lastSampleAt, now);
  const auto samples = recorder.samplesSnapshot();
  // The first sample was taken 800 + 200 ms before the present clock.
  EXPECT_EQ(samples[0].time, now.millisecondsSinceEpoch() - 1000);
  // Headings are not worked out while recording; they are filled in when the track is saved.
  EXPECT_FALSE(samples[0].hdg);

  // Paused: nothing changes, not even the time of the last fix.
  recorder.setPaused(true);
  // Taken after pausing, so the comparison below covers only what the fix might have changed.
  const auto pausedAt = recorder.snapshot();
  notified = 0;
  advanceMs(5000);
  fixNorth(50, 3);
  EXPECT_EQ(recorder.snapshot(), pausedAt);
  EXPECT_EQ(notified, 0);
  recorder.setPaused(true);  // unchanged: no notification
  EXPECT_EQ(notified, 0);
  recorder.setPaused(false);
  EXPECT_EQ(notified, 1);
  runTask(recorder.discard());
  recorder.setPaused(true);  // no recording: ignored
  // One for resuming and one for discarding; pausing without a recording added none.
  EXPECT_EQ(notified, 2);
}

// Standing still has to yield samples here, since an average needs many fixes of one place. The
// distance limit of 0 lets identical positions through, and the interval of 1 s is met exactly by
// each step.
TEST_F(TrackRecorderTest, AveragingKeepsFixesAtTheSamePlaceOnceASecond) {
  ASSERT_TRUE(runTask(recorder.start(RecordActivity::findAverage)));
  for (int i = 0; i < 3; ++i) {
    fixNorth(0, 3);
    advanceMs(1000);
  }
  EXPECT_EQ(recorder.snapshot()->sampleCount, 3);
  runTask(recorder.discard());
}

// Pins the stored text, which a later run of the application has to read back after an
// interruption.
TEST_F(TrackRecorderTest, EachKeptSampleRewritesTheInProgressRecord) {
  // The extra 678 microseconds show up in the start time, written with six digits, but not in the
  // sample's time, which is kept in milliseconds.
  now = base::DateTime::utc(2024, 5, 3, 7, 5, 12, 345, 678);
  ASSERT_TRUE(runTask(recorder.start(RecordActivity::drive)));
  // A speed of 20 m/s is stored in km/h: 20 * 3.6 = 72. The accuracy of 10 m only serves the
  // filter and is not stored.
  location.fix(47, 8, 10, 20, 412.5);
  auto record = storedRecord();
  ASSERT_TRUE(record);
  // Comparing dumps is stricter than comparing values, where 47 and 47.0 count as equal. Key order
  // plays no part, as this JSON type sorts its keys on both sides.
  EXPECT_EQ(record->dump(),
            json::parse(R"({"activity":"drive","started":"2024-05-03T07:05:12.345678Z","samples":[)"
                        R"({"lat":47.0,"lon":8.0,"altMode":"clampToGround","alt":412.5,)"
                        R"("utc":"2024-05-03T07:05:12.345Z","spd":72.0}]})")
                .dump());
  // Past the 500 ms a drive needs between samples. The jump of 100 km that follows is kept, so the
  // filter sets no upper bound on distance.
  advanceMs(600);
  fixNorth(100'000);
  record = storedRecord();
  EXPECT_EQ((*record)["samples"].size(), 2u);
  // Keys in their stored order.
  std::vector<std::string> keys;
  // The plain JSON type would sort the keys and put `samples` before `started`; the ordered one
  // keeps them as written.
  const auto ordered = nlohmann::ordered_json::parse(*preferences().getString(kTrackRecordingInProgressKey));
  for (const auto& item : ordered.items()) {
    keys.push_back(item.key());
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"activity", "started", "samples"}));
  runTask(recorder.discard());
  EXPECT_FALSE(storedRecord());
}

TEST_F(TrackRecorderTest, StartedTimeWithoutMicrosecondsHasThreeDigits) {
  ASSERT_TRUE(runTask(recorder.start(RecordActivity::walk)));
  // The record is first written with the first sample, so a fix is needed before there is anything
  // to read.
  fixNorth(0);
  EXPECT_EQ((*storedRecord())["started"], "2024-05-03T07:05:12.345Z");
  runTask(recorder.discard());
}

// Saves a trail and a flight and reads the samples back from the index, so kind, altitude mode and
// headings are checked as stored.
TEST_F(TrackRecorderTest, StoppingSavesATrackOfEnoughSamples) {
  // Fixes the local zone for the title: Zurich is two hours ahead of UTC in May, so a start at
  // 07:05 UTC reads 09:05.
  orvane::testing::ScopedTimeZone zone("Europe/Zurich");
  struct Case {
    RecordActivity activity;
    TrackKind kind;
    KmlAltitudeMode mode;
  };
  for (const auto& c : {Case{RecordActivity::walk, TrackKind::trail, KmlAltitudeMode::clampToGround},
                        Case{RecordActivity::fly, TrackKind::flight, KmlAltitudeMode::absolute}}) {
    SCOPED_TRACE(static_cast<int>(c.activity));
    ASSERT_TRUE(runTask(recorder.start(c.activity)));
    fixNorth(0);
    advanceMs(1000);
    // Steps of 400 m and 1 s satisfy both activities, as flying needs at least 300 m between
    // samples.
    fixNorth(400);
    advanceMs(1000);
    fixNorth(800);
    const auto track = runTask(recorder.stopAndSave());
    ASSERT_TRUE(track);
    EXPECT_EQ(track->title, std::string(recordActivityRules(c.activity).englishWord) + " 3/5 09:05");
    EXPECT_EQ(track->subtitle, std::string(recordActivityRules(c.activity).englishWord));
    EXPECT_EQ(track->kind, c.kind);
    EXPECT_EQ(track->timeMode, TrackTimeMode::absolute);
    EXPECT_EQ(track->source, "Recorded");
    EXPECT_EQ(track->sampleCount, 3);
    const auto samples = runTask(index.loadTrackSamples(track->id));
    ASSERT_TRUE(samples);
    for (const auto& sample : *samples) {
      EXPECT_EQ(sample.altitudeMode, c.mode);
      ASSERT_TRUE(sample.hdg);  // headings filled on saving: due north
      EXPECT_NEAR(*sample.hdg, 0, 1e-6);
    }
    EXPECT_FALSE(storedRecord());
    EXPECT_FALSE(recorder.isRecording());
    // Removes the saved track so that later tests do not find it in the shared store.
    runTask(index.deleteTrack(track->id));
  }
}

// One sample makes no track. Stopping still ends the recording and removes its record, so it is
// not offered for recovery afterwards.
TEST_F(TrackRecorderTest, StoppingWithOneSampleStoresNothing) {
  const auto before = index.tracks().size();
  ASSERT_TRUE(runTask(recorder.start(RecordActivity::walk)));
  fixNorth(0);
  ASSERT_TRUE(storedRecord());
  EXPECT_FALSE(runTask(recorder.stopAndSave()));
  EXPECT_FALSE(storedRecord());
  EXPECT_EQ(index.tracks().size(), before);
  EXPECT_FALSE(runTask(recorder.stopAndSave()));  // no recording
}

// Finishing a measurement has three results: empty when the activity is not a measuring one, a
// place, or a failure with its reason. In the first case the walk goes on recording, so a mistaken
// call loses nothing.
TEST_F(TrackRecorderTest, MeasuringEndsOnlyMeasureActivities) {
  ASSERT_TRUE(runTask(recorder.start(RecordActivity::walk)));
  EXPECT_FALSE(runTask(recorder.finishMeasurement()));
  EXPECT_TRUE(recorder.isRecording());
  runTask(recorder.discard());

  ASSERT_TRUE(runTask(recorder.start(RecordActivity::findAverage)));
  // Thirty identical fixes, each a full interval after the one before, so they all become samples
  // and their average is the point itself.
  for (int i = 0; i < 30; ++i) {
    location.fix(47.5, 8.5, 4);
    advanceMs(1000);
  }
  const auto averaged = runTask(recorder.finishMeasurement());
  ASSERT_TRUE(averaged);
  ASSERT_TRUE(std::holds_alternative<PlaceFix>(*averaged));
  EXPECT_NEAR(std::get<PlaceFix>(*averaged).latitude, 47.5, 1e-9);
  EXPECT_FALSE(recorder.isRecording());
  EXPECT_FALSE(storedRecord());

  ASSERT_TRUE(runTask(recorder.start(RecordActivity::findCenter)));
  location.fix(47.5, 8.5, 4);
  const auto centre = runTask(recorder.finishMeasurement());
  ASSERT_TRUE(centre);
  // A single fix cannot outline a circle. The result holds a failure and is not empty, which lets
  // the caller say why.
  EXPECT_EQ(std::get<PlaceFixFailure>(*centre).reason, PlaceFixFailureReason::tooFewPoints);
}

// The title puts day before month without leading zeros, while the time is padded to two digits.
TEST_F(TrackRecorderTest, TitleUsesLocalDayMonthAndTime) {
  orvane::testing::ScopedTimeZone zone("UTC");
  EXPECT_EQ(TrackRecorder::recordingTitle(RecordActivity::walk, base::DateTime::utc(2024, 5, 3, 7, 5)),
            "Walk 3/5 07:05");
  EXPECT_EQ(TrackRecorder::recordingTitle(RecordActivity::findCenter, base::DateTime::utc(2024, 12, 31, 23, 59)),
            "Find center 31/12 23:59");
  // Nine hours ahead, so 20:00 UTC on 31 December falls on 05:00 on 1 January: the date has to
  // come from local time as well. This guard goes out of scope before the UTC one, so the zones
  // unwind in order.
  orvane::testing::ScopedTimeZone tokyo("Asia/Tokyo");
  EXPECT_EQ(TrackRecorder::recordingTitle(RecordActivity::cycle, base::DateTime::utc(2024, 12, 31, 20, 0)),
            "Cycle 1/1 05:00");
}

// Peeking reports a record only if it parses, has a readable start time and holds at least two
// samples. An unknown activity is no obstacle and is reported as a walk.
TEST_F(TrackRecorderTest, PeekingShowsALeftBehindRecordOnlyWhileIdle) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<InterruptedRecording> expected;
  };
  const std::string two = R"([{"lat":1,"lon":2,"altMode":"clampToGround"},{"lat":1.1,"lon":2,"altMode":"clampToGround"}])";
  const auto started = base::DateTime::utc(2024, 5, 3, 7, 5, 12, 345);
  const Case cases[] = {
      {"hike", R"({"activity":"hike","started":"2024-05-03T07:05:12.345Z","samples":)" + two + "}",
       InterruptedRecording{RecordActivity::hike, 2, started}},
      {"unknown activity", R"({"activity":"swim","started":"2024-05-03T07:05:12.345Z","samples":)" + two + "}",
       InterruptedRecording{RecordActivity::walk, 2, started}},
      {"one sample", R"({"activity":"hike","started":"2024-05-03T07:05:12.345Z","samples":[{"lat":1,"lon":2}]})",
       std::nullopt},
      {"no time", R"({"activity":"hike","samples":)" + two + "}", std::nullopt},
      {"bad time", R"({"activity":"hike","started":"yesterday","samples":)" + two + "}", std::nullopt},
      {"not json", "{", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the record of the case before, which peeking has left in place.
    preferences().setString(kTrackRecordingInProgressKey, c.text);
    const auto peeked = runTask(recorder.peekInterruptedRecording());
    ASSERT_EQ(peeked.has_value(), c.expected.has_value());
    if (peeked) {
      EXPECT_EQ(peeked->activity, c.expected->activity);
      EXPECT_EQ(peeked->sampleCount, c.expected->sampleCount);
      EXPECT_EQ(peeked->startedAt.microsecondsSinceEpoch(), c.expected->startedAt.microsecondsSinceEpoch());
    }
    EXPECT_TRUE(preferences().getString(kTrackRecordingInProgressKey));  // peeking leaves the record
  }
  // Starts although the unreadable text of the last case is still stored; the first sample then
  // overwrites it.
  ASSERT_TRUE(runTask(recorder.start(RecordActivity::walk)));
  fixNorth(0);
  advanceMs(1000);
  // The record now holds two samples and would qualify, so it is the running recording alone that
  // hides it.
  fixNorth(10);
  EXPECT_FALSE(runTask(recorder.peekInterruptedRecording()));  // the record is the running one
  runTask(recorder.discard());
}

// Recovery applies the same conditions as peeking but uses the record up: whether it yields a
// track or not, the record is gone afterwards, so a damaged one is not met again at each start.
TEST_F(TrackRecorderTest, RecoveringStoresTheTrackOrDropsADamagedRecord) {
  orvane::testing::ScopedTimeZone zone("UTC");
  // The times are epoch milliseconds, 1714719912345 being 07:05:12.345 UTC on 3 May 2024, where
  // the recorder writes text. The damaged entry in the middle leaves two usable samples, just
  // enough for a track.
  const std::string samples =
      R"([{"lat":47,"lon":8,"altMode":"clampToGround","utc":1714719912345},{"lon":8},)"
      R"({"lat":47.01,"lon":8,"altMode":"clampToGround","utc":1714719922345}])";
  preferences().setString(kTrackRecordingInProgressKey,
                          R"({"activity":"swim","started":"2024-05-03T07:05:12.345Z","samples":)" + samples + "}");
  const auto track = runTask(recorder.recoverInterruptedRecording());
  ASSERT_TRUE(track);
  EXPECT_EQ(track->title, "Walk 3/5 07:05");
  EXPECT_EQ(track->subtitle, "Walk · recovered");
  EXPECT_EQ(track->sampleCount, 2);  // the entry without a latitude is skipped
  EXPECT_EQ(track->kind, TrackKind::trail);
  EXPECT_FALSE(storedRecord());
  // Deleted before the count below is taken, so that `before` describes an index without it.
  runTask(index.deleteTrack(track->id));

  const auto before = index.tracks().size();
  // In turn: an unreadable start time, too few samples and broken JSON. The explicit std::string
  // keeps the elements of the list to one type, which the loop needs.
  for (const std::string& text :
       {R"({"activity":"walk","started":"not a date","samples":)" + samples + "}",
        std::string(R"({"activity":"walk","started":"2024-05-03T07:05:12.345Z","samples":[{"lat":1,"lon":2}]})"),
        std::string("[1,2")}) {
    SCOPED_TRACE(text);
    preferences().setString(kTrackRecordingInProgressKey, text);
    EXPECT_FALSE(runTask(recorder.recoverInterruptedRecording()));
    EXPECT_FALSE(storedRecord());
    EXPECT_EQ(index.tracks().size(), before);
  }
  EXPECT_FALSE(runTask(recorder.recoverInterruptedRecording()));  // nothing left
}

// Discarding is not tied to a running recording, so it also turns down an interrupted one; this
// record is too incomplete to recover, which does not matter for removing it.
TEST_F(TrackRecorderTest, DiscardingWhileIdleRemovesTheLeftBehindRecord) {
  preferences().setString(kTrackRecordingInProgressKey, R"({"activity":"walk"})");
  runTask(recorder.discard());
  EXPECT_FALSE(storedRecord());
}

// An error on the stream neither ends the recording nor drops the subscription, so samples resume
// when fixes do and nothing recorded so far is lost.
TEST_F(TrackRecorderTest, StreamErrorsLeaveTheRecordingOpen) {
  ASSERT_TRUE(runTask(recorder.start(RecordActivity::walk)));
  location.stream.addError(std::make_exception_ptr(platform::services::LocationUnavailableError("revoked")));
  EXPECT_TRUE(recorder.isRecording());
  EXPECT_TRUE(location.stream.hasListener());
  fixNorth(0);
  EXPECT_EQ(recorder.snapshot()->sampleCount, 1);
  runTask(recorder.discard());
}

}  // namespace
}  // namespace orvane::user_data
