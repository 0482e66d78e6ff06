/*
 * Derives the recording's status line from a snapshot and a given time, without keeping state. The
 * activity test decides whether the background notice and the running text apply, while pausing
 * and stalling are judged for every activity.
 */
#include "user_data/tracks/recording/ui/recording_status_line.h"

namespace orvane::user_data {

bool isMovingActivity(RecordActivity activity) {
  switch (activity) {
    case RecordActivity::walk:
    case RecordActivity::hike:
    case RecordActivity::run:
    case RecordActivity::cycle:
    case RecordActivity::drive: return true;
    case RecordActivity::fly:
    case RecordActivity::findCenter:
    case RecordActivity::findAverage: return false;
  }
  return false;
}

RecordingStatus recordingStatusOf(const RecordingSnapshot& snapshot, const base::DateTime& now) {
  // The has_value test guards the dereference after it. With the last sample at 10 s, 40 s is not
  // yet stalled but one microsecond later is; before the first sample nothing counts as stalled.
  const bool stalled = !snapshot.paused && snapshot.sampleCount > 0 && snapshot.lastSampleAt.has_value() &&
                       now.microsecondsSinceEpoch() - snapshot.lastSampleAt->microsecondsSinceEpoch() >
                           kStalledAfterMicroseconds;
  const bool notice = isMovingActivity(snapshot.activity) && !snapshot.paused;
  // A stalled moving activity keeps its notice, since only the kind changes below.
  RecordingStatus status{.notice = notice};
  if (snapshot.paused) {
    status.kind = RecordingStatusKind::paused;
  } else if (stalled) {
    status.kind = RecordingStatusKind::stalled;
  } else if (notice) {
    status.kind = RecordingStatusKind::running;
  }
  return status;
}

}  // namespace orvane::user_data
