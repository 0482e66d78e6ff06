#pragma once

#include "base/date_time.h"
#include "user_data/tracks/recording/recording_snapshot.h"

namespace orvane::user_data {

// What the status line of the recording display says.
enum class RecordingStatusKind {
  none,     // nothing: the sampling line shows the GPS and sampling text
  paused,   // "<activity> · paused"
  stalled,  // "<activity> · waiting for GPS"
  running,  // "Recording <activity>" (moving activities only)
};

struct RecordingStatus {
  RecordingStatusKind kind = RecordingStatusKind::none;
  // The background-location notice stands under the text.
  bool notice = false;
  friend bool operator==(const RecordingStatus&, const RecordingStatus&) = default;
};

// Longest wait since the last kept sample before a running recording counts
// as stalled, microseconds (exactly this long is not stalled).
inline constexpr std::int64_t kStalledAfterMicroseconds = 30'000'000;

// Whether the activity records a movement: walk, hike, run, cycle, drive.
bool isMovingActivity(RecordActivity activity);

// The status of `snapshot` at `now`: paused first, then stalled (running,
// with samples, the last one more than 30 s old), then the running text of a
// moving activity; the notice accompanies every running moving activity.
RecordingStatus recordingStatusOf(const RecordingSnapshot& snapshot, const base::DateTime& now);

}  // namespace orvane::user_data
