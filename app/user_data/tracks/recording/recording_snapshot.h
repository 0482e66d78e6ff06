#pragma once

#include <optional>

#include "base/date_time.h"
#include "user_data/tracks/recording/record_activity.h"

namespace orvane::user_data {

// What a running recording looks like at one moment, built on request by
// TrackRecorder::snapshot(). The elapsed time is always now − startedAt:
// pauses are not subtracted.
struct RecordingSnapshot {
  RecordActivity activity = RecordActivity::walk;
  base::DateTime startedAt{};  // UTC
  int sampleCount = 0;
  double distanceMeters = 0;  // sum of the great-circle steps between kept samples
  std::optional<base::DateTime> lastSampleAt{};  // UTC
  std::optional<base::DateTime> lastFixAt{};     // UTC, kept or not
  // Horizontal accuracy of the last fix when it was greater than 0.
  std::optional<double> lastAccuracyMeters{};
  // Speed of the last sample; none without samples or when it has no speed.
  std::optional<double> currentSpeedKmh{};
  bool paused = false;

  friend bool operator==(const RecordingSnapshot&, const RecordingSnapshot&) = default;
};

}  // namespace orvane::user_data
