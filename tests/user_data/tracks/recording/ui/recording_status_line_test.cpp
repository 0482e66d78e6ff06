/*
 * Checks how a snapshot and the current time become a status: paused, stalled, running or none,
 * plus whether the notice is shown. The snapshot helper sets the age of the last sample counted
 * back from a fixed current time, so the 30 second limit can be tested to the microsecond.
 * Activities fall into moving and other ones, and that split decides both the status while samples
 * are fresh and the notice.
 */
#include "user_data/tracks/recording/ui/recording_status_line.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

using Kind = RecordingStatusKind;

const base::DateTime kStart = base::DateTime::utc(2024, 5, 3, 7, 0, 0);
const base::DateTime kNow = base::DateTime::utc(2024, 5, 3, 8, 0, 0);

// Without an age the last sample time stays unset, even when the sample count is above zero. One
// test relies on that mix.
RecordingSnapshot snapshotOf(RecordActivity activity, bool paused, int samples,
                             std::optional<std::int64_t> lastSampleAgeMicros) {
  RecordingSnapshot snapshot;
  snapshot.activity = activity;
  snapshot.startedAt = kStart;
  snapshot.paused = paused;
  snapshot.sampleCount = samples;
  if (lastSampleAgeMicros) {
    snapshot.lastSampleAt =
        base::DateTime::fromMicrosecondsSinceEpoch(kNow.microsecondsSinceEpoch() - *lastSampleAgeMicros, true);
  }
  return snapshot;
}

TEST(RecordingStatusLineTest, MovingActivities) {
  const std::map<RecordActivity, bool> moving = {
      {RecordActivity::walk, true},   {RecordActivity::hike, true},        {RecordActivity::run, true},
      {RecordActivity::cycle, true},  {RecordActivity::drive, true},       {RecordActivity::fly, false},
      {RecordActivity::findCenter, false}, {RecordActivity::findAverage, false},
  };
  for (const RecordActivityRules& rules : kRecordActivities) {
    // The lookup throws for an activity that the map lacks, so a newly added activity fails here
    // until its row is written.
    EXPECT_EQ(isMovingActivity(rules.activity), moving.at(rules.activity)) << rules.memberName;
  }
}

// Every activity in the three recorder states of the display: fresh
// samples, no sample for more than 30 s, paused.
TEST(RecordingStatusLineTest, StatusPerActivityAndState) {
  constexpr std::int64_t kFresh = 2'000'000;
  constexpr std::int64_t kOld = 45'000'000;
  for (const RecordActivityRules& rules : kRecordActivities) {
    SCOPED_TRACE(std::string(rules.memberName));
    // The expected values below lean on this function, whose answers the test above checks against
    // a fixed table.
    const bool moving = isMovingActivity(rules.activity);
    // With fresh samples a moving activity is running and has the notice, while the others have
    // neither. A stall is reported for both groups, but the notice still goes to moving ones only.
    EXPECT_EQ(recordingStatusOf(snapshotOf(rules.activity, false, 5, kFresh), kNow),
              (RecordingStatus{moving ? Kind::running : Kind::none, moving}));
    EXPECT_EQ(recordingStatusOf(snapshotOf(rules.activity, false, 5, kOld), kNow),
              (RecordingStatus{Kind::stalled, moving}));
    // Paused wins, however old the last sample; no notice while paused.
    EXPECT_EQ(recordingStatusOf(snapshotOf(rules.activity, true, 5, kOld), kNow),
              (RecordingStatus{Kind::paused, false}));
  }
}

// Exactly 30 s still counts as fresh, and one microsecond more is a stall. Both groups share the
// limit and differ only in the status before it.
TEST(RecordingStatusLineTest, StalledAfterMoreThanThirtySeconds) {
  EXPECT_EQ(recordingStatusOf(snapshotOf(RecordActivity::fly, false, 3, 30'000'000), kNow).kind, Kind::none);
  EXPECT_EQ(recordingStatusOf(snapshotOf(RecordActivity::fly, false, 3, 30'000'001), kNow).kind, Kind::stalled);
  EXPECT_EQ(recordingStatusOf(snapshotOf(RecordActivity::walk, false, 3, 30'000'000), kNow).kind, Kind::running);
  EXPECT_EQ(recordingStatusOf(snapshotOf(RecordActivity::walk, false, 3, 30'000'001), kNow).kind, Kind::stalled);
}

// Without a sample the line never says "waiting for GPS", however long it runs.
TEST(RecordingStatusLineTest, NoSampleYetIsNeverStalled) {
  // The recording started an hour before the current time, so a stall measured from the start
  // would show up here.
  EXPECT_EQ(recordingStatusOf(snapshotOf(RecordActivity::fly, false, 0, std::nullopt), kNow).kind, Kind::none);
  EXPECT_EQ(recordingStatusOf(snapshotOf(RecordActivity::hike, false, 0, std::nullopt), kNow).kind, Kind::running);
  // A count without a time is no stall either.
  EXPECT_EQ(recordingStatusOf(snapshotOf(RecordActivity::fly, false, 2, std::nullopt), kNow).kind, Kind::none);
}

}  // namespace
}  // namespace orvane::user_data
